#include "EditorTest.h"

#include "FakeCommands.h"

#include "commands/UndoStack.h"
#include "settings/Settings.h"

#include "cells/FormulaCell.h"

#include <QGraphicsSceneMouseEvent>
#include <QMenu>

#include <ostream>
#include <string>

namespace {

struct PressCase {
    char const* name;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    bool pressedWasSelected;
    bool inLockedComposite;
    bool pressedSelected;
    bool otherSelected;
    bool dragStarted;
};

void PrintTo(PressCase const& c, std::ostream* os)
{
    *os << c.name;
}

class ComponentPress : public EditorTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ComponentPress, SelectsAndStartsDrags)
{
    PressCase const c = GetParam();
    GraphicsScene* target = scene();
    if (c.inLockedComposite) {
        auto* block = addFake<FakeComposite>(scene(), 0, 0, QString("Block"));
        block->locked.set(true);
        target = block->innerScene();
    }
    auto* pressed = addFake<FakeElement>(target, 13, 13);
    auto* other = addFake<FakeElement>(target, 130, 13);
    other->setSelectionState(true);
    pressed->setSelectionState(c.pressedWasSelected);

    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setButton(c.button);
    event.setButtons(c.buttons);
    event.setModifiers(c.modifiers);
    event.setScenePos(QPointF(20.5, 30.4));
    pressed->handleMousePress(&event);

    EXPECT_EQ(pressed->selectionState(), c.pressedSelected);
    EXPECT_EQ(other->selectionState(), c.otherSelected);
    QVector<QPoint> const expectedDrags = c.dragStarted ? QVector<QPoint>{QPoint(21, 30)} : QVector<QPoint>{};
    EXPECT_EQ(pressed->moveStarts, expectedDrags);
}

Qt::MouseButtons const left = Qt::LeftButton;

INSTANTIATE_TEST_SUITE_P(
    Presses, ComponentPress,
    ::testing::Values(PressCase{"PlainLeftOnUnselected", Qt::LeftButton, left, Qt::NoModifier, false, false,
                                true, false, true},
                      PressCase{"PlainLeftOnSelectedKeepsGroup", Qt::LeftButton, left, Qt::NoModifier, true,
                                false, true, true, true},
                      PressCase{"CtrlOnUnselectedAdds", Qt::LeftButton, left, Qt::ControlModifier, false,
                                false, true, true, false},
                      PressCase{"CtrlOnSelectedRemoves", Qt::LeftButton, left, Qt::ControlModifier, true,
                                false, false, true, false},
                      PressCase{"RightSelectsWithoutDrag", Qt::RightButton, Qt::RightButton, Qt::NoModifier,
                                false, false, true, false, false},
                      PressCase{"ShiftSelectsWithoutDrag", Qt::LeftButton, left, Qt::ShiftModifier, false,
                                false, true, false, false},
                      PressCase{"TwoButtonsStartNoDrag", Qt::LeftButton, Qt::LeftButton | Qt::RightButton,
                                Qt::NoModifier, false, false, true, false, false},
                      PressCase{"LockedCompositeSelectsOnly", Qt::LeftButton, left, Qt::NoModifier, false,
                                true, true, false, false}),
    [](::testing::TestParamInfo<PressCase> const& info) { return std::string(info.param.name); });

class AbstractComponentTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        item = addFake<FakeElement>(scene(), 26, 26);
    }

    // Outlives the diagram, whose undo stack deletes the pushed commands.
    CommandLog log;
    FakeElement* item = nullptr;
};

TEST_F(AbstractComponentTest, UnselectedColourIgnoresTheSetting)
{
    Settings::Cell<QColor>& setting = Settings::instance()->Diagram.LineSelectedColor;
    QColor const saved = setting.get();
    setting.set(QColor(255, 0, 0));
    EXPECT_EQ(item->itemColor(), QColor(15, 97, 58));
    setting.set(saved);
}

TEST_F(AbstractComponentTest, SelectedColourFollowsTheSetting)
{
    Settings::Cell<QColor>& setting = Settings::instance()->Diagram.LineSelectedColor;
    QColor const saved = setting.get();
    item->setSelectionState(true);
    Cells::FormulaCell<QColor> colour([this] { return item->itemColor(); });
    EXPECT_EQ(colour.get(), QColor(64, 64, 255));
    setting.set(QColor(200, 10, 20));
    EXPECT_EQ(colour.get(), QColor(200, 10, 20));
    setting.set(saved);
}

TEST_F(AbstractComponentTest, SimulationMakesTheDiagramBusy)
{
    EXPECT_TRUE(item->isDiagramIdle());
    EXPECT_FALSE(item->isSimulating());
    simulation->running.set(true);
    EXPECT_FALSE(item->isDiagramIdle());
    EXPECT_TRUE(item->isSimulating());
}

TEST_F(AbstractComponentTest, MenuEntryRunsUnderTheWindowsExceptionHandling)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    QMenu menu;
    int runs = 0;
    QAction* fine = AbstractComponent::addMenuAction(&event, &menu, "Fine", [&runs] { ++runs; });
    QAction* failing = AbstractComponent::addMenuAction(
        &event, &menu, "Failing", [] { throw GraphicsScene::ExceptionGeometriesOutOfLimits(); });
    ASSERT_NE(fine, nullptr);
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(menu.actions().size(), 2);
    fine->trigger();
    failing->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(window->reportedErrors, QStringList{"scene contents geometries are out of limits"});
}

TEST_F(AbstractComponentTest, MenuEntryWithoutWindowIsNotAdded)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    QMenu menu;
    EXPECT_EQ(AbstractComponent::addMenuAction(&event, &menu, "Lost", [] {}), nullptr);
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(AbstractComponentTest, PushedCommandReachesTheDiagramsUndoStack)
{
    item->pushUndoCommand(std::make_unique<ScriptedCommand>(CommandScript{"A", &log, {item}}));
    EXPECT_TRUE(undoStack()->canUndo());
    EXPECT_TRUE(item->selectionState());
    EXPECT_EQ(log, (CommandLog{"execute A", "redo A"}));
}

} // namespace
