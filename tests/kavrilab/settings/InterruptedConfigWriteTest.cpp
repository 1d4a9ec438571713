// A program killed while it writes its settings: whatever the moment, the next start loads either
// the document before that write or the one it wrote, never a failure or a mixture.

#include "SettingsFolders.h"

#include "EndWithParent.h"
#include "JsonText.h"

#include "settings/ConfigDb.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Two documents large enough that a write spans many pages of the database and of its journal.
QByteArray interruptedWriteDocument(int zoom, char filler)
{
    return QStringLiteral(R"({"Diagram":{"InitialZoom":%1},"DialogSfx":{"KvxPath":"%2"}})")
        .arg(zoom)
        .arg(QString(200000, QLatin1Char(filler)))
        .toUtf8();
}

// Far more than a first write takes under the sanitizers on a loaded machine.
constexpr int firstWriteBoundMs = 60000;

// A child process that writes the two documents in turn, without end, until it is killed or the
// test program ends. It tells the parent through a pipe when its first write is complete.
class SettingsWriterProcess {
public:
    SettingsWriterProcess(QByteArray const& first, QByteArray const& second)
    {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        pid_t const parent = getpid();
        _pid = fork();
        if (_pid == 0) {
            endWithParent(parent);
            close(ends[0]);
            for (long written = 0;; ++written) {
                try {
                    writeConfigJson(QStringLiteral("2.5"), written % 2 == 0 ? first : second);
                } catch (...) {
                    // Only the parent judges what is stored.
                }
                if (written == 0 && write(ends[1], "w", 1) != 1)
                    _exit(1);
            }
        }
        close(ends[1]);
        _ready = ends[0];
    }
    ~SettingsWriterProcess()
    {
        if (_pid > 0)
            killNow();
        close(_ready);
    }
    SettingsWriterProcess(SettingsWriterProcess const&) = delete;
    SettingsWriterProcess& operator=(SettingsWriterProcess const&) = delete;

    // False when the first write did not end within its bound.
    bool waitUntilWriting() const
    {
        pollfd ready{_ready, POLLIN, 0};
        int polled = 0;
        do
            polled = poll(&ready, 1, firstWriteBoundMs);
        while (polled < 0 && errno == EINTR);
        char done = 0;
        return polled == 1 && read(_ready, &done, 1) == 1;
    }

    void killNow()
    {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

private:
    pid_t _pid = -1;
    int _ready = -1;
};

class InterruptedConfigWrite : public SettingsFolders {};

} // namespace

TEST_F(InterruptedConfigWrite, StoredSettingsLoadAsTheOldOrTheNewDocument)
{
    QByteArray const older = interruptedWriteDocument(100, 'a');
    QByteArray const newer = interruptedWriteDocument(200, 'b');
    std::string const olderLoaded = compactJson(QJsonDocument::fromJson(older).object());
    std::string const newerLoaded = compactJson(QJsonDocument::fromJson(newer).object());
    writeConfigJson(QStringLiteral("2.5"), older);

    // The kills fall anywhere within a few writes after the child's first one.
    QElapsedTimer timer;
    timer.start();
    writeConfigJson(QStringLiteral("2.5"), older);
    qint64 const writeMicroseconds = timer.nsecsElapsed() / 1000 + 1;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<qint64> delay(0, 3 * writeMicroseconds);

    // Kills until ten of them have cut a write off, leaving its journal behind.
    int const wantedKillsDuringAWrite = 10;
    int killsDuringAWrite = 0;
    for (int attempt = 0; attempt < 200 && killsDuringAWrite < wantedKillsDuringAWrite; ++attempt) {
        {
            SettingsWriterProcess writer(newer, older);
            ASSERT_TRUE(writer.waitUntilWriting());
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            writer.killNow();
        }
        if (QFile::exists(configRoot() + QStringLiteral("/2.5/config-journal")))
            ++killsDuringAWrite;

        Settings settings;
        EXPECT_EQ(SettingsStore(QStringLiteral("2.5")).load(settings).outcome(), SettingsLoad::Outcome::Loaded)
            << "attempt " << attempt;
        std::string const loaded = compactJson(settings.document());
        EXPECT_TRUE(loaded == olderLoaded || loaded == newerLoaded) << "attempt " << attempt;
    }
    // Without kills in the middle of a write, the test would have shown nothing.
    EXPECT_EQ(killsDuringAWrite, wantedKillsDuringAWrite);
}
