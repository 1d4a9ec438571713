// A path that names a named pipe, a socket or a device node, also through a link, names nothing a
// save may replace: the save refuses it at its first step and leaves it what it was, with nothing
// beside it, where a rename would have put a plain file in its place. A link to a file is saved
// through, and a link to no file makes the file it names.

#include "SafeSaveFolder.h"
#include "SocketFile.h"

#include "safesave/SafeSave.h"

#include <gtest/gtest.h>

#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {

struct NoFileRow {
    char const* name;
    // Makes the target in the case's folder; its path.
    std::function<std::string(SafeSaveFolder const&)> make;
    bool saved;
};

void PrintTo(NoFileRow const& row, std::ostream* out)
{
    *out << row.name;
}

std::string namedPipeIn(SafeSaveFolder const& folder)
{
    std::string const at = folder.file("line.kfd");
    EXPECT_EQ(::mkfifo(at.c_str(), 0600), 0) << std::strerror(errno);
    return at;
}

std::string socketIn(SafeSaveFolder const& folder)
{
    std::string const at = folder.file("line.kfd");
    EXPECT_TRUE(makeSocketFile(at)) << std::strerror(errno);
    return at;
}

// A device node of no device (0, 0), which nothing could open; where the process may make no
// node, a link to the null device, the one device a case names.
std::string deviceIn(SafeSaveFolder const& folder, mode_t kind)
{
    std::string const at = folder.file("line.kfd");
    if (::mknod(at.c_str(), kind | 0600, makedev(0, 0)) != 0)
        EXPECT_EQ(::symlink("/dev/null", at.c_str()), 0) << std::strerror(errno);
    return at;
}

std::string linkTo(SafeSaveFolder const& folder, std::string const& target)
{
    std::string const at = folder.file("link.kfd");
    EXPECT_EQ(::symlink(target.c_str(), at.c_str()), 0) << std::strerror(errno);
    return at;
}

NoFileRow const noFileRows[] = {
    {"ANamedPipe", namedPipeIn, false},
    {"ASocket", socketIn, false},
    {"ACharacterDevice", [](SafeSaveFolder const& folder) { return deviceIn(folder, S_IFCHR); }, false},
    {"ABlockDevice", [](SafeSaveFolder const& folder) { return deviceIn(folder, S_IFBLK); }, false},
    {"ALinkToANamedPipe", [](SafeSaveFolder const& folder) { return linkTo(folder, namedPipeIn(folder)); },
     false},
    {"ALinkToADevice", [](SafeSaveFolder const& folder) { return linkTo(folder, deviceIn(folder, S_IFCHR)); },
     false},
    {"ALinkToAFile",
     [](SafeSaveFolder const& folder) { return linkTo(folder, folder.put("line.kfd", "old")); }, true},
    {"ALinkToNoFile", [](SafeSaveFolder const& folder) { return linkTo(folder, folder.file("line.kfd")); },
     true},
};

class SafeSaveOfNoFile : public ::testing::TestWithParam<NoFileRow> {};

TEST_P(SafeSaveOfNoFile, RefusesWhatIsNoFileAndLeavesIt)
{
    SafeSaveFolder folder;
    std::string const target = GetParam().make(folder);
    ASSERT_FALSE(HasFailure());
    std::vector<std::string> before = folder.names();
    // The kind the path names (as stat sees it, through links), which must stay; a file where
    // there was none.
    struct stat status {};
    mode_t const kind = ::stat(target.c_str(), &status) == 0 ? status.st_mode & S_IFMT : S_IFREG;
    std::string const bytes = "the new diagram";

    SafeSave::Failure failure;
    bool const saved = SafeSave::replace(target, bytes.data(), bytes.size(), 0666, &failure);

    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & S_IFMT, kind);
    if (GetParam().saved && std::find(before.begin(), before.end(), "line.kfd") == before.end()) {
        before.push_back("line.kfd");
        std::sort(before.begin(), before.end());
    }
    EXPECT_EQ(folder.names(), before);
    if (GetParam().saved) {
        EXPECT_TRUE(saved) << std::strerror(failure.error);
        EXPECT_EQ(SafeSaveFolder::bytesOf(target), bytes);
        return;
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(failure.step, SafeSave::Step::Open);
    EXPECT_EQ(failure.error, EINVAL);
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeSaveOfNoFile, ::testing::ValuesIn(noFileRows),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
