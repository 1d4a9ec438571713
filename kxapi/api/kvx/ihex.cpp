/*
 * Loads a text of hex records into a memory image and reports the range written, widened to blocks
 * of 256 bytes. ihex_parse_line checks and decodes one line and keeps no state, so the upper
 * address half, the end mark and the lowest and highest address live in the loop of ihex_read.
 */
#include "kxapi/api/kvx/ihex.h"

#include <algorithm>
#include <cstring>

namespace kxapi {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The byte written as two hex digits at line[at]; -1 when they are not hex digits.
int hexByte(std::string const& line, std::size_t at)
{
    // Two characters are read without a length test; the caller must have made sure that both
    // exist.
    int high = hexDigit(line[at]);
    int low = hexDigit(line[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// One line without its line end; false at the end of the stream or for a line that is too long.
enum class LineRead { Line, End, TooLong };

LineRead readLine(std::FILE* stream, std::string& line)
{
    line.clear();
    int c = std::fgetc(stream);
    if (c == EOF)
        return LineRead::End;
    while (c != EOF && c != '\n') {
        // Lets in one character more than the limit, so that a carriage return, dropped below,
        // does not count against it; the length is tested again after that.
        if (line.size() > kIhexMaxLine)
            return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
        c = std::fgetc(stream);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.size() > kIhexMaxLine ? LineRead::TooLong : LineRead::Line;
}

} // namespace

int ihex_parse_line(std::string const& line, std::uint8_t* bytes, std::uint32_t* address,
                    std::size_t* count)
{
    if (line.empty())
        return ihex_line::empty;
    if (line[0] == ';')
        return ihex_line::comment;
    if (line[0] != ':' || line.size() < 11)
        return ihex_line::failure;
    int n = hexByte(line, 1);
    // A colon and 5 bytes of two digits make the 11, and each data byte adds 2: a count of 10 hex,
    // 16 bytes, needs 43 characters. Past this test the loop below cannot read beyond the line.
    if (n < 0 || line.size() < static_cast<std::size_t>(n) * 2 + 11)
        return ihex_line::failure;
    // count, address (2), type, data, checksum
    std::uint8_t raw[255 + 5];
    std::size_t const rawCount = static_cast<std::size_t>(n) + 5;
    unsigned sum = 0;
    for (std::size_t i = 0; i < rawCount; ++i) {
        int b = hexByte(line, 1 + 2 * i);
        if (b < 0)
            return ihex_line::failure;
        raw[i] = static_cast<std::uint8_t>(b);
        sum += raw[i];
    }
    // The checksum byte brings the sum of all bytes to a multiple of 256: 00 00 00 01 FF adds up
    // to 100 hex.
    if ((sum & 0xFF) != 0)
        return ihex_line::failure;
    // Blanks and carriage returns may follow the checksum, nothing else: more digits are a record
    // that lost its line end, whose bytes would be left out unseen.
    if (line.find_first_not_of(" \t\r", 1 + 2 * rawCount) != std::string::npos)
        return ihex_line::failure;
    int const type = raw[3];
    switch (type) {
    case ihex_line::data:
        std::memcpy(bytes, raw + 4, static_cast<std::size_t>(n));
        *count = static_cast<std::size_t>(n);
        *address = static_cast<std::uint32_t>(raw[1] << 8 | raw[2]);
        return type;
    case ihex_line::end_of_file:
        *count = 0;
        return type;
    case ihex_line::linear_address:
        // The two data bytes are the upper half of the addresses that follow: 00 01 gives 10000
        // hex.
        if (n != 2)
            return ihex_line::failure;
        *count = 0;
        *address = static_cast<std::uint32_t>(raw[4] << 8 | raw[5]) << 16;
        return type;
    default:
        return ihex_line::failure;
    }
}

bool ihex_read(std::FILE* stream, std::uint8_t* image, std::size_t capacity, std::uint32_t* start,
               std::uint32_t* length, std::string* comment)
{
    bool anyData = false;
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    std::uint32_t base = 0;
    bool ended = false;
    std::string line;
    std::uint8_t bytes[255];
    for (;;) {
        LineRead read = readLine(stream, line);
        if (read == LineRead::End)
            break;
        if (read == LineRead::TooLong)
            return false;
        std::uint32_t address = 0;
        std::size_t count = 0;
        int const type = ihex_parse_line(line, bytes, &address, &count);
        if (type == ihex_line::failure)
            return false;
        if (type == ihex_line::comment) {
            if (comment) {
                std::string text = "\n" + line.substr(1);
                // The inner min keeps the unsigned subtraction from wrapping when the caller's
                // comment is already longer than the limit; the room is then 0.
                std::size_t room = kKvxMaxComment - std::min(comment->size(), kKvxMaxComment);
                comment->append(text, 0, std::min(room, text.size()));
            }
            continue;
        }
        if (type == ihex_line::empty)
            continue;
        // After the end record only comments and empty lines are accepted.
        if (ended)
            return false;
        if (type == ihex_line::end_of_file) {
            ended = true;
        } else if (type == ihex_line::linear_address) {
            base = address;
        } else {
            // Summed in 64 bits, so that a record near the top of the 32-bit space cannot wrap
            // round and pass the capacity test. A record that does not fit whole is skipped
            // without failing and does not widen the range.
            std::uint64_t const first = std::uint64_t{base} + address;
            if (count == 0 || first + count > capacity)
                continue;
            std::memcpy(image + first, bytes, count);
            std::uint32_t const last = static_cast<std::uint32_t>(first + count - 1);
            lowest = anyData ? std::min(lowest, static_cast<std::uint32_t>(first))
                             : static_cast<std::uint32_t>(first);
            highest = anyData ? std::max(highest, last) : last;
            anyData = true;
        }
    }
    if (!ended)
        return false;
    *start = anyData ? lowest : 0;
    *length = anyData ? highest + 1 - lowest : 0;
    round_to_block(start, length, 256);
    return true;
}

// The end is fixed before the start moves down, so the range can grow on both sides: start 300 and
// length 300 end at 600, and with block 256 become start 256 and length 512. The block must not be
// 0, and the end must fit 32 bits.
void round_to_block(std::uint32_t* start, std::uint32_t* length, std::uint32_t block)
{
    std::uint32_t const end = *start + *length;
    *start -= *start % block;
    std::uint32_t span = end - *start;
    *length = (span + block - 1) / block * block;
}

} // namespace kxapi
