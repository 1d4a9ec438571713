/*
 * Tests what the help menu and the licence dialog make of the documents the database lists, with
 * windows opened in the folders that AppFolders sets up. The menu tests compare entries by
 * position with the rows of Database::documents, then switch the language and count again. The
 * agreement tests answer the modal dialog through a handler registered before it opens. The
 * parameterized one writes an agreement file and a small database naming it, then expects either
 * the text or an exception with path and reason.
 */
#include "AppFolders.h"
#include "EventLoop.h"

#include "CaseName.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"
#include "SqliteFixture.h"

#include "app/DialogLicenseAgreement.h"
#include "app/HelpManualActions.h"
#include "app/MainWindow.h"
#include "app/MainWindowForm.h"
#include "device/Database.h"
#include "filefailure/PathDisplay.h"
#include "settings/Language.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <ostream>

namespace {

class HelpMenu : public AppFolders {};

TEST_F(HelpMenu, HoldsTheDocumentsOfTheCurrentLanguageAboveTheWindowsOwnEntries)
{
    Settings::instance()->Application.Locale.set(QStringLiteral("ru"));
    MainWindow window(Settings::instance(), nullptr);
    pumpUpdatePass();
    QList<QAction*> entries = window.form()->helpMenu->actions();
    QList<Database::Document> const documents = Database::instance()->documents(QLocale::Russian);
    // The window's own entries number three, and the loop below indexes by document, so a shorter
    // menu has to stop the test here. With 4 documents at least 7 entries are needed.
    ASSERT_GE(entries.size(), documents.size() + 3);
    for (int i = 0; i < documents.size(); ++i) {
        if (documents.at(i).documentClass == QLatin1String("Divider"))
            EXPECT_TRUE(entries.at(i)->isSeparator()) << i;
        else
            EXPECT_EQ(entries.at(i)->text(), documents.at(i).name);
        EXPECT_TRUE(entries.at(i)->isVisible());
        // Compared in both directions: a class such as RelativePathF1 must bring the key, and a
        // document of another class must not have it.
        bool const f1 = documents.at(i).documentClass.endsWith(QLatin1String("F1"));
        EXPECT_EQ(entries.at(i)->shortcut() == QKeySequence(QStringLiteral("F1")), f1) << i;
    }
    EXPECT_EQ(entries.at(documents.size()), window.form()->actionCheckForUpdates);

    setLanguage(Settings::instance(), QLocale::English);
    pumpUpdatePass();
    entries = window.form()->helpMenu->actions();
    // Entries of the first language stay in the menu, hidden, in front of the new ones. With 4
    // documents per language that makes 2 * 4 + 3 = 11, which supposes equally many rows in both
    // languages.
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
    // This test installs no Translator, so an error would begin with the Russian source text
    // although the locale is English.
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
        // Registered before exec, which blocks until the clicked button ends the dialog with 1 for
        // accepting or 0 for declining.
        answerNextModal([accept](QWidget* modal) {
            modal
                ->findChild<QPushButton*>(accept ? QStringLiteral("pushButtonAccept")
                                                 : QStringLiteral("pushButtonDecline"))
                ->click();
        });
        EXPECT_EQ(dialog.exec(), accept ? 1 : 0);
    }
}

struct AgreementFileCase {
    char const* name;
    // Makes the agreement's file at the path given; what it returns lives as long as the case.
    std::function<std::shared_ptr<void>(QString const&)> make;
    // The reason told; empty for a file that is shown.
    char const* reason;
    // The case depends on the system refusing access, so it is skipped where OrdinaryFileRights
    // says that permissions do not bind the program.
    bool permissions;
};

// GoogleTest finds this overload by argument type; without it a failing case would be printed as
// raw bytes of the struct.
void PrintTo(AgreementFileCase const& row, std::ostream* out)
{
    *out << row.name;
}

// The file is closed when QFile goes out of scope, so the text is written out before the dialog
// reads it. Null is returned because nothing has to be held.
std::shared_ptr<void> agreementText(QString const& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1. The terms.\n");
    return nullptr;
}

class AgreementFile : public AppFolders, public ::testing::WithParamInterface<AgreementFileCase> {};

// An agreement whose file yields no text ends the first start with a text that names the file and
// why, whatever kept the text back; a file with text is shown.
TEST_P(AgreementFile, IsShownOrNamedWithItsReason)
{
    if (GetParam().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    QString const file = this->file(QStringLiteral("agreement.txt"));
    // Keeps the ScopedPermissions of the Unreadable case alive until the dialog has tried the
    // file.
    std::shared_ptr<void> const held = GetParam().make(file);
    // The database names the file relative to the program's folder, as the shipped one does.
    QString const relative = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(file);
    // Quotes are doubled for the SQL literal only, a'b becoming a''b; relative keeps the plain
    // form for the expected path.
    QString literal = relative;
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    QString const database = this->file(QStringLiteral("main.sqlite"));
    runSqlite(database, {"CREATE TABLE keyvalue (key, value)",
                         "INSERT INTO keyvalue VALUES ('kl_version_major', 2), ('kl_version_minor', 5)",
                         "CREATE TABLE docs (Name_ru, Path_ru, Class_ru, Name_en, Path_en, Class_en, RecNum)",
                         QStringLiteral("INSERT INTO docs VALUES ('С', '%1', 'EULA', 'A', '%1', 'EULA', 1)").arg(literal)});
    Database db(database, uniqueConnectionName());
    Settings::instance()->Application.Locale.set(QStringLiteral("en"));
    // Joined without cleaning: for a program in /opt/app and a file in /tmp/x the path reads
    // /opt/app/../../tmp/x/agreement.txt, and that is the form the exception must carry.
    QString const shownPath = QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative;
    try {
        DialogLicenseAgreement const dialog(&db, Settings::instance(), nullptr);
        // Reached only when the constructor did not throw, so a case that gives a reason fails
        // here.
        EXPECT_EQ(QString::fromUtf8(GetParam().reason), QString()) << "shown";
        EXPECT_EQ(dialog.agreementText(), QStringLiteral("1. The terms.\n"));
    } catch (DialogLicenseAgreement::Exception const& e) {
        EXPECT_EQ(e.fileFailure().path(), shownPath);
        EXPECT_EQ(e.message(),
                  QStringLiteral("Не удалось показать пользовательское соглашение.\nФайл: %1\nПричина: %2.")
                      .arg(PathDisplay::wrappable(shownPath), QString::fromUtf8(GetParam().reason)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, AgreementFile,
    ::testing::Values(
        AgreementFileCase{"WithText", agreementText, "", false},
        AgreementFileCase{"Missing", [](QString const&) { return std::shared_ptr<void>(); }, "файл не существует",
                          false},
        AgreementFileCase{"Empty",
                          [](QString const& path) {
                              QFile file(path);
                              EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                              return std::shared_ptr<void>();
                          },
                          "файл пуст", false},
        AgreementFileCase{"AFolder",
                          [](QString const& path) {
                              EXPECT_TRUE(QDir().mkpath(path));
                              return std::shared_ptr<void>();
                          },
                          "по этому пути находится папка", false},
        AgreementFileCase{"Unreadable",
                          [](QString const& path) -> std::shared_ptr<void> {
                              // Text goes in first, so that the missing rights and not an empty
                              // file are the reason, and because writing could be refused
                              // afterwards.
                              agreementText(path);
                              return std::make_shared<ScopedPermissions>(path, ScopedPermissions::none);
                          },
                          "нет прав на чтение файла", true}),
    ByCaseName());

} // namespace
