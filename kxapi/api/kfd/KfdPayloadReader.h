#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kxapi::api {

// Reads the little-endian fields of one message payload. Every read stays inside the payload: a
// field that does not fit marks the reader failed and reads as 0, and so does every read after it,
// so a message can be decoded straight through and checked once.
class KfdPayloadReader {
public:
    explicit KfdPayloadReader(std::vector<std::uint8_t> const& payload);

    bool ok() const { return !failed; }

    void seek(std::size_t offset);
    void skip(std::size_t count);
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int32_t i32();
    // A uint32 length and that many bytes; the text ends at the first zero byte among them.
    std::string text();

private:
    // The bytes of the next `count`, or null (and failed) when they do not fit.
    std::uint8_t const* take(std::size_t count);

    std::vector<std::uint8_t> const& bytes;
    std::size_t at = 0;
    bool failed = false;
};

} // namespace kxapi::api
