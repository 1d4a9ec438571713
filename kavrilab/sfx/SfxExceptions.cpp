/*
 * Gives each failure of the uploader maker a constant text, returned without allocating and so
 * without throwing, while the file and its reason travel apart from it in the FileFailureCarrier
 * base, filled through the constructor the derived classes inherit.
 */
#include "SfxExceptions.h"

#include <utility>

namespace Sfx {

Exception::Exception(FileFailure failure)
    : FileFailureCarrier(std::move(failure))
{
}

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

char const* ExceptionOutputIsInput::what() const noexcept
{
    return "sfx: the output file is one of the input files";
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
