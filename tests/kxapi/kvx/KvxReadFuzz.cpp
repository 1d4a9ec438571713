#include "kxapi/api/kvx/ihex.h"
#include "kxapi/api/kvx/kvx_image.h"

#include <cstdio>
#include <string>

// Any bytes as a kvx file: reading them never touches memory outside the image.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static kxapi::kxapi_kvx_image image;
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (!stream)
        return 0;
    std::uint32_t start = 0, length = 0;
    std::string comment;
    kxapi::ihex_read(stream, image.image.data(), image.image.size(), &start, &length, &comment);
    std::fclose(stream);
    return 0;
}
