#pragma once

namespace LegacyKfd {

// The 16-bit number that identifies an element within a diagram, as stored in the file.
using ElementIdNumber = unsigned short;
// The 16-bit simulation order number of an element.
using ElementSimOrderNumber = unsigned short;

} // namespace LegacyKfd
