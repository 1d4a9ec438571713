#include "kxapi/api/kfd/utf8_file.h"

namespace kxapi::api {

FilePtr kxapi_fopen_utf8(char const* path, char const* mode)
{
    if (!path || !mode)
        return nullptr;
    return FilePtr(std::fopen(path, mode));
}

} // namespace kxapi::api
