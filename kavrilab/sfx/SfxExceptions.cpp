#include "SfxExceptions.h"

namespace Sfx {

char const* Exception::what() const noexcept
{
    return "sfx error";
}

char const* ExceptionFileReading::what() const noexcept
{
    return "sfx: failed to read file";
}

char const* ExceptionFileWriting::what() const noexcept
{
    return "sfx: failed to write file";
}

char const* ExceptionUnsupportedKfdVersion::what() const noexcept
{
    return "sfx: unsupported kfd version";
}

char const* ExceptionWrongKfdDeviceType::what() const noexcept
{
    return "sfx: wrong kfd device type";
}

} // namespace Sfx
