/*
 * Identifies a device path from its node's numbers and the kernel's sysfs entry for them, never
 * opening the device itself. Each step that fails ends the lookup with no ids, so a result means
 * that the class and both ids were found.
 */
#include "kxapi/api/device/HidrawSysfs.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <utility>

namespace kxapi {

namespace {

bool endsWith(std::string const& text, std::string const& end)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The HID_ID line of a HID device's uevent: bus, vendor and product in hexadecimal.
std::optional<HidrawSysfs::Ids> idsOfUevent(std::string const& path)
{
    std::ifstream uevent(path);
    std::string const key = "HID_ID=";
    for (std::string line; std::getline(uevent, line);) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        unsigned bus = 0;
        unsigned vendor = 0;
        unsigned product = 0;
        char end = 0;
        // The final %c catches trailing characters: "0003:00001234:00005678" converts three fields
        // and passes, while anything after the product makes it four. The range test precedes the
        // narrowing to 16 bits, which would otherwise cut a larger number silently.
        if (std::sscanf(line.c_str() + key.size(), "%x:%x:%x%c", &bus, &vendor, &product, &end) != 3 ||
            vendor > 0xFFFF || product > 0xFFFF)
            return std::nullopt;
        return HidrawSysfs::Ids{static_cast<std::uint16_t>(vendor), static_cast<std::uint16_t>(product)};
    }
    return std::nullopt;
}

} // namespace

HidrawSysfs::HidrawSysfs(std::string root)
    : root(std::move(root))
{
}

std::optional<HidrawSysfs::Ids> HidrawSysfs::ids(std::string const& path) const
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISCHR(status.st_mode))
        return std::nullopt;
    // st_rdev holds the numbers of the device the node stands for, so a node 240:3 leads to
    // dev/char/240:3 under the root. As stat() follows symbolic links, a link to a hidraw node
    // works too.
    std::string const entry = root + "/dev/char/" + std::to_string(major(status.st_rdev)) + ":" +
                              std::to_string(minor(status.st_rdev));
    char target[PATH_MAX] = {};
    // readlink() writes no terminating zero, so the string is built from the returned length.
    ssize_t const length = readlink((entry + "/subsystem").c_str(), target, sizeof target - 1);
    if (length <= 0 || !endsWith(std::string(target, static_cast<std::size_t>(length)), "/hidraw"))
        return std::nullopt;
    return idsOfUevent(entry + "/device/uevent");
}

} // namespace kxapi
