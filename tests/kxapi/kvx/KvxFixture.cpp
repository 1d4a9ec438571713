/*
 * Builds kvx files for the tests out of comment lines and Intel HEX records. The bytes go into a
 * scratch file, objcopy converts them in a child process, and its output is read back and put
 * behind the comments. The scratch files are removed when their objects go out of scope, also when
 * an exception reports a failed conversion.
 */
#include "tests/kxapi/kvx/KvxFixture.h"

#include "ChildRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace kxapi::test {

namespace {

// Far more than objcopy takes for a few kilobytes on a loaded machine.
constexpr int objcopyBoundMs = 60000;

// Creates the file as well as the name, so no other process can take the name before it is used.
std::string tempName(std::string const& suffix)
{
    std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    pattern += "/kxapi-kvx-XXXXXX" + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemps overwrites the X characters in place, so it needs a writable buffer, and the suffix
    // length to find them in front of ".kvx".
    int fd = mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        throw std::runtime_error("no temporary file");
    close(fd);
    return buffer.data();
}

} // namespace

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(std::string const& path, std::string const& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string objcopyIhex(std::vector<std::uint8_t> const& bytes, std::uint32_t address)
{
    ScratchFile binary(std::string(bytes.begin(), bytes.end()), ".bin");
    // Reserves a name for objcopy to write to and removes the result with the object.
    ScratchFile hex("", ".hex");
    char shift[32];
    // The pattern `*` matches every section; address 0x100010 gives "*+0x100010", which moves the
    // data from 0 to there.
    std::snprintf(shift, sizeof shift, "*+0x%x", address);
    // Run without a shell, so that the paths are taken as they are, and for a bounded time.
    ChildEnd const end = runInChild(
        [&] {
            execlp("objcopy", "objcopy", "-I", "binary", "-O", "ihex", "--change-section-address", shift,
                   binary.c_str(), hex.c_str(), static_cast<char*>(nullptr));
            // As a shell tells a program it could not start.
            _exit(127);
        },
        objcopyBoundMs);
    if (!end.inTime)
        throw std::runtime_error("objcopy did not end within " + std::to_string(objcopyBoundMs) + " ms");
    if (end.signal != 0 || end.exitCode != 0)
        throw std::runtime_error("objcopy failed (exit code " + std::to_string(end.exitCode) + ", signal " +
                                 std::to_string(end.signal) + "): " + end.standardError);
    return readFile(hex.path());
}

std::string kvxComments(std::string const& hashDigits, std::string const& attributeDigits)
{
    return ";kvxhash=" + hashDigits + "\n;kvxattr=" + attributeDigits + "\n";
}

// Takes the attributes before the hash, the reverse of kvxComments; both are strings, so the
// compiler does not notice a swap.
std::string kvxText(std::vector<std::uint8_t> const& bytes, std::uint32_t address,
                    std::string const& attributeDigits, std::string const& hashDigits)
{
    return kvxComments(hashDigits, attributeDigits) + objcopyIhex(bytes, address);
}

// The same seed gives the same bytes, and a shorter count gives a prefix of a longer one. The
// arithmetic wraps at 32 bits; the bytes come from bits 16 to 23 because the lowest bits of such a
// generator repeat after short periods.
std::vector<std::uint8_t> patternBytes(std::size_t count, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(count);
    std::uint32_t state = seed * 2654435761u + 1;
    for (auto& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

ScratchFile::ScratchFile(std::string const& content, std::string const& suffix)
    : name(tempName(suffix))
{
    writeFile(name, content);
}

ScratchFile::~ScratchFile()
{
    std::remove(name.c_str());
}

} // namespace kxapi::test
