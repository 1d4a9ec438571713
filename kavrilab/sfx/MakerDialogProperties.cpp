// The parameter table of the maker dialog: its 16 records and the widgets of the "Параметры" tab
// that show and edit the current one.

#include "MakerDialog.h"

#include "ValueEditingDialog.h"

#include "ui_MakerDialog.h"

#include <QFont>
#include <QListWidgetItem>
#include <QTreeWidgetItem>

#include <algorithm>

namespace Sfx {

namespace {

// Names never hold control characters: the parameters text separates its fields and lines with them.
QString withoutControlCharacters(QString name)
{
    for (QChar& c : name) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    return name;
}

constexpr int kBoldWeight = 75;
constexpr int kNormalWeight = 50;

} // namespace

QString MakerDialog::propertyTitle(int index)
{
    return tr("Параметр %1").arg(index);
}

// Row i of the list widget and properties[i] belong together: the other methods use the list's row
// number as the index of the record, so neither may be reordered or filtered alone.
void MakerDialog::createProperties()
{
    for (int i = 0; i < maxPropertyCount(); ++i) {
        ui->tableListWidget->addItem(propertyTitle(i));
        properties.append(new Property);
    }
    ui->tableListWidget->setCurrentRow(0);
}

int MakerDialog::currentRow() const
{
    return ui->tableListWidget->currentRow();
}

// Goes through the setters rather than resetting the records directly, so that list titles, fonts
// and the widgets of the current row follow.
void MakerDialog::clearProperties()
{
    for (int row = 0; row < properties.size(); ++row) {
        setPropertyEnabled(row, false);
        setPropertyName(row, QString());
        setPropertyType(row, 0);
        // Taking values from the end keeps the remaining indexes valid.
        while (!properties[row]->values.isEmpty())
            removePropertyValue(row, properties[row]->values.size() - 1);
    }
    ui->tableListWidget->setCurrentRow(0);
    ui->commentTextEdit->clear();
}

void MakerDialog::setPropertyEnabled(int row, bool enabled)
{
    Property& property = *properties[row];
    // The field is set before the group box, so a call that comes back through
    // updateCurrentPropertyEnabled finds the value in place and ends here.
    if (property.enabled == enabled)
        return;
    property.enabled = enabled;
    if (row == currentRow())
        ui->propertyGroupBox->setChecked(enabled);
    QListWidgetItem* item = ui->tableListWidget->item(row);
    // The title is built anew each time, so the suffix cannot pile up.
    item->setText(enabled ? propertyTitle(row) + tr(" (включен)") : propertyTitle(row));
    QFont font = item->font();
    font.setWeight(enabled ? kBoldWeight : kNormalWeight);
    item->setFont(font);
}

void MakerDialog::setPropertyName(int row, QString const& name)
{
    QString const cleaned = withoutControlCharacters(name);
    properties[row]->name = cleaned;
    // A pasted control character leaves the field too, also when the stored name stays the same.
    if (row == currentRow() && ui->nameLineEdit->text() != cleaned)
        ui->nameLineEdit->setText(cleaned);
}

// The type doubles as the index in the combo box. Values are not removed when it goes back to 0;
// they stay in the record and return to use with type 1.
void MakerDialog::setPropertyType(int row, int type)
{
    Property& property = *properties[row];
    if (property.type == type)
        return;
    property.type = type;
    if (row == currentRow())
        ui->propertyTypeComboBox->setCurrentIndex(type);
}

// Appends to the record whichever row is meant, but puts the item into the tree only for the
// current row; other rows' items wait without a tree until showCurrentProperty.
void MakerDialog::addPropertyValue(int row, QString const& name, QString const& value)
{
    auto* item = new QTreeWidgetItem(QStringList{name, value});
    properties[row]->values.append(item);
    if (row == currentRow())
        ui->tableWidget->addTopLevelItem(item);
    updatePropertyTableButtons();
}

void MakerDialog::removePropertyValue(int row, int index)
{
    // Deleting a QTreeWidgetItem also takes it out of the tree that shows it, so no separate
    // removal is needed. The buttons are left to the caller.
    delete properties[row]->values.takeAt(index);
}

void MakerDialog::showCurrentProperty()
{
    // Items are taken out one by one because clear() would delete them, and the records still own
    // them.
    while (ui->tableWidget->topLevelItemCount() > 0)
        ui->tableWidget->takeTopLevelItem(0);
    int const row = currentRow();
    if (row < 0)
        return;
    Property const& property = *properties[row];
    // The list already stands on the new row, so a change these widgets report back is stored in
    // the record it came from.
    ui->propertyGroupBox->setChecked(property.enabled);
    ui->nameLineEdit->setText(property.name);
    ui->propertyTypeComboBox->setCurrentIndex(property.type);
    ui->tableWidget->addTopLevelItems(property.values);
    updatePropertyTableButtons();
}

void MakerDialog::updateCurrentPropertyEnabled()
{
    setPropertyEnabled(currentRow(), ui->propertyGroupBox->isChecked());
}

void MakerDialog::updateCurrentPropertyName()
{
    setPropertyName(currentRow(), ui->nameLineEdit->text());
}

void MakerDialog::updateCurrentPropertyType()
{
    setPropertyType(currentRow(), ui->propertyTypeComboBox->currentIndex());
}

void MakerDialog::addCurrentPropertyValue()
{
    ValueEditingDialog dialog(this);
    dialog.setWindowTitle(tr("Добавить значение"));
    dialog.setName(QString());
    dialog.setValue(0);
    if (dialog.exec() == QDialog::Accepted)
        addPropertyValue(currentRow(), dialog.name(), QString::number(dialog.value()));
}

void MakerDialog::editCurrentPropertyValue()
{
    QTreeWidgetItem* item = ui->tableWidget->currentItem();
    if (!item)
        return;
    ValueEditingDialog dialog(this);
    dialog.setWindowTitle(tr("Изменить значение"));
    dialog.setName(item->text(0));
    dialog.setValue(item->text(1).toInt());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The tree shows the record's own item, not a copy, so changing its text changes the record.
    item->setText(0, dialog.name());
    item->setText(1, QString::number(dialog.value()));
}

void MakerDialog::deleteCurrentPropertySelection()
{
    int const row = currentRow();
    // selectedItems returns a separate list, so items can be deleted while looping. The index is
    // looked up afresh each time because removals shift it: with 1 and 3 selected, the latter is
    // at 2 once the former is gone. It fits the record because tree and record keep the same
    // order.
    for (QTreeWidgetItem* item : ui->tableWidget->selectedItems())
        removePropertyValue(row, ui->tableWidget->indexOfTopLevelItem(item));
    updatePropertyTableButtons();
}

// The step must be 1 or -1: the tree takes the item out and inserts it again while the record
// swaps two entries, and these agree only for neighbours. Lowering B in A, B, C gives A, C, B in
// both.
void MakerDialog::moveCurrentValue(int step)
{
    QTreeWidgetItem* item = ui->tableWidget->currentItem();
    if (!item)
        return;
    int const from = ui->tableWidget->indexOfTopLevelItem(item);
    int const to = from + step;
    if (to < 0 || to >= ui->tableWidget->topLevelItemCount())
        return;
    ui->tableWidget->takeTopLevelItem(from);
    ui->tableWidget->insertTopLevelItem(to, item);
    // Taking the item out made another one current; restoring it lets the user press the button
    // repeatedly.
    ui->tableWidget->setCurrentItem(item);
    properties[currentRow()]->values.swapItemsAt(from, to);
    updatePropertyTableButtons();
}

void MakerDialog::raiseCurrentPropertyValue()
{
    moveCurrentValue(-1);
}

void MakerDialog::lowerCurrentPropertyValue()
{
    moveCurrentValue(1);
}

void MakerDialog::sortCurrentPropertyValues()
{
    // Sorts by name as text, so "10" comes before "9".
    ui->tableWidget->sortItems(0, Qt::AscendingOrder);
    QList<QTreeWidgetItem*>& values = properties[currentRow()]->values;
    // The tree holds exactly the record's items, so reading them back in their new order restores
    // the match that removal and moving by index rely on.
    for (int i = 0; i < values.size(); ++i)
        values[i] = ui->tableWidget->topLevelItem(i);
    updatePropertyTableButtons();
}

void MakerDialog::updatePropertyTableButtons()
{
    QTreeWidgetItem* item = ui->tableWidget->currentItem();
    int const count = ui->tableWidget->topLevelItemCount();
    int const row = item ? ui->tableWidget->indexOfTopLevelItem(item) : -1;
    ui->changeLinePushButton->setEnabled(item != nullptr);
    ui->deleteLinePushButton->setEnabled(item != nullptr);
    ui->upPushButton->setEnabled(item != nullptr && row > 0);
    // With three values and the last one current, row is 2 and 3 < 3 fails, so it cannot be
    // lowered.
    ui->downPushButton->setEnabled(item != nullptr && row + 1 < count);
    ui->sortPushButton->setEnabled(item != nullptr && count > 1);
}

} // namespace Sfx
