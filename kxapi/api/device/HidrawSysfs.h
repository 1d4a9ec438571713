#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kxapi {

// What the kernel tells through sysfs of a device path, without the device being opened: whether
// it is a character device of the hidraw class, and the USB ids of the HID device behind it.
// The kernel's sysfs is at "/sys"; another root stands in for it where a test lays out the
// entries of its own devices.
class HidrawSysfs {
public:
    struct Ids {
        std::uint16_t vendor = 0;
        std::uint16_t product = 0;
    };

    explicit HidrawSysfs(std::string root = "/sys");

    // The ids of the HID device behind `path`; none when the path is no hidraw device or its
    // device names no ids.
    std::optional<Ids> ids(std::string const& path) const;

private:
    std::string root;
};

} // namespace kxapi
