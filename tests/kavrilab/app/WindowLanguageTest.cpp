// The window in either language, with the program's translator: the tool bar's language drop-down
// shows its texts whole, and the default locale, by which Qt formats numbers, sizes and dates in
// its own dialogs, is the language's, also after a change of the language at run time.

#include "AppWindowTest.h"
#include "CaseName.h"
#include "EventLoop.h"
#include "TextRoom.h"

#include "app/MainWindowForm.h"
#include "device/Database.h"
#include "settings/Settings.h"
#include "settings/Translator.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>

#include <ostream>

namespace {

struct LanguageCase {
    char const* name;
    char const* locale;
    QLocale::Language language;
    // 1234.5 as the language writes it.
    char const* number;
};

void PrintTo(LanguageCase const& row, std::ostream* out)
{
    *out << row.name;
}

LanguageCase const russian{"Russian", "ru", QLocale::Russian, "1\u00a0234,5"};
LanguageCase const english{"English", "en", QLocale::English, "1,234.5"};

class WindowLanguageTest : public AppWindowTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        translator.setLanguages(Database::instance()->languages());
        translator.setSettings(Settings::instance());
        QCoreApplication::installTranslator(&translator);
        Settings::instance()->Application.Locale.set(QString::fromLatin1(GetParam().locale));
        openWindow(AppDiagrams::simulatorTarget);
        window->show();
        pumpUpdatePass();
    }

    void TearDown() override
    {
        AppWindowTest::TearDown();
        QCoreApplication::removeTranslator(&translator);
    }

    // Every language's name has the room its advance needs in the box, and the open list is as
    // wide as its rows ask.
    void expectDropDownTextsWhole() const
    {
        QComboBox* box = window->languageComboBox();
        ASSERT_EQ(box->count(), 2);
        QFontMetrics const metrics = box->fontMetrics();
        for (int i = 0; i < box->count(); ++i)
            EXPECT_GE(comboTextRoom(box, i), metrics.horizontalAdvance(box->itemText(i))) << box->itemText(i).toStdString();
        box->showPopup();
        QAbstractItemView* list = box->view();
        EXPECT_TRUE(list->isVisible());
        EXPECT_GE(list->viewport()->width(), static_cast<QAbstractItemView const*>(list)->sizeHintForColumn(0));
        box->hidePopup();
    }

    static void expectLocaleOf(LanguageCase const& row)
    {
        EXPECT_EQ(QLocale().language(), row.language) << row.name;
        EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QString::fromUtf8(row.number)) << row.name;
    }

    Translator translator{nullptr};
};

TEST_P(WindowLanguageTest, DropDownShowsTheLanguagesWhole)
{
    QComboBox* box = window->languageComboBox();
    EXPECT_EQ(box->currentText(), GetParam().language == QLocale::Russian ? QStringLiteral("Русский")
                                                                            : QStringLiteral("English"));
    expectDropDownTextsWhole();
}

TEST_P(WindowLanguageTest, DefaultLocaleIsTheLanguages)
{
    expectLocaleOf(GetParam());
}

// The drop-down and the menu both switch the language, and the default locale follows each time.
TEST_P(WindowLanguageTest, DefaultLocaleFollowsAChangeOfLanguage)
{
    LanguageCase const& other = GetParam().language == QLocale::Russian ? english : russian;
    int const otherIndex = Database::instance()->languages().indexOf(other.language);
    ASSERT_GE(otherIndex, 0);
    window->languageComboBox()->setCurrentIndex(otherIndex);
    pumpUpdatePass();
    expectLocaleOf(other);
    expectDropDownTextsWhole();

    int const ownIndex = Database::instance()->languages().indexOf(GetParam().language);
    window->form()->menuLanguage->actions().value(ownIndex)->trigger();
    pumpUpdatePass();
    expectLocaleOf(GetParam());
    EXPECT_EQ(window->languageComboBox()->currentIndex(), ownIndex);
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguageTest, ::testing::Values(russian, english), ByCaseName());

} // namespace
