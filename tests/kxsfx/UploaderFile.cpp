/*
 * Builds the uploader files that the tests load, in two ways. Container lays out every field by
 * hand, so a test can make a layout damaged on purpose, while TemporaryUploader has the library's
 * sfx_make join a stub, a firmware and a parameter text, or writes given bytes. The result sits in
 * a temporary file that lives as long as its TemporaryUploader object. pattern() supplies
 * repeatable contents, which tests generate again to compare.
 */
#include "UploaderFile.h"

#include "kxapi/api/sfx/uploader.h"
#include "tests/kxapi/kvx/KvxFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kxsfx::test {

namespace {

// Appends low byte first whatever the host's byte order: 0x510 becomes 10 05 00 00.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// mkstemp replaces the X's in place and creates the file, which reserves the name after the
// descriptor is closed.
std::string temporaryName()
{
    std::string name = (std::filesystem::temp_directory_path() / "kxsfx-test-XXXXXX").string();
    int fd = mkstemp(name.data());
    if (fd >= 0)
        close(fd);
    return name;
}

} // namespace

// The i >> 8 term makes neighbouring 256-byte blocks differ; i * 7 alone repeats after 256. Seed 3
// starts 3, 10, 17, and byte 256 is 4.
std::vector<std::uint8_t> pattern(std::size_t count, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 8));
    return bytes;
}

std::vector<std::uint8_t> Container::bytes() const
{
    std::vector<std::uint8_t> out = stub;
    putU32(out, present);
    putU32(out, deviceType);
    putU32(out, start);
    putU32(out, length);
    putU32(out, firmwareId);
    putU32(out, firmwareVersion);
    putU32(out, dataStart);
    out.insert(out.end(), hash, hash + 16);
    std::vector<std::uint8_t> const firmware = image.empty() ? pattern(start + length, 3) : image;
    out.insert(out.end(), firmware.begin(), firmware.end());
    putU32(out, diagramPresent);
    // Two zero words put the diagram length at byte 12 of its header.
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, static_cast<std::uint32_t>(diagram.size()));
    out.insert(out.end(), diagram.begin(), diagram.end());
    out.insert(out.end(), parameters.begin(), parameters.end());
    out.push_back(0);
    // A negative offset stands for the true one, the stub's size.
    putU32(out, static_cast<std::uint32_t>(offset < 0 ? static_cast<std::int64_t>(stub.size()) : offset));
    // Iterating a std::string leaves out the closing zero, so the mark is exactly 8 bytes.
    for (char c : std::string("VAZIR PE"))
        out.push_back(static_cast<std::uint8_t>(c));
    return out;
}

TemporaryUploader::TemporaryUploader(std::vector<std::uint8_t> const& bytes)
    : file(temporaryName())
{
    replace(bytes);
}

void TemporaryUploader::replace(std::vector<std::uint8_t> const& bytes) const
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here reports a failed write before the file is used.
    EXPECT_TRUE(out.flush()) << file;
}

TemporaryUploader::TemporaryUploader(std::vector<std::uint8_t> const& firmware, std::uint32_t address,
                                     std::string const& attributes, std::string const& parameters)
    : file(temporaryName())
{
    kxapi::test::ScratchFile kvx{kxapi::test::kvxText(firmware, address, attributes)};
    kxapi::test::ScratchFile stub{"STUB", ".stub"};
    kxapi::test::ScratchFile text{parameters, ".txt"};
    // EXPECT, because ASSERT returns from the function and can't be used in a constructor.
    EXPECT_TRUE(kxapi::sfx_make(file.c_str(), stub.c_str(), kvx.c_str(), "", text.c_str(), true));
}

TemporaryUploader::~TemporaryUploader()
{
    std::remove(file.c_str());
}

} // namespace kxsfx::test
