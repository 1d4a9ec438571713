/*
 * Builds the bytes that sfx_set_properties puts in front of a loaded diagram. Entries are first
 * collected in one plain byte layout, and only targets that do not store bytes get the padding and
 * repacking at the end.
 */
#include "kxapi/api/sfx/settings_block.h"

#include "kxapi/api/device/le_bytes.h"
#include "kxapi/api/sfx/diagram_image.h"

namespace kxapi {

namespace {

// The first of the registers that the uploader's parameters set.
std::uint16_t registerBase(int target)
{
    switch (target) {
    case 1:
        return 1347;
    case 6: case 10: case 11: case 12: case 14: case 15: case 16: case 18: case 19: case 20:
    case 21: case 24:
        return 1286;
    default:
        return 1058;
    }
}

} // namespace

std::vector<std::uint8_t> settings_block(std::uint32_t const* values, std::size_t count, int target)
{
    std::uint16_t const base = registerBase(target);
    std::vector<std::uint8_t> entries;
    auto add = [&entries](std::uint16_t address, std::uint16_t value) {
        std::uint8_t bytes[4];
        put_le16(bytes, address);
        put_le16(bytes + 2, value);
        entries.insert(entries.end(), bytes, bytes + 4);
    };
    for (std::size_t k = 0; k < count; ++k) {
        if (values[k] != 0)
            add(static_cast<std::uint16_t>((base + k) | 0x8000u), static_cast<std::uint16_t>(values[k]));
    }
    if (target_stores_bytes(target))
        return entries;
    // Three 4-byte entries are 12 bytes and fill four cells of three bytes exactly, so no cell
    // ends half used. One setting gives 4 bytes, grows to 12 here and leaves as 16; with no
    // non-zero value the result stays empty.
    while (entries.size() % 12 != 0)
        add(0x8000, 0);
    std::vector<std::uint8_t> packed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        packed.push_back(entries[i]);
        if (i % 3 == 2)
            packed.push_back(0);
    }
    return packed;
}

} // namespace kxapi
