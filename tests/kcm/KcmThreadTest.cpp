/*
 * Runs the capture worker on its own thread against the emulated bus and checks it from the test's
 * thread. A test usually scripts the bus, starts the worker, polls its status or fetches its
 * records until something has happened, and stops it before comparing results. The worker
 * connects, presets the channels, sends the filters and then receives and transmits until it is
 * aborted or a request fails. A failure ends the run by itself with an error text, an abort
 * without one. That text is a plain member, so the tests read it only after the worker has ended.
 */
#include "KcmBusTest.h"
#include "Thread.h"

#include <gtest/gtest.h>

namespace {

class KcmThread : public KcmBusTest {
protected:
    void TearDown() override
    {
        // The worker must have ended before the base fixture is torn down and the thread object
        // destroyed. This also covers a test that left early on a failed assertion.
        thread.abort();
        thread.wait();
        KcmBusTest::TearDown();
    }

    void startCan(int mode = 1, bool listenOnly = false)
    {
        thread.setMode(mode, listenOnly, false);
        thread.start();
    }

    bool runningNow() { return thread.status().running; }

    // Takes the worker's records until `count` have come.
    std::vector<Thread::Record> collect(std::size_t count)
    {
        // Adds up the records of repeated fetches. The result can hold more than asked for, or
        // fewer if the worker ends or the wait times out, so callers check the size themselves.
        std::vector<Thread::Record> all;
        eventually([&] {
            Thread::Status status;
            std::vector<Thread::Record> some;
            thread.fetch(status, some);
            all.insert(all.end(), some.begin(), some.end());
            return all.size() >= count || thread.isFinished();
        });
        return all;
    }

    void stopAndWait()
    {
        thread.abort();
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(thread.wait(20000));
    }

    Thread thread;
};

TEST_F(KcmThread, ConnectsConfiguresAndReceives)
{
    bus().queueFrame(busFrame(0x123, {0x11, 0x22}));
    bus().queueFrame(busFrame(0x1ABCDEF, {}, true, true));
    // Mode 5 differs from the preset word 1, so the last mode request can be told from the first.
    startCan(5);
    ASSERT_TRUE(eventually([&] { return runningNow(); }));
    std::vector<Thread::Record> records = collect(2);
    stopAndWait();

    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0].tx);
    EXPECT_EQ(records[0].frame.id, 0x123u);
    EXPECT_EQ(records[0].frame.data, QByteArray::fromHex("1122"));
    EXPECT_TRUE(records[1].frame.eff);
    EXPECT_TRUE(records[1].frame.rtr);
    EXPECT_LE(records[0].time, records[1].time);

    // Both channels preset disabled, then the chosen mode enabled.
    auto modes = bus().modeRequests();
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[0].channel, 0);
    EXPECT_EQ(modes[0].modeWord, 1u);
    EXPECT_EQ(modes[0].enable, 0);
    EXPECT_EQ(modes[1].channel, 4);
    EXPECT_EQ(modes[1].modeWord, 0x3460u);
    EXPECT_EQ(modes[2].modeWord, 5u);
    EXPECT_EQ(modes[2].enable, 1);
    EXPECT_TRUE(thread.errorText.isEmpty());
    EXPECT_GE(thread.status().received, 2u);
}

TEST_F(KcmThread, SendsTheRunFrameAsOftenAsAsked)
{
    startCan();
    ASSERT_TRUE(eventually([&] { return runningNow(); }));
    Device::Frame frame;
    frame.id = 0x7FF;
    frame.data = QByteArray::fromHex("0102");
    thread.setRunFrame(frame, 3);
    std::vector<Thread::Record> records = collect(3);
    // The run is stopped only once the count has reached zero; the bus's own list then shows that
    // exactly three frames went out.
    ASSERT_TRUE(eventually([&] { return thread.status().remaining == 0; }));
    stopAndWait();

    ASSERT_EQ(records.size(), 3u);
    for (Thread::Record const& record : records) {
        EXPECT_TRUE(record.tx);
        EXPECT_EQ(record.time, 0);
        EXPECT_EQ(record.frame.id, 0x7FFu);
    }
    ASSERT_EQ(bus().transmitted().size(), 3u);
    EXPECT_EQ(bus().transmitted()[2], busFrame(0x7FF, {1, 2}));
}

TEST_F(KcmThread, StatusBitsOfTheLastRecord)
{
    // The bits are bus error, bus overflow and USB overflow, in that order.
    bus().setStatusBits({true, false, true});
    startCan();
    ASSERT_TRUE(eventually([&] { return thread.status().busError; }));
    EXPECT_TRUE(thread.status().usbOverflow);
    EXPECT_FALSE(thread.status().busOverflow);
    bus().setStatusBits({false, true, false});
    ASSERT_TRUE(eventually([&] { return thread.status().busOverflow; }));
    // The status follows the latest record: a bit that is no longer set is cleared, not
    // accumulated.
    EXPECT_FALSE(thread.status().busError);
    stopAndWait();
}

TEST_F(KcmThread, BrokenRecordsAreSkippedAndCounted)
{
    // A record running past the count, then one claiming more than the 128-byte buffer.
    bus().queueRawTerminalFrame({0x31, 1, 0, 0, 0, 0, 0, 0xF1, 1, 2});
    // In the frame above, 0x31 starts a complete 7-byte record without data, while 0xF1 claims 31
    // bytes with 3 left and is dropped. The next buffer opens with a 31-byte record claiming 15
    // data bytes, of which 8 are kept; its zero bytes after that yield no frames.
    std::vector<std::uint8_t> full(128, 0);
    full[0] = 0xF1;
    full[5] = 0x0F;
    bus().queueRawTerminalFrame(full);
    startCan();
    std::vector<Thread::Record> records = collect(2);
    stopAndWait();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].frame.data.size(), 0);
    EXPECT_EQ(records[1].frame.data.size(), 8);
}

TEST_F(KcmThread, NoControllerEndsWithAnError)
{
    // From here on bus() must not be called, as it takes the front of this list.
    buses.clear();
    devices.front().unplugAfter(0);
    startCan();
    ASSERT_TRUE(thread.wait(20000));
    EXPECT_EQ(thread.errorText, "Error");
    EXPECT_FALSE(thread.status().running);
}

TEST_F(KcmThread, UnplugEndsTheRunKeepingWhatCame)
{
    bus().queueFrame(busFrame(0x10, {1}));
    bus().unplugAfterFrames(3);
    startCan();
    ASSERT_TRUE(thread.wait(20000));
    EXPECT_EQ(thread.errorText, "Error");
    Thread::Status status;
    std::vector<Thread::Record> records;
    // Records not yet fetched outlive the run, so the frame received before the unplugging can
    // still be taken.
    thread.fetch(status, records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].frame.id, 0x10u);
}

TEST_F(KcmThread, AbortWhileConnectingIsHonoured)
{
    // Holds the worker inside the request that enables the mode. Aborting before the release makes
    // sure the abort is already pending when the request returns, so no terminal frame is read.
    bus().holdNextEnablingModeRequest();
    startCan();
    ASSERT_TRUE(bus().waitUntilHeld());
    thread.abort();
    bus().release();
    ASSERT_TRUE(thread.wait(20000));
    EXPECT_TRUE(thread.errorText.isEmpty());
    EXPECT_FALSE(thread.status().running);
    EXPECT_EQ(bus().framesDelivered(), 0);
}

TEST_F(KcmThread, FiltersAreSentAgainAtEveryStart)
{
    // While stopped, the list is only stored: the call succeeds, but nothing reaches the bus until
    // the start.
    EXPECT_TRUE(thread.setFilters({0x123}));
    EXPECT_FALSE(thread.status().hardwareFilter);
    EXPECT_EQ(bus().filterClears(), 0);

    bus().queueFrame(busFrame(0x456, {1}));
    bus().queueFrame(busFrame(0x123, {2}));
    startCan();
    std::vector<Thread::Record> records = collect(1);
    // Read before stopping, because the end of the run resets it.
    EXPECT_TRUE(thread.status().hardwareFilter);
    stopAndWait();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].frame.id, 0x123u);
    EXPECT_EQ(bus().filters(), std::vector<std::uint32_t>{0x123});
    EXPECT_FALSE(thread.status().hardwareFilter);

    startCan();
    ASSERT_TRUE(eventually([&] { return runningNow(); }));
    // One clear for each start, and both before the worker reports that it is running.
    EXPECT_EQ(bus().filterClears(), 2);
    // During a run the update has reached the bus by the time the call returns. An empty list
    // removes the filters and turns the hardware filter off.
    EXPECT_TRUE(thread.setFilters({}));
    EXPECT_FALSE(thread.status().hardwareFilter);
    EXPECT_TRUE(bus().filters().empty());
    stopAndWait();
}

TEST_F(KcmThread, FiltersDoNothingInLinMode)
{
    // Set directly, since startCan passes false for the third argument.
    thread.setMode(0x1460, true, true);
    thread.start();
    ASSERT_TRUE(eventually([&] { return runningNow(); }));
    // Succeeds although nothing is sent to the bus.
    EXPECT_TRUE(thread.setFilters({0x1}));
    EXPECT_EQ(bus().filterClears(), 0);
    EXPECT_FALSE(thread.status().hardwareFilter);
    stopAndWait();
}

TEST_F(KcmThread, FailedFilterUpdateEndsTheRunWithAnError)
{
    startCan();
    ASSERT_TRUE(eventually([&] { return runningNow(); }));
    // Armed once the run is up, so that the update fails and not the connecting.
    bus().unplugOnNextFilterClear();
    EXPECT_FALSE(thread.setFilters({1, 2, 3, 4}));
    // No abort is needed: the failed update makes the worker end by itself.
    ASSERT_TRUE(thread.wait(20000));
    EXPECT_EQ(thread.errorText, "Error");
}

TEST(KcmThreadRate, ReadsTimes1024Per1000)
{
    // 200 * 1024 / 1000 is 204.8, and the fraction is dropped.
    EXPECT_EQ(Thread::readRate(200), 204);
    EXPECT_EQ(Thread::readRate(0), 0);
    EXPECT_EQ(Thread::readRate(1000), 1024);
}

} // namespace
