/*
 * Loads an uploader's payload and prepares its images for writing. loadFile reads the whole file
 * and hands it to loadContainer, which finds the payload through the trailer at the end and copies
 * it into the buffer; parsePayload then walks the copy with one running offset: firmware header
 * and image, diagram header and image, parameters text. applyParameters works on the loaded
 * diagram and changes it in place, so it needs a successful load first and a fresh load before it
 * is used again.
 */
#include "StubPayload.h"

#include "kxapi/api/device/descriptor.h"
#include "kxapi/api/device/le_bytes.h"
#include "kxapi/api/input_file.h"
#include "kxapi/api/library_state.h"
#include "kxapi/api/sfx/settings_block.h"
#include "kxapi/api/sfx/uploader.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace kxsfx {

using kxapi::api::fail;
using kxapi::api::kxapi_error;

namespace {

constexpr std::size_t kTrailerSize = kxapi::kUploaderTrailerSize;
constexpr std::uint32_t kBlock = kxapi::kUploaderBlock;

// Records the library's last error and returns its result code, so that the two agree.
int failWith(kxapi_error code)
{
    fail(code);
    return kxapi::api::code_of(code);
}

int dataNotFound(std::string const& path)
{
    fail(kxapi_error::file_read, "\nData not found in file:\n%s\n", path.c_str());
    return kxapi::api::code_of(kxapi_error::file_read);
}

// How many bytes of diagram and settings the target's data area holds.
std::uint32_t dataAreaLimit(int target)
{
    // A target without an entry gets 0, so even one byte of diagram or settings is too much for
    // it.
    switch (target) {
    case 2:
        return 4096;
    case 7: case 9:
        return 5120;
    case 3: case 4: case 5: case 8:
        return 8192;
    case 1: case 6: case 14: case 15: case 16: case 19:
        return 12288;
    case 10: case 12: case 18: case 20: case 24:
        return 24576;
    case 11: case 21:
        return 65536;
    default:
        return 0;
    }
}

} // namespace

int StubPayload::loadFile(std::string const& path)
{
    clear();
    kxapi::api::InputFile const file = kxapi::api::open_input_file(path.c_str());
    if (!file) {
        fail(kxapi_error::file_read, "\nFile open fail:\n%s\n", path.c_str());
        return kxapi::api::code_of(kxapi_error::file_read);
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return failWith(kxapi_error::file_read);
    long const size = std::ftell(file.get());
    // ftell reports a failure as -1, which this comparison catches together with files shorter
    // than the trailer.
    if (size < static_cast<long>(kTrailerSize) || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        fail(kxapi_error::file_read, "\nFile reading fail:\n%s\n", path.c_str());
        return kxapi::api::code_of(kxapi_error::file_read);
    }
    std::vector<std::uint8_t> content;
    try {
        content.resize(static_cast<std::size_t>(size));
    } catch (std::bad_alloc const&) {
        fail(kxapi_error::memory, "\nMemory allocation error\n");
        return kxapi::api::code_of(kxapi_error::memory);
    }
    if (std::fread(content.data(), 1, content.size(), file.get()) != content.size()) {
        fail(kxapi_error::file_read, "\nFile reading fail:\n%s\n", path.c_str());
        return kxapi::api::code_of(kxapi_error::file_read);
    }
    return loadContainer(content.data(), content.size(), path);
}

int StubPayload::loadContainer(std::uint8_t const* file, std::size_t size, std::string const& path)
{
    // Nothing of an earlier load survives a refused one.
    clear();
    if (size < kTrailerSize) {
        fail(kxapi_error::file_read, "\nFile reading fail:\n%s\n", path.c_str());
        return kxapi::api::code_of(kxapi_error::file_read);
    }
    std::size_t const trailerAt = size - kTrailerSize;
    std::uint8_t const* trailer = file + trailerAt;
    if (std::memcmp(trailer + 4, kxapi::kUploaderMarker, 8) != 0)
        return dataNotFound(path);
    // The offset is read as signed, so a value with the top bit set turns negative and is refused
    // below instead of counting as a huge position.
    std::int64_t const offset = static_cast<std::int32_t>(kxapi::get_le32(trailer));
    if (offset < 0 || static_cast<std::uint64_t>(offset) > trailerAt)
        return dataNotFound(path);
    // In a file of 1000 bytes the 12-byte trailer is at 988; with an offset of 600 the payload is
    // the 388 bytes between. An offset of 988 gives an empty payload, which parsePayload refuses
    // for its missing header.
    std::size_t const payloadSize = trailerAt - static_cast<std::size_t>(offset);
    try {
        // The extra zero byte ends the parameters text even when the payload does not. Swapping in
        // a finished vector leaves the cleared buffer in place if the allocation throws.
        std::vector<char> next(payloadSize + 1, 0);
        buffer.swap(next);
    } catch (std::bad_alloc const&) {
        fail(kxapi_error::memory, "\nMemory allocation error\n");
        return kxapi::api::code_of(kxapi_error::memory);
    }
    std::memcpy(buffer.data(), file + offset, payloadSize);
    return parsePayload(payloadSize, path);
}

void StubPayload::clear()
{
    // Only the header fields are reset here; the firmware image bytes stay until parsePayload
    // zeroes them.
    std::uint8_t const emptyHeader[kxapi::kxapi_kvx_image::kHeaderSize] = {};
    firmwareRecord.readHeader(emptyHeader);
    diagramRecord.present = 0;
    diagramRecord.length = 0;
    // One zero byte at offset 0 keeps parametersText() a valid, empty string while nothing is
    // loaded.
    buffer.assign(1, 0);
    parametersOffset = 0;
    payloadTarget = 0;
}

int StubPayload::parsePayload(std::size_t size, std::string const& path)
{
    auto const* bytes = reinterpret_cast<std::uint8_t const*>(buffer.data());
    // Until the parse succeeds the text offset points at the closing zero, so a refused payload
    // shows no parameters.
    parametersOffset = size;
    if (size < kxapi::kxapi_kvx_image::kHeaderSize)
        return dataNotFound(path);
    std::uint32_t const start = kxapi::get_le32(bytes + 8);
    std::uint32_t const length = kxapi::get_le32(bytes + 12);
    // Added in 64 bits: a start of 0xFFFFFC00 and a length of 0x400 would wrap to 0 in 32 bits and
    // pass the limits below.
    std::uint64_t const imageEnd = std::uint64_t{start} + length;
    std::size_t at = kxapi::kxapi_kvx_image::kHeaderSize;
    // The firmware is written in whole blocks from its start, so a record that does not begin and
    // end on a block boundary would be written from beyond its image.
    if (start % kBlock != 0 || length % kBlock != 0 || imageEnd > kxapi::kxapi_kvx_image::kCapacity ||
        imageEnd > size - at)
        return dataNotFound(path);
    // A shorter image must not keep the tail of a longer one loaded before it.
    std::memset(firmwareRecord.image.data(), 0, firmwareRecord.image.size());
    firmwareRecord.readHeader(bytes);
    // The payload holds the image from offset 0, not from the record's start, so everything up to
    // the end of the record is copied and skipped.
    std::memcpy(firmwareRecord.image.data(), bytes + at, static_cast<std::size_t>(imageEnd));
    at += static_cast<std::size_t>(imageEnd);

    // A code beyond 16 bits names no model; it must not wrap onto one.
    int const target = firmwareRecord.device_type > 0xFFFFu
                           ? 0
                           : kxapi::target_from_device_type(static_cast<std::uint16_t>(firmwareRecord.device_type));
    if (!kxapi::uploader_target_allowed(target)) {
        fail(kxapi_error::unknown_target, "\nInvalid target: %d\n", target);
        return kxapi::api::code_of(kxapi_error::unknown_target);
    }
    // Done before the payload's own diagram fields and bytes are stored, so that those have the
    // last word.
    kxapi::diagram_prefill(diagramRecord, target);
    // The firmware check kept `at` within the size, so this subtraction cannot wrap; the same
    // holds for the diagram length check below.
    if (size - at < kxapi::kxapi_diagram_image::kHeaderSize)
        return dataNotFound(path);
    std::uint32_t const present = kxapi::get_le32(bytes + at);
    std::uint32_t const diagramLength = kxapi::get_le32(bytes + at + 12);
    at += kxapi::kxapi_diagram_image::kHeaderSize;
    if (diagramLength > kxapi::kxapi_diagram_image::kCapacity || diagramLength > size - at)
        return dataNotFound(path);
    diagramRecord.present = present;
    diagramRecord.length = diagramLength;
    std::memcpy(diagramRecord.image.data(), bytes + at, diagramLength);
    parametersOffset = at + diagramLength;
    // Set only once every check has passed; after a refused load the target is still the 0 from
    // clear().
    payloadTarget = target;
    return 0;
}

bool StubPayload::applyParameters(Values const& values, unsigned largestId)
{
    // Ids index the 16 values, 0 to 15. A larger one stops the upload here, before the diagram is
    // touched.
    if (largestId > 15) {
        fail(kxapi_error::unknown, "to much properties");
        return false;
    }
    if (firmwareRecord.length == 0) {
        fail(kxapi_error::unknown, "SW not loaded");
        return false;
    }
    std::vector<std::uint8_t> const block = kxapi::settings_block(values.data(), values.size(), payloadTarget);
    // For target 2 a diagram of 4000 bytes and settings of 128 make 4128, more than its 4096, and
    // are refused with the diagram unchanged.
    if (std::uint64_t{diagramRecord.length} + block.size() > dataAreaLimit(payloadTarget)) {
        fail(kxapi_error::target_rom, "out of device ROM memory");
        return false;
    }
    if (block.empty())
        return true;
    std::uint8_t* image = diagramRecord.image.data();
    // The diagram moves up by the size of the settings and overlaps its old place, which memmove
    // allows and memcpy does not.
    std::memmove(image + block.size(), image, diagramRecord.length);
    std::memcpy(image, block.data(), block.size());
    // The new length covers settings and diagram together, rounded up because data is counted in
    // whole blocks.
    diagramRecord.length = kxapi::round_up_to_block(static_cast<std::uint32_t>(diagramRecord.length + block.size()));
    return true;
}

} // namespace kxsfx
