/*
 * Sends firmware and diagram images to a controller, and can print a compiled diagram instead of
 * sending it. The device_write functions obtain an image from a file, the diagram compiler or the
 * loaded uploader, then pass it to write_firmware_image or write_data_image. Those two share the
 * sequence of preparation, 256-byte blocks and progress reports, and differ in how old devices are
 * handled. Every command goes through the one transfer frame, so its payload has to be filled
 * right before each exchange. A false result means either a recorded failure or a progress report
 * that returned false.
 */
#include "kxapi/api/write/device_write.h"

#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/crc16.h"
#include "kxapi/api/device/descriptor.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device/frame.h"
#include "kxapi/api/device/identify.h"
#include "kxapi/api/device/le_bytes.h"
#include "kxapi/api/device/protocol.h"
#include "kxapi/api/kvx/kvx_load.h"
#include "kxapi/api/library_state.h"
#include "kxapi/api/progress.h"
#include "kxapi/api/sfx/rom_image.h"
#include "kxapi/api/sfx/uploader.h"

#include <cstring>

namespace kxapi {

using api::fail;
using api::kxapi_error;
using api::report_progress;

namespace {

constexpr std::uint32_t kBlock = 256;
constexpr std::uint32_t kHalf = 128;

// A null record and a record without a slot end the same way: device_read is recorded and nullptr
// returned, so callers need only return false.
kxapi_device_slot* slotOf(kxapi_device* record)
{
    kxapi_device_slot* slot = record ? table_slot(slot_index_of(record)) : nullptr;
    if (!slot)
        fail(kxapi_error::device_read);
    return slot;
}

std::uint16_t slotDeviceType(kxapi_device_slot const& slot)
{
    return get_le16(slot.descriptor + descriptor::device_type);
}

bool oldDevice(kxapi_device_slot const& slot)
{
    return is_old_device_code(slotDeviceType(slot));
}

// The frame payload for a descriptor command: the slot's descriptor, changed by `fill`, sealed.
template <class Fill>
void putDescriptor(kxapi_device_slot const& slot, Fill fill)
{
    std::uint8_t* payload = transfer_frame().payload();
    std::memset(payload, 0, kxapi_frame::kPayloadSize);
    std::memcpy(payload, slot.descriptor, descriptor::kKeptSize);
    fill(payload);
    // The checksum has to come after fill, because it covers the fields fill has just changed.
    put_le16(payload + descriptor::crc, dev_crc16(payload, descriptor::kCrcCoveredSize));
}

void putTime(std::uint8_t* at)
{
    // The time is cut to 32 bits and then sign-extended by hand into eight bytes. A value of -1
    // gives eight 0xFF bytes, while a positive one has four zero bytes on top.
    std::int32_t const now = static_cast<std::int32_t>(platform().clock->unixTime());
    put_le32(at, static_cast<std::uint32_t>(now));
    put_le32(at + 4, now < 0 ? 0xFFFFFFFFu : 0u);
}

// One command with no payload of interest.
bool plain(kxapi_device_slot& slot, std::uint8_t code, unsigned waitMs)
{
    std::memset(transfer_frame().payload(), 0, kxapi_frame::kPayloadSize);
    return dev_exchange(slot, code, 0, 0, waitMs, reply::acknowledged);
}

// A command, then an identify that keeps the session; the device is closed when that fails.
bool withIdentify(kxapi_device_slot& slot, bool sent)
{
    // The command itself has already run, as the caller passes its result in `sent`. The identify
    // therefore follows even a refused command, and success needs both.
    if (!dev_identify(slot, IdentifyMode::Keep)) {
        dev_close(slot);
        return false;
    }
    return sent;
}

// One 256-byte block: two halves, then the commit at its byte address.
bool writeBlock(kxapi_device_slot& slot, std::uint8_t const* bytes, std::uint8_t commit, std::uint32_t address)
{
    // Reads a full 256 bytes from `bytes`, so the caller's buffer must reach to the end of the
    // block even when the image stops earlier. The second half is told apart only by kSecondHalf.
    for (std::uint32_t half = 0; half < kBlock; half += kHalf) {
        std::memcpy(transfer_frame().payload(), bytes + half, kHalf);
        if (!dev_exchange(slot, command::write_half, half == 0 ? 0 : kSecondHalf, 0, wait_ms::write_half,
                          reply::acknowledged))
            return false;
    }
    // Clears the second half's data out of the shared frame, so the commit goes out with an empty
    // payload.
    std::memset(transfer_frame().payload(), 0, kxapi_frame::kPayloadSize);
    return dev_exchange(slot, commit, 0, address, wait_ms::commit_block, reply::acknowledged);
}

// A descriptor's flags word as the host announces it: bit 0 is the host's flag, the controller's
// other bits stay as it reported them.
std::uint16_t withHostFlag(std::uint8_t const* word, bool flag)
{
    // With the host flag in bit 0, a reported word of 6 becomes 7 when `flag` is true, and 7
    // becomes 6 when it is false.
    std::uint16_t const host = flag ? descriptor::kFlagHostWritten : 0;
    return static_cast<std::uint16_t>((get_le16(word) & ~descriptor::kFlagHostWritten) | host);
}

int blockReport(std::uint32_t written, std::uint32_t length)
{
    // Adding 21 keeps the divisor above zero for short images and the result below 80 even when
    // the last block runs past the length. For 6000 bytes the divisor is 121, and the last report,
    // at 6144 bytes written, is 20 + 50 = 70.
    return static_cast<int>(20 + written / (length / 60 + 21));
}

} // namespace

bool write_firmware_image(kxapi_device& record, kxapi_kvx_image const& firmware, bool flag)
{
    kxapi_device_slot* slot = slotOf(&record);
    if (!slot)
        return false;
    std::uint32_t const s = firmware.start;
    std::uint32_t const n = firmware.length;
    bool const old = oldDevice(*slot);
    bool announced = true;
    // Old devices need a separate erase command and a renewed identify before the descriptor; for
    // the others the descriptor is the first command sent.
    if (old)
        announced = withIdentify(*slot, plain(*slot, command::erase_firmware, wait_ms::erase_firmware));
    if (announced) {
        putDescriptor(*slot, [&](std::uint8_t* d) {
            putTime(d + descriptor::sw_timestamp);
            // Start and end are byte offsets halved, and the end is inclusive. A start of 0x1000
            // with length 0x200 gives 0x800 and 0x11FF / 2 = 0x8FF.
            put_le32(d + descriptor::sw_start, s / 2);
            put_le32(d + descriptor::sw_end, (s + n - 1) / 2);
            put_le32(d + descriptor::sw_data_start, firmware.data_start);
            put_le16(d + descriptor::sw_id, static_cast<std::uint16_t>(firmware.firmware_id));
            put_le16(d + descriptor::sw_version, static_cast<std::uint16_t>(firmware.firmware_version));
            put_le16(d + descriptor::sw_crc, dev_crc16(firmware.image.data() + s, n));
            // kFlagHash is set whatever `flag` says, since the hash is always copied in below.
            put_le16(d + descriptor::sw_flags,
                     static_cast<std::uint16_t>(withHostFlag(d + descriptor::sw_flags, flag) | descriptor::kFlagHash));
            std::memcpy(d + descriptor::sw_hash, firmware.hash, descriptor::sw_hash_size);
        });
        announced = dev_exchange(*slot, command::firmware_descriptor, 0, 0,
                                 old ? wait_ms::firmware_descriptor_old : wait_ms::firmware_descriptor,
                                 reply::acknowledged);
    }
    if (!announced) {
        fail(kxapi_error::device_write, "device descriptor write error");
        return false;
    }
    if (!report_progress(20))
        return false;
    // Steps in whole blocks from the start offset. A length of 300 sends 512 bytes, so the image
    // buffer must hold the bytes behind the end as well.
    for (std::uint32_t o = s; o < s + n; o += kBlock) {
        if (!writeBlock(*slot, firmware.image.data() + o, command::commit_firmware_block, o)) {
            fail(kxapi_error::device_write, "device writing error");
            return false;
        }
        // A false report ends the write between two blocks: no finalize is sent, the record is not
        // refreshed and no error is recorded here.
        if (!report_progress(blockReport(o - s + kBlock, n)))
            return false;
    }
    if (!report_progress(90))
        return false;
    // The finalize command is sent first, then the identify. If the identify fails, withIdentify
    // has already closed the device by the time the error is recorded.
    if (!withIdentify(*slot, plain(*slot, command::finalize_firmware, wait_ms::finalize_firmware))) {
        fail(kxapi_error::device_write, "device finalize error");
        return false;
    }
    refresh_record(record, *slot);
    // The result is ignored because the image is already complete on the device, and stopping now
    // would change nothing.
    report_progress(100);
    return true;
}

bool write_data_image(kxapi_device& record, kxapi_diagram_image const& diagram, bool flag)
{
    std::uint32_t const n = diagram.length;
    // Checked before the slot is looked up, so an empty image never causes an erase.
    if (n == 0) {
        fail(kxapi_error::file_read, "source file is empty");
        return false;
    }
    kxapi_device_slot* slot = slotOf(&record);
    if (!slot)
        return false;
    bool const old = oldDevice(*slot);
    bool announced;
    // The two kinds of device part here: an old one gets an erase and an identify but no data
    // descriptor, the others get a descriptor and no erase command.
    if (old) {
        announced = withIdentify(*slot, plain(*slot, command::erase_data, wait_ms::erase_data));
    } else {
        putDescriptor(*slot, [&](std::uint8_t* d) {
            putTime(d + descriptor::prog_dat_timestamp);
            // The size is in two-byte units, rounded up, so 5 bytes are announced as 3.
            put_le32(d + descriptor::data_size, (n + 1) / 2);
            put_le16(d + descriptor::data_flags, withHostFlag(d + descriptor::data_flags, flag));
            // Bytes 62 to 87 would otherwise carry over from the slot's stored descriptor.
            // Clearing them inside the fill lets the checksum be taken afterwards.
            std::memset(d + 62, 0, 88 - 62);
        });
        announced = dev_exchange(*slot, command::data_descriptor, 0, 0, wait_ms::data_descriptor,
                                 reply::acknowledged);
    }
    if (!announced) {
        fail(kxapi_error::device_write, "device data descriptor write error");
        return false;
    }
    if (!report_progress(20))
        return false;
    // The last partial block is sent whole, while the progress and the announced size still use
    // the unrounded length.
    std::uint32_t const rounded = round_up_to_block(n);
    for (std::uint32_t p = 0; p < rounded; p += kBlock) {
        if (!writeBlock(*slot, diagram.image.data() + p, command::commit_data_block, p)) {
            fail(kxapi_error::device_write, "device data writing error");
            return false;
        }
        if (!report_progress(blockReport(p + kBlock, n)))
            return false;
    }
    if (!report_progress(90))
        return false;
    // Old devices skip both the finalize and its identify; for them the data is complete after the
    // last block commit.
    if (!old && !withIdentify(*slot, plain(*slot, command::finalize_data, wait_ms::finalize_data))) {
        fail(kxapi_error::device_write, "device data finalize error");
        return false;
    }
    refresh_record(record, *slot);
    report_progress(100);
    return true;
}

namespace {

// Looks up the slot through slotOf, so a null record fails here too. Callers rely on that when
// they dereference the record after `&&`.
bool sameDeviceType(kxapi_device* record, std::uint32_t firmwareType)
{
    kxapi_device_slot* slot = slotOf(record);
    if (!slot)
        return false;
    if (slotDeviceType(*slot) != firmwareType) {
        fail(kxapi_error::device_comp, "wrong device type");
        return false;
    }
    return true;
}

} // namespace

bool device_write_firmware(kxapi_device* record, char const* kvxPath)
{
    std::unique_ptr<kxapi_kvx_image> firmware = kvx_image_new();
    if (!firmware || !kvx_load(*firmware, kvxPath))
        return false;
    if (!report_progress(10))
        return false;
    // The type check comes before the write because an old device's firmware is erased as the
    // write's first step.
    return sameDeviceType(record, firmware->device_type) && write_firmware_image(*record, *firmware, true);
}

bool device_write_all(kxapi_device* record)
{
    LoadedUploader const& loaded = loaded_uploader();
    if (!loaded.firmware || loaded.firmware->length == 0) {
        fail(kxapi_error::unknown, "SW not loaded");
        return false;
    }
    // Nothing has been sent yet, so stopping here or finding the wrong type leaves the device
    // unchanged.
    if (!report_progress(10) || !sameDeviceType(record, loaded.firmware->device_type))
        return false;
    if (!write_firmware_image(*record, *loaded.firmware, loaded.firmware->present != 0))
        return false;
    // An uploader with an empty diagram is a valid firmware-only one. It has to end here, as
    // write_data_image treats a length of zero as an error.
    if (loaded.diagram->length == 0) {
        report_progress(100);
        return true;
    }
    // Progress starts over for the second image: the caller sees 100 from the firmware, then 10
    // again. A failure from here on leaves the new firmware in place.
    return report_progress(10) && write_data_image(*record, *loaded.diagram, loaded.diagram->present != 0);
}

bool device_write_uploader_diagram(kxapi_device* record)
{
    LoadedUploader const& loaded = loaded_uploader();
    // A null record is reported with the same file_read error as a missing diagram.
    if (!loaded.diagram || !record) {
        fail(kxapi_error::file_read, "source file is empty");
        return false;
    }
    return write_data_image(*record, *loaded.diagram, true);
}

namespace {

// The compiled diagram of a file, in an image prefilled for the record's target.
std::unique_ptr<kxapi_diagram_image> compiledDiagram(kxapi_device const& record, char const* kfdPath, bool optimise)
{
    std::unique_ptr<kxapi_diagram_image> diagram = diagram_image_new();
    if (!diagram)
        return nullptr;
    // The prefill goes by the connected device's target, not by the target the diagram file names,
    // which the compile returns separately.
    diagram_prefill(*diagram, record_target(record));
    int diagramTarget = 0;
    if (!rom_image_from_kfd(*diagram, kxapi_diagram_image::kCapacity, &diagramTarget, kfdPath, optimise))
        return nullptr;
    // Makes the length a whole number of blocks, so the padding is counted as part of the image
    // when it is announced, sent or printed.
    diagram->length = round_up_to_block(diagram->length);
    return diagram;
}

void printImage(kxapi_diagram_image const& diagram, int target)
{
    std::uint8_t const* bytes = diagram.image.data();
    if (target_stores_bytes(target)) {
        api::log_print("\n{\n");
        for (std::uint32_t i = 0; i < diagram.length; ++i) {
            api::log_print("0x%02x,", bytes[i]);
            if (i % 16 == 15)
                api::log_print("\n");
        }
        api::log_print("\n}\n");
        return;
    }
    api::log_print("\n");
    // Bytes are joined with the lowest address last: 01 02 03 04 prints as LONG(0x04030201). The
    // bound `i + 3` keeps the reads inside the image, and a line ends after four values.
    for (std::uint32_t i = 0; i + 3 < diagram.length; i += 4) {
        api::log_print("LONG(0x%02x%02x%02x%02x);", bytes[i + 3], bytes[i + 2], bytes[i + 1], bytes[i]);
        if (i % 16 == 12)
            api::log_print("\n");
    }
}

} // namespace

bool device_write_diagram(kxapi_device* record, char const* kfdPath, bool optimise)
{
    // Has to come first, because compiledDiagram takes the record by reference to find its target.
    if (!record) {
        fail(kxapi_error::device_read);
        return false;
    }
    std::unique_ptr<kxapi_diagram_image> diagram = compiledDiagram(*record, kfdPath, optimise);
    if (!diagram || !report_progress(10))
        return false;
    return write_data_image(*record, *diagram, true);
}

bool device_show_diagram(kxapi_device* record, char const* kfdPath)
{
    if (!record) {
        fail(kxapi_error::device_read);
        return false;
    }
    // Always compiled with optimisation, so the printed bytes can differ from those
    // device_write_diagram sends when its caller turns it off.
    std::unique_ptr<kxapi_diagram_image> diagram = compiledDiagram(*record, kfdPath, true);
    if (!diagram)
        return false;
    printImage(*diagram, record_target(*record));
    return true;
}

} // namespace kxapi
