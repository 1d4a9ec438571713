#pragma once

#include <QDialog>
#include <QString>

class CompositeSide;
class QLineEdit;

// Asks for the name of a composite pin and refuses, with a message, a name that a pin of the side
// has now; an empty name is the caller's affair.
class DialogPinText : public QDialog {
public:
    DialogPinText(QString const& text, CompositeSide* side, QWidget* parent);

    // Without white space at both ends, inner runs of white space made one blank.
    QString text() const;

private:
    void checkAndAccept();

    CompositeSide* const side;
    QLineEdit* lineEdit;
};
