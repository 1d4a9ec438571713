/*
 * Turns a device record into readable text. Both public functions walk the same ordered name and
 * value list built by entries(), so the padded listing and the one-line description cannot differ
 * in content or order. Small helpers give each kind of value its format, and nothing is cached:
 * every call reads the record again.
 */
#include "kxapi/api/device/device_texts.h"

#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace kxapi {

namespace {

using Entries = std::vector<std::pair<char const*, std::string>>;

// Four digits are a minimum width: 0x1F gives "0x001F". The entries pass 16-bit fields, and even a
// full 32-bit value would fit the buffer.
std::string hex4(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

std::string hex8(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string decimal(std::uint32_t value)
{
    return std::to_string(value);
}

// Day-month-year of a UTC time.
std::string date(std::int64_t seconds)
{
    std::time_t when = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[32];
    // gmtime_r fails when the year cannot be represented. The value is then empty, but its key
    // still appears in the texts.
    if (!gmtime_r(&when, &utc) || std::strftime(text, sizeof text, "%d-%m-%Y", &utc) == 0)
        return {};
    return text;
}

// A time stamp field: the host writes the time as a signed 32-bit value and its sign extension.
std::string timestamp(kxapi_device const& record, std::size_t offset)
{
    // The signed cast decides how the top bit is read: 0xFFFFFFFF becomes -1 and gives 31-12-1969,
    // not a day in 2106.
    return date(static_cast<std::int32_t>(record.u32(offset)));
}

std::string hash(kxapi_device const& record)
{
    std::string text;
    // Room for two hex digits and the terminating zero; a byte 0x0A adds "0A", so the text is
    // always twice sw_hash_size long.
    char digits[3];
    for (std::size_t i = 0; i < descriptor::sw_hash_size; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", record.bytes[descriptor::sw_hash + i]);
        text += digits;
    }
    return text;
}

// The order here is the order of the output. The hw_id word feeds two entries, once as hex and
// once as seconds; unlike the fields read through timestamp(), it is taken as unsigned.
Entries entries(kxapi_device const& record)
{
    namespace d = descriptor;
    std::uint32_t romTotal = record.u32(d::rom_size_total);
    // Kept for two entries: the start itself and the room from there to the end of the ROM, so a
    // total of 0x80000 with a start of 0x60000 leaves 0x00020000.
    std::uint32_t dataStart = record.u32(d::sw_data_start);
    return {
        {"hw_id", hex8(record.u32(d::hw_id))},
        {"prod_timestamp", date(record.u32(d::hw_id))},
        {"hw_vendor_id", hex4(record.u16(d::hw_vendor_id))},
        {"hw_version", hex4(record.u16(d::hw_version))},
        {"rom_size_total", hex8(romTotal)},
        {"sw_timestamp", timestamp(record, d::sw_timestamp)},
        {"sw_write_count", decimal(record.u16(d::sw_write_count))},
        {"sw_id", hex4(record.u16(d::sw_id))},
        {"sw_version", hex4(record.u16(d::sw_version))},
        {"sw_start", hex8(record.u32(d::sw_start))},
        {"sw_end", hex8(record.u32(d::sw_end))},
        {"sw_data_start", hex8(dataStart)},
        {"sw_data_size_max", hex8(romTotal - dataStart)},
        {"sw_crc", hex4(record.u16(d::sw_crc))},
        {"sw_hash", hash(record)},
        {"sw_flags", hex4(record.u16(d::sw_flags))},
        {"prog_dat_timestamp", timestamp(record, d::prog_dat_timestamp)},
        {"data_write_count", decimal(record.u16(d::data_write_count))},
        {"data_size", hex8(record.u32(d::data_size))},
        {"data_flags", hex4(record.u16(d::data_flags))},
        {"session_id", hex4(record.u16(d::session_id))},
    };
}

} // namespace

std::string device_info_text(kxapi_device const& record)
{
    std::string text;
    // Holds the 18-character column, the blank and the terminating zero. The longest key,
    // prog_dat_timestamp, fills the column exactly; a longer one would push its value out of line.
    char key[32];
    for (auto const& [name, value] : entries(record)) {
        std::snprintf(key, sizeof key, "%-18s ", name);
        text += key;
        text += value;
        text += '\n';
    }
    return text;
}

std::string device_description_text(kxapi_device const& record)
{
    std::string text;
    for (auto const& [name, value] : entries(record)) {
        if (!text.empty())
            text += ", ";
        text += name;
        text += ": ";
        text += value;
    }
    return text;
}

} // namespace kxapi
