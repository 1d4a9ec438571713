/*
 * Finds controllers through hidapi and wraps each opened handle in a HidDevice. devicePaths()
 * takes its candidates either from the environment or from hidapi's enumeration, and does not
 * check the named ones. That check lies in open(), which compares the ids from sysfs before hidapi
 * touches the path, so it covers both sources.
 */
#include "kxapi/api/device/HidapiBus.h"

#include "kxapi/api/device/controller_ids.h"

#include <hidapi/hidapi.h>

#include <cstdlib>
#include <sstream>
#include <utility>

namespace kxapi {

namespace {

// hidapi hands out UTF-32 wide strings on Linux.
std::string toUtf8(wchar_t const* text)
{
    // Each branch puts the top bits into a lead byte and six bits into each following byte. For
    // example, U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC.
    std::string out;
    for (; *text; ++text) {
        auto c = static_cast<std::uint32_t>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Owns the hidapi handle from construction on and closes it when destroyed. Copying is deleted
// because two owners would close the same handle twice. The handle must not be null; open() checks
// that before it builds one.
class HidapiDevice : public HidDevice {
public:
    explicit HidapiDevice(hid_device* handle)
        : handle(handle)
    {
    }
    ~HidapiDevice() override { hid_close(handle); }
    HidapiDevice(HidapiDevice const&) = delete;
    HidapiDevice& operator=(HidapiDevice const&) = delete;

    std::uint16_t vendorId() override
    {
        // The info belongs to the open handle and must not be freed here. When hidapi has none,
        // the id reads as 0.
        hid_device_info const* info = hid_get_device_info(handle);
        return info ? info->vendor_id : 0;
    }

    std::uint16_t productId() override
    {
        hid_device_info const* info = hid_get_device_info(handle);
        return info ? info->product_id : 0;
    }

    std::string manufacturer() override
    {
        // The same limit as the controllers' string descriptors: 127 characters.
        wchar_t text[128] = {};
        if (hid_get_manufacturer_string(handle, text, 128) != 0)
            return {};
        // toUtf8() runs until it meets a zero, so the last element is forced to zero in case the
        // string filled the buffer.
        text[127] = 0;
        return toUtf8(text);
    }

    bool sendFeature(std::uint8_t const* report, std::size_t length) override
    {
        // hidapi returns the number of bytes sent or -1, so both an error and a short write come
        // out as false.
        return hid_send_feature_report(handle, report, length) == static_cast<int>(length);
    }

    int getFeature(std::uint8_t* report, std::size_t length) override
    {
        return hid_get_feature_report(handle, report, length);
    }

private:
    hid_device* handle;
};

} // namespace

HidapiBus::HidapiBus(std::string sysfsRoot)
    : sysfs(std::move(sysfsRoot))
{
    hid_init();
}

std::vector<std::string> HidapiBus::devicePaths()
{
    std::vector<std::string> paths;
    // A named list replaces the enumeration completely, even if none of its paths exists. Empty
    // parts are dropped, so "a::b" gives two paths.
    if (char const* const named = std::getenv(pathsVariable); named && *named) {
        std::istringstream list(named);
        for (std::string path; std::getline(list, path, ':');) {
            if (!path.empty())
                paths.push_back(path);
        }
        return paths;
    }
    // With no match the list is null: the loop is skipped and freeing it does nothing. The paths
    // are copied into strings because the list's own memory goes away below.
    hid_device_info* list = hid_enumerate(kControllerVendorId, kControllerProductId);
    for (hid_device_info* info = list; info; info = info->next) {
        if (info->path)
            paths.emplace_back(info->path);
    }
    hid_free_enumeration(list);
    return paths;
}

std::unique_ptr<HidDevice> HidapiBus::open(std::string const& path)
{
    // A path named in KXAPI_HID may be anything: hidapi's hidraw backend crashes on a path that is
    // not a hidraw device, and a device of another maker is not to be opened at all. The kernel
    // tells a character device's class and ids without it being opened.
    std::optional<HidrawSysfs::Ids> const ids = sysfs.ids(path);
    // The test for missing ids must come first, since the comparisons read through the optional.
    if (!ids || ids->vendor != kControllerVendorId || ids->product != kControllerProductId)
        return nullptr;
    hid_device* handle = hid_open_path(path.c_str());
    if (!handle)
        return nullptr;
    return std::make_unique<HidapiDevice>(handle);
}

} // namespace kxapi
