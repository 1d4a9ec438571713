#include "kxapi/api/sfx/uploader.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

// Any bytes as an uploader file: extraction refuses them or loads records that lie inside the file.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // In the caller's temporary folder (TMPDIR), which is the program's home when replayed.
    static std::string const path =
        (std::filesystem::temp_directory_path() / ("kxapi-sfx-fuzz-" + std::to_string(getpid()))).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    int target = 0;
    char const* parameters = nullptr;
    if (kxapi::sfx_extract(path.c_str(), &target, &parameters))
        (void)std::string(parameters);
    std::remove(path.c_str());
    return 0;
}
