/*
 * Drives DeviceList and Device against emulated controllers whose descriptor fields the tests set
 * and whose command log they read. A test plugs controllers, lists those of one target, connects
 * an entry by index and compares what Device shows with the descriptor. Order matters: a field set
 * before connecting is simply read, while one set afterwards plays a controller that changed
 * behind the connection. Listings share the library's slots, so creating a DeviceList makes
 * earlier lists and connections unusable. Before it writes, erases or runs, Device identifies the
 * controller again and throws if it is another one.
 */
#include "DeviceUsbFixture.h"

#include "cells/FormulaCell.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Listing, identification, the texts, the controller's state in cells, erase and run, the
// connection check, and controllers that change behind a connection, over the emulated USB bus.
namespace {

TEST_F(DeviceUsb, ListsTheControllersOfOneTarget)
{
    // Model 0x511 does not belong to target 11, so it is left out and takes no index: the third
    // controller plugged is entry 1.
    plug(0x511);
    plug(0x510);
    plug(0x510).setDescriptorU32(kHwId, 0x12345678);
    DeviceList list(11);
    ASSERT_EQ(list.count(), 2u);
    QString const second = list.description(1);
    EXPECT_TRUE(second.startsWith(QStringLiteral("hw_id: 0x12345678, prod_timestamp: ")))
        << second.toStdString();
    EXPECT_FALSE(second.contains(QLatin1Char('\n')));
    // Twenty separators make 21 fields, the same number as the lines of the information text.
    EXPECT_EQ(second.count(QStringLiteral(", ")), 20);
    // The first entry keeps the emulator's own hw_id, which shows that the change above touched
    // one controller only.
    EXPECT_TRUE(list.description(0).startsWith(QStringLiteral("hw_id: 0x5F5E1000, ")));
    EXPECT_TRUE(list.description(2).isEmpty());
    EXPECT_THROW(list.connect(2), Device::ExceptionDeviceError);
}

TEST_F(DeviceUsb, ConnectsTheChosenEntry)
{
    plug(0x510);
    ControllerEmulator& chosen = plug(0x510);
    chosen.setDescriptorU32(kHwId, 0x12345678);
    std::unique_ptr<Device> device = connect(11, 1);
    ASSERT_TRUE(device->isConnected());
    EXPECT_TRUE(device->infoText().startsWith(QStringLiteral("hw_id              0x12345678\n")));
    // Only the connected controller stays open.
    EXPECT_EQ(hidBus.openHandles(), 1);
    EXPECT_TRUE(device->checkConnection());
    // The check really asks the controller: its last command is 3, the identify, and it reached
    // the chosen one.
    EXPECT_EQ(chosen.commands().back().command, 3);
}

TEST_F(DeviceUsb, TheInformationTextHasItsValuesInOneColumn)
{
    plug();
    std::unique_ptr<Device> device = connect();
    QStringList lines = device->infoText().split(QLatin1Char('\n'));
    // Each of the 21 lines ends in a newline, so the split gives one more, empty part, which is
    // removed before the loop.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_TRUE(lines.takeLast().isEmpty());
    for (QString const& line : lines) {
        // Labels are padded to 19 columns, so index 18 is the last blank and index 19 starts the
        // value. For example, sw_version takes 10 columns and is followed by 9 spaces.
        EXPECT_EQ(line.at(18), QLatin1Char(' ')) << line.toStdString();
        EXPECT_NE(line.at(19), QLatin1Char(' ')) << line.toStdString();
    }
    EXPECT_EQ(lines.at(8), QStringLiteral("sw_version         0x0312"));
}

// The three sw fields go into the descriptor; version, versionText and regular are what Device
// must make of them.
struct DeviceUsbStateRow {
    char const* name;
    std::uint16_t swId;
    std::uint16_t swVersion;
    std::uint16_t swFlags;
    unsigned short version;
    char const* versionText;
    bool regular;
};

void PrintTo(DeviceUsbStateRow const& row, std::ostream* os)
{
    *os << row.name;
}

// DeviceUsb already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DeviceUsbState : public DeviceUsb, public ::testing::WithParamInterface<DeviceUsbStateRow> {};

TEST_P(DeviceUsbState, FollowsTheDescriptor)
{
    DeviceUsbStateRow const& row = GetParam();
    ControllerEmulator& controller = plug();
    // The fields have to be set before connect(), which is when the device reads them.
    controller.setDescriptorU16(kSwId, row.swId);
    controller.setDescriptorU16(kSwVersion, row.swVersion);
    controller.setDescriptorU16(kSwFlags, row.swFlags);
    std::unique_ptr<Device> device = connect();
    EXPECT_EQ(device->firmwareVersion(), row.version);
    EXPECT_EQ(device->firmwareVersionText(), QString::fromLatin1(row.versionText));
    EXPECT_EQ(device->isFirmwareRegular(), row.regular);
    EXPECT_EQ(device->canEraseDiagram(), row.regular);
    // This equality holds because the rows leave the diagram in place. canRun also needs a diagram
    // on this model, as the erase test shows.
    EXPECT_EQ(device->canRun(), device->hasFirmware());
    expectStateOf(controller, *device);
}

// The text drops leading zeros of each part: 0x0105 gives 1 and 5. Flags 0x0007 contain kNoContent
// (0x0004), so the version is 0 although the field still holds 0x0312; flags 0x0003 do not contain
// it. Software id 0x8021 differs from 0x0021 in the top bit and is not regular, which rules out
// erasing the diagram but not running.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, DeviceUsbState,
    ::testing::Values(DeviceUsbStateRow{"TwoDigitParts", 0x0021, 0x1234, 0x0003, 0x1234, "v.12.34", true},
                      DeviceUsbStateRow{"NoLeadingZeros", 0x0021, 0x0105, 0x0003, 0x0105, "v.1.5", true},
                      DeviceUsbStateRow{"NoSystemSoftware", 0x0021, 0x0312, 0x0007, 0, "", true},
                      DeviceUsbStateRow{"SpecialSystemSoftware", 0x8021, 0x0312, 0x0003, 0x0312, "v.3.12",
                                        false}),
    [](auto const& info) { return std::string(info.param.name); });

// The old serial models keep no separate diagram area.
TEST_F(DeviceUsb, AModelWithoutADiagramArea)
{
    ControllerEmulator& controller = plug(0x300);
    std::unique_ptr<Device> device = connect(2);
    // An empty optional is not the same as false: there is no area to ask about, so canRun depends
    // on the system software alone.
    EXPECT_EQ(device->hasDiagram(), std::nullopt);
    EXPECT_TRUE(device->canRun());
    EXPECT_TRUE(device->canEraseDiagram());
    // Changed behind the connection, the flags reach the device's state with the erase. They are
    // not part of the controller's identity, so the erase does not throw.
    controller.setDescriptorU16(kSwFlags, 0x0007);
    device->eraseDiagram();
    EXPECT_FALSE(device->hasFirmware());
    EXPECT_FALSE(device->canRun());
    EXPECT_TRUE(device->isFirmwareRegular());
    EXPECT_TRUE(device->canEraseDiagram());
}

TEST_F(DeviceUsb, ErasingShowsTheControllerAsItIsThen)
{
    ControllerEmulator& controller = plug();
    std::unique_ptr<Device> device = connect();
    // Read once before the erase, so that a value the cell failed to renew would show up below as
    // true.
    Cells::FormulaCell<bool> runnable([&device] { return device->canRun(); });
    ASSERT_TRUE(runnable.get());
    EXPECT_TRUE(device->eraseDiagram());
    EXPECT_EQ(device->hasDiagram(), std::optional<bool>(false));
    EXPECT_FALSE(runnable.get());
    expectStateOf(controller, *device);
    EXPECT_TRUE(device->eraseFirmware());
    EXPECT_FALSE(device->hasFirmware());
    // Version and text are emptied together with the system software, while the connection
    // survives both erasures.
    EXPECT_EQ(device->firmwareVersion(), 0);
    EXPECT_TRUE(device->firmwareVersionText().isEmpty());
    expectStateOf(controller, *device);
    EXPECT_TRUE(device->checkConnection());
}

TEST_F(DeviceUsb, RunStartsTheControllerAndEndsTheConnection)
{
    ControllerEmulator& controller = plug();
    std::unique_ptr<Device> device = connect();
    device->run();
    EXPECT_TRUE(controller.running());
    EXPECT_FALSE(device->isConnected());
    EXPECT_FALSE(device->canRun());
}

TEST_F(DeviceUsb, AnUnpluggedControllerIsNoticedByTheCheck)
{
    ControllerEmulator& controller = plug();
    std::unique_ptr<Device> device = connect();
    // Counts how often the formula runs: once for the first get() and once for the get() after the
    // loss. The check resets several values of the device, yet the cell is computed only once
    // more.
    int evaluations = 0;
    Cells::FormulaCell<bool> runnable([&] {
        ++evaluations;
        return device->canRun();
    });
    ASSERT_TRUE(runnable.get());
    // With 0 the very next command already finds no controller.
    controller.unplugAfter(0);
    EXPECT_FALSE(device->checkConnection());
    EXPECT_FALSE(runnable.get());
    EXPECT_EQ(evaluations, 2);
    EXPECT_TRUE(device->firmwareVersionText().isEmpty());
    EXPECT_TRUE(device->infoText().isEmpty());
    EXPECT_EQ(device->hasDiagram(), std::optional<bool>(false));
    // A repeated check on a lost connection just returns false again.
    EXPECT_FALSE(device->checkConnection());
}

TEST_F(DeviceUsb, DisconnectTakesEffectAtTheNextCheck)
{
    plug();
    std::unique_ptr<Device> device = connect();
    device->disconnect();
    // The handle is closed at once; only the state shown by the device waits for the next check.
    EXPECT_EQ(hidBus.openHandles(), 0);
    EXPECT_TRUE(device->isConnected());
    EXPECT_FALSE(device->checkConnection());
    EXPECT_FALSE(device->isConnected());
}

// Every enumeration refills the library's slots: a connection of an earlier one may find another
// controller in its slot, holding the same session number, so it is dropped without being used.
TEST_F(DeviceUsb, AConnectionOfAnEarlierListingIsNeverUsed)
{
    ControllerEmulator& controller = plug();
    std::unique_ptr<Device> device = connect();
    controller.setDescriptorU32(kHwId, 0x12345678); // another controller in its place
    {
        // Creating the list is what matters. Its end with this block does not bring the earlier
        // connection back.
        DeviceList again(11);
    }
    // Counted after the second listing, so that commands sent by the listing itself cannot hide
    // one from the stale connection.
    std::size_t const before = controller.commands().size();
    auto kvx = DeviceFrontFiles::firmware();
    DeviceUsbProgress progress;
    EXPECT_THROW(device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress.callable()),
                 Device::ExceptionDeviceChanged);
    EXPECT_FALSE(device->isConnected());
    EXPECT_FALSE(device->checkConnection());
    // The failed write has already disconnected the device, so later operations do nothing and no
    // longer throw.
    EXPECT_NO_THROW(device->eraseFirmware());
    EXPECT_TRUE(progress.reports.empty());
    // Not even an identify was sent. It could not be relied on here, since the session number may
    // match.
    EXPECT_EQ(controller.commands().size(), before) << "the stale connection reached a controller";
}

TEST_F(DeviceUsb, AnEarlierListingCountsNothing)
{
    plug();
    DeviceList first(11);
    ASSERT_EQ(first.count(), 1u);
    DeviceList second(11);
    // A superseded list reports no entries, so an old index cannot lead to a controller that now
    // fills the same slot.
    EXPECT_EQ(first.count(), 0u);
    EXPECT_TRUE(first.description(0).isEmpty());
    EXPECT_THROW(first.connect(0), Device::ExceptionDeviceError);
    EXPECT_EQ(second.count(), 1u);
    EXPECT_TRUE(second.connect(0)->isConnected());
}

// A descriptor field and the 16-bit value written over it once the connection exists.
struct DeviceUsbSwapRow {
    char const* name;
    std::size_t offset;
    std::uint16_t value;
};

void PrintTo(DeviceUsbSwapRow const& row, std::ostream* os)
{
    *os << row.name;
}

class DeviceUsbSwap : public DeviceUsb, public ::testing::WithParamInterface<DeviceUsbSwapRow> {};

// Another controller answering in the connected one's place, holding its session: only the
// identify before the write reaches it.
TEST_P(DeviceUsbSwap, AnotherControllerIsNeitherWrittenNorErasedNorRun)
{
    ControllerEmulator& controller = plug();
    auto kfd = DeviceFrontFiles::diagram();
    // The operations are write, erase and run. Each needs a connection of its own, because the
    // exception ends the one before.
    for (int operation = 0; operation < 3; ++operation) {
        std::unique_ptr<Device> device = connect();
        std::uint16_t const original = controller.descriptorU16(GetParam().offset);
        controller.setDescriptorU16(GetParam().offset, GetParam().value);
        std::size_t const before = controller.commands().size();
        DeviceUsbProgress progress;
        switch (operation) {
        case 0:
            EXPECT_THROW(device->writeDiagram(DeviceFrontFiles::pathOf(kfd), progress.callable(), true),
                         Device::ExceptionDeviceChanged);
            break;
        case 1:
            EXPECT_THROW(device->eraseDiagram(), Device::ExceptionDeviceChanged);
            break;
        default:
            EXPECT_THROW(device->run(), Device::ExceptionDeviceChanged);
        }
        // The single command 3 is the identify; nothing of the operation itself followed it.
        EXPECT_EQ(commandsSince(controller, before), std::vector<std::uint8_t>{3});
        EXPECT_FALSE(device->isConnected());
        EXPECT_FALSE(controller.running());
        // 0x0001 is the emulator's initial value and lacks kNoContent, so the diagram is still
        // there.
        EXPECT_EQ(controller.descriptorU16(kDataFlags), 0x0001) << "the diagram was touched";
        // The field is restored for the next round: with model 0x511 left in place, the listing
        // for target 11 would be empty and connect() would throw.
        controller.setDescriptorU16(GetParam().offset, original);
    }
}

// The hw_id has 32 bits and the swap overwrites only 16 of them, so a partly different number must
// already count as another controller. The second row keeps the number and changes the model.
INSTANTIATE_TEST_SUITE_P(Identities, DeviceUsbSwap,
                         ::testing::Values(DeviceUsbSwapRow{"SerialNumber", DeviceUsb::kHwId, 0x4321},
                                           DeviceUsbSwapRow{"Model", DeviceUsb::kDeviceType, 0x511}),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
