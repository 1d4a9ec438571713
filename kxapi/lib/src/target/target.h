#pragma once

#include "kxapi/lib/src/target/memory_space.h"

#include "kxapi/lib/src/result.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace kxapi::target {

// The controller family; it decides how the program words are laid out in the ROM image.
enum class HexFormat : std::uint8_t { Pic18 = 0, Pic24 = 1 };

struct Usage {
    std::uint32_t rom_total;
    std::uint32_t rom_used;
    std::uint32_t words_total;
    std::uint32_t words_used;
    std::uint32_t bits_total;
    std::uint32_t bits_used;
};

struct UsagePercent {
    std::uint32_t rom;
    std::uint32_t ram;
};

// The compiled diagram for one controller model, with the memory maps of that model.
struct Target {
    // The empty record of target type 0.
    Target();

    // An empty record for a target type, or Parsing for a type the library does not know.
    static Result<Target> create(std::uint32_t type);

    // The program of the simulation target has word cells alone, while a controller keeps 0 or 1
    // in every register of a bit segment: those of `registers` that lie in a bit segment of the
    // target of type `controller` become this program's bit cells, so that it runs as that
    // controller does. Its own cells stay as its map placed them.
    void keep_bit_registers_of(std::uint32_t controller, std::vector<std::uint16_t> registers);

    Usage usage() const;
    UsagePercent usage_percent() const;
    std::vector<std::uint8_t> write_rom_image() const;

    std::uint32_t kxstd_id;
    std::uint32_t opt_level;
    std::uint32_t rom_size_w;
    HexFormat hex_format;
    MemorySpace bit_space;
    MemorySpace int_space;
    std::vector<std::uint16_t> rom;
    std::vector<std::uint32_t> ids;
    std::vector<std::uint32_t> tags;

private:
    Target(std::uint32_t type, std::uint32_t rom_size_w, HexFormat format, std::vector<Segment> bits,
           std::vector<Segment> words);
};

// The target types the library compiles for, ascending.
std::vector<std::uint32_t> const& supported_target_types();

std::ostream& operator<<(std::ostream& out, HexFormat format);

} // namespace kxapi::target
