// The check-result field of the status bar through the window: it tells the last check's finding in
// the language in use, follows a change of the language, and goes when its diagram is replaced by a
// new one or by another one opened, as those have not been checked.

#include "AppDiagrams.h"
#include "EventLoop.h"
#include "TranslatedWindowTest.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "app/MainWindowForm.h"
#include "editor/Diagram.h"
#include "editor/DiagramCheckAbstract.h"
#include "editor/GraphicsScene.h"
#include "items/AddressItem.h"
#include "settings/Language.h"
#include "settings/StatusBarLabel.h"

#include "CaseName.h"

#include <QAction>
#include <QPushButton>

#include <memory>
#include <ostream>

namespace {

struct FieldTexts {
    char const* mark;
    // The check's message in the same language, with the names it found.
    char const* message;
};

struct FindingCase {
    char const* name;
    bool error;
    QLocale::Language first;
    QLocale::Language second;
};

void PrintTo(FindingCase const& row, std::ostream* out)
{
    *out << row.name;
}

FieldTexts textsOf(bool error, QLocale::Language language)
{
    bool const english = language == QLocale::English;
    if (error)
        return english
                   ? FieldTexts{"Error",
                                "The same write register is used more than once in the diagram:\n\"OUT1\""}
                   : FieldTexts{"Ошибка", "На диаграмме обнаружено множественное использование одного и того "
                                          "же регистра записи:\n\"ВЫХ1\""};
    return english
               ? FieldTexts{"Warning", "Unable to determine the execution order of the function blocks in a "
                                       "loop. The last block must be placed to the right of all other "
                                       "blocks in the loop."}
               : FieldTexts{"Предупреждение", "Не удалось определить порядок исполнения функциональных "
                                              "блоков в цикле. Последний блок должен быть расположен "
                                              "правее всех остальных блоков в цикле."};
}

class CheckResultFieldTest : public TranslatedWindowTest {
protected:
    // A diagram whose first finding is an error (one register written twice) or a warning (a loop
    // whose last block is not the rightmost one).
    void drawFinding(bool error)
    {
        if (error)
            AppDiagrams::addAndGate(*window->diagram(), 2);
        else
            AppDiagrams::addTiedLoop(*window->diagram());
    }

    // "Проверить диаграмму" with its box answered.
    void checkDiagram()
    {
        answerNextMessageBox(QMessageBox::Ok);
        window->form()->actionCheckDiagram->trigger();
        pumpUpdatePass();
    }

    // The message the check gives now, in the language in use.
    QString currentFinding(bool error) const
    {
        for (auto const& check :
             error ? window->diagram()->errorChecks() : window->diagram()->warningChecks())
            if (!check->check())
                return check->message();
        return QString();
    }

    StatusBarLabel* field() const { return window->checkResultField(); }
    bool fieldShown() const { return field()->isVisibleTo(window.get()); }

    // The mark and the finding in `language`, as the check tells it now.
    void expectField(bool error, QLocale::Language language)
    {
        FieldTexts const texts = textsOf(error, language);
        ASSERT_TRUE(fieldShown());
        EXPECT_EQ(field()->text(), QString::fromUtf8(texts.mark));
        EXPECT_EQ(field()->toolTip().toStdString(), QString::fromUtf8(texts.message).toStdString());
        EXPECT_EQ(field()->toolTip().toStdString(), currentFinding(error).toStdString())
            << "the field tells what the box told";
    }
};

class CheckResultFieldLanguage : public CheckResultFieldTest,
                                 public ::testing::WithParamInterface<FindingCase> {};

TEST_P(CheckResultFieldLanguage, TellsTheFindingInTheLanguageInUseAndFollowsAChange)
{
    FindingCase const& row = GetParam();
    openWindow(row.first);
    drawFinding(row.error);
    EXPECT_FALSE(fieldShown());
    checkDiagram();
    expectField(row.error, row.first);

    setLanguage(Settings::instance(), row.second);
    pumpUpdatePass();
    expectField(row.error, row.second);

    setLanguage(Settings::instance(), row.first);
    pumpUpdatePass();
    expectField(row.error, row.first);
}

enum class Fault { RegisterWrittenTwice, InvalidRegister };

struct EditedAwayCase {
    char const* name;
    Fault fault;
    QLocale::Language first;
    QLocale::Language second;
    // The field's tool tip in the second language.
    char const* told;
};

void PrintTo(EditedAwayCase const& row, std::ostream* out)
{
    *out << row.name;
}

class CheckResultFieldEditedAway : public CheckResultFieldTest,
                                   public ::testing::WithParamInterface<EditedAwayCase> {
protected:
    void drawFault(Fault fault)
    {
        if (fault == Fault::RegisterWrittenTwice) {
            drawFinding(true);
            return;
        }
        AppDiagrams::addAndGate(*window->diagram(), 1);
        // Register 101 stands at address 2048 in the target's table.
        for (AddressItem* terminal : window->diagram()->scene()->addressItems())
            if (terminal->dbId() == 101)
                terminal->setValue(2047);
    }
};

// The finding stays until the next check, also when the user has edited it away since, and is
// told in the language shown, names included.
TEST_P(CheckResultFieldEditedAway, IsToldInTheLanguageShownUntilTheNextCheck)
{
    EditedAwayCase const& row = GetParam();
    openWindow(row.first);
    drawFault(row.fault);
    checkDiagram();
    ASSERT_TRUE(fieldShown());
    window->selectAll();
    window->deleteSel();
    pumpUpdatePass();
    ASSERT_EQ(currentFinding(true), QString()) << "the fault is gone";

    setLanguage(Settings::instance(), row.second);
    pumpUpdatePass();
    EXPECT_EQ(field()->text(),
              row.second == QLocale::English ? QStringLiteral("Error") : QStringLiteral("Ошибка"));
    EXPECT_EQ(field()->toolTip().toStdString(), row.told);
}

INSTANTIATE_TEST_SUITE_P(
    Findings, CheckResultFieldEditedAway,
    ::testing::Values(EditedAwayCase{"InvalidRegisterToEnglish", Fault::InvalidRegister, QLocale::Russian,
                                     QLocale::English, "Invalid register."},
                      EditedAwayCase{"InvalidRegisterToRussian", Fault::InvalidRegister, QLocale::English,
                                     QLocale::Russian, "Недопустимый регистр."},
                      EditedAwayCase{"RegisterWrittenTwiceToEnglish", Fault::RegisterWrittenTwice,
                                     QLocale::Russian, QLocale::English,
                                     textsOf(true, QLocale::English).message},
                      EditedAwayCase{"RegisterWrittenTwiceToRussian", Fault::RegisterWrittenTwice,
                                     QLocale::English, QLocale::Russian,
                                     textsOf(true, QLocale::Russian).message}),
    ByCaseName());

INSTANTIATE_TEST_SUITE_P(
    Findings, CheckResultFieldLanguage,
    ::testing::Values(FindingCase{"ErrorFromRussian", true, QLocale::Russian, QLocale::English},
                      FindingCase{"ErrorFromEnglish", true, QLocale::English, QLocale::Russian},
                      FindingCase{"WarningFromRussian", false, QLocale::Russian, QLocale::English},
                      FindingCase{"WarningFromEnglish", false, QLocale::English, QLocale::Russian}),
    ByCaseName());

struct ReplacementCase {
    char const* name;
    QLocale::Language language;
    // Opens another diagram file; otherwise starts a new diagram.
    bool open;
};

void PrintTo(ReplacementCase const& row, std::ostream* out)
{
    *out << row.name;
}

class CheckResultFieldReplacement : public CheckResultFieldTest,
                                    public ::testing::WithParamInterface<ReplacementCase> {
protected:
    // "Создать" through the form, answering its device-type dialog, or the file as the first entry
    // of the recent files in the file menu. The drawn diagrams are not edits of the user's, so
    // nothing asks to save them first.
    void replaceDiagram(QString const& other)
    {
        if (GetParam().open) {
            window->settings()->addRecentKfdFile(other);
            pumpUpdatePass();
            QAction* const recent = window->recentFileActions().first();
            ASSERT_TRUE(recent->isVisible() && recent->isEnabled());
            recent->trigger();
        } else {
            acceptNextDialog();
            window->form()->actionNew->trigger();
        }
    }
};

TEST_P(CheckResultFieldReplacement, GoesWithItsDiagramAndComesForAFindingOfTheNextOne)
{
    openWindow(GetParam().language);
    QString const other = AppDiagrams::saveAndGate(file(QStringLiteral("other.kfd")), 1);
    drawFinding(true);
    checkDiagram();
    ASSERT_TRUE(fieldShown());

    replaceDiagram(other);
    pumpUpdatePass();
    EXPECT_EQ(window->diagram()->filePath(), GetParam().open ? other : QString());
    EXPECT_FALSE(fieldShown()) << "the field names a check of the diagram that was replaced";

    // A finding of the diagram now open stays, also when it is made before the replacement's own
    // update pass has run.
    drawFinding(true);
    replaceDiagram(other);
    drawFinding(false);
    checkDiagram();
    expectField(false, GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Replacements, CheckResultFieldReplacement,
                         ::testing::Values(ReplacementCase{"NewDiagramInRussian", QLocale::Russian, false},
                                           ReplacementCase{"NewDiagramInEnglish", QLocale::English, false},
                                           ReplacementCase{"OtherFileInRussian", QLocale::Russian, true},
                                           ReplacementCase{"OtherFileInEnglish", QLocale::English, true}),
                         ByCaseName());

} // namespace
