/*
 * Maps error variants to fixed text and builds the message shown to the user. The views returned
 * by the two lookup functions point at string literals, so they stay valid for the whole run. An
 * I/O error takes its message from the stored system code instead of the lookup.
 */
#include "kxapi/lib/src/error.h"

namespace kxapi {

std::string_view error_name(Error error)
{
    switch (error) {
    case Error::Io:
        return "Io";
    case Error::Rewire:
        return "Rewire";
    case Error::Parsing:
        return "Parsing";
    case Error::Compile:
        return "Compile";
    case Error::LowRAM:
        return "LowRAM";
    case Error::LowROM:
        return "LowROM";
    case Error::Overflow:
        return "Overflow";
    case Error::Unknown:
        return "Unknown";
    }
    // Reached only when the value matches no enumerator, for instance after a cast from an
    // integer.
    return "Unknown";
}

std::string_view error_text(Error error)
{
    switch (error) {
    case Error::Io:
        return {};
    case Error::Rewire:
        return "Rewire error.";
    case Error::Parsing:
        return "Parsing error.";
    case Error::Compile:
        return "Compile error.";
    case Error::LowRAM:
        return "Insufficient target's RAM.";
    case Error::LowROM:
        return "Insufficient target's ROM.";
    case Error::Overflow:
        return "Data or address overflow.";
    case Error::Unknown:
        return "Unknown error.";
    }
    return "Unknown error.";
}

CompilerError::CompilerError(Error error)
    : variant(error)
{
}

CompilerError CompilerError::from_io(std::error_code cause)
{
    CompilerError error(Error::Io);
    error.io = cause;
    return error;
}

std::string CompilerError::message() const
{
    // The lookup yields an empty view for this variant, so without this branch the message would
    // be blank.
    if (variant == Error::Io)
        return io.message();
    return std::string(error_text(variant));
}

} // namespace kxapi
