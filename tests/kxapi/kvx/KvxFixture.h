#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kxapi::test {

// Intel HEX made by binutils objcopy from `bytes` placed at `address`; the records of an
// independent producer, not of the library under test.
std::string objcopyIhex(std::vector<std::uint8_t> const& bytes, std::uint32_t address);

// The two comment lines of a kvx file.
std::string kvxComments(std::string const& hashDigits, std::string const& attributeDigits);

// A kvx file: comment lines, then the records objcopy made of `bytes` at `address`.
std::string kvxText(std::vector<std::uint8_t> const& bytes, std::uint32_t address,
                    std::string const& attributeDigits = "0510000100120000C000",
                    std::string const& hashDigits = "00112233445566778899aabbccddeeff");

// Deterministic test bytes.
std::vector<std::uint8_t> patternBytes(std::size_t count, std::uint8_t seed = 1);

// A file in the temporary folder, removed with the object.
class ScratchFile {
public:
    explicit ScratchFile(std::string const& content, std::string const& suffix = ".kvx");
    ~ScratchFile();
    ScratchFile(ScratchFile const&) = delete;
    ScratchFile& operator=(ScratchFile const&) = delete;

    std::string const& path() const { return name; }
    char const* c_str() const { return name.c_str(); }

private:
    std::string name;
};

std::string readFile(std::string const& path);
void writeFile(std::string const& path, std::string const& content);

} // namespace kxapi::test
