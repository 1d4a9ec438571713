// The lists of recently used files.

#include "settings/Settings.h"

#include <QDir>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// What fillFive leaves behind: the reverse of the order in which it adds the paths.
QStringList const fivePaths{"e.kfd", "d.kfd", "c.kfd", "b.kfd", "a.kfd"};

// Adds the oldest path first. Five is exactly what the list holds, so one more new path pushes
// "a.kfd" out.
void fillFive(Settings& settings)
{
    for (char const* path : {"a.kfd", "b.kfd", "c.kfd", "d.kfd", "e.kfd"})
        settings.addRecentKfdFile(path);
}

} // namespace

TEST(RecentFiles, NewestComeFirst)
{
    Settings settings;
    fillFive(settings);
    EXPECT_EQ(settings.MainWindow.RecentKfdFilePaths.get(), fivePaths);
    EXPECT_TRUE(settings.MainWindow.RecentKfdFilePaths.present());
}

TEST(RecentFiles, SixthPathDropsTheOldest)
{
    Settings settings;
    fillFive(settings);
    settings.addRecentKfdFile(QStringLiteral("f.kfd"));
    EXPECT_EQ(settings.MainWindow.RecentKfdFilePaths.get(),
        (QStringList{"f.kfd", "e.kfd", "d.kfd", "c.kfd", "b.kfd"}));
}

TEST(RecentFiles, PathAddedAgainMovesToTheFront)
{
    Settings settings;
    fillFive(settings);
    // The path is taken from its old place before it goes to the front, so the count stays five
    // and "a.kfd" is not dropped.
    settings.addRecentKfdFile(QStringLiteral("c.kfd"));
    EXPECT_EQ(settings.MainWindow.RecentKfdFilePaths.get(),
        (QStringList{"c.kfd", "e.kfd", "d.kfd", "b.kfd", "a.kfd"}));
}

TEST(RecentFiles, ComparisonIsCaseSensitiveAndPathsStayAsGiven)
{
    Settings settings;
    settings.addRecentKfdFile(QStringLiteral("dir/A.kfd"));
    settings.addRecentKfdFile(QStringLiteral("dir/a.kfd"));
    // Paths that differ in case alone are two entries, and a relative path stays relative, unlike
    // the composite files below.
    EXPECT_EQ(settings.MainWindow.RecentKfdFilePaths.get(), (QStringList{"dir/a.kfd", "dir/A.kfd"}));
}

TEST(RecentFiles, EmptyPathChangesNothing)
{
    Settings settings;
    settings.addRecentKfdFile(QString());
    settings.addRecentKfbFile(QString());
    EXPECT_TRUE(settings.MainWindow.RecentKfdFilePaths.get().isEmpty());
    // An ignored path must not even write an empty list, which would make the member present.
    EXPECT_FALSE(settings.MainWindow.RecentKfdFilePaths.present());
    EXPECT_FALSE(settings.BlockBox.RecentKfbFilePaths.present());
}

TEST(RecentFiles, CompositeFilesAreKeptAbsolute)
{
    Settings settings;
    settings.addRecentKfbFile(QStringLiteral("blocks/timer.kfb"));
    // The expected path is built from the current directory, so the test does not depend on where
    // it is started.
    EXPECT_EQ(settings.BlockBox.RecentKfbFilePaths.get(),
        QStringList{QDir::current().absoluteFilePath(QStringLiteral("blocks/timer.kfb"))});
}

TEST(RecentFiles, CompositeFilesKeepTheConfiguredCount)
{
    Settings settings;
    // With room for two, the third path pushes out the first: "/a.kfb" goes when "/c.kfb" arrives.
    settings.BlockBox.RecentKfbFileCountMax.set(2);
    for (char const* path : {"/a.kfb", "/b.kfb", "/c.kfb"})
        settings.addRecentKfbFile(path);
    EXPECT_EQ(settings.BlockBox.RecentKfbFilePaths.get(), (QStringList{"/c.kfb", "/b.kfb"}));
}

// Unlike an empty path, a real path with a maximum of 0 does store the list: it is trimmed to
// nothing and written, hence empty and present.
TEST(RecentFiles, ZeroCountLeavesTheListEmptyButPresent)
{
    Settings settings;
    settings.BlockBox.RecentKfbFileCountMax.set(0);
    settings.addRecentKfbFile(QStringLiteral("/a.kfb"));
    EXPECT_TRUE(settings.BlockBox.RecentKfbFilePaths.get().isEmpty());
    EXPECT_TRUE(settings.BlockBox.RecentKfbFilePaths.present());
}

TEST(RecentFiles, NegativeCountFromAnEditedFileCountsAsZero)
{
    Settings settings;
    settings.load(QJsonDocument::fromJson(
        R"({"BlockBox":{"RecentKfbFileCountMax":-3,"RecentKfbFilePaths":["/x.kfb","/y.kfb"]}})")
                      .object());
    // Loading keeps the -3 as it stands, so it is the adding that has to treat it as 0. Without
    // this check a maximum corrected on loading would pass the test as well.
    ASSERT_EQ(settings.BlockBox.RecentKfbFileCountMax.get(), -3);
    settings.addRecentKfbFile(QStringLiteral("/a.kfb"));
    // The two loaded paths go together with the new one.
    EXPECT_TRUE(settings.BlockBox.RecentKfbFilePaths.get().isEmpty());
}

TEST(RecentFiles, ShorterMaximumTrimsALongerList)
{
    Settings settings;
    settings.load(QJsonDocument::fromJson(
        R"({"BlockBox":{"RecentKfbFileCountMax":1,"RecentKfbFilePaths":["/x.kfb","/y.kfb","/z.kfb"]}})")
                      .object());
    // The added path is already second in the list. It moves to the front first and the list is
    // then cut to one entry, so "/y.kfb" stays and "/x.kfb" goes.
    settings.addRecentKfbFile(QStringLiteral("/y.kfb"));
    EXPECT_EQ(settings.BlockBox.RecentKfbFilePaths.get(), QStringList{"/y.kfb"});
}
