/*
 * Resets a device slot, stores its path and reads the session number from its descriptor.
 */
#include "kxapi/api/device/device_slot.h"

#include "kxapi/api/device/le_bytes.h"

#include <cstring>

namespace kxapi {

void kxapi_device_slot::reset()
{
    closeHandle();
    transport = Transport::Hid;
    std::memset(path, 0, sizeof path);
    std::memset(descriptor, 0, sizeof descriptor);
}

void kxapi_device_slot::setPath(std::string const& devicePath)
{
    // Leaves room for the terminator: a path of 300 bytes is cut to its first 255.
    std::size_t length = devicePath.size() < kPathSize ? devicePath.size() : kPathSize - 1;
    std::memcpy(path, devicePath.data(), length);
    path[length] = 0;
}

std::uint16_t kxapi_device_slot::sessionId() const
{
    return get_le16(descriptor + descriptor::session_id);
}

} // namespace kxapi
