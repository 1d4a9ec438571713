#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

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

// The fixed message of a variant: "Parsing error.", "Insufficient target's RAM." and so on. `Io`
// has none of its own (its message is its cause's text) and gives an empty view.
std::string_view error_text(Error error);

// A compiler error as it is shown to the user: its variant, and for `Io` the system I/O error it
// carries as its cause.
class CompilerError {
public:
    // A variant other than `Io`, which has no cause.
    CompilerError(Error error);
    // A system I/O error converted: always `Io`, with the error as its cause.
    static CompilerError from_io(std::error_code cause);

    Error kind() const { return variant; }
    // The message: the variant's fixed text, or for `Io` the cause's own text.
    std::string message() const;
    // The wrapped I/O error of an `Io` error; null for every other variant.
    std::error_code const* cause() const { return variant == Error::Io ? &io : nullptr; }

private:
    Error variant;
    std::error_code io;
};

} // namespace kxapi
