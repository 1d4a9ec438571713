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
    return "Unknown";
}

} // namespace kxapi
