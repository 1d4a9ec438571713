// Every file a program reads whole is opened here: a regular file, a link to one and the pipe a
// shell hands a command in a file's place (/dev/fd/N, /proc/self/fd/N, /dev/stdin) are read; a
// shell's pipe past its bound is refused with EFBIG; a folder, a named pipe nobody writes, a socket
// and a device (the null device through a link, /dev/zero itself) are refused with what they are,
// at once, and a named pipe is never held open for reading, which would hold its reader for good.

#include "FileKinds.h"

#include "wholeinput/WholeInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

using Kind = WholeInput::Kind;

std::string const wholeInputContent = std::string("a diagram's bytes\0 and more", 27);

// A pipe whose reading end this process holds, as a shell hands it to a command, and a writer that
// writes `bytes` into it and closes it; the reader's end is closed when the object goes, which
// ends a writer still at work with EPIPE.
class ShellPipe {
public:
    explicit ShellPipe(std::string bytes)
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        _read = ends[0];
        int const write = ends[1];
        _writer = std::thread([write, bytes = std::move(bytes)] {
            // A write after the reader has gone fails with EPIPE, instead of a signal to the tests.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            std::size_t done = 0;
            while (done < bytes.size()) {
                ssize_t const n = ::write(write, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                done += static_cast<std::size_t>(n);
            }
            ::close(write);
        });
    }
    ~ShellPipe()
    {
        if (_read >= 0)
            ::close(_read);
        if (_writer.joinable())
            _writer.join();
    }
    ShellPipe(ShellPipe const&) = delete;
    ShellPipe& operator=(ShellPipe const&) = delete;

    std::string path(char const* folder) const { return folder + std::to_string(_read); }

private:
    int _read = -1;
    std::thread _writer;
};

class WholeInputTest : public ::testing::Test {
protected:
    QTemporaryDir _dir{QDir::tempPath() + QStringLiteral("/kavr-whole-input-XXXXXX")};

    std::string file(char const* name) const { return QFile::encodeName(_dir.filePath(QLatin1String(name))).toStdString(); }

    std::string put(char const* name, std::string const& bytes) const
    {
        QFile out(_dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file(name);
    }
};

struct RefusedKind {
    char const* name;
    // Makes the path in the case's folder; false where it could not.
    std::function<bool(QString const& path)> make;
    Kind kind;
};

void PrintTo(RefusedKind const& row, std::ostream* out)
{
    *out << row.name;
}

RefusedKind const refusedKinds[] = {
    {"AFolder", [](QString const& path) { return QDir().mkdir(path); }, Kind::Folder},
    {"ANamedPipe", makeNamedPipe, Kind::NamedPipe},
    {"ALinkToANamedPipe",
     [](QString const& path) { return makeNamedPipe(path + QStringLiteral(".aside")) && QFile::link(path + QStringLiteral(".aside"), path); },
     Kind::NamedPipe},
    {"ASocket", makeSocket, Kind::Socket},
    {"ALinkToTheNullDevice", makeLinkToTheNullDevice, Kind::Device},
};

class WholeInputOfNoFile : public WholeInputTest, public ::testing::WithParamInterface<RefusedKind> {};

TEST_P(WholeInputOfNoFile, IsRefusedWithWhatItIsAndNeverWaitedOn)
{
    QString const path = _dir.filePath(QStringLiteral("input"));
    ASSERT_TRUE(GetParam().make(path));
    std::string const bytes = QFile::encodeName(path).toStdString();
    NamedPipeReaderWatch const watch(path);

    std::string content = "left from before";
    WholeInput::Refusal refusal;
    EXPECT_FALSE(WholeInput::read(bytes.c_str(), content, &refusal));
    EXPECT_EQ(refusal.kind, GetParam().kind);
    EXPECT_EQ(refusal.error, 0);
    EXPECT_EQ(content, "");

    WholeInput::Kind looked = Kind::RegularFile;
    ASSERT_TRUE(WholeInput::look(bytes.c_str(), looked));
    EXPECT_EQ(looked, GetParam().kind);
    EXPECT_LT(WholeInput::open(bytes.c_str(), &refusal), 0);
    EXPECT_FALSE(watch.hadAReader()) << "a named pipe was opened for reading";
}

INSTANTIATE_TEST_SUITE_P(Kinds, WholeInputOfNoFile, ::testing::ValuesIn(refusedKinds),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(WholeInputTest, ADeviceThatAnswersWithoutEndIsNotRead)
{
    std::string content;
    WholeInput::Refusal refusal;
    EXPECT_FALSE(WholeInput::read("/dev/zero", content, &refusal));
    EXPECT_EQ(refusal.kind, Kind::Device);
    EXPECT_EQ(content, "");
}

TEST_F(WholeInputTest, RegularFilesAndLinksToThemAreReadWhole)
{
    std::string const large(3 * 65536 + 17, 'k');
    struct Row {
        std::string path;
        std::string expected;
    } const rows[] = {
        {put("plain.kfd", wholeInputContent), wholeInputContent},
        {put("empty.kfd", ""), ""},
        {put("large.kfd", large), large},
        {file("link.kfd"), wholeInputContent},
    };
    ASSERT_TRUE(QFile::link(_dir.filePath(QStringLiteral("plain.kfd")), _dir.filePath(QStringLiteral("link.kfd"))));
    for (Row const& row : rows) {
        SCOPED_TRACE(row.path);
        std::string content;
        WholeInput::Refusal refusal;
        EXPECT_TRUE(WholeInput::read(row.path.c_str(), content, &refusal));
        EXPECT_EQ(content, row.expected);
        WholeInput::Kind kind = Kind::Folder;
        int const fd = WholeInput::open(row.path.c_str(), &refusal, &kind);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(kind, Kind::RegularFile);
        // The descriptor's reads wait as a file's do: it is not left without waiting.
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
        EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
        ::close(fd);
    }
}

TEST_F(WholeInputTest, WhatIsNotThereFailsWithTheErrorOfTheCall)
{
    for (std::string const& path : {file("none.kfd"), file("gone/none.kfd"), std::string()}) {
        SCOPED_TRACE(path);
        std::string content;
        WholeInput::Refusal refusal;
        EXPECT_FALSE(WholeInput::read(path.c_str(), content, &refusal));
        EXPECT_EQ(refusal.error, ENOENT);
        EXPECT_EQ(refusal.kind, Kind::RegularFile);
    }
    WholeInput::Refusal refusal;
    EXPECT_LT(WholeInput::open(nullptr, &refusal), 0);
    EXPECT_EQ(refusal.error, ENOENT);
}

// The names a shell gives the pipe it hands a command, each read to the pipe's end.
TEST_F(WholeInputTest, APipeAShellHandsACommandIsReadToItsEnd)
{
    std::string const large(5 * 65536 + 3, 'p');
    for (char const* folder : {"/dev/fd/", "/proc/self/fd/"}) {
        for (std::string const& bytes : {wholeInputContent, std::string(), large}) {
            SCOPED_TRACE(std::string(folder) + " " + std::to_string(bytes.size()));
            ShellPipe const pipe(bytes);
            std::string const path = pipe.path(folder);
            WholeInput::Kind looked = Kind::RegularFile;
            ASSERT_TRUE(WholeInput::look(path.c_str(), looked));
            EXPECT_EQ(looked, Kind::ShellPipe);
            std::string content;
            WholeInput::Refusal refusal;
            EXPECT_TRUE(WholeInput::read(path.c_str(), content, &refusal)) << refusal.error;
            EXPECT_EQ(content, bytes);
        }
    }
}

// A pipe that brings more than any file the programs read is not read on: the read stops a block
// past the bound and fails with EFBIG, and keeps nothing of what it read.
TEST_F(WholeInputTest, AShellsPipeIsReadUpToItsBound)
{
    struct Row {
        std::size_t size;
        bool read;
    } const rows[] = {{WholeInput::pipeLimit, true}, {WholeInput::pipeLimit + 1, false}};
    for (Row const& row : rows) {
        SCOPED_TRACE(row.size);
        ShellPipe const pipe(std::string(row.size, 'z'));
        std::string const path = pipe.path("/dev/fd/");
        std::string content;
        WholeInput::Refusal refusal;
        EXPECT_EQ(WholeInput::read(path.c_str(), content, &refusal), row.read);
        EXPECT_EQ(content.size(), row.read ? row.size : 0u);
        if (!row.read) {
            EXPECT_EQ(refusal.error, EFBIG);
            EXPECT_EQ(refusal.kind, Kind::ShellPipe);
        }
    }
}

// A named pipe is the shell's only where the path names a descriptor that holds that very pipe:
// the descriptor name of a pipe this process does not hold, or of another file, is no such pipe.
TEST_F(WholeInputTest, OnlyTheDescriptorOfThePipeItselfIsAShellsPipe)
{
    QString const fifo = _dir.filePath(QStringLiteral("pipe"));
    ASSERT_TRUE(makeNamedPipe(fifo));
    NamedPipeReaderWatch const watch(fifo);
    // The name a descriptor would have that this process does not hold.
    std::string const unheld = "/proc/self/fd/999999";
    WholeInput::Kind looked = Kind::RegularFile;
    EXPECT_FALSE(WholeInput::look(unheld.c_str(), looked));
    // A descriptor of a regular file is that file.
    int const held = ::open(put("plain.kfd", wholeInputContent).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    std::string const name = "/dev/fd/" + std::to_string(held);
    std::string content;
    WholeInput::Refusal refusal;
    EXPECT_TRUE(WholeInput::read(name.c_str(), content, &refusal));
    EXPECT_EQ(content, wholeInputContent);
    ASSERT_TRUE(WholeInput::look(name.c_str(), looked));
    EXPECT_EQ(looked, Kind::RegularFile);
    ::close(held);
    EXPECT_FALSE(WholeInput::read(QFile::encodeName(fifo).constData(), content, &refusal));
    EXPECT_EQ(refusal.kind, Kind::NamedPipe);
    EXPECT_FALSE(watch.hadAReader());
}

} // namespace
