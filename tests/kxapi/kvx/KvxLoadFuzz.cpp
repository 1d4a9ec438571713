#include "kxapi/api/kvx/kvx_load.h"
#include "kxapi/api/library_state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Any bytes as a kvx file through the whole loader: the records, the hash line and the attribute
// line. A file that loads has a block-aligned firmware inside the image.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // In the caller's temporary folder (TMPDIR), which is the program's home when replayed.
    static std::string const path =
        (std::filesystem::temp_directory_path() / ("kxapi-kvx-load-fuzz-" + std::to_string(getpid())))
            .string();
    static kxapi::kxapi_kvx_image image;
    kxapi::api::reset_library(nullptr);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    image.start = image.length = 0;
    if (kxapi::kvx_load(image, path.c_str())) {
        std::uint64_t const end = std::uint64_t{image.start} + image.length;
        if (end > kxapi::kxapi_kvx_image::kCapacity || image.start % 256 != 0 || image.length % 256 != 0)
            std::abort();
        (void)kxapi::kvx_target(image);
    }
    std::remove(path.c_str());
    return 0;
}
