#include "NetNameDialog.h"

#include "ui_NetNameDialog.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>

NetNameDialog::NetNameDialog(QStringList names, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::NetNameDialog>())
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->setupUi(this);
    setWindowTitle(tr("Название сети"));
    names.sort(Qt::CaseSensitive);
    ui->nameComboBox->addItems(names);
    // Net names differ by letter case, so completion must not offer a name of the other case.
    ui->nameComboBox->completer()->setCaseSensitivity(Qt::CaseSensitive);
    connect(ui->nameComboBox, &QComboBox::editTextChanged, this, &NetNameDialog::updateButtonOk);
    updateButtonOk();
    // One row never needs more room; a longer name may want a wider dialog.
    setFixedHeight(sizeHint().height());
}

NetNameDialog::~NetNameDialog() = default;

void NetNameDialog::setName(QString const& name)
{
    ui->nameComboBox->setEditText(name);
}

QString NetNameDialog::name() const
{
    return ui->nameComboBox->currentText();
}

void NetNameDialog::selectName()
{
    ui->nameComboBox->lineEdit()->selectAll();
}

QString NetNameDialog::getName(QWidget* parent, QString const& title, QStringList names,
                               QString const& initial)
{
    NetNameDialog dialog(std::move(names), parent);
    dialog.setWindowTitle(title);
    dialog.setName(initial);
    dialog.selectName();
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.name();
}

void NetNameDialog::updateButtonOk()
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!ui->nameComboBox->currentText().isEmpty());
}
