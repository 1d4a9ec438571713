/*
 * Lists controller descriptions in a table and answers which row is current. The caller adds the
 * rows, and the index it reads back is the row's place in that order.
 */
#include "device/DeviceConnectionDialog.h"

#include "ui_DeviceConnectionDialog.h"

#include <QHeaderView>

DeviceConnectionDialog::DeviceConnectionDialog(QWidget* parent)
    : QDialog(parent)
    , _ui(new Ui::DeviceConnectionDialog)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    _ui->setupUi(this);
    connect(_ui->deviceTable, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
}

DeviceConnectionDialog::~DeviceConnectionDialog() = default;

void DeviceConnectionDialog::addDevice(QString const& description)
{
    // The table, passed as parent, appends the row and owns it, so nothing is deleted here.
    new QTreeWidgetItem(_ui->deviceTable, QStringList{description});
}

int DeviceConnectionDialog::currentIndex() const
{
    QTreeWidgetItem* current = _ui->deviceTable->currentItem();
    return current ? _ui->deviceTable->indexOfTopLevelItem(current) : -1;
}

QByteArray DeviceConnectionDialog::saveHeaderState() const
{
    return _ui->deviceTable->header()->saveState();
}

bool DeviceConnectionDialog::restoreHeaderState(QByteArray const& state)
{
    return _ui->deviceTable->header()->restoreState(state);
}
