// The translator: the catalogue it chooses, how translated texts follow a change of language, and
// requests from threads other than the GUI thread.

#include "EventLoop.h"

#include "settings/Settings.h"
#include "settings/Translator.h"

#include "cells/FormulaCell.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The source text is Russian, so only the English catalogue answers it: "Settings" means English
// is shown, null means the request was left to the source text.
QString english(Translator const& translator)
{
    return translator.translate("Settings", "Настройки");
}

// The opposite probe: an English source text of Qt itself, answered from Qt's Russian catalogue
// and null while English is shown.
QString qtRussian(Translator const& translator)
{
    return translator.translate("QPlatformTheme", "Cancel");
}

QString fromOtherThread(Translator const& translator)
{
    // Neither null nor a translation, so a request that never ran cannot pass for an untranslated
    // text. The join orders the thread's write before the return reads it.
    QString result = QStringLiteral("not run");
    std::thread thread([&] { result = english(translator); });
    thread.join();
    return result;
}

struct TranslatorCase {
    char const* name;
    char const* locale;
    QList<QLocale::Language> languages;
    bool russian;
};

void PrintTo(TranslatorCase const& c, std::ostream* os)
{
    *os << c.name;
}

// The locale counts only when its language is in the list. "de" with Russian and English listed
// gives English, "de" with German listed shows the English texts too, and "ru" with an empty list
// also ends in English.
TranslatorCase const translatorCases[] = {
    {"Russian chosen", "ru", {QLocale::Russian, QLocale::English}, true},
    {"English chosen", "en", {QLocale::Russian, QLocale::English}, false},
    {"absent language falls back to English", "de", {QLocale::Russian, QLocale::English}, false},
    {"any other language shows English", "de", {QLocale::German}, false},
    {"no languages at all", "ru", {}, false},
};

class TranslatorChoice : public ::testing::TestWithParam<TranslatorCase> {};

} // namespace

TEST(Translator, TranslationsAreCompiledIn)
{
    Translator translator;
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/translations/kl_en.qm")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/translations/qtbase_ru.qm")));
}

TEST_P(TranslatorChoice, ForwardsToTheChosenCatalogue)
{
    // Declared before the translator, which is given a pointer to it, so that it is destroyed
    // after the translator.
    Settings settings;
    settings.Application.Locale.set(QString::fromLatin1(GetParam().locale));
    Translator translator;
    translator.setSettings(&settings);
    translator.setLanguages(GetParam().languages);
    if (GetParam().russian) {
        EXPECT_EQ(qtRussian(translator), QStringLiteral("Отмена"));
        EXPECT_TRUE(english(translator).isNull());
    } else {
        EXPECT_EQ(english(translator), QStringLiteral("Settings"));
        EXPECT_TRUE(qtRussian(translator).isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatorChoice, ::testing::ValuesIn(translatorCases));

TEST(Translator, WithoutSettingsTheSystemLanguageDecides)
{
    Translator translator;
    translator.setLanguages({QLocale::Russian, QLocale::English});
    // The expected value is computed from the machine's own language, so the test holds on a
    // Russian system (null) as well as on another one ("Settings").
    bool const russianSystem = QLocale::system().language() == QLocale::Russian;
    EXPECT_EQ(english(translator).isNull(), russianSystem);
}

TEST(Translator, TranslatedTextsFollowTheLanguage)
{
    Settings settings;
    settings.Application.Locale.set(QStringLiteral("en"));
    Translator translator;
    translator.setSettings(&settings);
    translator.setLanguages({QLocale::Russian, QLocale::English});
    // The formula asks the translator again after a change of the locale or of the languages;
    // nothing here tells the cell to recompute.
    Cells::FormulaCell<QString> title([&] { return english(translator); });
    EXPECT_EQ(title.get(), QStringLiteral("Settings"));
    settings.Application.Locale.set(QStringLiteral("ru"));
    EXPECT_TRUE(title.get().isNull());
    // The locale is still "ru", but Russian is no longer offered, so the choice falls back to
    // English.
    translator.setLanguages({QLocale::English});
    EXPECT_EQ(title.get(), QStringLiteral("Settings"));
    // The choice went English, Russian, English, yet there are two children: a catalogue once made
    // is used again.
    EXPECT_EQ(translator.children().size(), 2);
}

TEST(Translator, AnswersTheApplicationsRequests)
{
    Settings settings;
    settings.Application.Locale.set(QStringLiteral("en"));
    Translator translator;
    translator.setSettings(&settings);
    translator.setLanguages({QLocale::Russian, QLocale::English});
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(QCoreApplication::translate("Settings", "Импортировать настройки VazirLab %1?"),
        QStringLiteral("Do you want to import settings from VazirLab %1?"));
    settings.Application.Locale.set(QStringLiteral("ru"));
    // The translator answers null for Russian, and Qt then shows the source text, which is the
    // Russian one.
    EXPECT_EQ(QCoreApplication::translate("Settings", "Настройки"), QStringLiteral("Настройки"));
    QCoreApplication::removeTranslator(&translator);
}

TEST(Translator, OtherThreadsUseTheLastChoiceOfTheGuiThread)
{
    Settings settings;
    settings.Application.Locale.set(QStringLiteral("en"));
    Translator translator;
    translator.setSettings(&settings);
    translator.setLanguages({QLocale::Russian, QLocale::English});
    // Nothing chosen yet: the source text is shown, and no catalogue was made on that thread.
    EXPECT_TRUE(fromOtherThread(translator).isNull());
    EXPECT_TRUE(translator.children().isEmpty());

    // This request on the GUI thread makes the choice that the other thread reads on the next
    // line.
    EXPECT_EQ(english(translator), QStringLiteral("Settings"));
    EXPECT_EQ(fromOtherThread(translator), QStringLiteral("Settings"));

    // A change of language is taken up by the GUI thread's next request only.
    settings.Application.Locale.set(QStringLiteral("ru"));
    EXPECT_EQ(fromOtherThread(translator), QStringLiteral("Settings"));
    // Still the English catalogue alone: the other thread's request after the change made no
    // Russian one.
    EXPECT_EQ(translator.children().size(), 1);
    EXPECT_TRUE(english(translator).isNull());
    EXPECT_TRUE(fromOtherThread(translator).isNull());
}

// Qt formats numbers, sizes and dates by the default locale: while the translator lives it is the
// chosen language's, also of a language shown with the English texts, it follows a change in the
// next update pass, and the translator's end gives back the one it found.
TEST(Translator, DefaultLocaleIsTheChosenLanguagesWhileItLives)
{
    // A default-constructed QLocale copies the default locale of this moment, so it has to be
    // taken before the translator exists.
    QLocale const before;
    Settings settings;
    settings.Application.Locale.set(QStringLiteral("en"));
    {
        Translator translator;
        translator.setSettings(&settings);
        translator.setLanguages({QLocale::Russian, QLocale::English});
        // The default locale is set in an update pass and not by the setters, hence a pass before
        // each check.
        pumpUpdatePass();
        EXPECT_EQ(QLocale().language(), QLocale::English);
        settings.Application.Locale.set(QStringLiteral("ru"));
        pumpUpdatePass();
        EXPECT_EQ(QLocale().language(), QLocale::Russian);
        EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1\u00a0234,5"));
        translator.setLanguages({QLocale::German});
        pumpUpdatePass();
        EXPECT_EQ(QLocale().language(), QLocale::German);
    }
    EXPECT_EQ(QLocale(), before);
}
