/*
 * Translates a controller's type code into the target number used to select controllers, and tells
 * the serial-port models apart by either number.
 */
#include "kxapi/api/device/descriptor.h"

namespace kxapi {

namespace {

struct TypeTarget {
    std::uint16_t deviceType;
    int target;
};

constexpr TypeTarget kTargets[] = {
    {0x102, 1},  {0x103, 6},  {0x104, 12}, {0x105, 16}, {0x200, 13}, {0x300, 2},  {0x350, 5},
    {0x400, 3},  {0x450, 4},  {0x460, 7},  {0x461, 9},  {0x470, 8},  {0x500, 10}, {0x510, 11},
    {0x511, 18}, {0x521, 15}, {0x522, 14}, {0x530, 19}, {0x540, 21}, {0x570, 24},
};

} // namespace

bool is_old_device_code(std::uint16_t deviceType)
{
    switch (deviceType) {
    case 0x300:
    case 0x350:
    case 0x400:
    case 0x450:
    case 0x470:
        return true;
    default:
        return false;
    }
}

int target_from_device_type(std::uint16_t deviceType)
{
    for (TypeTarget const& entry : kTargets) {
        if (entry.deviceType == deviceType)
            return entry.target;
    }
    // No entry uses 0, so it cannot be mistaken for a model.
    return 0;
}

// Must stay in step with is_old_device_code through kTargets: 0x300, 0x350, 0x400, 0x450 and 0x470
// give 2, 5, 3, 4 and 8.
bool target_is_com(unsigned target)
{
    switch (target) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
        return true;
    default:
        return false;
    }
}

} // namespace kxapi
