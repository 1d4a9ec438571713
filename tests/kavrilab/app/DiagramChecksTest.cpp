#include "AppDiagrams.h"
#include "AppWindowTest.h"
#include "EventLoop.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "commands/CommandRenumberElements.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/Element.h"
#include "settings/StatusBarLabel.h"

#include <QAction>

namespace {

class DiagramChecksTest : public AppWindowTest {
protected:
    // Triggers the action and returns the text of the one message box it shows, answered with Ok.
    QString runActionWithBox(char const* name)
    {
        pumpUpdatePass();
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_TRUE(action && action->isEnabled()) << name;
        Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
        action->trigger();
        pumpUpdatePass();
        return text->value();
    }

    bool fieldShown() const { return window->checkResultField()->isVisibleTo(window.get()); }
};

struct CheckCase {
    int copies;
    char const* expectedStart;
    bool fieldShown;
};

class CheckDiagramCommand : public DiagramChecksTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckDiagramCommand, ReportsTheFirstErrorOrThatThereIsNone)
{
    CheckCase const& param = GetParam();
    AppDiagrams::addAndGate(*window->diagram(), param.copies);
    // A field left over from an earlier run.
    window->showCheckResult(QStringLiteral("earlier"), false);
    QString const text = runActionWithBox("actionCheckDiagram");
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(param.expectedStart))) << text.toStdString();
    EXPECT_EQ(fieldShown(), param.fieldShown);
    if (param.fieldShown) {
        EXPECT_EQ(window->checkResultField()->text(), QStringLiteral("Ошибка"));
        EXPECT_EQ("Обнаружена ошибка.\n" + window->checkResultField()->toolTip(), text);
    }
}

INSTANTIATE_TEST_SUITE_P(DiagramChecksTest, CheckDiagramCommand,
                         ::testing::Values(CheckCase{1, "Ошибок не обнаружено.", false},
                                           CheckCase{2, "Обнаружена ошибка.\n", true}));

TEST_F(DiagramChecksTest, RenumberingACleanDiagramIsOneUndoStep)
{
    AppDiagrams::addAndGate(*window->diagram());
    AbstractBlock* const gate = window->diagram()->scene()->blocks().first();
    gate->setIdNumber(BlockIdNumber(7));
    expectNoModalDuring([&] { window->findChild<QAction*>(QStringLiteral("actionRenumber"))->trigger(); });
    pumpUpdatePass();
    EXPECT_EQ(gate->idNumber(), BlockIdNumber(1));
    EXPECT_TRUE(dynamic_cast<CommandRenumberElements const*>(window->diagram()->undoStack()->topCommand()));
    EXPECT_FALSE(fieldShown());
}

TEST_F(DiagramChecksTest, RenumberingADiagramWithAnErrorIsRefused)
{
    AppDiagrams::addAndGate(*window->diagram(), 2);
    AbstractSceneCommand const* const before = window->diagram()->undoStack()->topCommand();
    QString const text = runActionWithBox("actionRenumber");
    EXPECT_TRUE(text.startsWith(QStringLiteral("Не удалось перенумеровать блоки.\n"))) << text.toStdString();
    EXPECT_EQ(window->diagram()->undoStack()->topCommand(), before);
    EXPECT_TRUE(fieldShown());
}

} // namespace
