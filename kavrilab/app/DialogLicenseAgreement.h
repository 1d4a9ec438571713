#pragma once

#include "filefailure/FileFailureCarrier.h"

#include <QDialog>
#include <QString>

#include <exception>
#include <memory>

class Database;
class Settings;

// The user agreement of the target database in the current language, shown on the first start of
// a program version; the start goes on only when the user accepts it. Without an agreement
// document nothing is shown and the agreement counts as accepted.
class DialogLicenseAgreement : public QDialog {
public:
    // An agreement document is named, but its file yields no text; the file failure names the
    // file and why (missing, unreadable, empty ...).
    class Exception : public std::exception, public FileFailureCarrier {
    public:
        using FileFailureCarrier::FileFailureCarrier;
        char const* what() const noexcept override { return ""; }
        // The text that ends the start: the agreement cannot be shown, the file and the reason, in
        // the language in use.
        QString message(FileFailure::Shown shown = FileFailure::Shown::InABox) const;
    };

    DialogLicenseAgreement(Database* database, Settings* settings, QWidget* parent);
    ~DialogLicenseAgreement() override;

    // 1 when accepted, 0 when declined.
    int exec() override;

    QString agreementText() const;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};
