/*
 * Describes the controller models and turns a program's size and cell use into usage figures and a
 * ROM image. A numeric type selects a model, whose ROM size, image format and segment lists fill a
 * new Target with an empty rom. The usage figures read the memory maps and rom as they stand at
 * the call, while the image depends on rom and the format alone.
 */
#include "kxapi/lib/src/target/target.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kxapi::target {

namespace {

struct TargetModel {
    std::uint32_t rom_size_w;
    HexFormat format;
    std::vector<Segment> bits;
    std::vector<Segment> words;
};

// The memory maps of the controller models. The order of the segments matters: allocation starts
// at the first listed one.
std::optional<TargetModel> model_of(std::uint32_t type)
{
    const std::vector<Segment> small_bits{{0x200, 0x3FF, true}, {0x480, 0x4FF, false}};
    const std::vector<Segment> small_words{
        {0x001, 0x0FF, true}, {0x400, 0x47F, false}, {0x800, 0x87F, false}};
    const std::vector<Segment> pic18_bits{{0x200, 0x3FF, true}, {0x480, 0x4FF, false}, {0x580, 0x5FF, false}};
    const std::vector<Segment> pic18_words{
        {0x001, 0x0FF, true}, {0x400, 0x47F, false}, {0x500, 0x57F, false}, {0x800, 0x87F, false}};
    const std::vector<Segment> wide_bits{
        {0x200, 0x3FF, true}, {0x400, 0x4FF, false}, {0x800, 0x8FF, false}, {0xA00, 0xAFF, false}};
    // Allocation starts at the first segment but then goes by address: after 0x1FF it skips to
    // 0x600. The two allocatable ranges give 511 + 512 = 1023 cells.
    const std::vector<Segment> wide_words{{0x001, 0x1FF, true},  {0x500, 0x5FF, false},
                                          {0x900, 0x9FF, false}, {0xC00, 0xDFF, false},
                                          {0x600, 0x7FF, true},  {0xB00, 0xBFF, false}};
    switch (type) {
    case 0:
        return TargetModel{1536, HexFormat::Pic24, small_bits, small_words};
    case 1:
        return TargetModel{
            4608,
            HexFormat::Pic24,
            {{0x200, 0x3FF, true}, {0x400, 0x4FF, false}, {0x800, 0x87F, false}, {0x900, 0x97F, false}},
            {{0x001, 0x1FF, true}, {0x500, 0x5FF, false}, {0x880, 0x8FF, false}, {0x980, 0x9FF, false}}};
    case 2:
        return TargetModel{2048, HexFormat::Pic18, small_bits, small_words};
    case 3:
    case 4:
    case 5:
    case 8:
        return TargetModel{4096, HexFormat::Pic18, pic18_bits, pic18_words};
    case 6:
        return TargetModel{4608,
                           HexFormat::Pic24,
                           {{0x200, 0x3FF, true}, {0x400, 0x4FF, false}},
                           {{0x001, 0x1FF, true}, {0x500, 0x5FF, false}, {0x900, 0x9FF, false}}};
    case 7:
    case 9:
        return TargetModel{2560, HexFormat::Pic18, pic18_bits, pic18_words};
    case 10:
    case 12:
    case 18:
    case 20:
    case 24:
        return TargetModel{9216, HexFormat::Pic24, wide_bits, wide_words};
    case 11:
    case 21:
        return TargetModel{24576, HexFormat::Pic24, wide_bits, wide_words};
    case 14:
    case 15:
    case 16:
    case 19:
        return TargetModel{4608, HexFormat::Pic24, wide_bits, wide_words};
    case 13: // a controller that runs no diagram
        return TargetModel{0, HexFormat::Pic24, {}, {}};
    case 17: // the simulation target: every address but 0 is a word cell
        // With no bit segment, every net but 0 keeps its full 16-bit value until
        // keep_bit_registers_of() supplies some.
        return TargetModel{98304, HexFormat::Pic24, {}, {{0x001, 0xFFF, true}}};
    // Types 22 and 23 end up here, as does anything above 24.
    default:
        return std::nullopt;
    }
}

// Single-precision ceil(used * 100 / total), saturated into an unsigned 32-bit number as the
// controller tools always reported it: 0/0 gives 0, anything over a zero total the largest value.
std::uint32_t percent(std::uint32_t used, std::uint32_t total)
{
    float value = std::ceil(float(used) * 100.0f / float(total));
    // 0/0 is NaN, which fails every ordered comparison, so the negated test catches it. Larger
    // values must be stopped before the cast, because converting a float beyond the integer's
    // range is undefined. One word of 1536 gives 0.065, rounded up to 1.
    if (!(value > 0.0f))
        return 0;
    if (value >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return std::uint32_t(value);
}

} // namespace

// Type 0 has to stay in model_of(), since value() throws on an error result.
Target::Target()
    : Target(create(0).value())
{
}

Target::Target(std::uint32_t type, std::uint32_t rom_size_w, HexFormat format, std::vector<Segment> bits,
               std::vector<Segment> words)
    : kxstd_id(type)
    , opt_level(0)
    , rom_size_w(rom_size_w)
    , hex_format(format)
    , bit_space(std::move(bits))
    , int_space(std::move(words))
{
}

Result<Target> Target::create(std::uint32_t type)
{
    std::optional<TargetModel> model = model_of(type);
    if (!model)
        return Error::Parsing;
    return Target(type, model->rom_size_w, model->format, model->bits, model->words);
}

void Target::keep_bit_registers_of(std::uint32_t controller, std::vector<std::uint16_t> registers)
{
    Result<Target> const own = create(controller);
    if (!own)
        return;
    std::sort(registers.begin(), registers.end());
    registers.erase(std::unique(registers.begin(), registers.end()), registers.end());
    std::vector<Segment> bits;
    // Each register becomes a one-cell segment that is not allocatable, so contains() finds it
    // while size and free stay 0. For controller 0, {0x480, 0x200, 0x200, 0x001} leaves 0x200 and
    // 0x480.
    for (std::uint16_t address : registers)
        if (own->bit_space.contains(address))
            bits.push_back(Segment{address, address, false});
    bit_space = MemorySpace(std::move(bits));
}

Usage Target::usage() const
{
    // free() goes negative when cells run out, so the subtraction is signed and 64 bits wide: size
    // 512 with free -3 reports 515 used.
    return Usage{rom_size_w,       std::uint32_t(rom.size()),
                 int_space.size(), std::uint32_t(std::int64_t(int_space.size()) - int_space.free()),
                 bit_space.size(), std::uint32_t(std::int64_t(bit_space.size()) - bit_space.free())};
}

UsagePercent Target::usage_percent() const
{
    Usage u = usage();
    std::uint32_t ram;
    // A kind that overflows is reported alone, because the joint figure could hide it. On type 0
    // the joint total is 255 + 512 / 16 = 287 words: 256 words used would give 90 percent of that,
    // but give 101 of the 255 word cells.
    if (u.words_used > u.words_total)
        ram = percent(u.words_used, u.words_total);
    else if (u.bits_used > u.bits_total)
        ram = percent(u.bits_used, u.bits_total);
    else
        ram = percent(u.words_used + (u.bits_used + 15) / 16, u.words_total + u.bits_total / 16);
    return UsagePercent{percent(u.rom_used, u.rom_total), ram};
}

std::vector<std::uint8_t> Target::write_rom_image() const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(rom.size() * 2);
    for (std::uint16_t word : rom) {
        bytes.push_back(std::uint8_t(word & 0xFF));
        bytes.push_back(std::uint8_t(word >> 8));
    }
    if (hex_format == HexFormat::Pic18) {
        // Rounds up to whole 128-byte blocks: 200 bytes become 256.
        bytes.resize((bytes.size() + 127) / 128 * 128, 0xFF);
        return bytes;
    }
    // Every 24-bit program word of a Pic24 takes four bytes, the fourth always 0.
    bytes.resize((bytes.size() + 95) / 96 * 96, 0xFF);
    // 96 bytes are 32 three-byte program words and become 128 here; 100 bytes are padded to 192
    // and give 256. The padding also keeps the length a multiple of 3, so the loop does not read
    // past the end.
    std::vector<std::uint8_t> image;
    image.reserve(bytes.size() / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        image.insert(image.end(), bytes.begin() + std::ptrdiff_t(i), bytes.begin() + std::ptrdiff_t(i + 3));
        image.push_back(0x00);
    }
    return image;
}

std::vector<std::uint32_t> const& supported_target_types()
{
    static const std::vector<std::uint32_t> types = [] {
        std::vector<std::uint32_t> list;
        // A type added to model_of() above 24 is listed only if this limit grows too.
        for (std::uint32_t t = 0; t <= 24; ++t) {
            if (model_of(t).has_value())
                list.push_back(t);
        }
        return list;
    }();
    return types;
}

std::ostream& operator<<(std::ostream& out, HexFormat format)
{
    return out << (format == HexFormat::Pic24 ? "Pic24" : "Pic18");
}

} // namespace kxapi::target
