#include "AppFolders.h"
#include "EventLoop.h"

#include "app/DialogLicenseAgreement.h"
#include "app/HelpManualActions.h"
#include "app/MainWindow.h"
#include "app/MainWindowForm.h"
#include "device/Database.h"
#include "settings/Language.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

namespace {

class HelpMenu : public AppFolders {};

TEST_F(HelpMenu, HoldsTheDocumentsOfTheCurrentLanguageAboveTheWindowsOwnEntries)
{
    Settings::instance()->Application.Locale.set(QStringLiteral("ru"));
    MainWindow window(Settings::instance(), nullptr);
    pumpUpdatePass();
    QList<QAction*> entries = window.form()->helpMenu->actions();
    QList<Database::Document> const documents = Database::instance()->documents(QLocale::Russian);
    ASSERT_GE(entries.size(), documents.size() + 3);
    for (int i = 0; i < documents.size(); ++i) {
        if (documents.at(i).documentClass == QLatin1String("Divider"))
            EXPECT_TRUE(entries.at(i)->isSeparator()) << i;
        else
            EXPECT_EQ(entries.at(i)->text(), documents.at(i).name);
        EXPECT_TRUE(entries.at(i)->isVisible());
        bool const f1 = documents.at(i).documentClass.endsWith(QLatin1String("F1"));
        EXPECT_EQ(entries.at(i)->shortcut() == QKeySequence(QStringLiteral("F1")), f1) << i;
    }
    EXPECT_EQ(entries.at(documents.size()), window.form()->actionCheckForUpdates);

    setLanguage(Settings::instance(), QLocale::English);
    pumpUpdatePass();
    entries = window.form()->helpMenu->actions();
    ASSERT_EQ(entries.size(), 2 * documents.size() + 3) << "each language's entries are built once";
    for (int i = 0; i < documents.size(); ++i)
        EXPECT_FALSE(entries.at(i)->isVisible()) << "the Russian entries are hidden";
    setLanguage(Settings::instance(), QLocale::Russian);
    pumpUpdatePass();
    EXPECT_EQ(window.form()->helpMenu->actions().size(), entries.size());
    EXPECT_TRUE(entries.at(0)->isVisible());
}

TEST_F(HelpMenu, ReleaseNotesShowTheirDocument)
{
    Settings::instance()->Application.Locale.set(QStringLiteral("en"));
    MainWindow window(Settings::instance(), nullptr);
    pumpUpdatePass();
    auto const notes = answerNextModal([](QWidget* modal) {
        QString const text = modal->findChild<QTextEdit*>()->toPlainText();
        modal->close();
        return text;
    });
    window.showReleaseNotes();
    EXPECT_FALSE(notes->value().isEmpty());
    EXPECT_FALSE(notes->value().startsWith(QStringLiteral("Ошибка.")));
}

class Agreement : public AppFolders {};

TEST_F(Agreement, ShowsTheDocumentAndAnswersTheButtons)
{
    Settings::instance()->Application.Locale.set(QStringLiteral("ru"));
    for (bool accept : {true, false}) {
        DialogLicenseAgreement dialog(Database::instance(), Settings::instance(), nullptr);
        EXPECT_FALSE(dialog.agreementText().isEmpty());
        EXPECT_TRUE(dialog.windowTitle().endsWith(QStringLiteral(" - Пользовательское соглашение")));
        answerNextModal([accept](QWidget* modal) {
            modal
                ->findChild<QPushButton*>(accept ? QStringLiteral("pushButtonAccept")
                                                 : QStringLiteral("pushButtonDecline"))
                ->click();
        });
        EXPECT_EQ(dialog.exec(), accept ? 1 : 0);
    }
}

} // namespace
