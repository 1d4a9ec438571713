/*
 * Shows a given text in a dialog with a close button.
 */
#include "device/DeviceInfoDialog.h"

#include "ui_DeviceInfoDialog.h"

#include <QFontDatabase>

DeviceInfoDialog::DeviceInfoDialog(QString const& text, QWidget* parent)
    : QDialog(parent)
    , _ui(new Ui::DeviceInfoDialog)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    _ui->setupUi(this);
    // The family is set before the text, because text put in takes the format current at that
    // moment.
    _ui->textEdit->setFontFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    _ui->textEdit->setText(text);
    connect(_ui->buttonClose, &QPushButton::clicked, this, &QDialog::close);
}

DeviceInfoDialog::~DeviceInfoDialog() = default;
