#pragma once

#include "kxapi/api/kvx/kvx_image.h"

#include <memory>

namespace kxapi {

// A zeroed image; null after printing "Memory allocation error" and recording `memory` when memory
// is short.
std::unique_ptr<kxapi_kvx_image> kvx_image_new();

// Reads a kvx file (UTF-8 path) into a zeroed image: the data, its block-rounded start and length,
// the hash and the four attributes of the comment lines. A file without data inside the image is
// refused. On failure prints why and records `file_read`.
bool kvx_load(kxapi_kvx_image& image, char const* path);

// The target number of a loaded image's device type; 0 for none.
int kvx_target(kxapi_kvx_image const& image);

} // namespace kxapi
