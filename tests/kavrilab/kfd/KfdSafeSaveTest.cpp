// A save killed at any moment leaves the old file or the new one, never a broken one: a child
// process saves over an existing file and is killed after a short delay that differs per try.

#include "EndWithParent.h"

#include "kfd/KfdFileIO.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

QByteArray kfdSafeSaveBody(char fill, int size)
{
    QByteArray body(size, fill);
    for (int i = 0; i < size; i += 4096)
        body[i] = static_cast<char>(i / 4096);
    return body;
}

// Saves `body` over `path` once or until killed (or the test program ends), and never returns.
[[noreturn]] void kfdSafeSaveChild(pid_t parent, QString const& path, QByteArray const& body, bool repeatedly)
{
    endWithParent(parent);
    try {
        do
            KfdFileIO::write(path, body);
        while (repeatedly);
    } catch (...) {
        _exit(1);
    }
    _exit(0);
}

TEST(KfdSafeSave, KilledSaveLeavesTheOldOrTheNewFile)
{
    QByteArray const oldBody = kfdSafeSaveBody('o', 768 * 1024 + 17);
    QByteArray const newBody = kfdSafeSaveBody('n', 1024 * 1024 + 5);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);

    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE(testing::Message() << "attempt " << attempt);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QString const path = dir.filePath(QStringLiteral("saved.kfd"));
        KfdFileIO::write(path, oldBody);
        bool const repeatedly = attempt % 2 == 0;
        auto const delay = std::chrono::microseconds(delayMicroseconds(random));

        pid_t const parent = getpid();
        pid_t const child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
            kfdSafeSaveChild(parent, path, newBody, repeatedly);
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

        Kfd::FileContent content;
        ASSERT_NO_THROW(content = Kfd::read(path));
        EXPECT_EQ(content.version, KfdFileIO::currentVersion);
        EXPECT_TRUE(content.body == oldBody || content.body == newBody);
    }
}

} // namespace
