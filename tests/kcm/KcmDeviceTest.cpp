/*
 * Drives the monitor's Device directly, with no worker thread, against the emulated controller.
 * Each case opens the interface, issues requests through it, and then looks at what the emulated
 * bus or the controller's command log recorded. Opening succeeds only with exactly one matching
 * controller plugged in. The fixture plugs one in before each case, so the cases for no controller
 * or a different one use a fixture without it.
 */
#include "Device.h"
#include "KcmBusTest.h"

#include <gtest/gtest.h>

namespace {

class KcmDevice : public KcmBusTest {
protected:
    // Terminal frames the host sent, as their byte counts.
    std::vector<int> terminalFrameSizes(std::size_t from) const
    {
        // Command 5 carries a terminal frame and its parameter is the byte count. Starting at an
        // index lets a test leave out the commands sent while opening.
        std::vector<int> sizes;
        auto const& commands = devices.front().commands();
        for (std::size_t i = from; i < commands.size(); ++i) {
            if (commands[i].command == 5)
                sizes.push_back(commands[i].parameter);
        }
        return sizes;
    }
};

TEST_F(KcmDevice, OpensTheOneBusInterface)
{
    std::unique_ptr<Device> device = Device::openInterface();
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->setBusMode(0x1460, false, 1, true));
    ASSERT_EQ(bus().modeRequests().size(), 1u);
    EXPECT_EQ(bus().modeRequests()[0].channel, 4);
    EXPECT_EQ(bus().modeRequests()[0].enable, 1);
    // The word 0x1460 goes out with 0x2000 added, as 0x3460, and on channel 4.
    EXPECT_EQ(bus().modeRequests()[0].modeWord, 0x3460u);
    EXPECT_FALSE(bus().modeRequests()[0].option);
}

TEST_F(KcmDevice, NoneOrTwoControllersOpenNothing)
{
    // SetUp has already plugged one controller, so this is the second; opening then refuses rather
    // than picking one.
    plugBus();
    EXPECT_FALSE(Device::openInterface());
}

class KcmDeviceWithoutBus : public DeviceTest {};

TEST_F(KcmDeviceWithoutBus, NoControllerOpensNothing)
{
    EXPECT_FALSE(Device::openInterface());
}

TEST_F(KcmDeviceWithoutBus, ControllerOfAnotherModelIsNotTaken)
{
    plug(0x510);
    EXPECT_FALSE(Device::openInterface());
}

struct FilterBatchCase {
    std::size_t filters;
    std::vector<int> frameSizes;
};

// Filter requests are 27 bytes each and go four to a terminal frame, so a full frame is 108 bytes.
// One clear request is added to the filters: 4 filters make 5 requests, sent as 108 and 27 bytes,
// while 7 make 8 and fill two frames exactly. With no filters the clear still goes out alone.
class KcmFilterBatches : public KcmDevice, public ::testing::WithParamInterface<FilterBatchCase> {};

TEST_P(KcmFilterBatches, FourRequestsPerFrame)
{
    std::unique_ptr<Device> device = Device::openInterface();
    ASSERT_TRUE(device);
    // Taken after opening, so that only the commands of the filter update are counted.
    std::size_t before = devices.front().commands().size();
    std::vector<quint32> filters;
    for (std::size_t k = 0; k < GetParam().filters; ++k)
        filters.push_back(0x100 + static_cast<quint32>(k));
    ASSERT_TRUE(device->setBusFilters(filters));
    EXPECT_EQ(terminalFrameSizes(before), GetParam().frameSizes);
    EXPECT_EQ(bus().filterClears(), 1);
    EXPECT_EQ(bus().filters(), std::vector<std::uint32_t>(filters.begin(), filters.end()));
}

INSTANTIATE_TEST_SUITE_P(Table, KcmFilterBatches,
                         ::testing::Values(FilterBatchCase{0, {27}}, FilterBatchCase{1, {54}},
                                           FilterBatchCase{3, {108}}, FilterBatchCase{4, {108, 27}},
                                           FilterBatchCase{7, {108, 108}},
                                           FilterBatchCase{8, {108, 108, 27}}));

TEST_F(KcmDevice, FramesGoOutAndRecordsComeIn)
{
    std::unique_ptr<Device> device = Device::openInterface();
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->setBusMode(1, false, 1, false));
    Device::Frame frame;
    frame.id = 0x123;
    frame.data = QByteArray::fromHex("112233");
    ASSERT_TRUE(device->sendFrame(frame));
    ASSERT_EQ(bus().transmitted().size(), 1u);
    EXPECT_EQ(bus().transmitted()[0], busFrame(0x123, {0x11, 0x22, 0x33}));

    bus().queueFrame(busFrame(0x7FF, {1, 2}));
    quint8 buffer[128] = {};
    // Capacity on the way in, received byte count on the way out.
    quint32 length = 128;
    ASSERT_TRUE(device->getTerminal(buffer, &length));
    // Seven header bytes and two data bytes. The high half of the first byte gives the record
    // length as 1 + 2 * 4 = 9, byte 1 is the low byte of the identifier and byte 5 the data
    // length.
    EXPECT_EQ(length, 9u);
    EXPECT_EQ(buffer[0], 0x41);
    EXPECT_EQ(buffer[1], 0xFF);
    EXPECT_EQ(buffer[5], 2);
}

TEST_F(KcmDevice, UnpluggedControllerFailsItsRequests)
{
    std::unique_ptr<Device> device = Device::openInterface();
    ASSERT_TRUE(device);
    // Unplugged only after opening, so the failures come from the requests themselves and not from
    // a missing device.
    devices.front().unplugAfter(0);
    Device::Frame frame;
    EXPECT_FALSE(device->sendFrame(frame));
    EXPECT_FALSE(device->setBusFilters({1, 2, 3, 4}));
    quint8 buffer[128] = {};
    quint32 length = 128;
    EXPECT_FALSE(device->getTerminal(buffer, &length));
}

} // namespace
