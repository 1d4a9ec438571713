/*
 * Checks how a controller's raw descriptor is interpreted: which target a type code stands for,
 * which targets are reached through a serial port, and what each getter reads from the record.
 * Getter rows carry a builder with just the fields they need and a function that reads one value,
 * so a single test body serves them all. The last case covers creating and freeing a record.
 */
#include "kxapi/api/device/descriptor.h"
#include "kxapi/api/device/device_record.h"
#include "tests/kxapi/device/RecordBuilder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace {

namespace d = kxapi::descriptor;

// A target of 0 means that the type code has no target.
struct TargetCase {
    std::uint16_t deviceType;
    int target;
};

// Test names and failure messages show the row, not its bytes.
void PrintTo(TargetCase const& c, std::ostream* os)
{
    *os << "type 0x" << std::hex << c.deviceType;
}

class TargetOfDeviceType : public ::testing::TestWithParam<TargetCase> {};

// The codes must match exactly: 0x521 and 0x522 have targets, but their neighbour 0x520 gives 0.
TEST_P(TargetOfDeviceType, MapsTheCode)
{
    EXPECT_EQ(kxapi::target_from_device_type(GetParam().deviceType), GetParam().target);
}

// Targets do not follow the order of the codes (0x460 is 7, 0x461 is 9, 0x470 is 8), so each pair
// has its own row.
INSTANTIATE_TEST_SUITE_P(Table, TargetOfDeviceType,
                         ::testing::Values(TargetCase{0x102, 1}, TargetCase{0x103, 6}, TargetCase{0x104, 12},
                                           TargetCase{0x105, 16}, TargetCase{0x200, 13}, TargetCase{0x300, 2},
                                           TargetCase{0x350, 5}, TargetCase{0x400, 3}, TargetCase{0x450, 4},
                                           TargetCase{0x460, 7}, TargetCase{0x461, 9}, TargetCase{0x470, 8},
                                           TargetCase{0x500, 10}, TargetCase{0x510, 11},
                                           TargetCase{0x511, 18}, TargetCase{0x521, 15},
                                           TargetCase{0x522, 14}, TargetCase{0x530, 19},
                                           TargetCase{0x540, 21}, TargetCase{0x570, 24}, TargetCase{0x000, 0},
                                           TargetCase{0x101, 0}, TargetCase{0x520, 0},
                                           TargetCase{0xFFFF, 0}));

TEST(TargetIsCom, TrueForTheSerialPortModelsOnly)
{
    // Runs from 0, the answer for an unknown code, to one past 24, the highest target in the table
    // above. The five serial targets belong to the types 0x300, 0x400, 0x450, 0x350 and 0x470.
    for (unsigned target = 0; target <= 25; ++target) {
        bool expected = target == 2 || target == 3 || target == 4 || target == 5 || target == 8;
        EXPECT_EQ(kxapi::target_is_com(target), expected) << target;
    }
}

struct GetterCase {
    char const* name;
    RecordBuilder record;
    // Returns a wide signed integer so that flags, 16-bit words and negative serials fit one row
    // type; a bool arrives as 0 or 1.
    std::function<std::int64_t(kxapi_device const&)> get;
    std::int64_t expected;
};

// Test names and failure messages show the row, not its bytes.
void PrintTo(GetterCase const& c, std::ostream* os)
{
    *os << c.name;
}

class RecordGetter : public ::testing::TestWithParam<GetterCase> {};

TEST_P(RecordGetter, ReadsTheDescriptor)
{
    // The row stores the builder, and the record is built only when the test runs.
    EXPECT_EQ(GetParam().get(GetParam().record.build()), GetParam().expected);
}

// The high byte holds two decimal digits written as hex, so 0x9907 gives 99, not 153.
auto major = [](kxapi_device const& r) { return kxapi::record_firmware_version(r).major; };
auto minor = [](kxapi_device const& r) { return kxapi::record_firmware_version(r).minor; };
// The version word as stored, with no digits converted.
auto raw = [](kxapi_device const& r) { return kxapi::record_firmware_version(r).raw; };
// Only target 1 (type 0x102) depends on the hardware version: 1799 has no serial and 1800 has one,
// while type 0x103 has one even at version 0.
auto hasSerial = [](kxapi_device const& r) { return kxapi::record_has_serial(r); };

// Several rows pin down a single bit. Bit 2 of the firmware flags means that firmware is absent:
// 0x0004 gives 0, and 0xFFFB, every bit but that one, gives 1. Bit 2 of the data flags does the
// same for the diagram, so 0x0005 gives 0 although bit 0 is set. Firmware is special from 0x8000
// on, the top bit of its id. The serial is read as signed: 0x80000001 is 2147483649, less
// 4294967296 is -2147483647.
INSTANTIATE_TEST_SUITE_P(
    Getters, RecordGetter,
    ::testing::Values(
        GetterCase{"DeviceType", RecordBuilder().u16(d::device_type, 0x0511),
                   [](auto const& r) { return kxapi::record_device_type(r); }, 0x0511},
        GetterCase{"VendorId", RecordBuilder().u16(d::hw_vendor_id, 0xFFFF),
                   [](auto const& r) { return kxapi::record_vendor_id(r); }, 0xFFFF},
        GetterCase{"SerialOfTheTopBit", RecordBuilder().u32(d::hw_id, 0x80000001),
                   [](auto const& r) { return kxapi::record_serial(r); }, -2147483647},
        GetterCase{"VersionMajor", RecordBuilder().u16(d::sw_version, 0x0312), major, 3},
        GetterCase{"VersionMinor", RecordBuilder().u16(d::sw_version, 0x0312), minor, 12},
        GetterCase{"VersionRaw", RecordBuilder().u16(d::sw_version, 0x0312), raw, 0x0312},
        GetterCase{"VersionMajorTwoDigits", RecordBuilder().u16(d::sw_version, 0x9907), major, 99},
        GetterCase{"Target1Version1799HasNoSerial",
                   RecordBuilder().u16(d::device_type, 0x102).u16(d::hw_version, 1799), hasSerial, 0},
        GetterCase{"Target1Version1800HasSerial",
                   RecordBuilder().u16(d::device_type, 0x102).u16(d::hw_version, 1800), hasSerial, 1},
        GetterCase{"OtherTargetOldVersionHasSerial",
                   RecordBuilder().u16(d::device_type, 0x103).u16(d::hw_version, 0), hasSerial, 1},
        GetterCase{"SpecialFirmware", RecordBuilder().u16(d::sw_id, 0x8000),
                   [](auto const& r) { return kxapi::record_firmware_is_special(r); }, 1},
        GetterCase{"RegularFirmware", RecordBuilder().u16(d::sw_id, 0x7FFF),
                   [](auto const& r) { return kxapi::record_firmware_is_special(r); }, 0},
        GetterCase{"NoFirmwareFlag", RecordBuilder().u16(d::sw_flags, 0x0004),
                   [](auto const& r) { return kxapi::record_has_firmware(r); }, 0},
        GetterCase{"FirmwareFlagsWithoutBit2", RecordBuilder().u16(d::sw_flags, 0xFFFB),
                   [](auto const& r) { return kxapi::record_has_firmware(r); }, 1},
        GetterCase{"NoDiagramFlag", RecordBuilder().u16(d::data_flags, 0x0005),
                   [](auto const& r) { return kxapi::record_has_diagram(r); }, 0},
        GetterCase{"DiagramPresent", RecordBuilder().u16(d::data_flags, 0x0001),
                   [](auto const& r) { return kxapi::record_has_diagram(r); }, 1},
        GetterCase{"OldModelHasNoDiagramArea", RecordBuilder().u16(d::device_type, 0x470),
                   [](auto const& r) { return kxapi::record_has_diagram_available(r); }, 0},
        GetterCase{"NewModelHasADiagramArea", RecordBuilder().u16(d::device_type, 0x461),
                   [](auto const& r) { return kxapi::record_has_diagram_available(r); }, 1},
        GetterCase{"SlotIndex", RecordBuilder().u32(kxapi_device::kSlotOffset, 9),
                   [](auto const& r) { return r.slotIndex(); }, 9}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(DeviceRecord, NewRecordIsZeroed)
{
    kxapi_device* record = kxapi::device_record_new();
    ASSERT_NE(record, nullptr);
    // Checks the whole record, so a field that nobody has filled in yet reads as 0.
    for (std::uint8_t byte : record->bytes)
        EXPECT_EQ(byte, 0);
    kxapi::device_record_free(record);
    // Freeing null is allowed; this passes simply by returning.
    kxapi::device_record_free(nullptr);
}

} // namespace
