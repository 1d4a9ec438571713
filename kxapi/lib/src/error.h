#pragma once

#include <cstdint>
#include <string_view>

namespace kxapi {

// Why a compilation failed. Compiler code hands these back as values and throws nothing.
enum class Error : std::uint8_t {
    Io,
    Rewire,
    Parsing,
    Compile,
    LowRAM,
    LowROM,
    Overflow,
    Unknown,
};

// The variant's name, which is the error's text form in diagnostics.
std::string_view error_name(Error error);

} // namespace kxapi
