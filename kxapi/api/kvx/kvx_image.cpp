/*
 * Moves the header fields between the struct and a byte buffer. Both directions use the same
 * offsets, so a change to one must be mirrored in the other; the image bytes are not touched.
 */
#include "kxapi/api/kvx/kvx_image.h"

#include "kxapi/api/device/le_bytes.h"

#include <cstring>

namespace kxapi {

void kxapi_kvx_image::writeHeader(std::uint8_t* out) const
{
    put_le32(out + 0, present);
    put_le32(out + 4, device_type);
    put_le32(out + 8, start);
    put_le32(out + 12, length);
    put_le32(out + 16, firmware_id);
    put_le32(out + 20, firmware_version);
    put_le32(out + 24, data_start);
    // Seven 4-byte words end at offset 28, and 16 hash bytes bring the total to 44.
    std::memcpy(out + 28, hash, kHashSize);
}

void kxapi_kvx_image::readHeader(std::uint8_t const* in)
{
    present = get_le32(in + 0);
    device_type = get_le32(in + 4);
    start = get_le32(in + 8);
    length = get_le32(in + 12);
    firmware_id = get_le32(in + 16);
    firmware_version = get_le32(in + 20);
    data_start = get_le32(in + 24);
    std::memcpy(hash, in + 28, kHashSize);
}

} // namespace kxapi
