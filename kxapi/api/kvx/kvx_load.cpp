/*
 * Loads a kvx file in two steps: ihex_read fills the image and gathers the comment lines, then
 * readAttributes parses the hash and attributes out of that text. A failed load can leave the
 * image partly filled, so a retry needs a fresh one. The present field is left as it was.
 */
#include "kxapi/api/kvx/kvx_load.h"

#include "kxapi/api/device/descriptor.h"
#include "kxapi/api/input_file.h"
#include "kxapi/api/kvx/ihex.h"
#include "kxapi/api/library_state.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace kxapi {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The hash after the first "kvxhash=" and the attribute line right behind its 32 digits.
bool readAttributes(std::string const& comment, kxapi_kvx_image& image)
{
    static constexpr char kHashKey[] = "kvxhash=";
    std::size_t at = comment.find(kHashKey);
    if (at == std::string::npos)
        return false;
    // sizeof counts the terminating zero, so 9 - 1 skips the 8 characters of the key.
    at += sizeof kHashKey - 1;
    // Keeps the digit indexing below, and the start of rest, inside the string.
    if (comment.size() < at + 2 * kxapi_kvx_image::kHashSize)
        return false;
    for (std::size_t i = 0; i < kxapi_kvx_image::kHashSize; ++i) {
        int high = hexValue(comment[at + 2 * i]);
        int low = hexValue(comment[at + 2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The digits "AF" give 10 * 16 + 15 = 175. Bytes go straight into the image, so a bad
        // digit further on leaves a partly replaced hash.
        image.hash[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    char const* rest = comment.c_str() + at + 2 * kxapi_kvx_image::kHashSize;
    unsigned type = 0, id = 0, version = 0, dataStart = 0;
    // The widths split digits that have no separators: "0002000A010200001000" gives 2, 0xA, 0x102
    // and 0x1000. The locals keep the image's attributes unchanged unless all four convert.
    if (std::sscanf(rest, "\nkvxattr=%04x%04x%04x%08x", &type, &id, &version, &dataStart) != 4)
        return false;
    image.device_type = type;
    image.firmware_id = id;
    image.firmware_version = version;
    image.data_start = dataStart;
    return true;
}

} // namespace

std::unique_ptr<kxapi_kvx_image> kvx_image_new()
{
    try {
        return std::make_unique<kxapi_kvx_image>();
    } catch (std::bad_alloc const&) {
        api::fail(api::kxapi_error::memory, "\nMemory allocation error\n");
        return nullptr;
    }
}

bool kvx_load(kxapi_kvx_image& image, char const* path)
{
    api::InputFile file = api::open_input_file(path);
    if (!file) {
        api::fail(api::kxapi_error::file_read, "\nFile open fail:\n%s\n", path ? path : "");
        return false;
    }
    std::string comment;
    bool const parsed = ihex_read(file.get(), image.image.data(), image.image.size(), &image.start,
                                  &image.length, &comment);
    file.reset();
    // System software without a byte of software inside the image is no system software: written,
    // it would announce firmware to the controller and send none.
    if (!parsed || image.length == 0 || !readAttributes(comment, image)) {
        api::fail(api::kxapi_error::file_read, "error in source file");
        return false;
    }
    return true;
}

int kvx_target(kxapi_kvx_image const& image)
{
    // Tested before the cast, which keeps only the low 16 bits: 0x10002 would otherwise pass for
    // type 2.
    if (image.device_type > 0xFFFF)
        return 0;
    return target_from_device_type(static_cast<std::uint16_t>(image.device_type));
}

} // namespace kxapi
