/*
 * Points the environment at a fresh temporary directory before a test and puts the former values
 * back after it.
 */
#include "AppFolders.h"

#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The position here is also the index into `_saved`, so a new entry needs that array and both loop
// bounds raised from 3.
char const* const appFolderVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};

} // namespace

void AppFolders::SetUp()
{
    _home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kavr-app-XXXXXX"));
    ASSERT_TRUE(_home->isValid());
    for (int i = 0; i < 3; ++i) {
        // A variable that was not set leaves its slot empty, and TearDown then unsets it instead
        // of leaving it defined as an empty string.
        if (qEnvironmentVariableIsSet(appFolderVariables[i]))
            _saved[i] = qgetenv(appFolderVariables[i]);
    }
    qputenv("HOME", home().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", dataHome().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
    QCoreApplication::setApplicationName(QStringLiteral("VazirLab"));
    Settings::instance()->CheckForUpdates.Frequency.set(QStringLiteral("Never"));
}

void AppFolders::TearDown()
{
    for (int i = 0; i < 3; ++i) {
        if (_saved[i])
            qputenv(appFolderVariables[i], *_saved[i]);
        else
            qunsetenv(appFolderVariables[i]);
    }
}
