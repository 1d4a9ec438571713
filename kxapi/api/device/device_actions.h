#pragma once

#include "kxapi/api/device/device_record.h"

namespace kxapi {

// Device commands on the slot a record names. Each returns true on success and otherwise sets the
// last error: 2 when the record (null included) names no slot of the table, else the command's own
// code.

// Erase the firmware or data area, then identify again; error 3. The record is refreshed on success.
bool device_erase_firmware(kxapi_device* record);
bool device_erase_diagram(kxapi_device* record);
// Start the program; error 3.
bool device_run(kxapi_device* record);

// Makes the record's device the only open one. When it no longer answers to its session every
// device is closed and the table zeroed: error 14.
bool device_connect(kxapi_device* record);
// Identifies the device again; on failure as connect, but error 2.
bool device_is_connected(kxapi_device* record);
// Closes every open device.
void device_disconnect();

} // namespace kxapi
