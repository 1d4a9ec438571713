#include "FakeUpdaterProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

char const fakeUpdaterScript[] = R"(#!/bin/sh
line=""
for argument in "$@"; do line="$line$argument|"; done
echo "$line" >> "$FAKE_UPDATER_LOG"
case "$1" in
    -check) printf "%b" "$FAKE_UPDATER_CHECK" ;;
    -get-list) printf "%b" "$FAKE_UPDATER_LIST" ;;
    -download) printf "%b" "$FAKE_UPDATER_DOWNLOAD" ;;
esac
if [ "$1" = "$FAKE_UPDATER_FAIL" ]; then exit 3; fi
exit 0
)";

QByteArray fakeUpdaterVariable(QString const& option)
{
    if (option == QLatin1String("-check"))
        return "FAKE_UPDATER_CHECK";
    if (option == QLatin1String("-get-list"))
        return "FAKE_UPDATER_LIST";
    return "FAKE_UPDATER_DOWNLOAD";
}

} // namespace

// The script is the same for every copy of the test program, and a copy running beside this one
// may be starting it: it is written under a name of this process's own and renamed over the old
// one in one step, and it stays after the test. What a run prints and where it logs is in the
// environment of each process.
FakeUpdaterProgram::FakeUpdaterProgram()
    : _script(QCoreApplication::applicationDirPath() + QStringLiteral("/updater"))
    , _log(_logFolder.filePath(QStringLiteral("updater-runs.log")))
{
    EXPECT_TRUE(_logFolder.isValid());
    QString const written = _script + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QFile script(written);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(fakeUpdaterScript);
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(std::rename(QFile::encodeName(written).constData(), QFile::encodeName(_script).constData()), 0);
    qputenv("FAKE_UPDATER_LOG", QFile::encodeName(_log));
    for (char const* variable : {"FAKE_UPDATER_CHECK", "FAKE_UPDATER_LIST", "FAKE_UPDATER_DOWNLOAD", "FAKE_UPDATER_FAIL"})
        qunsetenv(variable);
}

void FakeUpdaterProgram::print(QString const& option, QByteArray const& output)
{
    QByteArray escaped = output;
    escaped.replace("\n", "\\n");
    qputenv(fakeUpdaterVariable(option).constData(), escaped);
}

void FakeUpdaterProgram::failOn(QString const& option)
{
    qputenv("FAKE_UPDATER_FAIL", option.toLatin1());
}

QStringList FakeUpdaterProgram::runs() const
{
    QFile log(_log);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void waitForUpdater(std::function<bool()> const& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    EXPECT_TRUE(done()) << "the updater runs did not end";
}
