#pragma once

#include "kxapi/api/device/device_record.h"

#include <string>

namespace kxapi {

// 21 lines "key value": each key left-justified in 18 characters, a blank, the value, a newline.
std::string device_info_text(kxapi_device const& record);

// The same 21 entries on one line as "key: value", joined by ", ".
std::string device_description_text(kxapi_device const& record);

} // namespace kxapi
