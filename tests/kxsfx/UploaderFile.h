#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Uploader containers for the stub's tests, laid out here byte by byte (independently of the
// maker), and uploaders made by the device library's maker from a kvx file and a parameters text.
namespace kxsfx::test {

struct Container {
    std::vector<std::uint8_t> stub{'S', 'T', 'U', 'B'};
    std::uint32_t present = 1;
    std::uint32_t deviceType = 0x510;
    std::uint32_t start = 0x100;
    std::uint32_t length = 0x100;
    std::uint32_t firmwareId = 0x11;
    std::uint32_t firmwareVersion = 0x0120;
    std::uint32_t dataStart = 0xC000;
    std::uint8_t hash[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                             0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    // Image bytes 0 .. start + length - 1; a pattern when empty.
    std::vector<std::uint8_t> image;
    std::uint32_t diagramPresent = 1;
    std::vector<std::uint8_t> diagram;
    std::string parameters;
    // The offset the trailer names; the stub's length when negative.
    std::int64_t offset = -1;

    std::vector<std::uint8_t> bytes() const;
};

std::vector<std::uint8_t> pattern(std::size_t count, std::uint8_t seed);

// A file removed with the object.
class TemporaryUploader {
public:
    explicit TemporaryUploader(std::vector<std::uint8_t> const& bytes);
    // Made by the maker: a kvx of `firmware` at `address` with the attribute digits, and the text.
    TemporaryUploader(std::vector<std::uint8_t> const& firmware, std::uint32_t address,
                      std::string const& attributes, std::string const& parameters);
    ~TemporaryUploader();
    TemporaryUploader(TemporaryUploader const&) = delete;
    TemporaryUploader& operator=(TemporaryUploader const&) = delete;

    std::string const& path() const { return file; }
    // Writes `bytes` in place of the uploader, under the same name.
    void replace(std::vector<std::uint8_t> const& bytes) const;

private:
    std::string file;
};

} // namespace kxsfx::test
