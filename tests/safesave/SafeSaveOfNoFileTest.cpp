// A path that names a named pipe or a socket, also through a link, names nothing a save may
// replace: the save refuses it at its first step and leaves it what it was, with nothing beside
// it, where a rename would have put a plain file in its place. A link to a file is saved through.

#include "SafeSaveFolder.h"
#include "SocketFile.h"

#include "safesave/SafeSave.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

struct NoFileRow {
    char const* name;
    // Makes the target in the case's folder; its path.
    std::function<std::string(SafeSaveFolder const&)> make;
    // The kind the path names (as stat sees it, through links), which must stay.
    mode_t kind;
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

std::string linkTo(SafeSaveFolder const& folder, std::string const& target)
{
    std::string const at = folder.file("link.kfd");
    EXPECT_EQ(::symlink(target.c_str(), at.c_str()), 0) << std::strerror(errno);
    return at;
}

NoFileRow const noFileRows[] = {
    {"ANamedPipe", namedPipeIn, S_IFIFO, false},
    {"ASocket", socketIn, S_IFSOCK, false},
    {"ALinkToANamedPipe", [](SafeSaveFolder const& folder) { return linkTo(folder, namedPipeIn(folder)); }, S_IFIFO,
     false},
    {"ALinkToAFile", [](SafeSaveFolder const& folder) { return linkTo(folder, folder.put("line.kfd", "old")); },
     S_IFREG, true},
};

class SafeSaveOfNoFile : public ::testing::TestWithParam<NoFileRow> {};

TEST_P(SafeSaveOfNoFile, RefusesWhatIsNoFileAndLeavesIt)
{
    SafeSaveFolder folder;
    std::string const target = GetParam().make(folder);
    ASSERT_FALSE(HasFailure());
    std::vector<std::string> const before = folder.names();
    std::string const bytes = "the new diagram";

    SafeSave::Failure failure;
    bool const saved = SafeSave::replace(target, bytes.data(), bytes.size(), 0666, &failure);

    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & S_IFMT, GetParam().kind);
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
