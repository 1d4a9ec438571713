/*
 * Checks the fixture's start state and the event loop helpers. Each answer is registered before
 * the call that opens the dialog, because that call blocks until the dialog closes.
 */
#include "EditorTest.h"

#include "cells/CellDependentData.h"

#include <QInputDialog>

namespace {

TEST_F(EditorTest, ShowsTheTopLevelSceneInTheWindowsView)
{
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->view()->scene(), scene());
    EXPECT_EQ(diagram->view(), window->view());
    EXPECT_TRUE(diagram->isIdle());
}

TEST(EventLoop, PumpRunsThePendingUpdatePass)
{
    CellDependentData actions;
    int runs = 0;
    actions.registerAction([&runs] { ++runs; });
    // Registering only queues the action; it waits for the pass.
    EXPECT_EQ(runs, 0);
    pumpUpdatePass();
    EXPECT_EQ(runs, 1);
}

TEST(EventLoop, MessageBoxIsAnsweredWithTheGivenButton)
{
    Answer<QString> const text = answerNextMessageBox(QMessageBox::No);
    QMessageBox::StandardButton const answer =
        QMessageBox::question(nullptr, "Title", "Continue?", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(answer, QMessageBox::No);
    EXPECT_EQ(text->value(), "Continue?");
}

TEST(EventLoop, DialogsAreAcceptedOrRejected)
{
    // Starts true, so the check proves that the rejected dialog cleared it.
    bool ok = true;
    rejectNextDialog();
    QInputDialog::getInt(nullptr, "Title", "Count", 2, 1, 5, 1, &ok);
    EXPECT_FALSE(ok);
    acceptNextDialog();
    int const value = QInputDialog::getInt(nullptr, "Title", "Count", 3, 1, 5, 1, &ok);
    EXPECT_TRUE(ok);
    // Accepting leaves the initial value, 3, which lies within 1 to 5.
    EXPECT_EQ(value, 3);
}

} // namespace
