// When the start-up check is due, the check date, and the frequency combo box.

#include "update/UpdateFrequency.h"

#include "settings/Settings.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// One row of the due table. Frequency and last date are raw text, as the settings hold them, so a
// row can feed in an unknown frequency or a date that does not parse; today has to be a valid ISO
// date because the test parses it itself.
struct DueCase {
    char const* name;
    char const* frequency;
    char const* lastDate;
    char const* today;
    bool due;
};

class UpdateFrequencyDueTest : public ::testing::TestWithParam<DueCase> {};

TEST_P(UpdateFrequencyDueTest, FollowsFrequencyAndLastDate)
{
    Settings settings;
    settings.CheckForUpdates.Frequency.set(QString::fromLatin1(GetParam().frequency));
    settings.CheckForUpdates.LastDate.set(QString::fromLatin1(GetParam().lastDate));
    QDate const today = QDate::fromString(QString::fromLatin1(GetParam().today), Qt::ISODate);
    EXPECT_EQ(UpdateCheck::isDue(settings, today), GetParam().due);
}

// A week is due from the seventh day: 2024-03-01 gives 2024-03-08, and the 7th is still too early.
// A month is counted by the calendar and cut to the month's end, so 2024-01-31 falls due on
// 2024-02-29. An unreadable last date makes the check due even under Never, and an unknown
// frequency acts like Always.
INSTANTIATE_TEST_SUITE_P(Rules, UpdateFrequencyDueTest,
    ::testing::Values(DueCase{"alwaysSameDay", "Always", "2024-03-01", "2024-03-01", true},
        DueCase{"weekDayBefore", "OnceAWeek", "2024-03-01", "2024-03-07", false},
        DueCase{"weekDue", "OnceAWeek", "2024-03-01", "2024-03-08", true},
        DueCase{"weekLater", "OnceAWeek", "2024-03-01", "2025-01-01", true},
        DueCase{"monthDayBefore", "OnceAMonth", "2024-01-31", "2024-02-28", false},
        DueCase{"monthShortMonth", "OnceAMonth", "2024-01-31", "2024-02-29", true},
        DueCase{"monthLater", "OnceAMonth", "2024-01-31", "2024-03-01", true},
        DueCase{"neverValidDate", "Never", "1969-10-29", "2024-03-01", false},
        DueCase{"neverBadDate", "Never", "yesterday", "2024-03-01", true},
        DueCase{"weekBadDate", "OnceAWeek", "2024-13-01", "2024-03-01", true},
        DueCase{"unknownFrequency", "Daily", "2024-03-01", "2024-03-01", true}),
    [](::testing::TestParamInfo<DueCase> const& info) { return std::string(info.param.name); });

TEST(UpdateFrequencyTest, DefaultSettingsMakeTheFirstCheckDue)
{
    Settings settings;
    EXPECT_EQ(UpdateCheck::defaultFrequency(), QStringLiteral("Always"));
    EXPECT_EQ(settings.CheckForUpdates.Frequency.get(), UpdateCheck::defaultFrequency());
    // No day is passed, yet the result does not depend on the clock: Always is due even on the day
    // of the last check.
    EXPECT_TRUE(UpdateCheck::isDue(settings));
}

// Storing has to mark the date as present even if it equals what get() returned before; a setter
// that skipped equal values would leave present() false after the first store.
TEST(UpdateFrequencyTest, StoreCheckDateMarksTheDatePresentEvenWhenUnchanged)
{
    Settings settings;
    ASSERT_FALSE(settings.CheckForUpdates.LastDate.present());
    UpdateCheck::storeCheckDate(settings, QDate(1969, 10, 29));
    EXPECT_TRUE(settings.CheckForUpdates.LastDate.present());
    EXPECT_EQ(settings.CheckForUpdates.LastDate.get(), QStringLiteral("1969-10-29"));
    UpdateCheck::storeCheckDate(settings, QDate(2024, 4, 10));
    EXPECT_EQ(settings.CheckForUpdates.LastDate.get(), QStringLiteral("2024-04-10"));
}

struct ComboCase {
    char const* stored;
    int index;
};

class UpdateFrequencyComboTest : public ::testing::TestWithParam<ComboCase> {};

TEST_P(UpdateFrequencyComboTest, SelectsTheStoredChoice)
{
    Settings settings;
    settings.CheckForUpdates.Frequency.set(QString::fromLatin1(GetParam().stored));
    QComboBox comboBox;
    // Filling has to clear the box first; with this item kept the count would be 5 and each choice
    // would sit one index too low.
    comboBox.addItem(QStringLiteral("left over"));
    UpdateCheck::fillFrequencyComboBox(&comboBox, settings);
    ASSERT_EQ(comboBox.count(), 4);
    EXPECT_EQ(comboBox.itemText(0), QStringLiteral("При каждом запуске программы"));
    EXPECT_EQ(comboBox.itemText(1), QStringLiteral("Раз в неделю"));
    EXPECT_EQ(comboBox.itemText(2), QStringLiteral("Раз в месяц"));
    EXPECT_EQ(comboBox.itemText(3), QStringLiteral("Не проверять"));
    EXPECT_EQ(comboBox.currentIndex(), GetParam().index);
}

// The index is the position in the filled list, from 0 for Always to 3 for Never. A stored word
// that matches no choice, such as Weekly, selects index 0.
INSTANTIATE_TEST_SUITE_P(Stored, UpdateFrequencyComboTest,
    ::testing::Values(ComboCase{"Always", 0}, ComboCase{"OnceAWeek", 1}, ComboCase{"OnceAMonth", 2},
        ComboCase{"Never", 3}, ComboCase{"Weekly", 0}));

TEST(UpdateFrequencyTest, StoreFrequencyWritesOnlyAChange)
{
    Settings settings;
    QComboBox comboBox;
    UpdateCheck::fillFrequencyComboBox(&comboBox, settings);
    UpdateCheck::storeFrequency(&comboBox, settings);
    // The filled box stands on Always, which is also the default, so nothing differs and the
    // setting stays absent.
    EXPECT_FALSE(settings.CheckForUpdates.Frequency.present());

    comboBox.setCurrentIndex(3);
    UpdateCheck::storeFrequency(&comboBox, settings);
    EXPECT_TRUE(settings.CheckForUpdates.Frequency.present());
    EXPECT_EQ(settings.CheckForUpdates.Frequency.get(), QStringLiteral("Never"));
    // Never holds the check back only while the last date can be read, so this also relies on the
    // default date being a valid one.
    EXPECT_FALSE(UpdateCheck::isDue(settings));
}

// An empty combo box has the current index -1, which is taken as Always. Against the default that
// is no change and nothing is written; against a stored OnceAMonth it is a change and replaces it.
TEST(UpdateFrequencyTest, NoCurrentItemStoresAlways)
{
    Settings settings;
    QComboBox empty;
    UpdateCheck::storeFrequency(&empty, settings);
    EXPECT_FALSE(settings.CheckForUpdates.Frequency.present());

    settings.CheckForUpdates.Frequency.set(QStringLiteral("OnceAMonth"));
    UpdateCheck::storeFrequency(&empty, settings);
    EXPECT_EQ(settings.CheckForUpdates.Frequency.get(), QStringLiteral("Always"));
}

} // namespace
