/*
 * Exercises what GraphicsScene does on behalf of the window around it: finding the window from a
 * scene event, reporting exceptions to it, filling context menus, judging drags and choosing the
 * cursor. The widget set on an event is the link to the window, so the fixture keeps one event
 * with the view's viewport and one without a widget, and the tests compare both paths. Without a
 * window the lookups give null, menus stay empty, drops are refused and errors vanish silently.
 * Window, view, scene and simulation come from EditorTest and are shared by the steps of a test.
 */
#include "EditorTest.h"
#include "FakeCommands.h"
#include "MenuEntries.h"

#include "commands/MoveState.h"
#include "dialogs/RegisterConstantChooser.h"

#include "cells/FormulaCell.h"

#include <QAction>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QListWidget>
#include <QMenu>

#include <stdexcept>

namespace {

QStringList entries(QMenu const& menu)
{
    return menuEntries(menu);
}

class GraphicsSceneActionsTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, as the next line already uses its window.
        EditorTest::SetUp();
        // QGraphicsView passes its viewport as the widget of the scene events it sends, so this
        // event looks like a real one.
        event.setWidget(window->view()->viewport());
    }

    QGraphicsSceneContextMenuEvent event{QEvent::GraphicsSceneContextMenu};
    // Its widget stays null throughout, so no window can be reached from it.
    QGraphicsSceneContextMenuEvent windowless{QEvent::GraphicsSceneContextMenu};
};

TEST_F(GraphicsSceneActionsTest, EventFindsTheWindowsServices)
{
    RegisterConstantChooser chooser(diagram.get(), window.get());
    window->chooser = &chooser;
    EXPECT_EQ(GraphicsScene::mainWindowOf(&event), window.get());
    EXPECT_EQ(GraphicsScene::diagramViewOf(&event), window->view());
    EXPECT_EQ(GraphicsScene::registerConstantChooserOf(&event), &chooser);
    // The chooser lives on this test's stack, while the window outlasts the test body; the pointer
    // must be cleared before the chooser is gone.
    window->chooser = nullptr;
}

// There are several ways to have no window: an event without a widget, a widget that belongs to no
// main window, and no event at all. Each must give null rather than crash.
TEST_F(GraphicsSceneActionsTest, EventWithoutWindowFindsNothing)
{
    QWidget stray;
    QGraphicsSceneContextMenuEvent elsewhere(QEvent::GraphicsSceneContextMenu);
    elsewhere.setWidget(&stray);
    for (QGraphicsSceneEvent const* e : {static_cast<QGraphicsSceneEvent const*>(&windowless),
                                         static_cast<QGraphicsSceneEvent const*>(&elsewhere)}) {
        EXPECT_EQ(GraphicsScene::mainWindowOf(e), nullptr);
        EXPECT_EQ(GraphicsScene::diagramViewOf(e), nullptr);
        EXPECT_EQ(GraphicsScene::registerConstantChooserOf(e), nullptr);
    }
    EXPECT_EQ(GraphicsScene::mainWindowOf(nullptr), nullptr);
}

TEST_F(GraphicsSceneActionsTest, CaughtExceptionReachesTheWindowWithItsContext)
{
    try {
        throw GraphicsScene::ExceptionGeometriesOutOfLimits();
    } catch (...) {
        // The exception is not passed as an argument, so the call has to stand inside a catch
        // block, where the current exception can still be fetched.
        GraphicsScene::handleCurrentException(&event, "Вставка.");
    }
    EXPECT_EQ(window->reportedErrors, QStringList{"scene contents geometries are out of limits"});
    EXPECT_EQ(window->reportedContexts, QStringList{"Вставка."});
}

// With nobody to report to, the exception is neither thrown on nor recorded.
TEST_F(GraphicsSceneActionsTest, CaughtExceptionWithoutWindowIsDropped)
{
    EXPECT_NO_THROW({
        try {
            throw std::runtime_error("lost");
        } catch (...) {
            GraphicsScene::handleCurrentException(&windowless, QString());
        }
    });
    EXPECT_TRUE(window->reportedErrors.isEmpty());
}

// The flags are the enabled states given to the window's actions; entries is the whole menu
// expected afterwards, with "-" for a separator and Paste left out.
struct ClipboardCase {
    bool cut;
    bool copy;
    bool del;
    QStringList entries;
};

class ClipboardGroupTest : public GraphicsSceneActionsTest,
                           public ::testing::WithParamInterface<ClipboardCase> {};

TEST_P(ClipboardGroupTest, MirrorsTheEnabledWindowActionsInOrder)
{
    ClipboardCase const& c = GetParam();
    window->actionCut()->setEnabled(c.cut);
    window->actionCopy()->setEnabled(c.copy);
    window->actionDelete()->setEnabled(c.del);
    QMenu menu;
    // An entry that is already there shows that the group is appended behind it, after a
    // separator.
    menu.addAction("Своё");
    scene()->appendClipboardActions(&menu, &event);
    EXPECT_EQ(withoutPaste(entries(menu)), c.entries);
}

// A disabled action is left out of the menu instead of being shown grey: with only Cut enabled,
// the group is the separator and one entry. The separator comes even when all three are disabled.
INSTANTIATE_TEST_SUITE_P(
    States, ClipboardGroupTest,
    ::testing::Values(ClipboardCase{true, true, true, {"Своё", "-", "Вырезать", "Копировать", "Удалить"}},
                      ClipboardCase{false, true, true, {"Своё", "-", "Копировать", "Удалить"}},
                      ClipboardCase{true, false, false, {"Своё", "-", "Вырезать"}},
                      ClipboardCase{false, false, false, {"Своё", "-"}}));

TEST_F(GraphicsSceneActionsTest, MirroredEntryTriggersTheWindowsAction)
{
    window->actionCopy()->setIcon(QIcon(QPixmap(16, 16)));
    int copied = 0;
    int cut = 0;
    QObject::connect(window->actionCopy(), &QAction::triggered, [&copied] { ++copied; });
    QObject::connect(window->actionCut(), &QAction::triggered, [&cut] { ++cut; });
    QMenu menu;
    scene()->appendClipboardActions(&menu, &event);
    ASSERT_EQ(withoutPaste(entries(menu)), (QStringList{"-", "Вырезать", "Копировать", "Удалить"}));
    // The index must come from the unfiltered list, which runs parallel to menu.actions();
    // positions in the list without Paste could be shifted.
    QAction* mirrored = menu.actions()[entries(menu).indexOf("Копировать")];
    // The menu holds an action of its own that passes the trigger on, so listeners of the window's
    // action still hear it, and only of that one.
    EXPECT_NE(mirrored, window->actionCopy());
    EXPECT_FALSE(mirrored->icon().isNull());
    mirrored->trigger();
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(cut, 0);
}

TEST_F(GraphicsSceneActionsTest, ClipboardGroupNeedsAWindow)
{
    QMenu menu;
    scene()->appendClipboardActions(&menu, &windowless);
    // Not even the separator is added, unlike the case where all actions are disabled.
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(GraphicsSceneActionsTest, TopLevelOffersNoLeaveEntry)
{
    QMenu menu;
    scene()->addActionLeaveBlock(&menu, window.get());
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(GraphicsSceneActionsTest, LeaveEntryShowsTheLevelAbove)
{
    auto* outer = addComposite(scene(), 0, 0, QString("outer"));
    auto* inner = addComposite(outer->innerScene(), 0, 0, QString("inner"));
    GraphicsScene* deepest = inner->innerScene();
    // The view has to show the deepest scene first, or the change after the trigger would prove
    // nothing.
    window->view()->showScene(deepest);
    QMenu menu;
    deepest->addActionLeaveBlock(&menu, window.get());
    ASSERT_EQ(entries(menu), QStringList{"Выйти из блока"});
    menu.actions()[0]->trigger();
    // Leaving goes up one level, from inner to the inside of outer, and not straight to the top
    // scene.
    EXPECT_EQ(window->view()->scene(), outer->innerScene());
    EXPECT_TRUE(window->reportedErrors.isEmpty());
}

struct DropCase {
    char const* name;
    bool simulating;
    bool locked;
    bool fromElementBox;
    bool withWindow;
    bool accepted;
};

class DropTest : public GraphicsSceneActionsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, OnlyAnIdleEditableSceneTakesElementBoxDrags)
{
    DropCase const& c = GetParam();
    // The lock belongs to a composite, so the drag is judged by the scene inside one and not by
    // the top scene.
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    composite->setLocked(c.locked);
    simulation->running.set(c.simulating);
    QListWidget box;
    QListWidget other;
    window->elementBox = &box;
    QGraphicsSceneDragDropEvent drag(QEvent::GraphicsSceneDragEnter);
    if (c.withWindow)
        drag.setWidget(window->view()->viewport());
    drag.setSource(c.fromElementBox ? &box : &other);
    EXPECT_EQ(composite->innerScene()->canDropFromElementBox(&drag), c.accepted);
    // The simulation state and the box pointer are reset here because box is local and would leave
    // the window with a dangling pointer.
    simulation->running.set(false);
    window->elementBox = nullptr;
}

// The first row meets all the conditions and is accepted; each later row breaks exactly one of
// them, so a refusal points to that condition.
INSTANTIATE_TEST_SUITE_P(Drags, DropTest,
                         ::testing::Values(DropCase{"FromTheBox", false, false, true, true, true},
                                           DropCase{"DuringSimulation", true, false, true, true, false},
                                           DropCase{"IntoLockedComposite", false, true, true, true, false},
                                           DropCase{"FromElsewhere", false, false, false, true, false},
                                           DropCase{"WithoutWindow", false, false, true, false, false}),
                         [](::testing::TestParamInfo<DropCase> const& info) {
                             // The names become part of the test names, where GoogleTest allows no
                             // spaces or other punctuation.
                             return std::string(info.param.name);
                         });

// A drag with a cursor of its own.
class CursorMove : public ScriptedMove {
public:
    using ScriptedMove::ScriptedMove;
    QCursor cursor() const override { return QCursor(Qt::SizeAllCursor); }
};

TEST_F(GraphicsSceneActionsTest, CursorIsTheDragsWhileOneIsInProgress)
{
    CommandLog log;
    auto* item = addFake<FakeElement>(scene(), 26, 26);
    // The formula reads the cursor through the scene, so its value must follow the start and the
    // end of a drag without being told. This fails if cursor() depends on state the cells do not
    // track.
    Cells::FormulaCell<int> shape([this] { return int(scene()->cursor().shape()); });
    EXPECT_EQ(shape.get(), int(Qt::ArrowCursor));
    // The holder takes over the command, which keeps a pointer to log; the cancel below ends the
    // drag while log still exists.
    diagram->moveCommandHolder()->start(std::make_unique<CursorMove>(CommandScript{"M", &log, {item}}));
    EXPECT_EQ(shape.get(), int(Qt::SizeAllCursor));
    // The same at every point of the scene, near the item or far from it.
    for (QPointF const& at : {QPointF(26, 26), QPointF(-5000, 70000)})
        EXPECT_EQ(scene()->cursorAt(at).shape(), Qt::SizeAllCursor);
    diagram->moveCommandHolder()->cancel();
    EXPECT_EQ(scene()->cursorAt(QPointF(26, 26)).shape(), Qt::ArrowCursor);
    EXPECT_EQ(shape.get(), int(Qt::ArrowCursor));
}

} // namespace
