/*
 * Edits one name and number pair in two form widgets, which hold the only copy of both.
 */
#include "ValueEditingDialog.h"

#include "ui_ValueEditingDialog.h"

namespace Sfx {

ValueEditingDialog::ValueEditingDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::ValueEditingDialog)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    // The spin box clamps to this range, so setValue(70000) shows 65535 and setValue(-1) shows 0.
    ui->valueSpinBox->setRange(0, 0xFFFF);
}

ValueEditingDialog::~ValueEditingDialog()
{
    delete ui;
}

QString ValueEditingDialog::name() const
{
    return ui->nameLineEdit->text();
}

void ValueEditingDialog::setName(QString const& name)
{
    ui->nameLineEdit->setText(name);
}

int ValueEditingDialog::value() const
{
    return ui->valueSpinBox->value();
}

void ValueEditingDialog::setValue(int value)
{
    ui->valueSpinBox->setValue(value);
}

} // namespace Sfx
