// Failures that must name what is missing, in the language in use: "Создать SFX" with no system
// software chosen, and the user manual (F1) where no program opens it (the test's platform opens no
// document at all).

#include "EventLoop.h"
#include "TranslatedWindowTest.h"

#include "app/MainWindowForm.h"

#include "CaseName.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include <ostream>

namespace {

struct FailureTextCase {
    char const* name;
    QLocale::Language language;
    char const* noFirmware;
    char const* noDocument;
    // The manual's path below the program folder.
    char const* manual;
};

void PrintTo(FailureTextCase const& row, std::ostream* out)
{
    *out << row.name;
}

class NamedFailures : public TranslatedWindowTest, public ::testing::WithParamInterface<FailureTextCase> {
protected:
    void SetUp() override
    {
        TranslatedWindowTest::SetUp();
        openWindow(GetParam().language);
    }

    // The visible entry of the help menu that F1 triggers.
    QAction* manualEntry() const
    {
        for (QAction* entry : window->form()->helpMenu->actions())
            if (entry->isVisible() && entry->shortcut() == QKeySequence(Qt::Key_F1))
                return entry;
        return nullptr;
    }

    QString manualPath() const
    {
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
               QString::fromLatin1(GetParam().manual);
    }
};

TEST_P(NamedFailures, CreateSfxWithoutSystemSoftwareSaysWhichFileIsMissing)
{
    auto const maker = answerNextModal([](QWidget* dialog) {
        EXPECT_TRUE(dialog->findChild<QLineEdit*>(QStringLiteral("kvxLineEdit"))->text().isEmpty());
        Answer<QString> message = answerNextMessageBox(QMessageBox::Ok);
        dialog->findChild<QPushButton*>(QStringLiteral("makePushButton"))->click();
        static_cast<QDialog*>(dialog)->reject();
        return message;
    });
    window->form()->actionSfx->trigger();
    ASSERT_TRUE(maker->came());
    EXPECT_EQ(maker->value()->value().toStdString(), GetParam().noFirmware);
}

TEST_P(NamedFailures, TheManualThatNothingOpensIsNamedWithItsPath)
{
    QAction* const manual = manualEntry();
    ASSERT_NE(manual, nullptr) << "no F1 entry in the help menu";
    Answer<QString> const message = answerNextMessageBox(QMessageBox::Ok);
    manual->trigger();
    EXPECT_EQ(message->value(), QString::fromUtf8(GetParam().noDocument) + manualPath());
}

// A handler of the desktop's that opens the manual: nothing more to say.
TEST_P(NamedFailures, TheManualThatOpensNeedsNoBox)
{
    QAction* const manual = manualEntry();
    ASSERT_NE(manual, nullptr) << "no F1 entry in the help menu";
    // The manual is a file; this viewer takes it in the desktop's place for the test.
    QTextBrowser viewer;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "setSource");
    expectNoModalDuring([manual] { manual->trigger(); });
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_TRUE(viewer.source().isLocalFile()) << viewer.source().toString().toStdString();
    EXPECT_EQ(viewer.source().toLocalFile(), manualPath());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, NamedFailures,
    ::testing::Values(
        FailureTextCase{"Russian", QLocale::Russian,
                        "Во время создания SFX произошла ошибка.\nНе выбран файл системного ПО.",
                        "Не удалось открыть документ:\n", "docs/ru/manual.html"},
        FailureTextCase{"English", QLocale::English,
                        "An error occurred while creating the SFX.\nNo firmware file has been chosen.",
                        "The document could not be opened:\n", "docs/en/manual.html"}),
    ByCaseName());

} // namespace
