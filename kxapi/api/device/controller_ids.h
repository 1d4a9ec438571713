#pragma once

#include <cstdint>

// How the maker's controllers show themselves on USB. The library, the controller emulator and the
// uploader stub all compare against these, so a controller is recognised the same way everywhere.
namespace kxapi {

inline constexpr std::uint16_t kControllerVendorId = 0x04D8;
inline constexpr std::uint16_t kControllerProductId = 0xFB1D;

// The manufacturer string a controller reports over USB, compared exactly (UTF-8).
inline constexpr char kControllerManufacturer[] = "Vazir";

} // namespace kxapi
