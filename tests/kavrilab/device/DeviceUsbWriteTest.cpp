/*
 * Runs firmware and diagram writes of a Device against an emulated controller and checks them from
 * both ends: the percentages, return value or exception on the caller's side, and the memory,
 * descriptor and command log on the controller's. A test plugs the controller, makes the files,
 * connects the Device and only then writes, because the Device shows state it has read from the
 * controller. The progress callable is the main lever: its answer stops a write, and its body is
 * the place from which other operations are tried during one. Command counts taken before and
 * after a step show what that step really sent.
 */
#include "DeviceUsbFixture.h"

#include "cells/FormulaCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

// Writing system software and diagrams over the emulated USB bus: progress, stops at every stage,
// operations that arrive during a write, and controllers that stop answering in the middle.
namespace {

using DeviceUsbWrite = DeviceUsb;

// The image expected in the controller after a firmware write, so it has to match what
// DeviceFrontFiles::firmware() puts in its file. 700 is not a multiple of 256: the blocks carry
// 256, 256 and 188 bytes, which covers a short last block.
std::vector<std::uint8_t> const kDeviceUsbFirmware = kxapi::test::patternBytes(700, 4);

TEST_F(DeviceUsbWrite, SystemSoftwareWithItsProgress)
{
    ControllerEmulator& controller = plug();
    auto kvx = DeviceFrontFiles::firmware();
    std::unique_ptr<Device> device = connect();
    DeviceUsbProgress progress;
    EXPECT_TRUE(device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress.callable()));
    // 700 bytes go as three blocks of 256.
    EXPECT_EQ(progress.reports, (std::vector<int>{10, 20, 27, 35, 43, 90, 100}));
    // The image starts 0x40 bytes into the firmware area. std::equal is given no end for the area,
    // which therefore has to hold at least 64 + 700 = 764 bytes.
    EXPECT_TRUE(std::equal(kDeviceUsbFirmware.begin(), kDeviceUsbFirmware.end(),
                           controller.firmwareArea().begin() + 0x40));
    // The expected version is taken from the controller after the write, so a value kept from
    // connect() would not do if the write changed it.
    EXPECT_EQ(device->firmwareVersion(), controller.descriptorU16(kSwVersion));
    expectStateOf(controller, *device);
    EXPECT_TRUE(device->checkConnection());
}

TEST_F(DeviceUsbWrite, WithoutAProgressCallable)
{
    ControllerEmulator& controller = plug();
    auto kvx = DeviceFrontFiles::firmware();
    std::unique_ptr<Device> device = connect();
    // A default-constructed Progress holds no callable, so the write has to run to its end with
    // nobody to report to or to ask about stopping.
    EXPECT_TRUE(device->writeFirmware(DeviceFrontFiles::pathOf(kvx), Device::Progress()));
    EXPECT_TRUE(std::equal(kDeviceUsbFirmware.begin(), kDeviceUsbFirmware.end(),
                           controller.firmwareArea().begin() + 0x40));
}

TEST_F(DeviceUsbWrite, ADiagramWithItsProgress)
{
    ControllerEmulator& controller = plug();
    // Set before connecting, so that the front starts from a controller without a diagram and the
    // later true can only come from the write.
    controller.setDescriptorU16(kDataFlags, 0x0005);
    auto kfd = DeviceFrontFiles::diagram();
    std::unique_ptr<Device> device = connect();
    ASSERT_EQ(device->hasDiagram(), std::optional<bool>(false));
    DeviceUsbProgress progress;
    EXPECT_TRUE(device->writeDiagram(DeviceFrontFiles::pathOf(kfd), progress.callable(), true));
    // The number of blocks depends on the compiled diagram, so only the fixed reports are
    // compared. Five is the least possible: 10, 20, one block, 90 and 100. The assertion also
    // protects the element accesses below.
    ASSERT_GE(progress.reports.size(), 5u);
    EXPECT_EQ(progress.reports.front(), 10);
    EXPECT_EQ(progress.reports.at(1), 20);
    EXPECT_EQ(progress.reports.back(), 100);
    EXPECT_EQ(device->hasDiagram(), std::optional<bool>(true));
    expectStateOf(controller, *device);
    EXPECT_NE(controller.dataArea().front(), 0xFF);
}

TEST_F(DeviceUsbWrite, SystemSoftwareForAnotherModelIsRefusedBeforeAnythingIsSent)
{
    ControllerEmulator& controller = plug();
    // The argument gives the file a device type other than that of the plugged controller.
    auto kvx = DeviceFrontFiles::firmware("0511000100120000C000");
    std::unique_ptr<Device> device = connect();
    std::size_t const before = controller.commands().size();
    DeviceUsbProgress progress;
    // Caught by hand because the message is checked as well as the type. FAIL() covers a write
    // that returns normally.
    try {
        device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress.callable());
        FAIL() << "no exception";
    } catch (Device::ExceptionWrongDeviceType const& e) {
        EXPECT_STREQ(e.what(), "the firmware is for another device type");
    }
    // The refusal comes after the first report and before the second, so 20 is never seen.
    EXPECT_EQ(progress.reports, std::vector<int>{10});
    // The identity check before the write, and the state read again after its failure.
    EXPECT_EQ(commandsSince(controller, before), (std::vector<std::uint8_t>{3, 3}));
    EXPECT_TRUE(device->hasFirmware());
    EXPECT_TRUE(device->checkConnection());
}

// One stage at which the progress callable answers false, for either kind of write.
struct DeviceUsbStopRow {
    char const* name;
    bool diagram;
    int stopPercent; // the report answered false; 0 for the first block report
    // The expected return value of the write. It is true only in the rows that stop at 100, when
    // nothing is left to be done.
    bool written;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// messages instead of its raw bytes.
void PrintTo(DeviceUsbStopRow const& row, std::ostream* os)
{
    *os << row.name;
}

class DeviceUsbStop : public DeviceUsb, public ::testing::WithParamInterface<DeviceUsbStopRow> {
protected:
    // Both files are members, so they exist for the whole test body whichever kind of write the
    // row asks for.
    std::unique_ptr<kxapi::test::ScratchFile> kvx = DeviceFrontFiles::firmware();
    std::unique_ptr<kxapi::test::TempFile> kfd = DeviceFrontFiles::diagram();
};

// A write stopped by its callable ends without an exception, counts as done only when the stop
// came with the final report, frees the controller for the next operation and shows what the
// controller holds now.
TEST_P(DeviceUsbStop, AtEveryStage)
{
    DeviceUsbStopRow const& row = GetParam();
    ControllerEmulator& controller = plug();
    std::unique_ptr<Device> device = connect();
    std::vector<int> reports;
    Device::Progress const progress = [&](int percent) {
        reports.push_back(percent);
        // Block percentages vary with the size of the data, so the first block is recognised by
        // its position. The report is stored before this test, so the size is 3 when the third
        // report arrives: 10 and 20 are answered true, and the firmware's 27 is answered false.
        bool const firstBlock = row.stopPercent == 0 && reports.size() == 3;
        return !firstBlock && percent != row.stopPercent;
    };
    bool const written = row.diagram ? device->writeDiagram(DeviceFrontFiles::pathOf(kfd), progress, false)
                                     : device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress);
    EXPECT_EQ(written, row.written);
    ASSERT_FALSE(reports.empty());
    // The refused report has to be the last one; a write that went on reporting after the false
    // answer fails here.
    if (row.stopPercent > 0)
        EXPECT_EQ(reports.back(), row.stopPercent);
    else
        EXPECT_EQ(reports.size(), 3u);
    EXPECT_TRUE(device->isConnected());
    expectStateOf(controller, *device);
    // Counted after the write has cleaned up, so that only the commands of the connection check
    // are compared.
    std::size_t const before = controller.commands().size();
    EXPECT_TRUE(device->checkConnection());
    EXPECT_EQ(commandsSince(controller, before), std::vector<std::uint8_t>{3}) << "still busy";
}

INSTANTIATE_TEST_SUITE_P(Stages, DeviceUsbStop,
                         ::testing::Values(DeviceUsbStopRow{"FirmwareAtLoading", false, 10, false},
                                           DeviceUsbStopRow{"FirmwareAfterTheDescriptor", false, 20, false},
                                           DeviceUsbStopRow{"FirmwareAfterABlock", false, 0, false},
                                           DeviceUsbStopRow{"FirmwareBeforeTheFinalize", false, 90, false},
                                           DeviceUsbStopRow{"FirmwareAtTheEnd", false, 100, true},
                                           DeviceUsbStopRow{"DiagramAfterCompiling", true, 10, false},
                                           DeviceUsbStopRow{"DiagramAfterTheDescriptor", true, 20, false},
                                           DeviceUsbStopRow{"DiagramAfterABlock", true, 0, false},
                                           DeviceUsbStopRow{"DiagramBeforeTheFinalize", true, 90, false},
                                           DeviceUsbStopRow{"DiagramAtTheEnd", true, 100, true}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(DeviceUsbWrite, OperationsDuringAWriteAskTheLibraryNothing)
{
    ControllerEmulator& controller = plug();
    auto kvx = DeviceFrontFiles::firmware();
    auto kfd = DeviceFrontFiles::diagram();
    std::unique_ptr<Device> device = connect();
    // The results start at the opposite of what is expected, so the test fails if the callable is
    // never reached with 20.
    bool nestedWrite = true;
    bool nestedErase = true;
    bool checked = false;
    std::size_t commandsBefore = 0;
    std::size_t commandsAfter = 0;
    int nestedCalls = 0;
    // Would let a nested write continue, so a count of zero shows that the write was refused
    // before its first report and not stopped by its callable.
    Device::Progress const nested = [&nestedCalls](int) { return ++nestedCalls > 0; };
    Device::Progress const progress = [&](int percent) {
        if (percent == 20) {
            commandsBefore = controller.commands().size();
            nestedWrite = device->writeDiagram(DeviceFrontFiles::pathOf(kfd), nested, true);
            // The two erases are separate statements because || on the calls themselves would skip
            // the second one when the first returned true.
            bool const diagramErased = device->eraseDiagram();
            bool const firmwareErased = device->eraseFirmware();
            nestedErase = diagramErased || firmwareErased;
            checked = device->checkConnection();
            commandsAfter = controller.commands().size();
        }
        return true;
    };
    EXPECT_TRUE(device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress));
    EXPECT_FALSE(nestedWrite);
    EXPECT_FALSE(nestedErase);
    EXPECT_TRUE(checked);
    EXPECT_EQ(nestedCalls, 0);
    // Equal counts mean that the refused operations and the connection check sent nothing: the
    // check answered true in the middle of the write without asking the controller.
    EXPECT_EQ(commandsAfter, commandsBefore);
    // The diagram present before the write is still there, and value_or(false) makes an unknown
    // state fail too.
    EXPECT_TRUE(device->hasDiagram().value_or(false));
}

TEST_F(DeviceUsbWrite, ARefreshThatChangesNothingNotifiesNobody)
{
    plug();
    auto kvx = DeviceFrontFiles::firmware();
    std::unique_ptr<Device> device = connect();
    int evaluations = 0;
    Cells::FormulaCell<bool> regular([&] {
        ++evaluations;
        return device->isFirmwareRegular();
    });
    // The first get() runs the formula once and ties the cell to what isFirmwareRegular() reads.
    // The write and the check refresh that state with an equal value, so the second get() has to
    // be served without another run.
    ASSERT_TRUE(regular.get());
    DeviceUsbProgress progress;
    ASSERT_TRUE(device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress.callable()));
    EXPECT_TRUE(device->checkConnection());
    EXPECT_TRUE(regular.get());
    EXPECT_EQ(evaluations, 1);
}

struct DeviceUsbUnplugRow {
    char const* name;
    int commands; // commands the controller still answers after the identity check
    // The last percentage reported before the write throws.
    int lastReport;
};

void PrintTo(DeviceUsbUnplugRow const& row, std::ostream* os)
{
    *os << row.name;
}

class DeviceUsbUnplug : public DeviceUsb, public ::testing::WithParamInterface<DeviceUsbUnplugRow> {};

// The controller goes away in the middle of a system-software write: the write fails, never
// counts as done, the connection is dropped at once, and the front connects the controller again
// once it is back.
TEST_P(DeviceUsbUnplug, DuringASystemSoftwareWrite)
{
    ControllerEmulator& controller = plug();
    auto kvx = DeviceFrontFiles::firmware();
    std::unique_ptr<Device> device = connect();
    Cells::FormulaCell<bool> connected([&device] { return device->isConnected(); });
    ASSERT_TRUE(connected.get());
    // The identity check is answered; the last command taken is lost with the controller.
    controller.unplugAfter(2 + GetParam().commands);
    DeviceUsbProgress progress;
    EXPECT_THROW(device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress.callable()),
                 Device::ExceptionDeviceError);
    ASSERT_FALSE(progress.reports.empty());
    EXPECT_EQ(progress.reports.back(), GetParam().lastReport);
    // Read without another connection check in between, so the failed write itself has to drop the
    // connection and notify the cell.
    EXPECT_FALSE(connected.get());
    EXPECT_FALSE(device->canRun());
    // On a dropped connection a write returns false, whereas losing the controller during a write
    // throws.
    EXPECT_FALSE(device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress.callable()));

    // -1 lifts the limit, so the same controller answers again. It has to come before connect(),
    // which talks to the controller.
    controller.unplugAfter(-1);
    std::unique_ptr<Device> again = connect();
    DeviceUsbProgress complete;
    EXPECT_TRUE(again->writeFirmware(DeviceFrontFiles::pathOf(kvx), complete.callable()));
    EXPECT_EQ(complete.reports.back(), 100);
    expectStateOf(controller, *again);
}

// The limit passed to unplugAfter() is the row's count plus the identity check and the lost
// command. For InTheSecondBlock that is 2 + 4 = 6: the check and four more commands are answered,
// the sixth is lost, and the last report is the 27 that follows the first block.
INSTANTIATE_TEST_SUITE_P(Stages, DeviceUsbUnplug,
                         ::testing::Values(DeviceUsbUnplugRow{"AtTheDescriptor", 0, 10},
                                           DeviceUsbUnplugRow{"InTheSecondBlock", 4, 27},
                                           DeviceUsbUnplugRow{"AtTheFinalize", 10, 90}),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
