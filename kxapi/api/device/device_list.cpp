/*
 * Turns a scan of the device table into the caller's list and records. A listing scans USB, checks
 * each slot through a snapshot and keeps the indices of those with the wanted target; a record is
 * then made from a list entry by taking a new snapshot of its slot. The serial-port calls skip the
 * list and use slot 0. List and table are both shared and static, so a new scan replaces what
 * earlier indices referred to.
 */
#include "kxapi/api/device/device_list.h"

#include "kxapi/api/device/device_env.h"
#include "kxapi/api/device/device_table.h"

#include <new>

namespace kxapi {

namespace {

// Without this line a single controller that does not answer would empty the whole list
// unexplained.
void logListEmptied(std::int32_t index, int code)
{
    log_print("device list: controller %d (%s) %s, so no controller is listed\n", static_cast<int>(index),
              device_table().slots[static_cast<std::size_t>(index)].path,
              code == device_error::device_busy ? "holds no session" : "does not answer");
}

} // namespace

kxapi_device_list& device_list()
{
    static kxapi_device_list list{0, nullptr};
    return list;
}

bool devices_create(kxapi_device_list** out, int target)
{
    kxapi_device_list& list = device_list();
    // Frees the previous listing's indices first; a list pointer the caller still holds is this
    // same object.
    devices_destroy(&list);
    *out = &list;
    std::int32_t found = dev_hid_scan(false);
    if (found == 0)
        return true;
    // Sized for every controller found, the upper bound, as the matching ones are not known yet.
    list.indices = new (std::nothrow) std::int32_t[static_cast<std::size_t>(found)];
    if (!list.indices) {
        set_last_error(device_error::unknown);
        return false;
    }
    for (std::int32_t i = 0; i < found; ++i) {
        kxapi_device record{};
        if (int code = dev_snapshot(i, record); code != 0) {
            logListEmptied(i, code);
            dev_close_all();
            devices_destroy(&list);
            return false;
        }
        // With three controllers found and a match in slots 0 and 2, indices becomes {0, 2}, count
        // 2, and slot 1 is closed.
        if (record_target(record) == target)
            list.indices[list.count++] = i;
        else
            dev_close(device_table().slots[static_cast<std::size_t>(i)]);
    }
    return true;
}

void devices_destroy(kxapi_device_list* list)
{
    if (!list)
        return;
    delete[] list->indices;
    list->indices = nullptr;
    // Pointer and count are cleared together, which makes a second call harmless.
    list->count = 0;
}

void devices_renum()
{
    dev_hid_scan(true);
}

int device_create(kxapi_device** out, kxapi_device_list const* list, std::int32_t index)
{
    *out = nullptr;
    if (!list || index < 0 || index >= list->count) {
        set_last_error(device_error::device_read);
        return device_error::device_read;
    }
    kxapi_device* record = device_record_new();
    if (!record)
        return device_error::unknown;
    if (int code = dev_snapshot(list->indices[index], *record); code != 0) {
        device_record_free(record);
        return code;
    }
    *out = record;
    return 0;
}

int device_create_com(kxapi_device** out, unsigned port)
{
    *out = nullptr;
    // The scan has already set the last error here.
    if (dev_com_scan(port) == 0)
        return device_error::unknown;
    kxapi_device* record = device_record_new();
    if (!record)
        return device_error::unknown;
    if (int code = dev_snapshot(0, *record); code != 0) {
        device_record_free(record);
        return code;
    }
    *out = record;
    return 0;
}

int device_com_available(bool* out, int target, unsigned port)
{
    // No answer is a valid result, not a failure, hence 0, though the scan leaves its last error
    // set.
    if (dev_com_scan(port) == 0) {
        *out = false;
        return 0;
    }
    kxapi_device record{};
    if (int code = dev_snapshot(0, record); code != 0)
        return code;
    *out = record_target(record) == target;
    return 0;
}

} // namespace kxapi
