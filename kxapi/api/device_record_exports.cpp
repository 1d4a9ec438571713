#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"

// Without a device transport no device record can be made; the record exports answer
// `device_enum` (see device_list_exports.cpp).

using namespace kxapi::api;

namespace {

int no_record()
{
    return unavailable(kxapi_error::device_enum);
}

} // namespace

int kxapi2_device_create(kxapi_device** device, kxapi_device_list const*, int)
{
    clear_output(device);
    return no_record();
}

int kxapi2_device_create_com(kxapi_device** device, unsigned)
{
    clear_output(device);
    return no_record();
}

int kxapi2_device_com_available(bool* available, int, unsigned)
{
    clear_output(available);
    return no_record();
}

void kxapi2_device_destroy(kxapi_device*)
{
    // No record is ever handed out, so there is nothing to free.
}

int kxapi2_device_is_com(bool* is_com, unsigned target)
{
    // The models reached over a serial port.
    *is_com = target == 2 || target == 3 || target == 4 || target == 5 || target == 8;
    return code_of(kxapi_error::no_error);
}

int kxapi2_device_cui_type(uint16_t* type, kxapi_device const*)
{
    clear_output(type);
    return no_record();
}

int kxapi2_device_vid(int32_t* vid, kxapi_device const*)
{
    clear_output(vid);
    return no_record();
}

int kxapi2_device_serial(int32_t* serial, kxapi_device const*)
{
    clear_output(serial);
    return no_record();
}

int kxapi2_device_has_serial(bool* has_serial, kxapi_device const*)
{
    clear_output(has_serial);
    return no_record();
}

int kxapi2_device_firmware_version(kxapi_firmware_version* version, kxapi_device const*)
{
    clear_output(version);
    return no_record();
}

int kxapi2_device_firmware_is_special(bool* special, kxapi_device const*)
{
    clear_output(special);
    return no_record();
}

int kxapi2_device_has_firmware(bool* has_firmware, kxapi_device const*)
{
    clear_output(has_firmware);
    return no_record();
}

int kxapi2_device_has_diagram(bool* has_diagram, kxapi_device const*)
{
    clear_output(has_diagram);
    return no_record();
}

int kxapi2_device_has_diagram_available(bool* available, kxapi_device const*)
{
    clear_output(available);
    return no_record();
}

int kxapi2_device_info_length(int32_t* length, kxapi_device const*)
{
    clear_output(length);
    return no_record();
}

int kxapi2_device_info_text(char*, kxapi_device const*)
{
    return no_record();
}

int kxapi2_device_description_length(int32_t* length, kxapi_device const*)
{
    clear_output(length);
    return no_record();
}

int kxapi2_device_description_text(char*, kxapi_device const*)
{
    return no_record();
}
