#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kxapi {

// A compiled diagram as it is written to a controller's data area: the 16-byte header
// {present flag, two unused words, length in bytes} and up to 2 MiB of image.
struct kxapi_diagram_image {
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::size_t kCapacity = 2u * 1024 * 1024;

    std::uint32_t present = 0;
    std::uint32_t length = 0;
    std::vector<std::uint8_t> image = std::vector<std::uint8_t>(kCapacity, 0);
};

// A zeroed image; null after printing "Memory allocation error" and recording `memory` when memory
// is short.
std::unique_ptr<kxapi_diagram_image> diagram_image_new();

// Targets whose program memory holds plain bytes; the others keep 24-bit words in 32-bit cells.
bool target_stores_bytes(int target);

// The image before a diagram goes into it: 0xFF, and for word targets a zero in every fourth byte.
void diagram_prefill(kxapi_diagram_image& image, int target);

// Lengths are written in whole 256-byte blocks.
inline std::uint32_t round_up_to_block(std::uint32_t length)
{
    return (length + 255u) / 256u * 256u;
}

} // namespace kxapi
