/*
 * Points HOME and two XDG variables at a fresh temporary folder before a test and puts the saved
 * values back after it. QStandardPaths reads these variables, so the paths it gives then lie
 * inside that folder.
 */
#include "SettingsFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

char const* const variables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};

} // namespace

void SettingsFolders::SetUp()
{
    // A name template of our own: Qt's default one holds the application name, which the old data
    // folder's path rewrites.
    _home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kavr-settings-XXXXXX"));
    ASSERT_TRUE(_home->isValid());
    for (int i = 0; i < 3; ++i) {
        // A variable that is unset leaves its slot empty, and TearDown then unsets it again. One
        // that is set to an empty text is saved and restored as such.
        if (qEnvironmentVariableIsSet(variables[i]))
            _saved[i] = qgetenv(variables[i]);
    }
    qputenv("HOME", home().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home() + QStringLiteral("/data")).toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
    QCoreApplication::setApplicationName(QStringLiteral("VazirLab"));
    // Keeps the test body from running where Qt does not take its configuration folder from the
    // XDG variable.
    ASSERT_EQ(configRoot(), home() + QStringLiteral("/config/Vazir/VazirLab"));
}

void SettingsFolders::TearDown()
{
    for (int i = 0; i < 3; ++i) {
        if (_saved[i])
            qputenv(variables[i], *_saved[i]);
        else
            qunsetenv(variables[i]);
    }
}

QString SettingsFolders::configRoot() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString SettingsFolders::oldDataFolder() const
{
    return home() + QStringLiteral("/data/Vazir/ZRNQ");
}
