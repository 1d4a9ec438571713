#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kxapi::test {

// A file with the given bytes in the system's temporary folder, removed again with the object.
class TempFile {
public:
    explicit TempFile(std::vector<std::uint8_t> const& bytes, std::string const& suffix = ".kfd");
    ~TempFile();
    TempFile(TempFile const&) = delete;
    TempFile& operator=(TempFile const&) = delete;

    std::string const& path() const { return name; }
    char const* c_str() const { return name.c_str(); }

private:
    std::string name;
};

} // namespace kxapi::test
