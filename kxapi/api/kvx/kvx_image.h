#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kxapi {

// System software as loaded from a kvx file: the 44-byte header and the image indexed by absolute
// address. The header travels byte for byte inside uploaders (little-endian).
struct kxapi_kvx_image {
    static constexpr std::size_t kHeaderSize = 44;
    static constexpr std::size_t kCapacity = 2u * 1024 * 1024;
    static constexpr std::size_t kHashSize = 16;

    std::uint32_t present = 0;
    std::uint32_t device_type = 0;
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    std::uint32_t firmware_id = 0;
    std::uint32_t firmware_version = 0;
    std::uint32_t data_start = 0;
    std::uint8_t hash[kHashSize] = {};
    std::vector<std::uint8_t> image = std::vector<std::uint8_t>(kCapacity, 0);

    void writeHeader(std::uint8_t* out) const;
    void readHeader(std::uint8_t const* in);
};

} // namespace kxapi
