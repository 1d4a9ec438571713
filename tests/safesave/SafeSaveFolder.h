#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A fresh folder of a case's own below the temporary folder, removed with everything in it when
// the case ends, and the files of a case in it as bytes.
class SafeSaveFolder {
public:
    SafeSaveFolder()
    {
        char const* const temporary = std::getenv("TMPDIR");
        std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/kavr-save-XXXXXX";
        EXPECT_NE(mkdtemp(&pattern[0]), nullptr);
        path = pattern;
    }
    ~SafeSaveFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    SafeSaveFolder(SafeSaveFolder const&) = delete;
    SafeSaveFolder& operator=(SafeSaveFolder const&) = delete;

    std::string file(std::string const& name) const { return path + "/" + name; }

    // Writes `bytes` as the file `name` with `mode`, whatever the umask; its path.
    std::string put(std::string const& name, std::string const& bytes, mode_t mode = 0644) const
    {
        std::string const at = file(name);
        int const fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        EXPECT_GE(fd, 0) << at;
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
            EXPECT_EQ(::fchmod(fd, mode), 0);
            ::close(fd);
        }
        return at;
    }

    static std::string bytesOf(std::string const& at)
    {
        std::string bytes;
        int const fd = ::open(at.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return "(none)";
        char block[4096];
        ssize_t n = 0;
        while ((n = ::read(fd, block, sizeof block)) > 0)
            bytes.append(block, static_cast<std::size_t>(n));
        ::close(fd);
        return bytes;
    }

    std::string read(std::string const& name) const { return bytesOf(file(name)); }

    static mode_t modeOf(std::string const& at)
    {
        struct stat status {};
        return ::lstat(at.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    }

    // The names in the folder, sorted byte by byte.
    std::vector<std::string> names() const { return namesIn(path); }

    static std::vector<std::string> namesIn(std::string const& folder)
    {
        std::vector<std::string> found;
        if (DIR* const dir = ::opendir(folder.c_str())) {
            while (dirent const* entry = ::readdir(dir)) {
                std::string const name = entry->d_name;
                if (name != "." && name != "..")
                    found.push_back(name);
            }
            ::closedir(dir);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string path;
};

// While alive, the process's umask is `mask`.
class SafeSaveUmask {
public:
    explicit SafeSaveUmask(mode_t mask)
        : _saved(::umask(mask))
    {
    }
    ~SafeSaveUmask() { ::umask(_saved); }
    SafeSaveUmask(SafeSaveUmask const&) = delete;
    SafeSaveUmask& operator=(SafeSaveUmask const&) = delete;

private:
    mode_t _saved;
};

// A name of `bytes` bytes: Cyrillic letters (two bytes each) with one Latin letter where the
// count is odd, or Latin letters only; it ends in ".kfd".
inline std::string safeSaveName(std::size_t bytes, bool cyrillic)
{
    std::string name;
    std::size_t const body = bytes - 4;
    if (cyrillic) {
        if (body % 2 != 0)
            name += 'n';
        while (name.size() < body)
            name += "\xd1\x8f";
    } else {
        name.assign(body, 'n');
    }
    return name + ".kfd";
}

// Whether `text` is valid UTF-8.
inline bool safeSaveIsUtf8(std::string const& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char const lead = static_cast<unsigned char>(text[i]);
        std::size_t const length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}
