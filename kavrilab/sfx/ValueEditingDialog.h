#pragma once

#include <QDialog>

namespace Ui {
class ValueEditingDialog;
}

namespace Sfx {

// One named value of a list parameter: its name and its number, 0 to 65535.
class ValueEditingDialog : public QDialog {
    Q_OBJECT

public:
    explicit ValueEditingDialog(QWidget* parent = nullptr);
    ~ValueEditingDialog() override;

    QString name() const;
    void setName(QString const& name);
    int value() const;
    void setValue(int value);

private:
    Ui::ValueEditingDialog* ui;
};

} // namespace Sfx
