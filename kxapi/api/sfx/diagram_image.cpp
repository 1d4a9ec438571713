/*
 * Allocates diagram images and fills them with the pattern that stays wherever no diagram data is
 * written later.
 */
#include "kxapi/api/sfx/diagram_image.h"

#include "kxapi/api/library_state.h"

#include <algorithm>
#include <new>

namespace kxapi {

std::unique_ptr<kxapi_diagram_image> diagram_image_new()
{
    try {
        return std::make_unique<kxapi_diagram_image>();
    } catch (std::bad_alloc const&) {
        api::fail(api::kxapi_error::memory, "\nMemory allocation error\n");
        return nullptr;
    }
}

bool target_stores_bytes(int target)
{
    switch (target) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
        return true;
    default:
        return false;
    }
}

void diagram_prefill(kxapi_diagram_image& image, int target)
{
    std::fill(image.image.begin(), image.image.end(), 0xFF);
    if (target_stores_bytes(target))
        return;
    // Word targets get FF FF FF 00 in each cell: offsets 3, 7, 11 and so on hold the byte outside
    // the 24-bit word.
    for (std::size_t at = 3; at < image.image.size(); at += 4)
        image.image[at] = 0;
}

} // namespace kxapi
