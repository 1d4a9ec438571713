#pragma once

namespace LegacyKfd {

// The largest radius of a rounded corner where a horizontal and a vertical wire meet in a bend.
constexpr int maxCornerRadius = 7;

} // namespace LegacyKfd
