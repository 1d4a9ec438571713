// A program of the Qt test main, run by the test mains' test: its cases do what careless tests do
// (an answer armed for a dialog that never comes, an answered dialog left open), and one after
// them opens a dialog of its own, which no answer of theirs may touch.
#include "HomeReport.h"
#include "ModalWatch.h"

#include <QDialog>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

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

TEST(QtProbe, MeetsNoAnswerOfAnEarlierCase)
{
    QDialog dialog;
    // Closes itself with a code no answer gives; an answer still armed from an earlier case would
    // have accepted it within its 10 ms poll.
    QTimer::singleShot(300, &dialog, [&dialog] { dialog.done(42); });
    EXPECT_EQ(dialog.exec(), 42);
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
