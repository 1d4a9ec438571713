#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Intel HEX as kvx files carry it: data (0), end-of-file (1) and extended linear address (4)
// records, ';' comment lines and empty lines.
namespace kxapi {

namespace ihex_line {
inline constexpr int data = 0;
inline constexpr int end_of_file = 1;
inline constexpr int linear_address = 4;
inline constexpr int comment = 10;
inline constexpr int empty = 11;
inline constexpr int failure = -1;
} // namespace ihex_line

// The longest line a kvx file may hold, without its line end.
inline constexpr std::size_t kIhexMaxLine = 524;
// The longest comment text kept; the rest is dropped.
inline constexpr std::size_t kKvxMaxComment = 1023;

// Parses one line without its line end; only blanks and carriage returns may follow a record's
// checksum. Data: bytes, *count and the 16-bit record address in
// *address; linear address: the new upper address bits (already shifted) in *address. Returns the
// record type, `comment`, `empty` or `failure`.
int ihex_parse_line(std::string const& line, std::uint8_t* bytes, std::uint32_t* address,
                    std::size_t* count);

// Reads a whole file into image (capacity bytes, indexed by absolute address); records beyond the
// capacity are skipped. Start and length cover the data in whole 256-byte blocks. Comment lines are
// gathered, each starting with a newline, into *comment when one is given.
bool ihex_read(std::FILE* stream, std::uint8_t* image, std::size_t capacity, std::uint32_t* start,
               std::uint32_t* length, std::string* comment);

// Widens [start, start + length) to whole blocks of `block` bytes.
void round_to_block(std::uint32_t* start, std::uint32_t* length, std::uint32_t block);

} // namespace kxapi
