/*
 * Gives C callers access to device records: creating and freeing them, listing serial ports,
 * reading single fields and fetching two texts. Calls that build lists or texts run inside
 * run_guarded, while the plain field getters answer through done(). A text takes two calls, first
 * the length and then the copy, and the record must not change between them or the buffer size no
 * longer fits.
 */
#include "kxapi/api/device/ComPortPath.h"
#include "kxapi/api/device/ComPorts.h"
#include "kxapi/api/device/descriptor.h"
#include "kxapi/api/device/device_list.h"
#include "kxapi/api/device/device_record.h"
#include "kxapi/api/device/device_texts.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Device records: made from a listing or a serial port, read by the getters, which write through
// their first argument and return 0 without checking their arguments.

using namespace kxapi::api;

namespace {

int done()
{
    return code_of(kxapi_error::no_error);
}

} // namespace

int kxapi2_device_create(kxapi_device** device, kxapi_device_list const* list, int i)
{
    return run_guarded([&] { return kxapi::device_create(device, list, i); });
}

int kxapi2_device_create_com(kxapi_device** device, unsigned port)
{
    return run_guarded([&] { return kxapi::device_create_com(device, port); });
}

int kxapi2_device_com_available(bool* available, int target, unsigned port)
{
    return run_guarded([&] { return kxapi::device_com_available(available, target, port); });
}

void kxapi2_device_destroy(kxapi_device* device)
{
    kxapi::device_record_free(device);
}

// Depends on the target number alone; neither a record nor an open port is needed.
int kxapi2_device_is_com(bool* is_com, unsigned target)
{
    *is_com = kxapi::target_is_com(target);
    return done();
}

// The array needs room for capacity entries.
int kxapi2_device_com_ports(uint32_t* count, unsigned* ports, uint32_t capacity)
{
    return run_guarded([&] {
        std::vector<unsigned> offered;
        if (!kxapi::ComPorts::list(offered)) {
            *count = 0;
            // The count is already 0 at this point, so a caller that ignores the code still sees
            // an empty list.
            fail(kxapi_error::device_enum, "\nSerial ports cannot be listed\n");
            return code_of(kxapi_error::device_enum);
        }
        *count = static_cast<uint32_t>(offered.size());
        // *count holds the full number even when the array is smaller: 5 ports with capacity 3
        // write 3 entries and report 5, so the caller can come back with a larger array. Capacity
        // 0 only asks for the count.
        std::copy_n(offered.begin(), std::min<std::size_t>(offered.size(), capacity), ports);
        return done();
    });
}

int kxapi2_device_com_port_label(uint32_t* length, char* label, uint32_t capacity, unsigned port)
{
    return run_guarded([&] {
        std::string const text = kxapi::ComPortPath::label(port);
        *length = static_cast<uint32_t>(text.size());
        // Works like the port list: the full length is reported and at most capacity characters
        // are copied. No terminating zero is written.
        std::copy_n(text.begin(), std::min<std::size_t>(text.size(), capacity), label);
        return done();
    });
}

int kxapi2_device_cui_type(uint16_t* type, kxapi_device const* device)
{
    *type = kxapi::record_device_type(*device);
    return done();
}

int kxapi2_device_vid(int32_t* vid, kxapi_device const* device)
{
    *vid = kxapi::record_vendor_id(*device);
    return done();
}

int kxapi2_device_serial(int32_t* serial, kxapi_device const* device)
{
    *serial = kxapi::record_serial(*device);
    return done();
}

int kxapi2_device_has_serial(bool* has_serial, kxapi_device const* device)
{
    *has_serial = kxapi::record_has_serial(*device);
    return done();
}

int kxapi2_device_firmware_version(kxapi_firmware_version* version, kxapi_device const* device)
{
    *version = kxapi::record_firmware_version(*device);
    return done();
}

int kxapi2_device_firmware_is_special(bool* special, kxapi_device const* device)
{
    *special = kxapi::record_firmware_is_special(*device);
    return done();
}

int kxapi2_device_has_firmware(bool* has_firmware, kxapi_device const* device)
{
    *has_firmware = kxapi::record_has_firmware(*device);
    return done();
}

int kxapi2_device_has_diagram(bool* has_diagram, kxapi_device const* device)
{
    *has_diagram = kxapi::record_has_diagram(*device);
    return done();
}

int kxapi2_device_has_diagram_available(bool* available, kxapi_device const* device)
{
    *available = kxapi::record_has_diagram_available(*device);
    return done();
}

// Builds the whole text just to measure it. The length leaves out a terminating zero, so a caller
// that wants to add one needs a buffer one byte larger.
int kxapi2_device_info_length(int32_t* length, kxapi_device const* device)
{
    return run_guarded([&] {
        *length = static_cast<int32_t>(kxapi::device_info_text(*device).size());
        return done();
    });
}

int kxapi2_device_info_text(char* text, kxapi_device const* device)
{
    // No terminating zero: the caller adds it.
    return run_guarded([&] {
        std::string info = kxapi::device_info_text(*device);
        // There is no capacity argument: the buffer must hold at least the length reported by
        // kxapi2_device_info_length for the same record.
        std::memcpy(text, info.data(), info.size());
        return done();
    });
}

// Does not count the terminating zero, although the matching text call writes one: a length of 400
// needs a buffer of 401 bytes.
int kxapi2_device_description_length(int32_t* length, kxapi_device const* device)
{
    return run_guarded([&] {
        *length = static_cast<int32_t>(kxapi::device_description_text(*device).size());
        return done();
    });
}

int kxapi2_device_description_text(char* text, kxapi_device const* device)
{
    return run_guarded([&] {
        std::string description = kxapi::device_description_text(*device);
        // The extra byte is the zero that c_str() guarantees, so the result is a complete C
        // string, unlike the info text.
        std::memcpy(text, description.c_str(), description.size() + 1);
        return done();
    });
}
