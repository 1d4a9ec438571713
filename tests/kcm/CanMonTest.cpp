// First: the device tests' headers name a member `slots`, which Qt's keyword macro would replace.
#include "KcmBusTest.h"

#include "CanMonImpl.h"
#include "CanMonRows.h"
#include "ModalWatch.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

constexpr unsigned kCan125 = 1;

// The monitor core over the emulated bus interface, polled from the test's event loop.
class CanMonCore : public KcmBusTest {
protected:
    CanMonCore() { table.setColumnCount(GridRow::kColumns); }

    // The worker is stopped and waited for before the core goes, and the base class takes the bus
    // down last, so no thread is left using either. A test may have destroyed the core already,
    // hence the check.
    void TearDown() override
    {
        if (core) {
            core->thread.abort();
            core->waitForWorker();
            core.reset();
        }
        KcmBusTest::TearDown();
    }

    // The running flag turns true only while the event loop is being run. A failed ASSERT in here
    // leaves this helper, not the calling test, which then goes on. The mode may also be a LIN
    // code.
    void startCan(unsigned mode = kCan125, bool option = false)
    {
        core->start(mode, option);
        ASSERT_TRUE(eventually([&] { return core->running.get(); }));
    }

    // Does both halves of a stop by hand. Since running is false at once, the wait is for the
    // stopped flag, which comes later from the event loop.
    void stopAndSettle()
    {
        core->thread.abort();
        core->running.set(false);
        ASSERT_TRUE(eventually([&] { return core->stopped.get(); }));
    }

    bool rowsShown(int count)
    {
        // The rows' display actions have written the last row.
        return eventually([&] {
            // The count is tested first, because topLevelItem returns null for an index out of
            // range. For a count of 2 the text of item 1 is awaited, since an item can exist
            // before its cells are written. The count must be at least 1.
            return table.topLevelItemCount() >= count && !table.topLevelItem(count - 1)->text(1).isEmpty();
        });
    }

    // Returns whether the line was accepted and drops the reason for a refusal.
    bool run(char const* line)
    {
        QString text = QString::fromLatin1(line);
        QString refusal;
        return core->runCommand(text, refusal);
    }

    // Both widgets are declared before the core that points to them. The core sits in a pointer so
    // that TearDown, or a test, can end it while the bus is still up.
    QTreeWidget table;
    QPlainTextEdit log;
    std::unique_ptr<CanMon::Impl> core = std::make_unique<CanMon::Impl>(&table, &log);
};

TEST_F(CanMonCore, BuiltStoppedAndEmpty)
{
    EXPECT_TRUE(core->stopped.get());
    EXPECT_FALSE(core->running.get());
    EXPECT_EQ(core->numMode.get(), CanMon::Hex);
    EXPECT_FALSE(core->hardwareFilter.get());
    EXPECT_FALSE(core->softwareFilter.get());
    EXPECT_EQ(core->mode.get(), 0u);
    EXPECT_EQ(table.topLevelItemCount(), 0);
}

TEST_F(CanMonCore, FramesBecomeRowsAndSentFramesLogLines)
{
    bus().queueFrame(busFrame(0x123, {0x11}));
    bus().queueFrame(busFrame(0x456, {0x22}));
    startCan();
    ASSERT_TRUE(rowsShown(2));
    EXPECT_EQ(table.topLevelItem(0)->text(1), "123");
    EXPECT_EQ(table.topLevelItem(1)->text(1), "456");

    ASSERT_TRUE(run("7ff 01 02 repeat 2"));
    // The remaining count is also zero when nothing was ever sent, so the sent count is awaited
    // with it.
    ASSERT_TRUE(eventually([&] { return core->sentCount.get() == 2 && core->remaining.get() == 0; }));
    QStringList lines = log.toPlainText().split('\n');
    // Two received frames and then two sent ones. A sent frame shows TX in the place of the time
    // and makes no table row, so the table still holds two.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2], "     0x7ff\t0x01\t0x02\t\t\t\t\t\t\t      TX\t........");
    EXPECT_EQ(bus().transmitted().size(), 2u);
    stopAndSettle();
    EXPECT_FALSE(core->running.get());
    EXPECT_EQ(table.topLevelItemCount(), 2);

    // A new start empties the table and the log; the sent count goes on.
    startCan();
    EXPECT_EQ(table.topLevelItemCount(), 0);
    EXPECT_TRUE(log.toPlainText().isEmpty());
    ASSERT_TRUE(run("7ff"));
    // The third send in all: two before the restart and one after it.
    ASSERT_TRUE(eventually([&] { return core->sentCount.get() == 3; }));
    stopAndSettle();
}

TEST_F(CanMonCore, HardwareFilterOnlyWhenTheControllerHoldsIt)
{
    bus().queueFrame(busFrame(0x10, {1}));
    bus().queueFrame(busFrame(0x11, {1}));
    startCan();
    ASSERT_TRUE(rowsShown(2));
    core->changeChecks({table.topLevelItem(0)}, [](Cells::ValueCell<bool>& checked) { checked.set(false); });
    EXPECT_TRUE(core->softwareFilter.get());
    EXPECT_TRUE(core->hardwareFilter.get());
    // The controller gets the identifiers still checked, not the unchecked ones.
    EXPECT_EQ(bus().filters(), std::vector<std::uint32_t>{0x11});

    // Stopped, the controller holds nothing: "HW" goes; the next start sends the list again.
    stopAndSettle();
    EXPECT_FALSE(core->hardwareFilter.get());
    startCan();
    ASSERT_TRUE(eventually([&] { return core->hardwareFilter.get(); }));
    // One clear came with the unchecked row and one with the restart; the stop in between added
    // none.
    EXPECT_EQ(bus().filterClears(), 2);
    stopAndSettle();
}

TEST_F(CanMonCore, FifteenCheckedRowsLeaveTheSelectionToTheTable)
{
    for (std::uint32_t id = 0; id < 20; ++id)
        bus().queueFrame(busFrame(0x100 + id, {1}));
    startCan();
    ASSERT_TRUE(rowsShown(20));
    QList<QTreeWidgetItem*> five;
    // Five of twenty rows are unchecked, which leaves fifteen identifiers, more than the core
    // hands to the controller. The table then does the selecting alone: the software flag is set
    // and no filter word is sent.
    for (int i = 0; i < 5; ++i)
        five << table.topLevelItem(i);
    core->changeChecks(five, [](Cells::ValueCell<bool>& checked) { checked.set(false); });
    EXPECT_TRUE(core->softwareFilter.get());
    EXPECT_FALSE(core->hardwareFilter.get());
    EXPECT_TRUE(bus().filters().empty());
    stopAndSettle();
}

// The controller's filter word: the identifier's low 29 bits, and for an extended identifier bit 29
// and the field of bits 30-31 holding 01; a standard identifier of the same number stays apart.
struct FilterWordCase {
    char const* name;
    char const* line;
    std::uint32_t word;
};

// GoogleTest finds this through the parameter's namespace and prints the command line in its
// messages; without it the struct would be shown as raw bytes.
void PrintTo(FilterWordCase const& c, std::ostream* os)
{
    *os << c.line;
}

// TestWithParam would bring in a second Test base beside the one from CanMonCore, so only the
// parameter interface is added.
class CanMonFilterWord : public CanMonCore, public ::testing::WithParamInterface<FilterWordCase> {};

// No frame is queued, so the word comes from the command alone and needs no row in the table.
TEST_P(CanMonFilterWord, FilterCommandSendsTheWord)
{
    startCan();
    ASSERT_TRUE(run(GetParam().line));
    ASSERT_TRUE(eventually([&] { return core->hardwareFilter.get(); }));
    EXPECT_EQ(bus().filters(), std::vector<std::uint32_t>{GetParam().word});
    stopAndSettle();
}

// Bit 29 is 0x20000000 and 01 in the top field is 0x40000000, so an extended identifier gains
// 0x60000000: 1ABCDEF becomes 61ABCDEF. Extended zero still gives a nonzero word, apart from
// standard zero.
INSTANTIATE_TEST_SUITE_P(Identifiers, CanMonFilterWord,
    ::testing::Values(FilterWordCase{"Standard123", "setfilter 123", 0x123},
        FilterWordCase{"StandardHighest", "setfilter 7ff", 0x7FF},
        FilterWordCase{"Extended123", "setfilter eff 123", 0x60000123},
        FilterWordCase{"ExtendedZero", "setfilter eff 0", 0x60000000},
        FilterWordCase{"Extended1abcdef", "setfilter eff 1abcdef", 0x61ABCDEF},
        FilterWordCase{"ExtendedHighest", "setfilter eff 1fffffff", 0x7FFFFFFF}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(CanMonCore, CheckedExtendedRowsGiveExtendedWords)
{
    bus().queueFrame(busFrame(0x123, {1}, true));
    bus().queueFrame(busFrame(0x123, {1}));
    bus().queueFrame(busFrame(0x1ABCDEF, {1}, true));
    startCan();
    ASSERT_TRUE(rowsShown(3));
    QTreeWidgetItem* standard = nullptr;
    for (auto const& [key, row] : core->rows()->rowMap.get()) {
        // Two rows carry the number 0x123, so the standard one is told by its flag.
        if (!row->eff.get())
            standard = row->item;
    }
    ASSERT_NE(standard, nullptr);
    core->changeChecks({standard}, [](Cells::ValueCell<bool>& checked) { checked.set(false); });
    ASSERT_TRUE(core->hardwareFilter.get());
    std::vector<std::uint32_t> words = bus().filters();
    // The order in which the words reach the controller is not part of what is checked.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::uint32_t>{0x60000123, 0x61ABCDEF}));
    stopAndSettle();
}

TEST_F(CanMonCore, LinModeSetsNoFilter)
{
    bus().queueFrame(busFrame(0x10, {1}));
    startCan(0x1460, true);
    ASSERT_TRUE(run("setfilter 10"));
    EXPECT_FALSE(core->hardwareFilter.get());
    // The command itself is accepted, but in a LIN mode the controller's filter is not even
    // cleared.
    EXPECT_EQ(bus().filterClears(), 0);
    stopAndSettle();
}

// Rows unchecked in a LIN capture choose no identifiers for the CAN capture after it.
TEST_F(CanMonCore, LinRowsLeaveTheNextCanCaptureUnfiltered)
{
    bus().queueFrame(busFrame(0x10, {1}));
    bus().queueFrame(busFrame(0x11, {1}));
    startCan(0x1460, true);
    ASSERT_TRUE(rowsShown(2));
    core->changeChecks({table.topLevelItem(0)}, [](Cells::ValueCell<bool>& checked) { checked.set(false); });
    EXPECT_TRUE(core->softwareFilter.get());
    EXPECT_FALSE(core->hardwareFilter.get());
    stopAndSettle();

    startCan();
    // Queued only after the new start, so these rows belong to the second capture. Row 010 appears
    // although its identifier was unchecked in the first one.
    bus().queueFrame(busFrame(0x10, {2}));
    bus().queueFrame(busFrame(0x11, {2}));
    ASSERT_TRUE(rowsShown(2));
    EXPECT_EQ(table.topLevelItem(0)->text(1), "010");
    EXPECT_EQ(bus().filterClears(), 0);
    EXPECT_TRUE(bus().filters().empty());
    EXPECT_FALSE(core->hardwareFilter.get());
    stopAndSettle();
}

TEST_F(CanMonCore, ListenOnlyControllerIsNeverAskedToSend)
{
    startCan(kCan125, true);
    EXPECT_FALSE(run("123 11"));
    EXPECT_FALSE(run("123 11 repeat 5"));
    // The refused repeat must not leave sends waiting for the worker.
    EXPECT_EQ(core->remaining.get(), 0u);
    stopAndSettle();
    // Counted after the stop, so a late send by the worker would show as well.
    EXPECT_EQ(bus().transmittedWhileListenOnly(), 0);
}

TEST_F(CanMonCore, UnplugShowsTheCommunicationErrorOnce)
{
    bus().unplugAfterFrames(2);
    // Set up before the start, because the box can open as soon as the event loop runs and needs
    // an answer.
    Answer<QString> const shown = answerNextMessageBox(QMessageBox::Ok);
    core->start(kCan125, false);
    ASSERT_TRUE(eventually([&] { return core->stopped.get(); }));
    EXPECT_TRUE(shown->came());
    EXPECT_EQ(shown->value(), "Communication error.");
    EXPECT_FALSE(core->running.get());
}

TEST_F(CanMonCore, FailedFilterUpdateShowsTheCommunicationError)
{
    bus().queueFrame(busFrame(0x10, {1}));
    bus().queueFrame(busFrame(0x11, {1}));
    startCan();
    ASSERT_TRUE(rowsShown(2));
    bus().unplugOnNextFilterClear();
    Answer<QString> const shown = answerNextMessageBox(QMessageBox::Ok);
    core->changeChecks({table.topLevelItem(0)}, [](Cells::ValueCell<bool>& checked) { checked.set(false); });
    // The clear fails inside changeChecks, so the flag must not claim a filter. The capture then
    // ends by itself, as the wait for stopped shows.
    EXPECT_FALSE(core->hardwareFilter.get());
    ASSERT_TRUE(eventually([&] { return core->stopped.get(); }));
    EXPECT_EQ(shown->value(), "Communication error.");
}

TEST_F(CanMonCore, PendingPollDiesWithTheCore)
{
    startCan();
    // The core goes while its next poll is armed; the poll must not run on it.
    core.reset();
    // Waits for no event: the event loop runs for twice the core's poll period (100 ms), the time
    // in which a poll still armed would have run.
    for (int i = 0; i < 20; ++i) {
        // Handles only what is due and returns, so the pause after it gives the timers time to
        // expire: 20 rounds of 10 ms make the 200 ms.
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // There is no state left to compare; a poll on the destroyed core could only show as a crash
    // or a memory checker's report.
    SUCCEED();
}

} // namespace
