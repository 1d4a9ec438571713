/*
 * Drives the kxapi2 write and show calls against an emulated controller and checks what reached
 * its memory and descriptors, the commands sent, the progress reports, the log and the last error.
 * A test usually calls connect to plug in an emulator and get its record, notes how many commands
 * were sent so far, runs a write and looks only at the commands after that point. Uploader tests
 * also call loadUploader, which leaves its uploader in state the library shares. Diagram tests
 * compile the same file themselves and compare the images.
 */
#include "kxapi/api/device/crc16.h"
#include "kxapi/api/device/le_bytes.h"
#include "kxapi/api/device/protocol.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/sfx/rom_image.h"
#include "kxapi/api/sfx/uploader.h"
#include "kxapi/lib/src/opcodes.h"
#include "KfdBody.h"
#include "kfd_fixtures.h"
#include "tests/kxapi/device/DeviceTest.h"
#include "tests/kxapi/kvx/KvxFixture.h"
#include "tests/kxapi/sfx/WriteProgress.h"

#include <algorithm>
#include <functional>
#include <ostream>

using kxapi::test::kvxText;
using kxapi::test::patternBytes;
using kxapi::test::ScratchFile;

// Writing firmware and uploader diagrams to the emulated controller over the in-process USB bus.
namespace {

// 300 bytes placed at 0x120 end at 0x24C, so on the grid of 0x100 they touch the two blocks from
// 0x100 to 0x300. The expected block counts, reports and addresses in the tests follow from this
// size and place.
std::vector<std::uint8_t> const kFirmware = patternBytes(300, 9);

// Shared base of the write tests: it holds one emulated controller, the library's record of it, a
// firmware file and the progress recorder that is handed to the write as its callback.
class DeviceWrite : public DeviceTest {
protected:
    // Plugs in a controller and creates the record for the first entry of the list for its target.
    // The fixture owns the record, so the returned pointer is valid until the next connect or the
    // end of the test. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    kxapi_device* connect(std::uint16_t deviceType)
    {
        device = &plug(deviceType);
        kxapi_device_list* list = nullptr;
        EXPECT_TRUE(kxapi::devices_create(&list, kxapi::target_from_device_type(deviceType)));
        kxapi_device* created = nullptr;
        EXPECT_EQ(kxapi::device_create(&created, list, 0), 0);
        record.reset(created);
        return created;
    }

    // Copies n bytes starting at `at`; the range must lie inside memory, since nothing here checks
    // it.
    std::vector<std::uint8_t> area(std::vector<std::uint8_t> const& memory, std::size_t at, std::size_t n)
    {
        return {memory.begin() + static_cast<long>(at), memory.begin() + static_cast<long>(at + n)};
    }

    // Returns the codes of the commands from index `from` on. Tests pass the count taken after
    // connect, so whatever connecting sent is left out.
    std::vector<std::uint8_t> commandCodes(std::size_t from) const
    {
        std::vector<std::uint8_t> codes;
        for (std::size_t i = from; i < device->commands().size(); ++i)
            codes.push_back(device->commands()[i].command);
        return codes;
    }

    // An uploader for the firmware above, loaded into the library.
    void loadUploader(std::string const& attributes, std::vector<std::uint32_t> const& properties)
    {
        // Builds an uploader from a stub and a firmware file, then extracts it, which is what puts
        // it into the library. A failed ASSERT in here ends only this helper, and the test that
        // called it goes on.
        ScratchFile stub{"stub", ".stub"};
        ScratchFile kvx{kvxText(kFirmware, 0x120, attributes)};
        std::string const output = stub.path() + ".sfx";
        ASSERT_EQ(kxapi2_sfx_make(output.c_str(), stub.c_str(), kvx.c_str(), "", "", 1), 0);
        int32_t target = 0;
        char const* text = nullptr;
        ASSERT_EQ(kxapi2_sfx_extract(&target, output.c_str(), &text), 0);
        // The extracted uploader lives in the library, so the container can go before the write
        // starts.
        std::remove(output.c_str());
        // With no properties the call is left out and the uploader's diagram stays empty, a case
        // that several tests rely on.
        if (!properties.empty()) {
            ASSERT_EQ(kxapi2_sfx_set_properties(properties.data(), static_cast<uint32_t>(properties.size())), 0);
        }
    }

    // Lets the unique_ptr give the record back through the library's own function instead of
    // delete.
    struct RecordFree {
        void operator()(kxapi_device* r) const { kxapi::device_record_free(r); }
    };
    // Points at the emulator that plug returned by reference; it is not owned here and is null
    // until connect is called.
    ControllerEmulator* device = nullptr;
    std::unique_ptr<kxapi_device, RecordFree> record;
    bool connected = false;
    ScratchFile kvx{kvxText(kFirmware, 0x120)};
    WriteProgress progress;
};

TEST_F(DeviceWrite, FirmwareLandsInTheAreaWithItsDescriptor)
{
    kxapi_device* r = connect(0x510);
    ASSERT_EQ(kxapi2_device_write_firmware(r, kvx.c_str(), progress.user(), WriteProgress::callback), 0);
    // The reports between 20 and 90 are one for each block: 20 + sent / (n / 60 + 21) in whole
    // numbers. With n = 512 the divisor is 29, so 256 bytes give 28 and 512 give 37.
    EXPECT_EQ(progress.reports, (std::vector<int>{10, 20, 28, 37, 90, 100}));
    // The device holds whole blocks with zeros around the data: 0x20 before it, then 300 bytes of
    // firmware, then 180 zeros up to 0x300.
    std::vector<std::uint8_t> expected(0x200, 0);
    std::copy(kFirmware.begin(), kFirmware.end(), expected.begin() + 0x20);
    EXPECT_EQ(area(device->firmwareArea(), 0x100, 0x200), expected);
    // These addresses count 16-bit words: byte 0x100 is word 0x80, and the last word before byte
    // 0x300 is 0x17F.
    EXPECT_EQ(device->descriptorU32(kxapi::descriptor::sw_start), 0x80u);
    EXPECT_EQ(device->descriptorU32(kxapi::descriptor::sw_end), 0x17Fu);
    EXPECT_EQ(device->descriptorU32(kxapi::descriptor::sw_data_start), 0xC000u);
    EXPECT_EQ(device->descriptorU16(kxapi::descriptor::sw_id), 1);
    EXPECT_EQ(device->descriptorU16(kxapi::descriptor::sw_version), 0x12);
    // The checksum covers the padded 0x200 bytes, not just the 300 bytes of the firmware.
    EXPECT_EQ(device->descriptorU16(kxapi::descriptor::sw_crc), kxapi::dev_crc16(expected.data(), expected.size()));
    EXPECT_EQ(device->descriptorU16(kxapi::descriptor::sw_flags), 3);
    EXPECT_EQ(device->descriptorU32(kxapi::descriptor::sw_timestamp), static_cast<std::uint32_t>(FakeClock::kStartTime));
    EXPECT_EQ(device->descriptorU16(kxapi::descriptor::sw_write_count), 7 + 1);
    // The record follows the device: the written hash is in it.
    EXPECT_EQ(r->bytes[kxapi::descriptor::sw_hash + 1], 0x11);
    bool equal = true;
    EXPECT_EQ(kxapi2_sfx_kvx_hash_eq(&equal, r), 0);
}

TEST_F(DeviceWrite, SystemSoftwareWithoutDataIsRefusedBeforeAnythingIsSent)
{
    kxapi_device* r = connect(0x510);
    std::size_t const before = device->commands().size();
    // Has the descriptive comments and an end record but no data record, so there is nothing to
    // write.
    ScratchFile empty{kxapi::test::kvxComments("00112233445566778899aabbccddeeff", "0510000100120000C000") +
                      ":00000001FF\n"};
    EXPECT_EQ(kxapi2_device_write_firmware(r, empty.c_str(), progress.user(), WriteProgress::callback), 5);
    EXPECT_EQ(device->commands().size(), before);
    // Not even the report of 10 is made, so this error comes before the first callback.
    EXPECT_TRUE(progress.reports.empty());
    EXPECT_EQ(log.text(), "error in source file");
}

// The descriptors set the host's bits of the flags words and keep every other bit the controller
// reported: here a bit of its own (4) and, for the data area, its "no diagram" bit.
TEST_F(DeviceWrite, DescriptorsKeepTheFlagsTheHostDoesNotSet)
{
    loadUploader("0510000100120000C000", {0x1234});
    kxapi_device* r = connect(0x510);
    device->setDescriptorU16(kxapi::descriptor::sw_flags, 0x0010);
    device->setDescriptorU16(kxapi::descriptor::data_flags, 0x0015);
    ASSERT_EQ(kxapi2_device_is_connected(&connected, r), 0);
    std::size_t const before = device->commands().size();
    ASSERT_EQ(kxapi2_device_write_all(r, progress.user(), WriteProgress::callback), 0);
    // Finds the first command with this code sent after `before` and reads 16 bits from its
    // payload, low byte first. The payload is indexed with the descriptor offsets. If no such
    // command was sent it records a failure and returns 0.
    auto sentFlags = [&](std::uint8_t code, std::size_t offset) {
        for (std::size_t i = before; i < device->commands().size(); ++i) {
            EmulatorMessage const& sent = device->commands()[i];
            if (sent.command == code)
                return static_cast<std::uint16_t>(sent.payload[offset] | sent.payload[offset + 1] << 8);
        }
        ADD_FAILURE() << "no command " << int(code);
        return std::uint16_t{0};
    };
    // The controller reported 0x0010 and the host adds its two bits, 1 and 2, which gives 0x0013.
    EXPECT_EQ(sentFlags(kxapi::command::firmware_descriptor, kxapi::descriptor::sw_flags), 0x0013);
    EXPECT_EQ(sentFlags(kxapi::command::data_descriptor, kxapi::descriptor::data_flags), 0x0015);
    EXPECT_EQ(device->descriptorU16(kxapi::descriptor::sw_flags), 0x0013);
    // The host sent 0x0015 with the "no diagram" bit still in it, yet the finished write leaves
    // 0x0011. The sent descriptor is therefore not what clears that bit.
    EXPECT_EQ(device->descriptorU16(kxapi::descriptor::data_flags), 0x0011);
}

TEST_F(DeviceWrite, FirmwareForAnotherTypeIsRefusedBeforeAnythingIsSent)
{
    kxapi_device* r = connect(0x511);
    std::size_t const before = device->commands().size();
    EXPECT_EQ(kxapi2_device_write_firmware(r, kvx.c_str(), progress.user(), WriteProgress::callback), 4);
    EXPECT_EQ(device->commands().size(), before);
    // The type is compared after the first report, unlike an empty source, which fails before it.
    EXPECT_EQ(progress.reports, std::vector<int>{10});
    EXPECT_EQ(log.text(), "wrong device type");
}

// Controllers that fail while they are written, over the in-process USB bus. Every write ends (the
// fake clock bounds the time it waited) with the error the write reports, or succeeds when a look
// after the damaged reply brings the real one.
struct FaultyControllerRow {
    // One fault and its outcome: spoil changes the emulator, and the other two fields are the
    // expected return value and the complete log text.
    char const* name;
    std::function<void(ControllerEmulator&)> spoil;
    int result;
    char const* log;
};

// GoogleTest finds this overload by the type of its argument and prints the row's name in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(FaultyControllerRow const& row, std::ostream* os)
{
    *os << row.name;
}

class FaultyController : public DeviceWrite, public ::testing::WithParamInterface<FaultyControllerRow> {};

TEST_P(FaultyController, EndsTheWriteWithItsError)
{
    kxapi_device* r = connect(0x510);
    std::size_t const before = device->commands().size();
    // The fault is set only after connect, so that creating the record is not disturbed by it.
    GetParam().spoil(*device);
    std::uint64_t const start = clock.elapsedMs();
    EXPECT_EQ(kxapi2_device_write_firmware(r, kvx.c_str(), progress.user(), WriteProgress::callback),
              GetParam().result);
    EXPECT_EQ(log.text(), GetParam().log);
    // Descriptor, two blocks of three, finalize and identify, three looks each at most: no command
    // waits for ever and none is sent again.
    EXPECT_LT(clock.elapsedMs() - start, 30000u);
    EXPECT_LE(device->commands().size() - before, 9u);
    // A write that got over a damaged reply must also have put the right bytes in place, so
    // success is not judged by the return value alone.
    if (GetParam().result == 0) {
        std::vector<std::uint8_t> expected(0x200, 0);
        std::copy(kFirmware.begin(), kFirmware.end(), expected.begin() + 0x20);
        EXPECT_EQ(area(device->firmwareArea(), 0x100, 0x200), expected);
    }
}

using Fault = ControllerEmulator::Fault;

// The unplug numbers follow the order of the commands: one descriptor, then two halves and a
// commit for each block. So 2 falls in the first block and 5 in the second. A fault that never
// goes away shows as a descriptor error, because the descriptor is the first command of the write.
INSTANTIATE_TEST_SUITE_P(Cases, FaultyController, ::testing::Values(
    FaultyControllerRow{"UnpluggedBeforeTheDescriptor", [](ControllerEmulator& d) { d.unplugAfter(0); }, 3,
                        "device descriptor write error"},
    FaultyControllerRow{"UnpluggedInTheFirstBlock", [](ControllerEmulator& d) { d.unplugAfter(2); }, 3,
                        "device writing error"},
    FaultyControllerRow{"UnpluggedInTheSecondBlock", [](ControllerEmulator& d) { d.unplugAfter(5); }, 3,
                        "device writing error"},
    FaultyControllerRow{"UnpluggedBeforeTheFinalize", [](ControllerEmulator& d) { d.unplugAfter(8); }, 3,
                        "device finalize error"},
    FaultyControllerRow{"JunkOnce", [](ControllerEmulator& d) { d.setFault(Fault::Junk, 1); }, 0, ""},
    FaultyControllerRow{"JunkAlways", [](ControllerEmulator& d) { d.setFault(Fault::Junk, ControllerEmulator::kAlways); },
                        3, "device descriptor write error"},
    FaultyControllerRow{"OverLongOnce", [](ControllerEmulator& d) { d.setFault(Fault::LongFrame, 1); }, 0, ""},
    FaultyControllerRow{"OverLongAlways",
                        [](ControllerEmulator& d) { d.setFault(Fault::LongFrame, ControllerEmulator::kAlways); }, 3,
                        "device descriptor write error"}),
    [](auto const& info) { return std::string(info.param.name); });

// A controller pulled out during one write fails the next one at once too, and no handle stays open.
TEST_F(DeviceWrite, AfterAnUnplugTheNextWriteFailsToo)
{
    kxapi_device* r = connect(0x510);
    device->unplugAfter(3);
    EXPECT_EQ(kxapi2_device_write_firmware(r, kvx.c_str(), progress.user(), WriteProgress::callback), 3);
    // Only a failure is required here, not a particular code.
    EXPECT_NE(kxapi2_device_write_firmware(r, kvx.c_str(), progress.user(), WriteProgress::callback), 0);
    kxapi::device_table_reset();
    EXPECT_EQ(hidBus.openHandles(), 0);
}

// A progress value at which the callback asks to stop, with the exact command codes that must have
// gone out by then.
struct AbortRow {
    char const* name;
    int stopAt;
    std::vector<std::uint8_t> commandsSent;
};

class WriteAbort : public DeviceWrite, public ::testing::WithParamInterface<AbortRow> {};

TEST_P(WriteAbort, StopsWhereTheCallerSaidAndReportsSuccess)
{
    kxapi_device* r = connect(0x510);
    std::size_t const before = device->commands().size();
    progress.stopAt = GetParam().stopAt;
    EXPECT_EQ(kxapi2_device_write_firmware(r, kvx.c_str(), progress.user(), WriteProgress::callback), 0);
    // The call returns 0 for a stopped write as for a finished one, so only the last error tells
    // the two apart.
    EXPECT_EQ(kxapi::api::last_error(), kxapi::api::kxapi_error::aborted);
    EXPECT_EQ(progress.reports.back(), GetParam().stopAt);
    EXPECT_EQ(commandCodes(before), GetParam().commandsSent);
}

// The report of 10 comes before any command and 20 follows the descriptor, code 6. At 90 both
// blocks are out, each as 5, 5, 18, but the finalize, code 7, is not.
INSTANTIATE_TEST_SUITE_P(Cases, WriteAbort, ::testing::Values(
    AbortRow{"At10", 10, {}},
    AbortRow{"At20", 20, {6}},
    AbortRow{"At90", 90, {6, 5, 5, 18, 5, 5, 18}}),
    [](auto const& info) { return std::string(info.param.name); });

// A firmware of four blocks: 800 bytes at 0x120 fill the blocks from 0x100 to 0x500.
std::vector<std::uint8_t> const kFourBlockFirmware = patternBytes(800, 3);
constexpr std::size_t kFourBlocks = 4;

// A diagram of `gates` additions one below the other, each of an input register and a constant
// into an output register of its own: a program of several blocks, compiled as drawn.
std::string additionsFile(std::uint16_t target, int gates)
{
    using namespace kxapi::test;
    KfdBody body = diagram_body(target);
    for (int g = 0; g < gates; ++g) {
        // Each gate has three wires of its own, counted from 1: gate 0 uses 1, 2 and 3, gate 1
        // uses 4, 5 and 6. No wire is shared, so no two gates join.
        std::int32_t const first = 3 * g + 1;
        body.input_register(register_item(1, static_cast<std::uint16_t>(100 + g), first));
        body.constant(constant_item(1, static_cast<std::uint16_t>(g), first + 1));
        body.element(element(1, kxapi::opcode::ADD, static_cast<std::uint16_t>(g + 1), {first, first + 1},
                             {first + 2}, 200, 130 * g));
        // Outputs start at address 1000 and inputs at 100, so the two ranges stay apart for up to
        // 900 gates.
        body.output_register(register_item(1, static_cast<std::uint16_t>(1000 + g), first + 2));
        for (std::int32_t w = first; w < first + 3; ++w)
            body.hor_wire(wire(1, w));
    }
    auto const bytes = kfd_file(body.end().bytes());
    return {bytes.begin(), bytes.end()};
}

// A stop asked at the report of any block ends the write there: the blocks reported so far
// reached the controller, not one more, and the area is not finalized.
enum class WrittenArea { Firmware, Diagram };

// The stop is given as a block and not as a percentage, because the percentage reported for a
// block changes with the size of the image.
struct BlockStopRow {
    char const* name;
    WrittenArea area;
    // The block at whose report the write is stopped, from 1; 0 for the last one.
    std::size_t block;
};

void PrintTo(BlockStopRow const& row, std::ostream* os)
{
    *os << row.name;
}

class StopAtABlock : public DeviceWrite, public ::testing::WithParamInterface<BlockStopRow> {
protected:
    // The blocks of the diagram file, as the write compiles it.
    static std::size_t diagramBlocks(ScratchFile const& kfd)
    {
        auto image = kxapi::diagram_image_new();
        kxapi::diagram_prefill(*image, 11);
        int target = 0;
        EXPECT_TRUE(kxapi::rom_image_from_kfd(*image, kxapi::kxapi_diagram_image::kCapacity, &target, kfd.c_str(),
                                              false));
        return kxapi::round_up_to_block(image->length) / 256;
    }

    ScratchFile firmware{kvxText(kFourBlockFirmware, 0x120)};
    // 40 gates are meant to give at least four blocks; the test checks this before it relies on
    // it.
    ScratchFile diagram{additionsFile(11, 40), ".kfd"};
};

TEST_P(StopAtABlock, EndsTheWriteThereWithNoFurtherBlockSent)
{
    BlockStopRow const& row = GetParam();
    bool const firmwareArea = row.area == WrittenArea::Firmware;
    std::size_t const blocks = firmwareArea ? kFourBlocks : diagramBlocks(diagram);
    ASSERT_GE(blocks, kFourBlocks) << "the diagram is too small to show the block its write stops at";
    // Turns 0 into the real last block. The rows cannot hold that number, since the size of the
    // diagram is known only after compiling it.
    std::size_t const stoppedAt = row.block == 0 ? blocks : row.block;
    kxapi_device* r = connect(0x510);
    std::size_t const before = device->commands().size();
    // Both writes report 10 and 20 before their first block.
    progress.stopAtReport = 2 + stoppedAt;
    int const result =
        firmwareArea
            ? kxapi2_device_write_firmware(r, firmware.c_str(), progress.user(), WriteProgress::callback)
            : kxapi2_device_write_diagram(r, diagram.c_str(), progress.user(), WriteProgress::callback, 0);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(kxapi::api::last_error(), kxapi::api::kxapi_error::aborted);
    EXPECT_EQ(progress.reports.size(), 2 + stoppedAt) << "no report follows the one that stopped the write";
    std::vector<std::uint8_t> const codes = commandCodes(before);
    std::uint8_t const commit = firmwareArea ? kxapi::command::commit_firmware_block : kxapi::command::commit_data_block;
    std::uint8_t const finalize = firmwareArea ? kxapi::command::finalize_firmware : kxapi::command::finalize_data;
    EXPECT_EQ(static_cast<std::size_t>(std::count(codes.begin(), codes.end(), commit)), stoppedAt)
        << "blocks committed of " << blocks;
    EXPECT_EQ(static_cast<std::size_t>(std::count(codes.begin(), codes.end(), kxapi::command::write_half)),
              2 * stoppedAt)
        << "block halves sent";
    // This must hold for the last block too: all the data is on the controller by then, but the
    // write still ends without the finalize.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), finalize), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopAtABlock, ::testing::Values(
    BlockStopRow{"FirmwareAtTheFirstBlock", WrittenArea::Firmware, 1},
    BlockStopRow{"FirmwareAtTheSecondBlock", WrittenArea::Firmware, 2},
    BlockStopRow{"FirmwareAtTheThirdBlock", WrittenArea::Firmware, 3},
    BlockStopRow{"FirmwareAtTheLastBlock", WrittenArea::Firmware, 0},
    BlockStopRow{"DiagramAtTheFirstBlock", WrittenArea::Diagram, 1},
    BlockStopRow{"DiagramAtTheSecondBlock", WrittenArea::Diagram, 2},
    BlockStopRow{"DiagramAtTheThirdBlock", WrittenArea::Diagram, 3},
    BlockStopRow{"DiagramAtTheLastBlock", WrittenArea::Diagram, 0}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(DeviceWrite, WriteAllPutsFirmwareAndDiagram)
{
    loadUploader("0510000100120000C000", {0x1234});
    kxapi_device* r = connect(0x510);
    std::size_t const before = device->commands().size();
    ASSERT_EQ(kxapi2_device_write_all(r, progress.user(), WriteProgress::callback), 0);
    // Both parts report from 10 to 100, one after the other. The diagram is a single block: n =
    // 256 gives the divisor 25, and 256 / 25 = 10 makes its only block report 30.
    EXPECT_EQ(progress.reports, (std::vector<int>{10, 20, 28, 37, 90, 100, 10, 20, 30, 90, 100}));
    std::vector<std::uint8_t> const diagram = area(kxapi::loaded_uploader().diagram->image, 0, 256);
    EXPECT_EQ(area(device->dataArea(), 0, 256), diagram);
    EXPECT_EQ(diagram[0], 0x06);
    EXPECT_EQ(diagram[1], 0x85);
    // The size is in 16-bit words, so one block of 256 bytes is 128.
    EXPECT_EQ(device->descriptorU32(kxapi::descriptor::data_size), 128u);
    EXPECT_EQ(device->descriptorU16(kxapi::descriptor::data_flags), 1);
    std::vector<std::uint8_t> codes = commandCodes(before);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 20), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 9), 1);
}

TEST_F(DeviceWrite, WriteAllWithAnEmptyDiagramWritesOnlyTheFirmware)
{
    loadUploader("0510000100120000C000", {});
    kxapi_device* r = connect(0x510);
    std::size_t const before = device->commands().size();
    ASSERT_EQ(kxapi2_device_write_all(r, progress.user(), WriteProgress::callback), 0);
    // The skipped diagram adds just one closing 100, without a 10 or 20 of its own.
    EXPECT_EQ(progress.reports, (std::vector<int>{10, 20, 28, 37, 90, 100, 100}));
    std::vector<std::uint8_t> codes = commandCodes(before);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 8), 0);
}

TEST_F(DeviceWrite, WriteAllWithoutAnUploaderFails)
{
    // The uploader is library state that outlives a test, so it is emptied here in case an earlier
    // test loaded one.
    kxapi::loaded_uploader() = kxapi::LoadedUploader{};
    kxapi_device* r = connect(0x510);
    EXPECT_EQ(kxapi2_device_write_all(r, progress.user(), WriteProgress::callback), 1);
    EXPECT_EQ(log.text(), "SW not loaded");
}

TEST_F(DeviceWrite, UploaderDiagramAlone)
{
    loadUploader("0510000100120000C000", {5, 6, 7, 8});
    kxapi_device* r = connect(0x510);
    ASSERT_EQ(kxapi2_sfx_kfd_write(r, progress.user(), WriteProgress::callback), 0);
    // This call starts at 20, while the diagram part of write-all reports 10 first.
    EXPECT_EQ(progress.reports, (std::vector<int>{20, 30, 90, 100}));
    EXPECT_EQ(area(device->dataArea(), 0, 256), area(kxapi::loaded_uploader().diagram->image, 0, 256));
    EXPECT_EQ(device->descriptorU16(kxapi::descriptor::data_write_count), 3 + 1);
}

TEST_F(DeviceWrite, EmptyUploaderDiagramIsAnEmptySource)
{
    loadUploader("0510000100120000C000", {});
    kxapi_device* r = connect(0x510);
    // An empty diagram is an error when it is written alone, although write-all accepts it and
    // returns 0.
    EXPECT_EQ(kxapi2_sfx_kfd_write(r, progress.user(), WriteProgress::callback), 5);
    EXPECT_EQ(log.text(), "source file is empty");
}

TEST_F(DeviceWrite, OldDeviceCodesEraseFirstAndSkipTheDataFinalize)
{
    loadUploader("0300000100120000C000", {0x42});
    kxapi_device* r = connect(0x300);
    std::size_t const before = device->commands().size();
    ASSERT_EQ(kxapi2_device_write_all(r, progress.user(), WriteProgress::callback), 0);
    // Codes 1 and 2 come ahead of the firmware and the diagram, each followed by a 3. The firmware
    // still ends with its finalize, 7, but nothing follows the diagram's block commit, 20, where
    // newer controllers get a 9.
    EXPECT_EQ(commandCodes(before), (std::vector<std::uint8_t>{1, 3, 6, 5, 5, 18, 5, 5, 18, 7, 3,
                                                               2, 3, 5, 5, 20}));
    std::vector<std::uint8_t> expected(0x200, 0);
    std::copy(kFirmware.begin(), kFirmware.end(), expected.begin() + 0x20);
    EXPECT_EQ(area(device->firmwareArea(), 0x100, 0x200), expected);
    // The property 0x42 given to loadUploader turns up in the image from the third byte on.
    EXPECT_EQ(area(device->dataArea(), 0, 4), (std::vector<std::uint8_t>{0x22, 0x84, 0x42, 0x00}));
}

// An uploader written by hand whose firmware record claims `start` and `length`, with the image
// bytes up to their end as the container carries them.
std::string craftedUploader(std::uint32_t start, std::uint32_t length)
{
    // The container is put together in file order: stub, header words, 16 filler bytes, image,
    // four more words, a zero byte, the stub's length and the closing mark. Each part is appended
    // to the same string, so the order of these statements is the layout.
    std::string const stub = "MZ crafted stub";
    std::string file = stub;
    // Appends a word low byte first, whatever the byte order of the machine that runs the test.
    auto le32 = [&file](std::uint32_t value) {
        std::uint8_t bytes[4];
        kxapi::put_le32(bytes, value);
        file.append(reinterpret_cast<char const*>(bytes), 4);
    };
    for (std::uint32_t word : {1u, 0x510u, start, length, 1u, 0x12u, 0xC000u})
        le32(word);
    file += std::string(16, '\x5A');
    // The image counts from address 0, not from start, so it takes start + length bytes. For
    // 0x3FF00 and 0x100 that is 0x40000.
    file += std::string(start + length, '\x3C');
    for (std::uint32_t word : {1u, 0u, 0u, 0u})
        le32(word);
    file.push_back('\0');
    le32(static_cast<std::uint32_t>(stub.size()));
    file += "VAZIR PE";
    return file;
}

struct CraftedRow {
    char const* name;
    std::uint32_t start;
    std::uint32_t length;
};

class CraftedUploader : public DeviceWrite, public ::testing::WithParamInterface<CraftedRow> {};

// A firmware record off the block grid is refused on extract, so that write-all never copies the
// whole blocks it would need from beyond the 2 MiB image.
TEST_P(CraftedUploader, OffTheBlockGridIsRefusedAndNothingIsWritten)
{
    // Emptied first, so that the later write-all can find an uploader only if the refused extract
    // had left one behind.
    kxapi::loaded_uploader() = kxapi::LoadedUploader{};
    ScratchFile crafted{craftedUploader(GetParam().start, GetParam().length), ".sfx"};
    int32_t target = 0;
    char const* text = nullptr;
    EXPECT_EQ(kxapi2_sfx_extract(&target, crafted.c_str(), &text), 5);
    EXPECT_EQ(log.text(), "\nData not found in file:\n" + crafted.path() + "\n");
    kxapi_device* r = connect(0x510);
    std::size_t const before = device->commands().size();
    // The same result as with no uploader at all, which shows that the refused record was not
    // kept.
    EXPECT_EQ(kxapi2_device_write_all(r, progress.user(), WriteProgress::callback), 1);
    EXPECT_EQ(device->commands().size(), before);
}

// The grid is 0x100. The first row ends exactly at 0x200000, but a whole block from its start
// would reach 0x200080. In the third, start and length are both off the grid although their sum,
// 0x1F0200, is on it, so checking the end alone would miss it.
INSTANTIATE_TEST_SUITE_P(Cases, CraftedUploader, ::testing::Values(
    CraftedRow{"StartOffTheGridAtTheImageEnd", 0x1FFF80, 0x80},
    CraftedRow{"LengthOffTheGridAtTheImageEnd", 0x1FFE00, 0x180},
    CraftedRow{"BothOffTheGrid", 0x1F0010, 0x1F0},
    CraftedRow{"StartOffTheGridLengthOnIt", 0x80, 0x100}),
    [](auto const& info) { return std::string(info.param.name); });

// The same hand-made container on the grid, at the end of the emulator's area, is read and written.
TEST_F(DeviceWrite, CraftedFirmwareOnTheGridIsWritten)
{
    ScratchFile crafted{craftedUploader(0x3FF00, 0x100), ".sfx"};
    int32_t target = 0;
    char const* text = nullptr;
    ASSERT_EQ(kxapi2_sfx_extract(&target, crafted.c_str(), &text), 0);
    kxapi_device* r = connect(0x510);
    ASSERT_EQ(kxapi2_device_write_all(r, progress.user(), WriteProgress::callback), 0);
    // Compares only the block the record names, the last one below 0x40000.
    EXPECT_EQ(area(device->firmwareArea(), 0x3FF00, 0x100), std::vector<std::uint8_t>(0x100, 0x3C));
}

// Returns the fixture diagram for a target as a string, the form ScratchFile takes. It is built
// from a range, so zero bytes inside the file are kept.
std::string diagramFile(std::uint16_t target)
{
    auto bytes = kxapi::test::kfd_file(kxapi::test::simulator_fixture_body(target));
    return {bytes.begin(), bytes.end()};
}

TEST_F(DeviceWrite, DiagramIsCompiledAndWritten)
{
    ScratchFile kfd{diagramFile(11), ".kfd"};
    // Compiles the file once more on the test's side, with the prefill and the file both for
    // target 11, to get the image the controller should hold.
    auto expected = kxapi::diagram_image_new();
    kxapi::diagram_prefill(*expected, 11);
    int target = 0;
    ASSERT_TRUE(kxapi::rom_image_from_kfd(*expected, kxapi::kxapi_diagram_image::kCapacity, &target, kfd.c_str(), false));
    std::uint32_t const n = kxapi::round_up_to_block(expected->length);
    kxapi_device* r = connect(0x510);
    ASSERT_EQ(kxapi2_device_write_diagram(r, kfd.c_str(), progress.user(), WriteProgress::callback, 0), 0);
    EXPECT_EQ(area(device->dataArea(), 0, n), area(expected->image, 0, n));
    std::vector<int> reports = {10, 20};
    // The divisor is always greater than n / 60, so the quotient stays below 60 and no block
    // reports 80 or more. That keeps the values under the 90 that follows.
    for (std::uint32_t p = 0; p < n; p += 256)
        reports.push_back(static_cast<int>(20 + (p + 256) / (n / 60 + 21)));
    reports.insert(reports.end(), {90, 100});
    EXPECT_EQ(progress.reports, reports);
    EXPECT_EQ(device->descriptorU32(kxapi::descriptor::data_size), (n + 1) / 2);
}

TEST_F(DeviceWrite, ShowDiagramPrintsTheImageAsWords)
{
    ScratchFile kfd{diagramFile(11), ".kfd"};
    kxapi_device* r = connect(0x510);
    std::size_t const before = device->commands().size();
    ASSERT_EQ(kxapi2_device_show_diagram(r, kfd.c_str()), 0);
    // Showing a diagram takes a device record but sends nothing to the controller.
    EXPECT_EQ(device->commands().size(), before);
    auto expected = kxapi::diagram_image_new();
    kxapi::diagram_prefill(*expected, 11);
    int target = 0;
    ASSERT_TRUE(kxapi::rom_image_from_kfd(*expected, kxapi::kxapi_diagram_image::kCapacity, &target, kfd.c_str(), true));
    std::string const text = log.text();
    ASSERT_EQ(text.substr(0, 1), "\n");
    char first[32];
    // The four bytes are printed from the highest to the lowest, so the text shows each word as a
    // little-endian 32-bit value.
    std::snprintf(first, sizeof first, "LONG(0x%02x%02x%02x%02x);", expected->image[3], expected->image[2],
                  expected->image[1], expected->image[0]);
    EXPECT_EQ(text.substr(1, 17), first);
    std::size_t const entries = kxapi::round_up_to_block(expected->length) / 4;
    // Each entry is 17 characters, and a line break follows every fourth one, after one leading
    // break. A single block has 64 entries, which makes 1 + 1088 + 16 = 1105 characters.
    EXPECT_EQ(text.size(), 1 + entries * 17 + entries / 4);
}

TEST_F(DeviceWrite, ShowDiagramPrintsBytesForByteTargets)
{
    ScratchFile kfd{diagramFile(2), ".kfd"};
    kxapi_device* r = connect(0x300);
    ASSERT_EQ(kxapi2_device_show_diagram(r, kfd.c_str()), 0);
    auto expected = kxapi::diagram_image_new();
    kxapi::diagram_prefill(*expected, 2);
    int target = 0;
    ASSERT_TRUE(kxapi::rom_image_from_kfd(*expected, kxapi::kxapi_diagram_image::kCapacity, &target, kfd.c_str(), true));
    std::uint32_t const n = kxapi::round_up_to_block(expected->length);
    std::string text = "\n{\n";
    for (std::uint32_t i = 0; i < n; ++i) {
        char entry[8];
        std::snprintf(entry, sizeof entry, "0x%02x,", expected->image[i]);
        text += entry;
        // A row has 16 bytes. As n is a multiple of 256 the last row is always full and ends its
        // own line, so the closing text leaves an empty line before the brace.
        if (i % 16 == 15)
            text += "\n";
    }
    text += "\n}\n";
    EXPECT_EQ(log.text(), text);
}

TEST_F(DeviceWrite, DiagramFileThatCannotBeReadIsAFileError)
{
    kxapi_device* r = connect(0x510);
    std::size_t const before = device->commands().size();
    EXPECT_EQ(kxapi2_device_write_diagram(r, "/nonexistent/x.kfd", progress.user(), WriteProgress::callback, 1), 5);
    EXPECT_EQ(device->commands().size(), before);
    // The file is read before the first report and the first command, so the caller sees only the
    // returned error.
    EXPECT_TRUE(progress.reports.empty());
}

} // namespace
