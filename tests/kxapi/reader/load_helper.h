#pragma once

#include "KfdBody.h"
#include "kxapi/lib/src/net_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kxapi::test {

// The outcome of one `kfd_load_netlist`, with the log it printed and the error it recorded.
struct Loaded {
    bool ok = false;
    int error = 0;
    std::string log;
    std::vector<kxapi_net_record> records;
    std::uint16_t target = 0;
};

// Loads the diagram file at `path` with a fresh library state.
Loaded load_path(char const* path);
// Loads `file` from a temporary file; `path` is set to the file's name when given.
Loaded load_file(Bytes const& file, std::string* path = nullptr);

// Compares net-list records field by field (readably) and then byte by byte.
void expect_records(std::vector<kxapi_net_record> const& actual, kxapi_net_record const* expected,
                    std::size_t count);

} // namespace kxapi::test
