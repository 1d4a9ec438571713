#include "kxapi/api/device/le_bytes.h"
#include "kxapi/api/kvx/kvx_load.h"
#include "kxapi/api/library_state.h"
#include "kxapi/api/sfx/uploader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Register settings put in front of a loaded diagram, from any bytes: {uint16 device type, uint32
// diagram length, uint8 count, then up to 16 uint32 values}. The settings either fit the 2 MiB
// image in whole blocks or are refused with the diagram left as it was.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using kxapi::kxapi_diagram_image;
    if (size < 7)
        return 0;
    kxapi::api::reset_library(nullptr);
    kxapi::LoadedUploader& loaded = kxapi::loaded_uploader();
    if (!loaded.firmware) {
        loaded.firmware = kxapi::kvx_image_new();
        loaded.diagram = kxapi::diagram_image_new();
    }
    loaded.firmware->device_type = kxapi::get_le16(data);
    loaded.firmware->length = 256;
    std::uint32_t const length = kxapi::get_le32(data + 2) % (kxapi_diagram_image::kCapacity + 1);
    loaded.diagram->length = length;
    std::uint32_t const count = data[6] % 18;
    std::uint32_t values[16] = {};
    std::memcpy(values, data + 7, std::min<std::size_t>(sizeof values, size - 7));
    bool const set = kxapi::sfx_set_properties(values, count);
    std::uint32_t const after = loaded.diagram->length;
    if (set && (after > kxapi_diagram_image::kCapacity || after % 256 != 0 || after < length))
        std::abort();
    if (!set && after != length)
        std::abort();
    return 0;
}
