#pragma once

#include "kxapi/api/device/device_record.h"

#include <cstdint>

// The controllers of one target found by the last listing (the library's definition of the
// exported handle type): table indices of their slots.
struct kxapi_device_list {
    std::int32_t count;
    std::int32_t* indices;
};

namespace kxapi {

// The one list instance; every listing reuses it.
kxapi_device_list& device_list();

// Lists the USB controllers of `target` (the others are closed); *out is the static list. When a
// found controller does not answer (error 2) or holds no session (error 12), every device is
// closed and the list stays empty; error 1 when memory is short.
bool devices_create(kxapi_device_list** out, int target);
// Frees the indices; null is accepted.
void devices_destroy(kxapi_device_list* list);
// Lists again, every controller first releasing its session.
void devices_renum();

// A new record of list entry `index` (*out null on failure): 0, or 1 when memory is short, or 2 / 12 from the
// slot (2 also for an index outside the list).
int device_create(kxapi_device** out, kxapi_device_list const* list, std::int32_t index);
// Opens serial port `port` alone and a record of its controller (*out null on failure): 0, or 1 when nothing
// answers (last error 2) or memory is short, or 2 / 12 from the slot.
int device_create_com(kxapi_device** out, unsigned port);
// Opens serial port `port` alone; *out tells whether a controller of `target` answered. 0, or 2 /
// 12 from the slot (out untouched). The port stays open.
int device_com_available(bool* out, int target, unsigned port);

} // namespace kxapi
