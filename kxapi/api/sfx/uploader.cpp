/*
 * Makes uploaders and reads them back. A maker run loads and checks its inputs, builds the whole
 * container in memory and touches the output only in its last step. A reader starts at the
 * trailer, follows the offset there to the payload and walks through the records in the order they
 * were written. It fills a local LoadedUploader and moves it into the one shared instance after
 * the last check. sfx_set_properties and sfx_kvx_hash_eq work on that instance, so they need an
 * earlier successful sfx_extract.
 */
#include "kxapi/api/sfx/uploader.h"

#include "kxapi/api/device/le_bytes.h"
#include "kxapi/api/input_file.h"
#include "kxapi/api/kvx/kvx_load.h"
#include "kxapi/api/library_state.h"
#include "kxapi/api/sfx/rom_image.h"
#include "kxapi/api/sfx/settings_block.h"
#include "safesave/SafeSave.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace kxapi {

using api::fail;
using api::kxapi_error;

namespace {

bool nonEmpty(char const* path)
{
    return path && *path;
}

// The whole file; false after printing why and recording `file_read`.
bool readWhole(char const* path, std::vector<std::uint8_t>& bytes)
{
    api::InputFile file = api::open_input_file(path);
    if (!file) {
        fail(kxapi_error::file_read, "\nFile open fail:\n%s\n", path);
        return false;
    }
    // Stays -1 when the seek fails, so the test below catches a failed seek and a failed ftell
    // alike.
    long size = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0)
        size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        fail(kxapi_error::file_read, "\nFile reading fail:\n%s\n", path);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        fail(kxapi_error::file_read, "\nFile reading fail:\n%s\n", path);
        return false;
    }
    return true;
}

// Compares device and inode instead of the path text, so a link or another spelling of the same
// file also matches. A file that cannot be examined counts as different, which lets an output that
// does not exist yet pass. `a` must not be null.
bool sameFile(char const* a, char const* b)
{
    struct stat sa {};
    struct stat sb {};
    return nonEmpty(b) && stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

void append(std::vector<std::uint8_t>& out, std::uint8_t const* bytes, std::size_t count)
{
    out.insert(out.end(), bytes, bytes + count);
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    std::uint8_t bytes[4];
    put_le32(bytes, value);
    append(out, bytes, 4);
}

// Writes the uploader through the system's safe save: a file beside the output, renamed over it
// once on the disk, that keeps the mode of an uploader that was there and makes a new one
// executable as far as the umask allows. On failure `*error` holds the error number of the call
// that failed.
bool replaceFile(char const* output, std::vector<std::uint8_t> const& bytes, int* error)
{
    SafeSave::Failure failure;
    if (SafeSave::replace(output, reinterpret_cast<char const*>(bytes.data()), bytes.size(), 0777, &failure))
        return true;
    *error = failure.error;
    // The step that failed only picks the message; both branches record `file_write`.
    if (failure.step == SafeSave::Step::Open)
        fail(kxapi_error::file_write, "\nFile creating fail:\n%s\n", output);
    else
        fail(kxapi_error::file_write, "\nFile writing fail:\n%s\n", output);
    return false;
}

} // namespace

// Lists what is accepted, so a number not named here is refused. Between 1 and 24 the gaps are 13,
// 17, 20, 22 and 23; 17 is the simulation target.
bool uploader_target_allowed(int target)
{
    switch (target) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
    case 12: case 14: case 15: case 16: case 18: case 19: case 21: case 24:
        return true;
    default:
        return false;
    }
}

bool sfx_make(char const* output, char const* stub, char const* kvx, char const* kfd, char const* parameters,
              bool optimise, int* write_error)
{
    // Gives the error number a place to go when the caller wants none, so the code below needs no
    // null test.
    int unasked = 0;
    int* const error = write_error ? write_error : &unasked;
    *error = 0;
    std::unique_ptr<kxapi_kvx_image> firmware = kvx_image_new();
    if (!firmware || !kvx_load(*firmware, kvx))
        return false;
    int const target = kvx_target(*firmware);
    if (!uploader_target_allowed(target)) {
        fail(kxapi_error::unknown_target);
        return false;
    }
    std::unique_ptr<kxapi_diagram_image> diagram = diagram_image_new();
    if (!diagram)
        return false;
    // Needs the firmware's target, so it follows the firmware load, and it must come before the
    // diagram is copied in or it would overwrite it.
    diagram_prefill(*diagram, target);
    if (nonEmpty(kfd)) {
        int diagramTarget = 0;
        if (!rom_image_from_kfd(*diagram, kxapi_diagram_image::kCapacity, &diagramTarget, kfd, optimise))
            return false;
        diagram->length = round_up_to_block(diagram->length);
        // The diagram was compiled for the target named in its own file, which has to be the one
        // the firmware runs on.
        if (diagramTarget != target) {
            fail(kxapi_error::kvx_kfd_target);
            return false;
        }
    }
    // The null test comes first because sameFile passes its first argument to stat. An output that
    // is also an input would be replaced by the finished uploader, so it is refused before
    // anything is written.
    if (!output || sameFile(output, stub) || sameFile(output, kvx) || sameFile(output, kfd) ||
        sameFile(output, parameters)) {
        fail(kxapi_error::file_write, "\nFile creating fail:\n%s\n", output ? output : "");
        return false;
    }
    if (!stub) {
        fail(kxapi_error::file_read, "\nFile open fail:\n%s\n", "");
        return false;
    }
    std::vector<std::uint8_t> container;
    if (!readWhole(stub, container))
        return false;
    // The stub's size is also the payload offset, which the trailer keeps as a signed 32-bit
    // number. One byte more than this limit would read back as negative and sfx_extract would
    // refuse the file.
    if (container.size() > 0x7FFFFFFFu) {
        fail(kxapi_error::file_read, "\nFile reading fail:\n%s\n", stub);
        return false;
    }
    std::uint32_t const stubSize = static_cast<std::uint32_t>(container.size());
    firmware->present = 1;
    diagram->present = 1;
    std::uint8_t header[kxapi_kvx_image::kHeaderSize];
    firmware->writeHeader(header);
    append(container, header, sizeof header);
    // Copies the image from its first byte, not from `start`, so the gap before the firmware is
    // stored too. With start 4096 and length 8192 this appends 12288 bytes, and sfx_extract skips
    // the same sum.
    append(container, firmware->image.data(), firmware->start + firmware->length);
    // The diagram header is four 32-bit words. sfx_extract takes the first and the one at offset
    // 12, so the two zero words must stay to keep the length in its place.
    appendU32(container, diagram->present);
    appendU32(container, 0);
    appendU32(container, 0);
    appendU32(container, diagram->length);
    append(container, diagram->image.data(), diagram->length);
    if (nonEmpty(parameters)) {
        std::vector<std::uint8_t> text;
        if (!readWhole(parameters, text))
            return false;
        append(container, text.data(), text.size());
    }
    // Ends the parameters text, and is written without parameters too, so that the text then reads
    // back as an empty string.
    container.push_back(0);
    appendU32(container, stubSize);
    // Eight bytes leave out the literal's closing zero; with the offset before them they make the
    // 12-byte trailer.
    append(container, reinterpret_cast<std::uint8_t const*>(kUploaderMarker), 8);
    return replaceFile(output, container, error);
}

LoadedUploader& loaded_uploader()
{
    static LoadedUploader uploader;
    return uploader;
}

bool sfx_extract(char const* path, int* target, char const** parameters)
{
    api::InputFile file = api::open_input_file(path);
    if (!file) {
        fail(kxapi_error::file_read, "\nFile open fail:\n%s\n", path ? path : "");
        return false;
    }
    std::uint8_t trailer[kUploaderTrailerSize];
    // A failed seek or ftell gives -1. The trailer size is cast to long in the comparison because
    // against an unsigned size -1 would become a huge number and pass.
    long const size = std::fseek(file.get(), 0, SEEK_END) == 0 ? std::ftell(file.get()) : -1;
    if (size < static_cast<long>(kUploaderTrailerSize) ||
        std::fseek(file.get(), size - static_cast<long>(kUploaderTrailerSize), SEEK_SET) != 0 ||
        std::fread(trailer, 1, sizeof trailer, file.get()) != sizeof trailer) {
        fail(kxapi_error::file_read, "\nFile reading fail:\n%s\n", path);
        return false;
    }
    auto notFound = [path] {
        fail(kxapi_error::file_read, "\nData not found in file:\n%s\n", path);
        return false;
    };
    if (std::memcmp(trailer + 4, kUploaderMarker, 8) != 0)
        return notFound();
    // Widened with its sign, so an offset with the top bit set turns negative and is refused
    // below. An offset equal to the payload's end passes here and fails at the firmware header
    // check.
    std::int64_t const offset = static_cast<std::int32_t>(get_le32(trailer));
    std::int64_t const payloadEnd = size - static_cast<long>(kUploaderTrailerSize);
    if (offset < 0 || offset > payloadEnd)
        return notFound();

    LoadedUploader next;
    next.firmware = kvx_image_new();
    next.diagram = diagram_image_new();
    if (!next.firmware || !next.diagram)
        return false;
    std::size_t const payloadSize = static_cast<std::size_t>(payloadEnd - offset);
    // The extra zero byte ends the parameters text even when the file's own text does not end in
    // one.
    next.payload.assign(payloadSize + 1, 0);
    if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0 ||
        std::fread(next.payload.data(), 1, payloadSize, file.get()) != payloadSize)
        return notFound();

    auto const* bytes = reinterpret_cast<std::uint8_t const*>(next.payload.data());
    std::size_t at = 0;
    if (payloadSize < kxapi_kvx_image::kHeaderSize)
        return notFound();
    next.firmware->readHeader(bytes);
    // Added in 64 bits because a 32-bit sum could wrap: start 0xFFFFFF00 with length 0x200 would
    // give 0x100 and pass the limits below.
    std::uint64_t const imageEnd = std::uint64_t{next.firmware->start} + next.firmware->length;
    at = kxapi_kvx_image::kHeaderSize;
    // The firmware is written in whole blocks from its start: a record that does not begin and end
    // on a block boundary is none that the maker writes, and would be written past its image.
    if (next.firmware->start % kUploaderBlock != 0 || next.firmware->length % kUploaderBlock != 0 ||
        imageEnd > kxapi_kvx_image::kCapacity || imageEnd > payloadSize - at)
        return notFound();
    std::memcpy(next.firmware->image.data(), bytes + at, imageEnd);
    at += imageEnd;

    int const firmwareTarget = kvx_target(*next.firmware);
    if (!uploader_target_allowed(firmwareTarget)) {
        fail(kxapi_error::unknown_target, "\nInvalid target: %d\n", firmwareTarget);
        return false;
    }
    diagram_prefill(*next.diagram, firmwareTarget);
    // `at` only moves forward after the bytes it passes were checked, so this unsigned subtraction
    // cannot go below zero.
    if (payloadSize - at < kxapi_diagram_image::kHeaderSize)
        return notFound();
    next.diagram->present = get_le32(bytes + at);
    next.diagram->length = get_le32(bytes + at + 12);
    at += kxapi_diagram_image::kHeaderSize;
    if (next.diagram->length > kxapi_diagram_image::kCapacity || next.diagram->length > payloadSize - at)
        return notFound();
    std::memcpy(next.diagram->image.data(), bytes + at, next.diagram->length);
    next.parametersOffset = at + next.diagram->length;

    // The move frees the payload of the previous uploader, so a parameters pointer from an earlier
    // call dies here. The new one points into the shared instance and holds until the next
    // successful read.
    loaded_uploader() = std::move(next);
    LoadedUploader& loaded = loaded_uploader();
    *target = firmwareTarget;
    *parameters = loaded.payload.data() + loaded.parametersOffset;
    return true;
}

bool sfx_set_properties(std::uint32_t const* values, std::uint32_t count)
{
    static constexpr std::uint32_t kMaxValues = 16;
    if (count > kMaxValues) {
        fail(kxapi_error::unknown, "to much properties");
        return false;
    }
    LoadedUploader& loaded = loaded_uploader();
    if (!loaded.firmware || loaded.firmware->length == 0) {
        fail(kxapi_error::unknown, "SW not loaded");
        return false;
    }
    int const target = kvx_target(*loaded.firmware);
    std::vector<std::uint8_t> const prefix = settings_block(values, count, target);
    kxapi_diagram_image& diagram = *loaded.diagram;
    if (prefix.size() + diagram.length > kxapi_diagram_image::kCapacity) {
        fail(kxapi_error::target_rom, "out of device ROM memory");
        return false;
    }
    // The diagram moves up before the table is copied into the room it leaves, and memmove is
    // needed because the two ranges can overlap. A second call puts its table in front of the
    // first one.
    if (!prefix.empty()) {
        std::memmove(diagram.image.data() + prefix.size(), diagram.image.data(), diagram.length);
        std::memcpy(diagram.image.data(), prefix.data(), prefix.size());
    }
    diagram.length = round_up_to_block(static_cast<std::uint32_t>(diagram.length + prefix.size()));
    return true;
}

// `recordHash` must point to at least kHashSize bytes. The answer is false while no uploader is
// loaded.
bool sfx_kvx_hash_eq(std::uint8_t const* recordHash)
{
    LoadedUploader const& loaded = loaded_uploader();
    return loaded.firmware &&
           std::memcmp(recordHash, loaded.firmware->hash, kxapi_kvx_image::kHashSize) == 0;
}

} // namespace kxapi
