/*
 * Runs the two stages of the program's start, loading the settings and running the main window,
 * and answers the dialogs they open. Both calls block while a dialog is up, so a case registers
 * its answer before the call, and the answer to a second dialog inside the handler of the first.
 * loadSettings() gives an exit code when the start must end and an empty optional when it goes on,
 * and reports a first start through its argument. runMainWindow() returns the code its event loop
 * ended with, so those cases end the loop themselves with a chosen code.
 */
#include "AppFolders.h"
#include "EventLoop.h"

#include "app/MainWindow.h"
#include "app/ProgramRun.h"
#include "editor/Diagram.h"
#include "settings/DialogStartupLanguage.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

class FirstStart : public AppFolders {};

TEST_F(FirstStart, ALanguageDialogClosedEndsTheStartWithCodeZero)
{
    bool firstStart = false;
    rejectNextDialog();
    EXPECT_EQ(loadSettings(firstStart), std::optional<int>(0));
    EXPECT_FALSE(SettingsStore().exists());
}

TEST_F(FirstStart, AnAgreementDeclinedEndsTheStartWithCodeZero)
{
    bool firstStart = false;
    answerNextModal([](QWidget* language) {
        static_cast<QDialog*>(language)->accept();
        answerNextModal([](QWidget* agreement) {
            agreement->findChild<QPushButton*>(QStringLiteral("pushButtonDecline"))->click();
        });
    });
    EXPECT_EQ(loadSettings(firstStart), std::optional<int>(0));
    // The flag is already set when the agreement is declined, yet no settings are stored.
    EXPECT_TRUE(firstStart);
    EXPECT_FALSE(SettingsStore().exists());
}

TEST_F(FirstStart, AcceptedDialogsGoOnAndALaterStartAsksNothing)
{
    bool firstStart = false;
    answerNextModal([](QWidget* language) {
        static_cast<DialogStartupLanguage*>(language)->setLanguage(QLocale::Russian);
        static_cast<QDialog*>(language)->accept();
        answerNextModal([](QWidget* agreement) {
            // The Russian title shows that the language chosen in the first dialog is in use
            // before the agreement opens.
            EXPECT_TRUE(agreement->windowTitle().endsWith(QStringLiteral("Пользовательское соглашение")));
            agreement->findChild<QPushButton*>(QStringLiteral("pushButtonAccept"))->click();
        });
    });
    EXPECT_EQ(loadSettings(firstStart), std::nullopt);
    EXPECT_TRUE(firstStart);
    EXPECT_EQ(Settings::instance()->Application.Locale.get(), QStringLiteral("ru"))
        << "the chosen language is kept";
    Settings::instance()->save();
    ASSERT_TRUE(SettingsStore().exists());

    // firstStart is still true from the first call, so the check after this one proves that
    // loadSettings() clears it.
    expectNoModalDuring([&] { EXPECT_EQ(loadSettings(firstStart), std::nullopt); });
    EXPECT_FALSE(firstStart);
}

} // namespace

namespace {

// Runs the program's main window; when the run has not ended in time (an answer that never came,
// a window left waiting), every event loop is ended and the case fails, so that it cannot hang.
class WindowRun : public AppFolders {
protected:
    static int runBounded(QStringList const& paths, bool firstStart)
    {
        // The timer is local, so it goes with the return and cannot end a later case's loop. Its
        // code -1 differs from the codes the cases expect, 7 and 0.
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] {
            ADD_FAILURE() << "the run of the main window did not end";
            QCoreApplication::exit(-1);
        });
        bound.start(3 * kModalWaitMs);
        return runMainWindow(paths, firstStart);
    }
};

TEST_F(WindowRun, AFirstStartShowsTheReleaseNotesThenStartsTheDiagramAndEndsWithTheLoopsCode)
{
    Settings::instance()->Diagram.StartupDeviceType.set(10);
    QString notes;
    answerNextModal([&notes](QWidget* dialog) {
        notes = dialog->windowTitle();
        dialog->close();
        // The new diagram follows once the notes are closed; then the user ends the run.
        QTimer::singleShot(50, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(runBounded({}, true), 7);
    EXPECT_FALSE(notes.isEmpty());
}

TEST_F(WindowRun, AnUnreadableFileNamedOnTheCommandLineEndsInAMessageAndAnUntitledDiagram)
{
    Settings::instance()->Diagram.StartupDeviceType.set(10);
    QString const path = file("not-a-diagram.kfd");
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text");
    text.close();
    QString message;
    answerNextModal([&message](QWidget* box) {
        // The text is copied before the click, since the box may not outlive its answer.
        message = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        QTimer::singleShot(50, [] {
            // The window is looked up while the loop runs, as runMainWindow() hands back only the
            // exit code.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<MainWindow*>(widget)) {
                    EXPECT_FALSE(window->diagram()->hasFilePath());
                    EXPECT_EQ(window->diagram()->deviceType(), 10);
                }
            }
            QCoreApplication::exit(0);
        });
    });
    EXPECT_EQ(runBounded({path}, false), 0);
    EXPECT_EQ(
        message,
        QStringLiteral("Не удалось загрузить файл.\nВыбранный файл не является файлом диаграммы VazirLab."));
}

} // namespace
