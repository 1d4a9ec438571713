#pragma once

// The compiler's entry from the library's exported side: a net-list array in, a compiled program,
// its ROM and RAM use and a table from net-list records to program positions and cells out.

#include "kxapi/lib/src/error.h"
#include "kxapi/lib/src/net_record.h"
#include "kxapi/lib/src/target/target.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kxapi {

// The library error code of a compiler error: 17 for LowRAM, 16 for LowROM, 1 for Unknown and 19
// (the compiler layer) for every other kind.
int library_error_code(Error error);

// The largest net list a record table can describe: it holds 16-bit block numbers.
constexpr std::size_t MAX_NET_RECORDS = 0xFFFF;

// Compiles `count` records for device type `target_type` in mode 1 (plain) or 2 (optimised).
// On success stores a program owned by the caller (release it with kxapi3_trg_free) in
// `*target_out` and fills `record_table` with one entry per record: the program position of a
// command's block, the cell or register of a pin. The percentages and the error code are always
// written; the percentages also when the program does not fit. Returns whether the error code
// is 0. More than MAX_NET_RECORDS records are refused as an overflow. Nothing is thrown: running
// out of memory or any other exception is the error Unknown (code 1), with no program, and its
// description ("out of memory" or the exception's text) goes to `exception_text` when given, for
// the caller's log.
bool kxapi3_trg_compile(kxapi_net_record const* records, std::uint16_t* record_table, std::size_t count,
                        std::uint32_t target_type, std::uint32_t mode, target::Target** target_out,
                        int* rom_percent, int* ram_percent, int* error_code,
                        std::string* exception_text = nullptr) noexcept;

// Releases a program made by kxapi3_trg_compile; null is accepted.
void kxapi3_trg_free(target::Target* target);

// Copies the ROM image of `target` into `buffer` when `*length` bytes hold it, and sets `*length`
// to its size. A buffer too short is refused, with `buffer` and `*length` left alone.
bool kxapi3_trg_get_rom_image(target::Target const* target, std::uint8_t* buffer, std::size_t* length);

} // namespace kxapi
