#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class NetNameDialog;
}

// Asks for the name of a net: an editable list offers the names already in use, sorted, and
// completes a typed prefix from them in the same letter case. OK is enabled while the text is not
// empty. Built for one question and run modally.
class NetNameDialog : public QDialog {
    Q_OBJECT

public:
    explicit NetNameDialog(QStringList names, QWidget* parent = nullptr);
    ~NetNameDialog() override;

    void setName(QString const& name);
    QString name() const;
    // Selects the whole text, so that typing replaces it.
    void selectName();

    // The text as accepted, blanks included; a null string when the dialog was cancelled.
    static QString getName(QWidget* parent, QString const& title, QStringList names, QString const& initial);

private slots:
    void updateButtonOk();

private:
    std::unique_ptr<Ui::NetNameDialog> ui;
};
