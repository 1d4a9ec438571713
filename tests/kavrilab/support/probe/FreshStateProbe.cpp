// Two cases for the test of FreshProgramState, run in the order they are written: the first
// changes what the program keeps for its whole run and ends at once, the second looks at it. Built
// once with the listener and once without, so that the test sees the second case meet the first
// one's leavings exactly when the listener is missing.
#include "settings/AsynchronousCursor.h"
#include "settings/Settings.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(LeftBehind, ByACaseThatChangesTheSettingsAndOpensAFile)
{
    Settings* const settings = Settings::instance();
    settings->addRecentKfbFile(QStringLiteral("/elsewhere/left.kfb"));
    settings->Application.Locale.set(QStringLiteral("en"));
    settings->DialogBlockPins.Geometry.set(QByteArray("left"));
    settings->restartWithDefaults = true;
    settings->keepStoredSettings = true;
    // As opening a file does, twice, so that the cursor takes two passes of the event loop to go;
    // the case ends before it runs any.
    AsynchronousCursor::setWaitCursor();
    AsynchronousCursor::setWaitCursor();
    ASSERT_TRUE(AsynchronousCursor::isActive());
}

TEST(MetAfterwards, TheSettingsAtTheirDefaultsAndNoWaitCursor)
{
    Settings const* const settings = Settings::instance();
    EXPECT_EQ(QJsonDocument(settings->document()).toJson(QJsonDocument::Compact).toStdString(), "{}");
    EXPECT_TRUE(settings->BlockBox.RecentKfbFilePaths.get().isEmpty());
    EXPECT_TRUE(settings->Application.Locale.get().isEmpty());
    EXPECT_FALSE(settings->DialogBlockPins.Geometry.present());
    EXPECT_FALSE(settings->restartWithDefaults);
    EXPECT_FALSE(settings->keepStoredSettings);
    EXPECT_FALSE(AsynchronousCursor::isActive());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
