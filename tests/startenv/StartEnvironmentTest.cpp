// What the start environment settles for the whole run before Qt starts: under a file size limit
// (ulimit -f) a write past it fails with EFBIG, which the program reports with the file and the
// reason, in place of SIGXFSZ ending the program without a word and leaving half a file. Run in a
// child, as the limit and the signal's disposition are the process's own.

#include "ChildRun.h"

#include "startenv/StartEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

TEST(StartEnvironment, LetsAWritePastTheFileSizeLimitFailInsteadOfEndingTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray const file = QFile::encodeName(dir.filePath(QStringLiteral("plant.kfd")));
    char program[] = "kavrilab";
    char* argv[] = {program, nullptr};
    ChildEnd const end = runInChild([&] {
        StartEnvironment const start(1, argv);
        rlimit const limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        int const fd = open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        char const bytes[64] = {};
        // The first write stops at the limit; the next one is refused.
        bool const stoppedAtTheLimit = write(fd, bytes, sizeof(bytes)) == 16;
        bool const refused = write(fd, bytes, sizeof(bytes)) < 0 && errno == EFBIG;
        _exit(stoppedAtTheLimit && refused ? 0 : 2);
    });
    ASSERT_TRUE(end.inTime);
    EXPECT_EQ(end.signal, 0) << "the write past the limit ended the program";
    EXPECT_EQ(end.exitCode, 0) << "the write past the limit did not fail with EFBIG";
    EXPECT_EQ(QFile(QFile::decodeName(file)).size(), 16);
}

} // namespace
