/*
 * Drives the monitor core without a bus or an event loop: frames are handed straight to the row
 * store, and the tests read back the tree widget, the log and the filter flags. One frame passes
 * through three steps, which are the row update, the log write and the flush of pending display
 * values. A cell set directly on the core reaches the widget only at such a flush, so tests that
 * change one without appending flush by hand. Rows are found by position, which works because the
 * table keeps them sorted.
 */
#include "CanMonRows.h"
#include "CanMonImpl.h"

#include "cells/ValueUpdatingManager.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

constexpr int kRowsYellowColumns = 21;

class CanMonRowsTest : public ::testing::Test {
protected:
    CanMonRowsTest() { table.setColumnCount(GridRow::kColumns); }

    // Takes one frame through the whole path at once. The time is in milliseconds: 1000 followed
    // by 1100 shows as an interval of 0.100. The data is hex text, two digits a byte, and an empty
    // string makes a frame without data.
    void append(quint32 id, char const* hex, long time, bool eff = false, bool rtr = false)
    {
        Device::Frame frame;
        frame.id = id;
        frame.eff = eff;
        frame.rtr = rtr;
        frame.data = QByteArray::fromHex(hex);
        core.rows()->append(frame, time);
        core.writeLog();
        ValueUpdatingManager::instance().updateAll();
    }

    QTreeWidgetItem* item(int row) { return table.topLevelItem(row); }

    QString text(int row, int column) { return item(row)->data(column, Qt::DisplayRole).toString(); }

    // A cell that is not highlighted has no background value at all, so validity is enough and no
    // colour is compared.
    bool yellow(int row, int column) { return item(row)->data(column, Qt::BackgroundRole).isValid(); }

    std::vector<int> yellowColumns(int row)
    {
        std::vector<int> columns;
        for (int column = 0; column < kRowsYellowColumns; ++column) {
            if (yellow(row, column))
                columns.push_back(column);
        }
        return columns;
    }

    QStringList logLines() { return log.toPlainText().split('\n', Qt::SkipEmptyParts); }

    // The core gets pointers to both widgets, so it is declared last and destroyed first.
    QTreeWidget table;
    QPlainTextEdit log;
    CanMon::Impl core{&table, &log};
};

TEST_F(CanMonRowsTest, FirstFrameMakesAYellowRow)
{
    append(0x123, "410a00", 1000);
    ASSERT_EQ(table.topLevelItemCount(), 1);
    EXPECT_EQ(text(0, 1), "123");
    EXPECT_EQ(text(0, 2), "41");
    EXPECT_EQ(text(0, 3), "0A");
    EXPECT_EQ(text(0, 4), "00");
    // A byte the frame does not carry leaves its cell without a value, not with an empty text or
    // 00.
    EXPECT_FALSE(item(0)->data(5, Qt::DisplayRole).isValid());
    EXPECT_EQ(text(0, 10), "A.......");
    EXPECT_EQ(text(0, 11), "0000");
    EXPECT_EQ(text(0, 12), "0123");
    EXPECT_EQ(text(0, 13), "0003");
    // Data words put the later byte high: 41 0A gives 0A41. The odd third byte forms a word of its
    // own with a zero high half, hence 0000 in the next column.
    EXPECT_EQ(text(0, 14), "0A41");
    EXPECT_EQ(text(0, 15), "0000");
    EXPECT_FALSE(item(0)->data(16, Qt::DisplayRole).isValid());
    EXPECT_EQ(text(0, 18), "\"\\nA\" \"\\0\"");
    EXPECT_EQ(text(0, 19), "1");
    EXPECT_EQ(text(0, 20), "0.000");
    EXPECT_EQ(item(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(yellowColumns(0).size(), 21u);
    // The item carries its row's key: the identifier and the two format flags.
    EXPECT_EQ(item(0)->data(0, Qt::UserRole).toList(), (QVariantList{0x123u, false, false}));
    EXPECT_EQ(item(0)->textAlignment(5), int(Qt::AlignRight));
    EXPECT_EQ(logLines(), QStringList{"     0x123\t0x41\t0x0a\t0x00\t\t\t\t\t\t    1000\tA......."});
}

TEST_F(CanMonRowsTest, LaterFramesHighlightWhatChanged)
{
    append(0x10, "1122", 1000);
    append(0x10, "1122", 1100);
    EXPECT_EQ(text(0, 19), "2");
    EXPECT_EQ(text(0, 20), "0.100");
    EXPECT_TRUE(yellowColumns(0).empty());

    append(0x10, "1133", 1200);
    // Byte 1 went from 22 to 33, which changes its own column 3 and the word in column 14, from
    // 2211 to 3311. The count and the interval change with the frames too but are not highlighted.
    EXPECT_EQ(yellowColumns(0), (std::vector<int>{3, 14}));

    append(0x10, "113344", 1300);
    // A byte that appears counts as a change, in column 4 and in its word, column 15. The length
    // in column 13 goes from 2 to 3 without a highlight.
    EXPECT_EQ(yellowColumns(0), (std::vector<int>{4, 15}));
    EXPECT_EQ(text(0, 13), "0003");
}

TEST_F(CanMonRowsTest, HeldHighlightsStayUntilReset)
{
    core.holdHighlights.set(true);
    append(0x10, "11", 0);
    append(0x10, "11", 10);
    // The repeated frame ends the new row's full yellow, but the data cells the first frame filled
    // stay marked while highlights are held.
    EXPECT_EQ(yellowColumns(0), (std::vector<int>{2, 14}));
    append(0x10, "11", 20);
    EXPECT_EQ(yellowColumns(0), (std::vector<int>{2, 14}));
    core.rows()->resetHighlights();
    // The reset changes the cells only; the widget follows at this flush.
    ValueUpdatingManager::instance().updateAll();
    EXPECT_TRUE(yellowColumns(0).empty());
}

TEST_F(CanMonRowsTest, RowsAreSortedByKey)
{
    append(0x300, "", 0);
    append(0x123, "", 0, true);
    append(0x123, "", 0, false, true);
    append(0x123, "", 0);
    append(0x50, "", 0);
    QStringList ids;
    for (int row = 0; row < table.topLevelItemCount(); ++row)
        ids << text(row, 1);
    // The identifier is compared first. Among equal ones the plain standard frame comes first,
    // then the extended one, shown with eight digits, then the remote one, marked with r.
    EXPECT_EQ(ids, (QStringList{"050", "123", "00000123", "123r", "300"}));
}

TEST_F(CanMonRowsTest, PausedAndUncheckedRowsIgnoreFrames)
{
    append(0x10, "01", 0);
    core.paused.set(true);
    append(0x10, "02", 10);
    append(0x20, "02", 10);
    // A pause drops frames for known rows and makes no new rows, so 0x20 never appears.
    EXPECT_EQ(table.topLevelItemCount(), 1);
    EXPECT_EQ(text(0, 2), "01");
    core.paused.set(false);

    core.rows()->rowMap.get().begin()->second->checked.set(false);
    append(0x10, "03", 20);
    EXPECT_EQ(text(0, 2), "01");
    EXPECT_EQ(text(0, 19), "1");
    EXPECT_EQ(item(0)->checkState(0), Qt::Unchecked);
    // Only the first frame was logged: paused frames and those of an unchecked row stay out of the
    // log too.
    EXPECT_EQ(logLines().size(), 1);
    EXPECT_TRUE(core.softwareFilter.get());
}

// Many rows arriving in no order, each taking several frames: every frame goes to its own row,
// the table stays sorted, and an unchecked row among them stays as it was.
TEST_F(CanMonRowsTest, ManyRowsTakeTheirFramesInPlace)
{
    constexpr int kRows = 300;
    // 37 and 300 have no common factor, so k * 37 % 300 takes each value from 0 to 299 once, in
    // scattered order. The identifiers are therefore the odd numbers 1 to 599 without a repeat,
    // and sorted row r holds 2r + 1.
    auto idOf = [](int k) { return quint32((k * 37) % kRows) * 2 + 1; };
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < kRows; ++k) {
            quint32 const id = idOf(k);
            QByteArray const data = QByteArray::number(round * 16 + int(id % 16), 16).rightJustified(2, '0');
            append(id, data.constData(), 100 * round + k);
        }
        // Unchecked after the first round, row 5 (identifier 11) keeps count 1, data 0B and
        // interval 0.000, while its neighbours go on to round 2.
        if (round == 0)
            core.changeChecks({item(5)}, [](Cells::ValueCell<bool>& checked) { checked.set(false); });
    }
    ASSERT_EQ(table.topLevelItemCount(), kRows);
    for (int row = 0; row < kRows; ++row) {
        quint32 const id = quint32(row) * 2 + 1;
        EXPECT_EQ(text(row, 1), QString::number(id, 16).toUpper().rightJustified(3, '0')) << row;
        bool const frozen = row == 5;
        EXPECT_EQ(text(row, 19), frozen ? "1" : "3") << row;
        EXPECT_EQ(text(row, 2),
                  QString::number((frozen ? 0 : 32) + int(id % 16), 16).toUpper().rightJustified(2, '0'))
            << row;
        EXPECT_EQ(text(row, 20), frozen ? "0.000" : "0.100") << row;
    }
    // Three rounds of 300 frames, less the two that the unchecked row ignored.
    EXPECT_EQ(logLines().size(), 3 * kRows - 2);
    EXPECT_TRUE(core.softwareFilter.get());
    EXPECT_EQ(core.rows()->rowMap.ref().size(), std::size_t(kRows));
}

TEST_F(CanMonRowsTest, NumberModeRewritesTheDataColumns)
{
    append(0x10, "0a41", 0);
    core.numMode.set(CanMon::Dec);
    ValueUpdatingManager::instance().updateAll();
    EXPECT_EQ(text(0, 2), "10");
    // The bytes 0A 41 form the word 410A, which is 16650. The identifier columns stay hexadecimal
    // in every number mode.
    EXPECT_EQ(text(0, 14), "16650");
    EXPECT_EQ(text(0, 1), "010");
    core.numMode.set(CanMon::Bin);
    ValueUpdatingManager::instance().updateAll();
    EXPECT_EQ(text(0, 3), "01000001");
    EXPECT_EQ(text(0, 12), "0010");
}

TEST_F(CanMonRowsTest, ClearRemovesTheRowsAndTheirItems)
{
    append(0x10, "01", 0);
    append(0x11, "01", 0);
    core.resetRows();
    EXPECT_EQ(table.topLevelItemCount(), 0);
    EXPECT_FALSE(core.softwareFilter.get());
}

TEST_F(CanMonRowsTest, CheckBoxFollowsTheRowOnly)
{
    append(0x10, "01", 0);
    item(0)->setCheckState(0, Qt::Unchecked);
    // A click on the box changes the item alone; this writes the row's own state back over it.
    core.rows()->restoreCheckState(item(0));
    EXPECT_EQ(item(0)->checkState(0), Qt::Checked);
}

TEST_F(CanMonRowsTest, UncheckingRowsBeforeAStartSendsNoFilter)
{
    append(0x10, "01", 0);
    append(0x11, "01", 0);
    core.changeChecks({item(0)}, [](Cells::ValueCell<bool>& checked) { checked.set(!checked.get()); });
    EXPECT_TRUE(core.softwareFilter.get());
    EXPECT_FALSE(core.hardwareFilter.get());
    // An empty selection changes no row, so the toggle after it checks the one unchecked row again
    // and the filter flag drops.
    core.changeChecks({}, [](Cells::ValueCell<bool>& checked) { checked.set(!checked.get()); });
    EXPECT_TRUE(core.softwareFilter.get());
    core.changeChecks({item(0)}, [](Cells::ValueCell<bool>& checked) { checked.set(!checked.get()); });
    EXPECT_FALSE(core.softwareFilter.get());
}

TEST_F(CanMonRowsTest, FilterCommandChecksTheMatchingRowsOnly)
{
    append(0x1ABCDEF, "", 0, true);
    append(0x1ABCDEF, "", 0);
    append(0x123, "", 0, true);
    QString line = "setfilter eff 1abcdef";
    QString refusal;
    ASSERT_TRUE(core.runCommand(line, refusal));
    std::vector<bool> checked;
    for (auto const& [key, row] : core.rows()->rowMap.get())
        checked.push_back(row->checked.get());
    // In key order: 0x123 extended, 0x1ABCDEF standard, 0x1ABCDEF extended. The match needs the
    // format as well as the number.
    EXPECT_EQ(checked, (std::vector<bool>{false, false, true}));
    // Stopped, nothing reached a controller.
    EXPECT_FALSE(core.hardwareFilter.get());
}

TEST_F(CanMonRowsTest, ListenOnlyRefusesEverySend)
{
    core.mode.set(1);
    core.option.set(true);
    for (char const* refused : {"123 11", "123 11 repeat 1"}) {
        QString line = refused;
        QString refusal;
        EXPECT_FALSE(core.runCommand(line, refusal)) << refused;
        EXPECT_EQ(refusal, "The capture runs listen-only, so the controller sends nothing; Capture, Options "
                           "chooses the mode.");
    }
    QString filter = "setfilter 123";
    QString refusal;
    EXPECT_TRUE(core.runCommand(filter, refusal));
    EXPECT_TRUE(refusal.isEmpty());
    // The option is still set, but in a LIN mode it does not mean listen-only, so the send is
    // accepted.
    core.mode.set(0x1460);
    QString linSend = "123 11";
    EXPECT_TRUE(core.runCommand(linSend, refusal));
}

} // namespace
