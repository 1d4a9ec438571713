/*
 * Fills and clears the protocol's transfer frame and hands out its single static instance, so
 * whatever one exchange leaves there is overwritten by the next.
 */
#include "kxapi/api/device/frame.h"

#include "kxapi/api/device/le_bytes.h"

#include <cstring>

namespace kxapi {

void kxapi_frame::setHeader(std::uint8_t code, std::uint8_t param, std::uint32_t byteAddress)
{
    bytes[kCommandOffset] = code;
    bytes[kParameterOffset] = param;
    // The address travels in 16-bit units: byte address 0x20004 gives low 0x0002 and high 0x0001.
    put_le16(bytes + kAddressLowOffset, static_cast<std::uint16_t>((byteAddress / 2) & 0xFFFF));
    put_le16(bytes + kAddressHighOffset, static_cast<std::uint16_t>(byteAddress >> 17));
}

void kxapi_frame::clear()
{
    std::memset(bytes, 0, sizeof bytes);
}

kxapi_frame& transfer_frame()
{
    static kxapi_frame frame{};
    return frame;
}

} // namespace kxapi
