// The choice of the interface language and its storing in the settings.

#include "settings/Language.h"
#include "settings/Settings.h"

#include "cells/FormulaCell.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

// One row of the rule: the stored text, the languages on offer and the system's language go in,
// `chosen` must come out. An absent `locale` differs from an empty one, which still passes a
// settings object.
struct ChoiceCase {
    char const* name;
    // The Application/Locale text; none: no settings at all.
    std::optional<char const*> locale;
    QList<QLocale::Language> available;
    QLocale::Language system;
    QLocale::Language chosen;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase. Without it a failure would print the row as raw bytes.
void PrintTo(ChoiceCase const& c, std::ostream* os)
{
    *os << c.name;
}

QLocale::Language const ru = QLocale::Russian;
QLocale::Language const en = QLocale::English;
QLocale::Language const de = QLocale::German;

// The rows fix an order. An offered language named by the setting wins; a real language that is
// not offered gives English, even where the system's language is offered ("de" with a Russian
// system). An empty text or "xx" follows the system. Where English is the answer but not offered,
// the first of the list is taken: "fr" among {de, ru} gives de.
ChoiceCase const choiceCases[] = {
    {"setting names an available language", "ru", {ru, en}, de, ru},
    {"setting wins over the system", "en", {ru, en}, ru, en},
    {"setting names an absent language", "de", {ru, en}, ru, en},
    {"empty setting follows the system", "", {en, ru}, ru, ru},
    {"absent system language gives English", "", {ru, en}, de, en},
    {"code that names no language", "xx", {ru, en}, ru, ru},
    {"text longer than a code", "rus", {ru, en}, en, en},
    {"without English the first language", "fr", {de, ru}, QLocale::French, de},
    {"empty list gives English", "ru", {}, ru, en},
    {"no settings follow the system", std::nullopt, {ru, en}, ru, ru},
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

} // namespace

TEST_P(LanguageChoice, FollowsTheRule)
{
    ChoiceCase const& c = GetParam();
    Settings settings;
    // Tests whether the optional holds a value, not what the text is, so the rows with "" do store
    // an empty text.
    if (c.locale)
        settings.Application.Locale.set(QString::fromLatin1(*c.locale));
    EXPECT_EQ(chooseLanguage(c.locale ? &settings : nullptr, c.available, c.system), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Rules, LanguageChoice, ::testing::ValuesIn(choiceCases));

TEST(Language, CurrentLanguageChoosesAmongTheDatabasesLanguages)
{
    Settings settings;
    settings.Application.Locale.set(QStringLiteral("ru"));
    EXPECT_EQ(currentLanguage(&settings), QLocale::Russian);
    settings.Application.Locale.set(QStringLiteral("en"));
    EXPECT_EQ(currentLanguage(&settings), QLocale::English);
    settings.Application.Locale.set(QStringLiteral("de"));
    // A named language that is not offered gives English without asking the system, so this holds
    // whatever the locale of the machine.
    EXPECT_EQ(currentLanguage(&settings), QLocale::English);
}

TEST(Language, StoringTheCurrentLanguageChangesNothing)
{
    Settings settings;
    // With nothing stored the current language comes from the system. Choosing that same language
    // must leave the member absent, not write its code.
    setLanguage(&settings, currentLanguage(&settings));
    EXPECT_TRUE(settings.Application.Locale.get().isEmpty());
    EXPECT_FALSE(settings.Application.Locale.present());
}

TEST(Language, StoringAnotherLanguageStoresItsCode)
{
    Settings settings;
    // The current language depends on the machine here, so the other one is picked relative to it;
    // a fixed language could already be current and would then store nothing.
    QLocale::Language const other = currentLanguage(&settings) == QLocale::Russian ? QLocale::English : QLocale::Russian;
    setLanguage(&settings, other);
    EXPECT_EQ(settings.Application.Locale.get(), languageCode(other));
    EXPECT_TRUE(settings.Application.Locale.present());
    EXPECT_EQ(currentLanguage(&settings), other);
}

TEST(Language, StoringALanguageWhoseCodeIsStoredAlreadyNotifiesNobody)
{
    Settings settings;
    // German is not offered, so "de" leaves English current; storing German keeps the same text.
    settings.Application.Locale.set(QStringLiteral("de"));
    int evaluations = 0;
    Cells::FormulaCell<QString> locale([&] {
        ++evaluations;
        return settings.Application.Locale.get();
    });
    // The first read evaluates the formula and ties it to Locale. Without it the count below would
    // be 1 even if setLanguage had notified the cell.
    locale.get();
    setLanguage(&settings, QLocale::German);
    EXPECT_EQ(locale.get(), QStringLiteral("de"));
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(settings.Application.Locale.present());
}

TEST(Language, IconOnlyWhenTheResourcesHoldOne)
{
    for (QLocale::Language language : {QLocale::English, QLocale::Russian}) {
        QString const path = QStringLiteral(":/images/actions/language/%1.ico").arg(languageCode(language));
        // Compares two conditions instead of demanding an icon, so the test holds with and without
        // the image in the resources.
        EXPECT_EQ(languageIcon(language).isNull(), !QFile::exists(path));
    }
}

TEST(Language, NamesForTheUser)
{
    EXPECT_EQ(languageName(QLocale::English), QStringLiteral("English"));
    EXPECT_EQ(languageName(QLocale::Russian), QStringLiteral("Русский"));
    EXPECT_EQ(languageName(QLocale::German), QStringLiteral("Deutsch"));
}
