// What a composite block offers the mouse: the context menu per region, simulation and lock, the
// add entries with their insertion place, the double click, the Ctrl-press pin drag and the header
// rename.

#include "CompositeTest.h"

#include "CaseName.h"
#include "MenuEntries.h"

#include "commands/MoveState.h"
#include "commands/UndoStack.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QInputDialog>

namespace {

// Sends mouse and menu events straight to a block with QGraphicsScene::sendEvent. That skips the
// scene's hit testing, so the given item point alone decides which part of the block is meant, and
// a press sent this way does not make the block the scene's mouse grabber.
class CompositeMenuTest : public CompositeTest {
protected:
    void rightClick(Composite* c, QPointF const& local)
    {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setWidget(window->view()->viewport());
        event.setPos(local);
        // pos() + local equals the scene point only for an unrotated, unscaled block without a
        // parent item.
        event.setScenePos(c->pos() + local);
        c->scene()->sendEvent(c, &event);
    }

    // The menu a right click at the item point shows, after which `trigger` is chosen in it.
    QStringList menuAt(Composite* c, QPointF const& local, QString const& trigger = QString())
    {
        // The answer is set up before the click, since the menu opens while the event is being
        // delivered; its value is read only afterwards.
        Answer<QStringList> const shown = answerNextPopupMenu(trigger);
        rightClick(c, local);
        return withoutPaste(shown->value());
    }

    void expectNoMenuAt(Composite* c, QPointF const& local)
    {
        expectNoPopupDuring([&] { rightClick(c, local); });
    }

    // A double click is sent alone, without the press and release that come before it in real use,
    // so a test sees the effect of the double click only.
    void mouse(QEvent::Type type, Composite* c, QPointF const& local, Qt::KeyboardModifiers modifiers)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setWidget(window->view()->viewport());
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setModifiers(modifiers);
        event.setPos(local);
        event.setScenePos(c->pos() + local);
        c->scene()->sendEvent(c, &event);
    }
};

// The tail expected in all three lock cases. It has no paste entry because menuAt passes the shown
// list through withoutPaste.
QStringList const clipboardGroup{"-", "Вырезать", "Копировать", "Удалить"};

// `locked` is the block's own lock; `insideLocked` puts the block into the inner scene of another,
// locked block. `entries` leaves out the clipboard group, which the test appends.
struct HeaderMenuCase {
    char const* name;
    bool locked;
    bool insideLocked;
    QStringList entries;
};

class CompositeHeaderMenu : public CompositeMenuTest, public ::testing::WithParamInterface<HeaderMenuCase> {};

TEST_P(CompositeHeaderMenu, OffersTheBlockEntriesTheLockAllows)
{
    HeaderMenuCase const& c = GetParam();
    GraphicsScene* where = scene();
    if (c.insideLocked) {
        Composite* outer = composite(0, 0, "outer");
        outer->setLocked(true);
        where = outer->innerScene();
        // The events carry this view's viewport as their widget, so the view has to show the scene
        // the block is in.
        window->view()->setScene(where);
    }
    Composite* block = composite(0, 0, "c", {"a"}, {"x"}, where);
    block->setLocked(c.locked);
    // (100, 10) lies in the header, above the body that starts at y 52.
    EXPECT_EQ(menuAt(block, QPointF(100, 10)), c.entries + clipboardGroup);
}

// The block's own lock takes away the width and EN entries but leaves the name and number. A
// locked block around it takes those away too. Entering and the lock entry stay in all three
// cases.
INSTANTIATE_TEST_SUITE_P(
    Locks, CompositeHeaderMenu,
    ::testing::Values(HeaderMenuCase{"Unlocked",
                                     false,
                                     false,
                                     {"Войти в блок", "Переименовать блок", "Изменить номер", "Изменить ширину",
                                      "Добавить вход EN", "Запрет изменений"}},
                      HeaderMenuCase{"Locked",
                                     true,
                                     false,
                                     {"Войти в блок", "Переименовать блок", "Изменить номер", "Запрет изменений"}},
                      HeaderMenuCase{"InsideALockedOne", true, true, {"Войти в блок", "Запрет изменений"}}),
    ByCaseName());

TEST_F(CompositeMenuTest, TheLockEntryIsTickedWhileLocked)
{
    Composite* block = composite(0, 0, "c");
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    QMenu menu;
    block->appendEditingActions(&menu, &event);
    ASSERT_FALSE(menu.actions().isEmpty());
    // The lock entry is found by its place: appendEditingActions adds it last, and the clipboard
    // entries are not part of this menu.
    QAction* lock = menu.actions().last();
    EXPECT_TRUE(lock->isCheckable());
    EXPECT_FALSE(lock->isChecked());
    lock->trigger();
    EXPECT_TRUE(block->isLocked());
    // Triggering a checkable action flips its own tick, so the first menu proves nothing. Only a
    // newly built one shows that the tick is read from the block.
    QMenu again;
    block->appendEditingActions(&again, &event);
    EXPECT_TRUE(again.actions().last()->isChecked());
}

TEST_F(CompositeMenuTest, AnEnInputAddsTheRemovalEntry)
{
    Composite* block = composite(0, 0, "c");
    menuAt(block, QPointF(100, 10), "Добавить вход EN");
    ASSERT_TRUE(block->hasPinEn());
    EXPECT_TRUE(menuAt(block, QPointF(100, 10)).contains("Убрать вход EN"));
    menuAt(block, QPointF(100, 10), "Убрать вход EN");
    EXPECT_FALSE(block->hasPinEn());
    // The removal is a step of its own: one undo brings the pin back and leaves the earlier
    // addition in place.
    undoStack()->undo();
    EXPECT_TRUE(block->hasPinEn());
}

TEST_F(CompositeMenuTest, DuringASimulationTheHeaderOffersTheBreakpointAndTheRowsNothing)
{
    Composite* block = composite(0, 0, "c", {"a"}, {"x"});
    // The checks below are EXPECT, not ASSERT, so a failed one still reaches the line that sets
    // the flag back.
    simulation->running.set(true);
    EXPECT_EQ(menuAt(block, QPointF(100, 10)), (QStringList{"Точка останова", "Войти в блок"}));
    expectNoMenuAt(block, QPointF(100, 70));
    menuAt(block, QPointF(100, 10), "Точка останова");
    EXPECT_TRUE(block->isBreakpoint());
    simulation->running.set(false);
}

TEST_F(CompositeMenuTest, WhileADragIsHeldNoMenuIsShown)
{
    Composite* block = composite(0, 0, "c");
    // The held drag is all that sets this case apart from a header click that does show a menu.
    diagram->moveCommandHolder()->start(scene(), 0, 0);
    expectNoMenuAt(block, QPointF(100, 10));
    diagram->moveCommandHolder()->cancel();
}

// `y` is the height of a click at x 20, on the input side; `index` is the place among the inputs
// where the new pin must appear.
struct AddPlaceCase {
    char const* name;
    double y;
    int index;
};

class CompositeAddPlace : public CompositeMenuTest, public ::testing::WithParamInterface<AddPlaceCase> {};

// Boundaries lie at y 52 + 26 k; a click in the upper half of row k inserts at k, in the lower
// half at k + 1.
TEST_P(CompositeAddPlace, InsertsAtTheNearestPinBoundary)
{
    // Six outputs make the body reach below the last input.
    Composite* block = composite(0, 0, "c", {"a", "b", "d"}, {"x1", "x2", "x3", "x4", "x5", "x6"});
    QStringList const shown = menuAt(block, QPointF(20, GetParam().y), "Добавить один вход");
    ASSERT_TRUE(shown.contains("Добавить несколько входов..."));
    ASSERT_EQ(block->inputSide()->compositePinCount(), 4);
    // The first three inputs are a, b and d, so finding the default name at an index proves that
    // the new pin sits there.
    EXPECT_EQ(block->inputSide()->typedPins()[GetParam().index]->name(), QString("Вход 3"));
}

// Row 0 spans y 52 to 78 with its middle at 65, so 60 gives index 0 and 70 gives 1. At 200 the
// nearest boundary would be number 6, past the three inputs, so the index is held at 3. The six
// outputs reach down to 52 + 6 * 26 = 208, which keeps 200 inside the body.
INSTANTIATE_TEST_SUITE_P(Rows, CompositeAddPlace,
                         ::testing::Values(AddPlaceCase{"UpperHalfOfTheFirstRow", 60, 0},
                                           AddPlaceCase{"LowerHalfOfTheFirstRow", 70, 1},
                                           AddPlaceCase{"BelowTheLastPin", 200, 3}),
                         ByCaseName());

TEST_F(CompositeMenuTest, ThePinRowsOfferThePinsOwnEntriesAndTheOutputsOnTheRight)
{
    Composite* block = composite(0, 0, "c", {"a"}, {"x", "y"});
    // On the first output, the pin's own entries come first and the add entries follow them.
    QStringList const onOutput = menuAt(block, QPointF(250, 65));
    EXPECT_EQ(onOutput.mid(0, 5), (QStringList{"Переименовать выход", "Удалить один выход", "Добавить один выход",
                                              "Добавить несколько выходов...", "-"}));
    // x 200 is right of the body's middle (130 of 260) but not on a pin, so the list begins with
    // the add entries, and they are for outputs.
    QStringList const right = menuAt(block, QPointF(200, 100));
    EXPECT_EQ(right.mid(0, 2), (QStringList{"Добавить один выход", "Добавить несколько выходов..."}));
}

TEST_F(CompositeMenuTest, AddSeveralAsksForOneToAThousandFromThree)
{
    Composite* block = composite(0, 0, "c", {"a"}, {"x"});
    // The range and the first value of the count dialog.
    auto const asked = answerNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        // EXPECT_NE with a separate return, because ASSERT_NE cannot be used in a lambda that
        // returns a value.
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return QVector<int>();
        dialog->accept();
        return QVector<int>{dialog->intMinimum(), dialog->intMaximum(), dialog->intValue()};
    });
    menuAt(block, QPointF(20, 60), "Добавить несколько входов...");
    EXPECT_EQ(asked->value(), QVector<int>({1, 1000, 3}));
    // The dialog was accepted untouched with 3, so 1 + 3 = 4 inputs. One undo takes all three
    // away, which shows that they were added as a single step.
    EXPECT_EQ(block->inputSide()->compositePinCount(), 4);
    undoStack()->undo();
    EXPECT_EQ(block->inputSide()->compositePinCount(), 1);
}

TEST_F(CompositeMenuTest, DoubleClickOnTheHeaderEntersTheBlock)
{
    Composite* block = composite(0, 0, "c", {"a"});
    mouse(QEvent::GraphicsSceneMouseDoubleClick, block, QPointF(100, 10), Qt::NoModifier);
    EXPECT_EQ(window->view()->scene(), block->innerScene());
}

TEST_F(CompositeMenuTest, CtrlDoubleClickDuringASimulationTogglesTheBreakpoint)
{
    Composite* block = composite(0, 0, "c");
    simulation->running.set(true);
    mouse(QEvent::GraphicsSceneMouseDoubleClick, block, QPointF(100, 10), Qt::ControlModifier);
    EXPECT_TRUE(block->isBreakpoint());
    // With Ctrl held, the double click must not also enter the block, so the view stays on the
    // outer scene.
    EXPECT_EQ(window->view()->scene(), scene());
    simulation->running.set(false);
}

TEST_F(CompositeMenuTest, DoubleClickOnAPinRowRenamesThePinUnlessLocked)
{
    Composite* block = composite(0, 0, "c", {"a"});
    block->setLocked(true);
    // x -20 lies left of the body, where the input's pin is, and y 65 is the middle of the first
    // row.
    expectNoModalDuring([&] { mouse(QEvent::GraphicsSceneMouseDoubleClick, block, QPointF(-20, 65), {}); });
    // Cancelled after each double click, so that a move the click may have begun is not still held
    // in the next step.
    diagram->moveCommandHolder()->cancel();
    block->setLocked(false);
    auto const title = answerNextModal([](QWidget* modal) {
        QString const shown = modal->windowTitle();
        modal->close();
        return shown;
    });
    mouse(QEvent::GraphicsSceneMouseDoubleClick, block, QPointF(-20, 65), {});
    EXPECT_EQ(title->value(), QString("Переименовать вход"));
    diagram->moveCommandHolder()->cancel();
}

TEST_F(CompositeMenuTest, CtrlPressOnAPinStartsItsDrag)
{
    Composite* block = composite(0, 0, "c", {"a", "b"});
    mouse(QEvent::GraphicsSceneMousePress, block, QPointF(-20, 65), Qt::ControlModifier);
    MoveState* holder = diagram->moveCommandHolder();
    ASSERT_TRUE(holder->isActive());
    // The vertical size cursor tells a pin drag from a move of the whole block; the next test
    // relies on the same sign.
    EXPECT_EQ(holder->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_TRUE(block->selectionState());
    EXPECT_TRUE(block->inputSide()->typedPins()[0]->isBeingMoved());
    // 65 + 26 = 91 is the middle of the second row. The pins trade places while the drag is still
    // held, so cancel has to put "a" back at index 0.
    holder->moveTo(0, 65 + 26);
    EXPECT_EQ(block->inputSide()->typedPins()[1]->name(), QString("a"));
    holder->cancel();
    EXPECT_EQ(block->inputSide()->typedPins()[0]->name(), QString("a"));
    EXPECT_FALSE(block->inputSide()->typedPins()[0]->isBeingMoved());
}

TEST_F(CompositeMenuTest, CtrlPressWhileOthersAreSelectedDoesNotDragThePin)
{
    Composite* block = composite(0, 0, "c", {"a", "b"});
    Element* other = addElement(390, 0, BlockIdNumber(1));
    other->setSelectionState(true);
    mouse(QEvent::GraphicsSceneMousePress, block, QPointF(-20, 65), Qt::ControlModifier);
    MoveState* holder = diagram->moveCommandHolder();
    // Two outcomes pass: nothing is held, or a move with another cursor is. Only a pin drag fails.
    EXPECT_FALSE(holder->isActive() && holder->cursor().shape() == Qt::SizeVerCursor);
    holder->cancel();
    EXPECT_EQ(block->inputSide()->typedPins()[0]->name(), QString("a"));
}

// `typed` goes into the dialog, `stored` is the title expected afterwards, and `pushed` says
// whether an undo step results.
struct HeaderTextCase {
    char const* name;
    char const* typed;
    char const* stored;
    bool pushed;
};

class CompositeHeaderText : public CompositeMenuTest, public ::testing::WithParamInterface<HeaderTextCase> {};

TEST_P(CompositeHeaderText, StoresTheSimplifiedNameAsOneStep)
{
    Composite* block = composite(0, 0, "Насос");
    // Set up first, because the dialog runs inside dialogHeaderText. ASSERT_NE is allowed here, as
    // this lambda returns nothing.
    answerNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setTextValue(QString::fromUtf8(GetParam().typed));
        dialog->accept();
    });
    block->dialogHeaderText(nullptr);
    EXPECT_EQ(block->titleText(), QString::fromUtf8(GetParam().stored));
    // canUndo can stand for this one edit because making the block with composite() pushes no
    // step.
    EXPECT_EQ(undoStack()->canUndo(), GetParam().pushed);
    if (GetParam().pushed) {
        undoStack()->undo();
        EXPECT_EQ(block->titleText(), QString("Насос"));
    }
}

// Simplifying trims the ends and shrinks inner runs of blanks to one, so "  Насос   2 " becomes
// "Насос 2". Three blanks shrink to nothing, which is not taken as a name: the old one stays and
// no step is pushed. An unchanged name pushes none either.
INSTANTIATE_TEST_SUITE_P(Texts, CompositeHeaderText,
                         ::testing::Values(HeaderTextCase{"Simplified", "  Насос   2 ", "Насос 2", true},
                                           HeaderTextCase{"BlanksOnly", "   ", "Насос", false},
                                           HeaderTextCase{"Unchanged", "Насос", "Насос", false}),
                         ByCaseName());

} // namespace
