#include "FakeUpdaterProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QByteArray fakeUpdaterVariable(QString const& option)
{
    if (option == QLatin1String("-check"))
        return "FAKE_UPDATER_CHECK";
    if (option == QLatin1String("-get-list"))
        return "FAKE_UPDATER_LIST";
    return "FAKE_UPDATER_DOWNLOAD";
}

} // namespace

// The script is the build's, the same for every copy of the test program, beside the test binary
// where the front looks for the updater; what a run prints and where it logs is in the environment
// of each process.
FakeUpdaterProgram::FakeUpdaterProgram()
    : _log(_logFolder.filePath(QStringLiteral("updater-runs.log")))
{
    EXPECT_TRUE(_logFolder.isValid());
    QFileInfo const script(QCoreApplication::applicationDirPath() + QStringLiteral("/updater"));
    EXPECT_TRUE(script.isFile() && script.isExecutable())
        << "the build puts the fake updater at " << script.filePath().toStdString();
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
