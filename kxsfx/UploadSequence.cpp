/*
 * Carries out one upload and reduces it to an outcome. run() clears the library's last error,
 * routes the library's progress to the report callback for the length of the call, and leaves the
 * work to writeAll(), which takes payload, parameters, controller check, firmware and diagram in
 * that order. The steps answer only true or false; the reason for a false travels through the
 * library's last error, which run() reads once at the end.
 */
#include "UploadSequence.h"

#include "kxapi/api/device/descriptor.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device/identify.h"
#include "kxapi/api/device/le_bytes.h"
#include "kxapi/api/library_state.h"
#include "kxapi/api/progress.h"
#include "kxapi/api/write/device_write.h"

#include <cstring>
#include <utility>

namespace kxsfx {

using kxapi::api::fail;
using kxapi::api::kxapi_error;

UploadSequence::UploadSequence(StubPayload& payload, std::string selfPath, Report report)
    : payload(payload)
    , selfPath(std::move(selfPath))
    , report(std::move(report))
{
}

bool UploadSequence::progressCallback(std::intptr_t self, std::int32_t percent)
{
    // `self` is the object pointer run() passed as an integer. Unlike reported(), a false answer
    // records no error here.
    return reinterpret_cast<UploadSequence*>(self)->report(percent);
}

bool UploadSequence::reported(int percent)
{
    if (report(percent))
        return true;
    // Without this error run() would return Failed instead of Cancelled.
    fail(kxapi_error::aborted, "aborted");
    return false;
}

UploadSequence::Outcome UploadSequence::run(kxapi_device& device, Request const& request)
{
    // The outcome is read from the failure this upload records, never from an earlier one.
    kxapi::api::reset_library(nullptr);
    // Must stay alive across writeAll(), whose library calls report through it.
    kxapi::api::ProgressScope scope(reinterpret_cast<std::intptr_t>(this), &UploadSequence::progressCallback);
    if (writeAll(device, request))
        return Outcome::Finished;
    switch (kxapi::api::last_error()) {
    case kxapi_error::aborted:
        return Outcome::Cancelled;
    case kxapi_error::target_rom:
        return Outcome::NoRom;
    default:
        return Outcome::Failed;
    }
}

bool UploadSequence::writeAll(kxapi_device& device, Request const& request)
{
    // Zero means loaded. The parameters are applied to the payload in memory, so each run starts
    // again from the file.
    if (payload.loadFile(selfPath) != 0)
        return false;
    if (request.hasRows && !payload.applyParameters(request.values, request.largestId))
        return false;
    // Comes before the hash comparison, which reads the record refreshed here.
    if (!sameController(device))
        return false;
    // The descriptor with the new hash reaches the controller before the blocks, so a firmware
    // write that did not finish leaves the hash behind without the firmware: only a controller
    // that also reports its firmware present holds the same.
    bool const sameFirmware = kxapi::record_has_firmware(device) &&
                              std::memcmp(payload.firmware().hash, device.bytes + kxapi::descriptor::sw_hash,
                                          kxapi::descriptor::sw_hash_size) == 0;
    // Only fast mode with a matching hash skips the firmware; a normal upload writes it even when
    // the hashes are equal.
    bool const withFirmware = !(request.fast && sameFirmware);
    if (!reported(0))
        return false;
    if (withFirmware) {
        if (!writeFirmware(device))
            return false;
        // Without a diagram the firmware was the whole upload: a stop asked now stops nothing.
        if (payload.diagram().length == 0) {
            report(100);
            return true;
        }
        return reported(10) && writeDiagram(device, payload.diagram().present != 0);
    }
    // The skipped firmware still reports 100 and then 10 with no write between them; a false
    // answer to either cancels before the diagram.
    if (!reported(100) || !reported(10))
        return false;
    if (writeDiagram(device, true))
        return true;
    // A payload without a diagram has nothing left to write.
    return kxapi::api::last_error() == kxapi_error::file_read;
}

bool UploadSequence::sameController(kxapi_device& device)
{
    kxapi::kxapi_device_slot* slot = kxapi::table_slot(kxapi::slot_index_of(&device));
    // The tests run left to right: the slot must exist and answer before its descriptor is
    // compared. The record must still hold the values found by the search, so refresh_record()
    // follows only after a match.
    bool const same = slot && kxapi::dev_identify(*slot, kxapi::IdentifyMode::Check) &&
                      std::memcmp(slot->descriptor + kxapi::descriptor::hw_id, device.bytes + kxapi::descriptor::hw_id,
                                  4) == 0 &&
                      std::memcmp(slot->descriptor + kxapi::descriptor::device_type,
                                  device.bytes + kxapi::descriptor::device_type, 2) == 0;
    if (!same) {
        fail(kxapi_error::device_read);
        return false;
    }
    kxapi::refresh_record(device, *slot);
    return true;
}

bool UploadSequence::writeFirmware(kxapi_device& device)
{
    kxapi::kxapi_kvx_image const& firmware = payload.firmware();
    if (firmware.length == 0) {
        fail(kxapi_error::unknown, "SW not loaded");
        return false;
    }
    // Asked before any write, so a stop here leaves the controller's firmware untouched.
    if (!reported(10))
        return false;
    kxapi::kxapi_device_slot* slot = kxapi::table_slot(kxapi::slot_index_of(&device));
    if (!slot) {
        fail(kxapi_error::device_read);
        return false;
    }
    // The type is stored low byte first: bytes 34 12 (hex) read as 0x1234. A mismatch ends the
    // upload before the firmware is written.
    if (kxapi::get_le16(slot->descriptor + kxapi::descriptor::device_type) != firmware.device_type) {
        fail(kxapi_error::device_comp, "wrong device type");
        return false;
    }
    return kxapi::write_firmware_image(device, firmware, firmware.present != 0);
}

bool UploadSequence::writeDiagram(kxapi_device& device, bool flag)
{
    return kxapi::write_data_image(device, payload.diagram(), flag);
}

} // namespace kxsfx
