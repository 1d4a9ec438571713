/*
 * Runs the exported make, extract and write calls against an emulated controller on a serial line,
 * then asks the emulator for its memory and compares it with bytes worked out in the test. Both
 * fixtures start the emulator through their port, leave the device record to be created by the
 * test and free it afterwards. The success cases write a loaded uploader or a diagram compiled on
 * the way; the fault cases arm one fault by a text command and check the error number and the time
 * taken. Expected memory is compared in whole 256-byte blocks.
 */
#include "KfdBody.h"
#include "kfd_fixtures.h"
#include "kxapi/api/device/device_list.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/sfx/rom_image.h"
#include "kxapi/api/sfx/uploader.h"
#include "tests/kxapi/device/EmulatorSerialPort.h"
#include "tests/kxapi/kvx/KvxFixture.h"
#include "tests/kxapi/sfx/WriteProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

using kxapi::test::kvxText;
using kxapi::test::patternBytes;
using kxapi::test::ScratchFile;

// Firmware and uploader writing over a pseudo-terminal to the controller emulator program, with the
// system's serial code and clock.
namespace {

constexpr unsigned kPort = EmulatorSerialPort::kPort;

std::string hexOf(std::vector<std::uint8_t> const& bytes)
{
    return EmulatorSerialPort::hex(bytes);
}

// The first four digits of the attributes are the device type in hex and have to agree with
// deviceType, because the firmware file carries the one and the emulator is started with the
// other. The target is the number the diagram is compiled for on that model.
struct PtyRow {
    char const* name;
    unsigned deviceType;
    char const* attributes;
    int target;
};

class PtyWrite : public ::testing::TestWithParam<PtyRow> {
protected:
    // A fatal failure here skips the test body but not TearDown, which then passes on the null
    // that record was initialised with.
    void SetUp() override { ASSERT_TRUE(port.started()) << "the controller emulator did not start"; }
    void TearDown() override { kxapi::device_record_free(record); }

    EmulatorSerialPort port{GetParam().deviceType};
    // A reference into port, so port has to stay declared above it: members are built in the order
    // of their declaration.
    EmulatorProcess& emulator = port.emulator();
    kxapi_device* record = nullptr;
};

// The firmware takes the long way: packed into an uploader, read back into the library's loaded
// state, then written from there. The uploader file is already removed when the write starts, so
// the write depends on that loaded state alone.
TEST_P(PtyWrite, FirmwareAndDiagramReachTheControllerMemory)
{
    std::vector<std::uint8_t> const firmware = patternBytes(700, 4);
    ScratchFile kvx{kvxText(firmware, 0x40, GetParam().attributes)};
    ScratchFile stub{"stub", ".stub"};
    std::string const output = stub.path() + ".sfx";
    ASSERT_EQ(kxapi2_sfx_make(output.c_str(), stub.c_str(), kvx.c_str(), "", "", 1), 0);
    int32_t target = 0;
    char const* text = nullptr;
    ASSERT_EQ(kxapi2_sfx_extract(&target, output.c_str(), &text), 0);
    std::remove(output.c_str());
    // The zero in the middle produces no entry, and the two other values become one short table.
    // With no diagram behind it, its length is rounded up to a single block, hence the 256 bytes
    // compared below.
    uint32_t const properties[3] = {0x11, 0, 0x33};
    ASSERT_EQ(kxapi2_sfx_set_properties(properties, 3), 0);

    ASSERT_EQ(kxapi::device_create_com(&record, kPort), 0);
    WriteProgress progress;
    ASSERT_EQ(kxapi2_device_write_all(record, progress.user(), WriteProgress::callback), 0);
    EXPECT_EQ(progress.reports.back(), 100);

    // 700 bytes from 0x40 end at 764, which rounds up to 768 or 0x300. The gaps before and after
    // the firmware are expected as zeros.
    std::vector<std::uint8_t> image(0x300, 0);
    std::copy(firmware.begin(), firmware.end(), image.begin() + 0x40);
    EXPECT_EQ(emulator.control("area? firmware 0 768"), "area " + hexOf(image));
    // The expected bytes come from the loaded record itself, so this checks the transfer and not
    // the layout of the settings.
    kxapi::LoadedUploader const& loaded = kxapi::loaded_uploader();
    std::vector<std::uint8_t> const diagram(loaded.diagram->image.begin(),
                                            loaded.diagram->image.begin() + 256);
    EXPECT_EQ(emulator.control("area? data 0 256"), "area " + hexOf(diagram));
}

TEST_P(PtyWrite, ADiagramIsCompiledAndWritten)
{
    std::uint16_t const target = static_cast<std::uint16_t>(GetParam().target);
    auto bytes = kxapi::test::kfd_file(kxapi::test::simulator_fixture_body(target));
    ScratchFile kfd{std::string(bytes.begin(), bytes.end()), ".kfd"};
    auto expected = kxapi::diagram_image_new();
    // The prefill has to come before the compile: the bytes between the compiled length and the
    // end of its last block keep the prefilled pattern, and they are sent and compared as well.
    // The optimise argument must also match the one given to the write below, or the two programs
    // could differ.
    kxapi::diagram_prefill(*expected, target);
    int compiledFor = 0;
    ASSERT_TRUE(kxapi::rom_image_from_kfd(*expected, kxapi::kxapi_diagram_image::kCapacity, &compiledFor,
                                          kfd.c_str(), true));
    std::uint32_t const n = kxapi::round_up_to_block(expected->length);

    ASSERT_EQ(kxapi::device_create_com(&record, kPort), 0);
    WriteProgress progress;
    ASSERT_EQ(kxapi2_device_write_diagram(record, kfd.c_str(), progress.user(), WriteProgress::callback, 1),
              0);
    EXPECT_EQ(progress.reports.back(), 100);
    std::vector<std::uint8_t> const image(expected->image.begin(), expected->image.begin() + n);
    EXPECT_EQ(emulator.control("area? data 0 " + std::to_string(n)), "area " + hexOf(image));
}

// Controllers that fail while they are written, over the pseudo-terminal with the system's serial
// code and clock: the cable pulled mid-write (the line hangs up), junk in place of a reply, a reply
// with bytes after it. Every write ends within a bounded time with the error it reports.
struct PtyFaultRow {
    char const* name;
    char const* control;
    int result;
};

void PrintTo(PtyFaultRow const& row, std::ostream* os)
{
    *os << row.name;
}

// Same arrangement as the fixture above, with the model fixed to 0x510 since the rows vary the
// fault and not the controller.
class PtyFault : public ::testing::TestWithParam<PtyFaultRow> {
protected:
    void SetUp() override { ASSERT_TRUE(port.started()) << "the controller emulator did not start"; }
    void TearDown() override { kxapi::device_record_free(record); }

    EmulatorSerialPort port{0x510};
    EmulatorProcess& emulator = port.emulator();
    kxapi_device* record = nullptr;
};

TEST_P(PtyFault, EndsTheWriteWithItsError)
{
    std::vector<std::uint8_t> const firmware = patternBytes(700, 4);
    ScratchFile kvx{kvxText(firmware, 0x40, "0510000100120000C000")};
    ASSERT_EQ(kxapi::device_create_com(&record, kPort), 0);
    // The fault is armed after the device record exists, so creating the record is not disturbed
    // and the fault falls into the firmware write.
    ASSERT_EQ(emulator.control(GetParam().control), "ok");
    WriteProgress progress;
    // The steady clock does not jump when the system time is set, so the 20 second bound measures
    // real elapsed time.
    auto const start = std::chrono::steady_clock::now();
    EXPECT_EQ(kxapi2_device_write_firmware(record, kvx.c_str(), progress.user(), WriteProgress::callback),
              GetParam().result);
    auto const took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(20));
    if (GetParam().result == 0) {
        std::vector<std::uint8_t> image(0x300, 0);
        std::copy(firmware.begin(), firmware.end(), image.begin() + 0x40);
        EXPECT_EQ(emulator.control("area? firmware 0 768"), "area " + hexOf(image));
    }
}

// The unplug counts grow from 0 to 11 to lose the line at successive stages of one write. A single
// bad reply ends the write with error 3 just as a constant one does.
INSTANTIATE_TEST_SUITE_P(Cases, PtyFault,
                         ::testing::Values(PtyFaultRow{"UnpluggedBeforeTheDescriptor", "unplug-after 0", 3},
                                           PtyFaultRow{"UnpluggedInTheFirstBlock", "unplug-after 2", 3},
                                           PtyFaultRow{"UnpluggedInTheLastBlock", "unplug-after 8", 3},
                                           PtyFaultRow{"UnpluggedBeforeTheFinalize", "unplug-after 11", 3},
                                           PtyFaultRow{"JunkOnce", "fault junk 1", 3},
                                           PtyFaultRow{"JunkAlways", "fault junk always", 3},
                                           PtyFaultRow{"OverLongOnce", "fault long-frame 1", 3},
                                           PtyFaultRow{"OverLongAlways", "fault long-frame always", 3}),
                         [](auto const& info) { return std::string(info.param.name); });

// One model of each storage kind: target 11 keeps a zero in every fourth diagram byte, target 2
// uses all four.
INSTANTIATE_TEST_SUITE_P(Models, PtyWrite,
                         ::testing::Values(PtyRow{"Current", 0x510, "0510000100120000C000", 11},
                                           PtyRow{"OldSerialModel", 0x300, "0300000100120000C000", 2}),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
