#pragma once

namespace LegacyKfd {

// How far a pin's point lies beside the element body, and the vertical spacing of the pins.
constexpr int pinDistance = 13;
constexpr int pinSpacing = 26;
constexpr int firstPinOffset = 39;

// The height of pin `index` below the element's top edge.
constexpr int pinYOffset(int index)
{
    return pinSpacing * index + firstPinOffset;
}

} // namespace LegacyKfd
