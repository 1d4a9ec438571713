#pragma once

namespace kxapi::api {

// Forgets every device the library holds: the device table and the transfer frame.
void reset_device_state();

} // namespace kxapi::api
