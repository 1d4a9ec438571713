#pragma once

#include "kxapi/api/sfx/diagram_image.h"

#include <cstdint>

namespace kxapi {

// Compiles a version-10 diagram file for its own target (optimised or plain) and copies the ROM
// image into `diagram` when it fits `capacity` bytes, setting the diagram's length. *target is the
// diagram's target number. On failure records the reader's or the compiler's error.
bool rom_image_from_kfd(kxapi_diagram_image& diagram, std::uint32_t capacity, int* target, char const* path,
                        bool optimise);

} // namespace kxapi
