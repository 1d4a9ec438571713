/*
 * Decodes fields from one payload through a cursor that take moves. Number and text reads go
 * through take, which does the bounds check and sets the lasting failure flag, so the field
 * methods only turn null into 0 or an empty string.
 */
#include "kxapi/api/kfd/KfdPayloadReader.h"

#include <cstring>

namespace kxapi::api {

// Only a reference is kept, so the payload must outlive the reader and stay unchanged.
KfdPayloadReader::KfdPayloadReader(std::vector<std::uint8_t> const& payload)
    : bytes(payload)
{
}

void KfdPayloadReader::seek(std::size_t offset)
{
    // An offset equal to the size is allowed; only a later read of a byte fails there.
    if (failed || offset > bytes.size())
        failed = true;
    else
        at = offset;
}

void KfdPayloadReader::skip(std::size_t count)
{
    take(count);
}

std::uint8_t const* KfdPayloadReader::take(std::size_t count)
{
    // The cursor never passes the size, so the subtraction can't wrap, while adding a huge count
    // to the cursor could.
    if (failed || count > bytes.size() - at) {
        failed = true;
        return nullptr;
    }
    std::uint8_t const* const first = bytes.data() + at;
    at += count;
    return first;
}

std::uint8_t KfdPayloadReader::u8()
{
    std::uint8_t const* const p = take(1);
    return p ? p[0] : 0;
}

std::uint16_t KfdPayloadReader::u16()
{
    std::uint8_t const* const p = take(2);
    return p ? static_cast<std::uint16_t>(p[0] | (p[1] << 8)) : 0;
}

std::uint32_t KfdPayloadReader::u32()
{
    std::uint8_t const* const p = take(4);
    if (!p)
        return 0;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t KfdPayloadReader::i32()
{
    return static_cast<std::int32_t>(u32());
}

std::string KfdPayloadReader::text()
{
    std::uint32_t const length = u32();
    std::uint8_t const* const p = take(length);
    if (!p)
        return {};
    auto const* const first = reinterpret_cast<char const*>(p);
    // The cursor has already passed the full length, so for length 5 and bytes "ab", 0, "cd" the
    // text is "ab" and the next field starts after "cd".
    void const* const zero = std::memchr(first, 0, length);
    return std::string(first, zero ? static_cast<char const*>(zero) : first + length);
}

} // namespace kxapi::api
