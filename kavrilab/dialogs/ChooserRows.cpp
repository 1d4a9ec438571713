/*
 * Turns database rows into chooser entries and supplies the matching table headers. The texts of
 * an entry and the labels of its kind line up by position, so a column added or moved in one must
 * be changed in the other. The name has to stay first, because the chooser filters by the first
 * text.
 */
#include "ChooserRows.h"

#include <QCoreApplication>

ConstSelectingDialog::Entry ChooserRows::registerEntry(DbRegister const& row, bool forInputChooser)
{
    ConstSelectingDialog::Entry entry;
    entry.value = row.id;
    entry.groupId = row.parentId;
    // Both flags true (read-only, input) or both false (writable, output) enable the row; a mixed
    // pair greys it.
    entry.enabled = row.readOnly == forInputChooser;
    // A register without a note still gets an empty fifth text, so the list has one text per
    // header label.
    entry.texts = QStringList{
        row.name,
        QString::number(row.address),
        row.readOnly ? QCoreApplication::translate("Database", "чтение")
                     : QCoreApplication::translate("Database", "запись"),
        row.bit ? QCoreApplication::translate("Database", "логический")
                : QCoreApplication::translate("Database", "числовой"),
        row.perm ? QCoreApplication::translate("Database", "фиксированное значение") : QString(),
    };
    return entry;
}

QStringList ChooserRows::registerHeaders()
{
    return QStringList{
        QCoreApplication::translate("MainWindow", "Название"),
        QCoreApplication::translate("MainWindow", "Адрес"),
        QCoreApplication::translate("MainWindow", "Доступ"),
        QCoreApplication::translate("MainWindow", "Тип"),
        QCoreApplication::translate("MainWindow", "Примечание"),
    };
}

ConstSelectingDialog::Entry ChooserRows::constantEntry(DbConstant const& row)
{
    ConstSelectingDialog::Entry entry;
    entry.value = row.id;
    entry.groupId = row.parentId;
    entry.enabled = true;
    entry.texts = QStringList{row.name, QString::number(row.value)};
    return entry;
}

QStringList ChooserRows::constantHeaders()
{
    return QStringList{
        QCoreApplication::translate("MainWindow", "Название"),
        QCoreApplication::translate("MainWindow", "Значение"),
    };
}
