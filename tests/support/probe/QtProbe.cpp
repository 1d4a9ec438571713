// A program of the Qt test main, run by the test mains' test: its cases do what careless tests do
// (an answer armed for a dialog that never comes, an answered dialog left open, an answer that
// writes into a local of the body while a TearDown runs the event loop, a message box that no
// answer awaits), and one after them opens a dialog of its own, which no answer of theirs may touch.
#include "HomeReport.h"
#include "ModalWatch.h"

#include <QDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

TEST(QtProbe, ArmsAnAnswerThatNeverFires)
{
    answerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
}

TEST(QtProbe, LeavesAnAnsweredDialogOpen)
{
    auto* dialog = new QDialog;
    // Rejected when the case ends, and gone in the next case's event loop.
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setWindowTitle(QStringLiteral("left open"));
    dialog->show();
    answerAndExpectClosed(dialog, [](QWidget*) {});
}

// A TearDown that runs the event loop with a dialog of its own, as one that closes a window asking
// about its changes does.
class QtProbeTearDown : public ::testing::Test {
protected:
    void TearDown() override
    {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("tear-down"));
        // Closes itself with a code no answer gives, after many polls of an answer still armed.
        QTimer::singleShot(300, &dialog, [&dialog] { dialog.done(42); });
        EXPECT_EQ(dialog.exec(), 42) << "an answer armed by the body answered the TearDown's dialog";
    }
};

TEST_F(QtProbeTearDown, ArmsAnAnswerIntoALocalOfTheBody)
{
    // The careless answer writes through a pointer into what the body owns, which is freed when
    // the body returns.
    auto const seen = std::make_unique<QString>();
    answerNextModal([into = seen.get()](QWidget* modal) {
        *into = modal->windowTitle();
        static_cast<QDialog*>(modal)->accept();
    });
}

TEST(QtProbe, MeetsNoAnswerOfAnEarlierCase)
{
    QDialog dialog;
    // Closes itself with a code no answer gives; an answer still armed from an earlier case would
    // have accepted it within its 10 ms poll.
    QTimer::singleShot(300, &dialog, [&dialog] { dialog.done(42); });
    EXPECT_EQ(dialog.exec(), 42);
}

TEST(QtProbe, MeetsAnUnexpectedBox)
{
    QMessageBox::warning(nullptr, QStringLiteral("probe"), QStringLiteral("a box no answer awaits"));
}

TEST(QtProbe, ReportsItsHome)
{
    // What Qt's file dialog keeps, written where a user's would go.
    QSettings history(QSettings::UserScope, QStringLiteral("QtProject"));
    history.setValue(QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///probe"));
    history.sync();
    EXPECT_EQ(history.status(), QSettings::NoError);
    writeHomeReport();
}
