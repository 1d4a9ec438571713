// Two cases for the test of FreshProgramState, run in the order they are written: the first
// changes what the program keeps for its whole run and ends at once, the second looks at it. Built
// once with the listener and once without, so that the test sees the second case meet the first
// one's leavings exactly when the listener is missing. What a load of the stored settings came to
// is returned by the load alone: the second case's own load meets nothing of the first one's,
// with the listener or without it.
#include "settings/AsynchronousCursor.h"
#include "settings/ConfigDb.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QString const probeFolder = QStringLiteral("2.5");

QString probeFolderPath()
{
    return settingsRoot() + QLatin1Char('/') + probeFolder;
}

TEST(LeftBehind, ByACaseThatChangesTheSettingsAndOpensAFile)
{
    Settings* const settings = Settings::instance();
    // Stored settings that are no database: first left in place, since the name of their copy is
    // taken by a link that a rename may not replace, then kept aside (which puts every setting at
    // its default, before the case changes them).
    ASSERT_TRUE(QDir().mkpath(probeFolderPath()));
    QFile config(probeFolderPath() + QStringLiteral("/config"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("these are no settings\n");
    config.close();
    QString const copy = probeFolderPath() + QStringLiteral("/config.damaged");
    ASSERT_TRUE(QFile::link(probeFolderPath() + QStringLiteral("/missing/config"), copy));
    ASSERT_EQ(SettingsStore(probeFolder).load(*settings).outcome(), SettingsLoad::Outcome::LeftInPlace);
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_EQ(SettingsStore(probeFolder).load(*settings).copyPath(), copy);
    settings->addRecentKfbFile(QStringLiteral("/elsewhere/left.kfb"));
    settings->Application.Locale.set(QStringLiteral("en"));
    settings->DialogBlockPins.Geometry.set(QByteArray("left"));
    settings->restartWithDefaults = true;
    // As opening a file does, twice, so that the cursor takes two passes of the event loop to go;
    // the case ends before it runs any.
    AsynchronousCursor::setWaitCursor();
    AsynchronousCursor::setWaitCursor();
    ASSERT_TRUE(AsynchronousCursor::isActive());
}

TEST(MetAfterwards, TheSettingsAtTheirDefaultsAndNoWaitCursor)
{
    Settings* const settings = Settings::instance();
    EXPECT_EQ(QJsonDocument(settings->document()).toJson(QJsonDocument::Compact).toStdString(), "{}");
    EXPECT_TRUE(settings->BlockBox.RecentKfbFilePaths.get().isEmpty());
    EXPECT_TRUE(settings->Application.Locale.get().isEmpty());
    EXPECT_FALSE(settings->DialogBlockPins.Geometry.present());
    EXPECT_FALSE(settings->restartWithDefaults);
    EXPECT_FALSE(AsynchronousCursor::isActive());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The folder holds the copy only: nothing to load, nothing to keep, nothing to tell.
    SettingsLoad const load = SettingsStore(probeFolder).load(*settings);
    EXPECT_EQ(load.outcome(), SettingsLoad::Outcome::Loaded);
    EXPECT_TRUE(load.maySave());
    EXPECT_EQ(load.notice(), QString());
}

} // namespace
