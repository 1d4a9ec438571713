// The choice of a connected controller and the device information, under the offscreen platform.

#include "device/DeviceConnectionDialog.h"
#include "device/DeviceInfoDialog.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Finds the table by object name, so the tests need no accessor in the dialog. findChild returns
// null when no child has that name and type.
QTreeWidget* deviceTable(DeviceConnectionDialog& dialog)
{
    return dialog.findChild<QTreeWidget*>(QStringLiteral("deviceTable"));
}

TEST(DeviceConnectionDialog, ShowsOneRowPerDescriptionInOrder)
{
    DeviceConnectionDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("DeviceConnectionDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Подключение устройства"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    QTreeWidget* table = deviceTable(dialog);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->headerItem()->text(0), QStringLiteral("Доступные устройства"));
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_FALSE(table->rootIsDecorated());
    // With no row selected the index is -1, which cannot be mistaken for row 0.
    EXPECT_EQ(dialog.currentIndex(), -1);

    dialog.addDevice(QStringLiteral("hw_id: 0x00000001"));
    dialog.addDevice(QStringLiteral("hw_id: 0x00000002"));
    ASSERT_EQ(table->topLevelItemCount(), 2);
    EXPECT_EQ(table->topLevelItem(1)->text(0), QStringLiteral("hw_id: 0x00000002"));
    // The index follows the table's current item and counts from zero, so the second row gives 1.
    table->setCurrentItem(table->topLevelItem(1));
    EXPECT_EQ(dialog.currentIndex(), 1);
}

TEST(DeviceConnectionDialog, ADoubleClickAcceptsTheRow)
{
    DeviceConnectionDialog dialog;
    dialog.addDevice(QStringLiteral("first"));
    dialog.addDevice(QStringLiteral("second"));
    dialog.show();
    // The row geometry and the mouse events below need a window that is really on screen, hence
    // the fatal check.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidget* table = deviceTable(dialog);
    // visualItemRect answers in viewport coordinates, so the events go to the viewport and not to
    // the table itself.
    QPoint const second = table->visualItemRect(table->topLevelItem(1)).center();
    // An item view takes a double click as one only on the index that was pressed last, so a plain
    // click on the same point comes first.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.currentIndex(), 1);
}

TEST(DeviceConnectionDialog, HeaderStateRoundTrip)
{
    DeviceConnectionDialog dialog;
    EXPECT_FALSE(dialog.restoreHeaderState(QByteArray()));
    deviceTable(dialog)->header()->resizeSection(0, 123);
    QByteArray const state = dialog.saveHeaderState();
    // The state goes into a second dialog, because the first one already has the width 123 and
    // would pass without restoring anything.
    DeviceConnectionDialog other;
    EXPECT_TRUE(other.restoreHeaderState(state));
    EXPECT_EQ(deviceTable(other)->header()->sectionSize(0), 123);
}

TEST(DeviceInfoDialog, ShowsEveryLineInTheFixedWidthFamily)
{
    QString const text = QStringLiteral("hw_id              0x00000001\nsw_version         0x0312\n"
                                        "session_id         0x0001\n");
    DeviceInfoDialog dialog(text);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("DeviceInfoDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Информация об устройстве"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    auto* edit = dialog.findChild<QTextEdit*>(QStringLiteral("textEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), text);
    QString const fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    int lines = 0;
    // Each non-empty line is a block with at least one fragment, and the empty block after the
    // last newline has none. A total of 3 therefore means one format per line, and also that the
    // loop did run.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            EXPECT_EQ(fragment.fragment().charFormat().fontFamily(), fixed) << block.text().toStdString();
            ++lines;
        }
    }
    EXPECT_EQ(lines, 3);
}

TEST(DeviceInfoDialog, TheCloseButtonClosesIt)
{
    DeviceInfoDialog dialog(QStringLiteral("text"));
    dialog.show();
    auto* close = dialog.findChild<QPushButton*>(QStringLiteral("buttonClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Закрыть"));
    // click() runs the connected slot before it returns, so the visibility can be checked without
    // an event loop.
    close->click();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
