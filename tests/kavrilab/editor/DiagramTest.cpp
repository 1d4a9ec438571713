/*
 * Drives a diagram through creation, edits, saving, scene replacement and destruction, and checks
 * what it reports after the steps. Scripted commands and fake items write to a log or set flags
 * from their callbacks, so the tests can compare the order of execution, undo and deletion and not
 * just the end state. Formula cells wrapped around the diagram's getters show whether a change
 * reaches a dependent reader. The order that matters most comes from the scene's lifetime: a held
 * drag, a held drawing and the undo history must be gone before the scene whose items they point
 * at.
 */
#include "EditorTest.h"
#include "FakeCommands.h"

#include "commands/MoveState.h"
#include "commands/UndoStack.h"
#include "commands/WiringState.h"
#include "items/Element.h"

#include "cells/ActionCell.h"
#include "cells/FormulaCell.h"

#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <new>

namespace {

TEST(DiagramWithoutWindow, NewDiagramIsEmptyAndUnmodified)
{
    Diagram d;
    EXPECT_EQ(d.view(), DiagramView::plainInstance());
    EXPECT_EQ(d.deviceType(), 1);
    ASSERT_NE(d.scene(), nullptr);
    EXPECT_EQ(d.scene()->diagram(), &d);
    EXPECT_TRUE(d.scene()->components().isEmpty());
    // newFile is expected to give this same frame, so both ways to an empty document start from
    // one size.
    EXPECT_EQ(d.scene()->frameRect(), QRect(0, 0, 2970, 2100));
    EXPECT_EQ(d.filePath(), QString());
    EXPECT_FALSE(d.hasFilePath());
    EXPECT_FALSE(d.isModified());
    EXPECT_FALSE(d.isFileChangedOnDisk());
    EXPECT_FALSE(d.isSaveForced());
    EXPECT_TRUE(d.isEmpty());
    EXPECT_TRUE(d.isIdle());
    EXPECT_TRUE(d.unknownBlocks().isEmpty());
    EXPECT_FALSE(d.undoStack()->canUndo());
    EXPECT_FALSE(d.simManager()->isActive());
}

// A document given no view at all (null), as the command-line commands make one, tells the plain
// view what an edit changed, and saves and paints as any other.
class DiagramGivenNoView : public ::testing::Test {
protected:
    static constexpr unsigned short andType = 3;

    // Creates the block through the scene's undoable path and then finds it by listing the scene's
    // elements. The result is null unless exactly one element is there, so this works only on a
    // scene that held none before.
    Element* createAnd(QPointF const& position)
    {
        diagram.scene()->createElement(andType, position);
        QVector<Element*> const elements = diagram.scene()->elementItems();
        return elements.size() == 1 ? elements.first() : nullptr;
    }

    Diagram diagram{nullptr};
};

TEST_F(DiagramGivenNoView, TakesThePlainView)
{
    EXPECT_EQ(diagram.view(), DiagramView::plainInstance());
}

TEST_F(DiagramGivenNoView, EditIsPushedUndoneAndRedone)
{
    Element* element = createAnd({260, 260});
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->positionX(), 260);
    EXPECT_EQ(element->positionY(), 260);
    EXPECT_TRUE(diagram.isModified());
    diagram.undoStack()->undo();
    EXPECT_TRUE(diagram.isEmpty());
    diagram.undoStack()->redo();
    EXPECT_EQ(diagram.scene()->elementItems().size(), 1);
}

TEST_F(DiagramGivenNoView, SavesWhatALoadGivesBack)
{
    ASSERT_NE(createAnd({260, 260}), nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("without-view.kfd"));
    diagram.saveAs(path);
    EXPECT_FALSE(diagram.isModified());
    EXPECT_EQ(diagram.filePath(), path);

    Diagram loaded{nullptr};
    loaded.load(path);
    QVector<Element*> const elements = loaded.scene()->elementItems();
    ASSERT_EQ(elements.size(), 1);
    EXPECT_EQ(elements.first()->elementType(), andType);
    EXPECT_EQ(elements.first()->positionX(), 260);
    EXPECT_EQ(elements.first()->positionY(), 260);
    // Comparing the bytes covers what the three field checks leave out, since a value lost in the
    // round trip would show up in the serialized form.
    EXPECT_EQ(loaded.toByteArray(), diagram.toByteArray());
}

TEST_F(DiagramGivenNoView, PaintsTheFrameWithItsBlocks)
{
    // The frame must get its size before the empty picture is taken, because the loop below reads
    // both pictures at the same coordinates. At 650 by 520 it compares 338,000 pixels; the default
    // frame would have over six million.
    diagram.scene()->setFrameWidth(650);
    diagram.scene()->setFrameHeight(520);
    QImage const empty = diagram.scene()->frameImage();
    Element* element = createAnd({260, 260});
    ASSERT_NE(element, nullptr);
    // Lets pending updates run, so that the picture shows the block in its final state.
    pumpUpdatePass();
    QImage const image = diagram.scene()->frameImage();
    ASSERT_EQ(image.size(), QSize(650, 520));
    // The title cell left of its text and the number cell right of its number, in their fills.
    EXPECT_EQ(image.pixel(260 + 6, 260 + 15), qRgb(102, 196, 169));
    EXPECT_EQ(image.pixel(260 + 254, 260 + 15), qRgb(111, 161, 138));
    // toAlignedRect rounds outwards to whole pixels, so an edge drawn on a fraction of a pixel
    // still counts as part of the block.
    QRect const block = element->sceneBoundingRect().toAlignedRect();
    int changedOutside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            changedOutside += !block.contains(x, y) && image.pixel(x, y) != empty.pixel(x, y);
    EXPECT_EQ(changedOutside, 0) << "nothing but the block is drawn";
}

class DiagramTest : public EditorTest {
protected:
    // Makes a command that changes nothing in the scene and only logs its steps. The script keeps
    // a pointer to the fixture's log, so the log has to outlive the command.
    std::unique_ptr<AbstractSceneCommand> command(std::string name)
    {
        return std::make_unique<ScriptedCommand>(CommandScript{std::move(name), &log, {}});
    }

    // A logical AND, at whose pins a wire drawing can start.
    Element* addRealElement(int x, int y)
    {
        // The unique_ptr keeps the block until it is in the scene; release comes last, when the
        // scene has taken it over.
        auto block = std::make_unique<Element>(3, 2, 1, 260, scene());
        block->setPosition(x, y);
        block->addToScene();
        return block.release();
    }

    CommandLog log;
};

TEST_F(DiagramTest, NewFileReplacesTheWholeFileData)
{
    auto* item = addFake<FakeElement>(scene(), 0, 0);
    bool deleted = false;
    item->onDestroy = [&deleted] { deleted = true; };
    diagram->pushCommandChecked(command("A"));
    GraphicsScene* old = scene();
    int evaluations = 0;
    // Counts its own runs: one for the first get and one after newFile, so a total of 2 means that
    // the new scene reached the formula.
    Cells::FormulaCell<GraphicsScene*> shown([&] {
        ++evaluations;
        return diagram->scene();
    });
    EXPECT_EQ(shown.get(), old);

    diagram->newFile(7);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(diagram->deviceType(), 7);
    // The new scene isn't compared with the old pointer: the old one has been freed, and the new
    // one may lie at the same address.
    EXPECT_NE(shown.get(), nullptr);
    EXPECT_EQ(evaluations, 2);
    EXPECT_TRUE(diagram->isEmpty());
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_FALSE(diagram->isModified());
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
}

TEST_F(DiagramTest, IdleWhileNothingIsHeldAndNothingSimulates)
{
    // One cell is read throughout while a held move, a held drawing and a running simulation come
    // and go in turn. If isIdle read one of them without tracking it, the cell would keep its old
    // value at that step.
    Cells::FormulaCell<bool> idle([this] { return diagram->isIdle(); });
    EXPECT_TRUE(idle.get());
    diagram->moveCommandHolder()->start(std::make_unique<ScriptedMove>(CommandScript{"M", &log}));
    EXPECT_FALSE(idle.get());
    diagram->moveCommandHolder()->finish();
    EXPECT_TRUE(idle.get());
    diagram->wiringCommandHolder()->start(addRealElement(0, 0)->outputs().typedPins().first());
    EXPECT_FALSE(idle.get());
    diagram->wiringCommandHolder()->cancel();
    EXPECT_TRUE(idle.get());
    simulation->running.set(true);
    EXPECT_FALSE(idle.get());
    simulation->running.set(false);
    EXPECT_TRUE(idle.get());
}

// Whether the diagram is modified depends on where the history stands against the save, not on
// whether an edit ever happened. Undoing A leaves the saved state and redoing A comes back to it.
TEST_F(DiagramTest, UndoingBackToTheSaveIsUnmodified)
{
    diagram->pushCommandChecked(command("A"));
    diagram->markSaved();
    EXPECT_FALSE(diagram->isModified());
    undoStack()->undo();
    EXPECT_TRUE(diagram->isModified());
    undoStack()->redo();
    EXPECT_FALSE(diagram->isModified());
}

TEST_F(DiagramTest, DroppedSavedCommandKeepsTheDiagramModified)
{
    diagram->pushCommandChecked(command("A"));
    diagram->markSaved();
    undoStack()->undo();
    // Pushing B after the undo deletes A, and with it the only point in the history that matched
    // the file. No undo or redo can reach that point again; only a new save can make the diagram
    // unmodified.
    diagram->pushCommandChecked(command("B"));
    EXPECT_TRUE(diagram->isModified());
    undoStack()->undo();
    // The stack is empty here, as it is in a diagram never edited. If dropping A merely reset the
    // saved command to null, it would match the empty stack and the diagram would wrongly read as
    // unmodified.
    EXPECT_TRUE(diagram->isModified());
    diagram->markSaved();
    EXPECT_FALSE(diagram->isModified());
}

TEST_F(DiagramTest, ModifiedFollowsEveryStepInAFormula)
{
    // The formula has to follow two things: the undo stack, and the save, which changes the result
    // while the stack stays as it is.
    Cells::FormulaCell<bool> modified([this] { return diagram->isModified(); });
    EXPECT_FALSE(modified.get());
    diagram->pushCommandChecked(command("A"));
    EXPECT_TRUE(modified.get());
    diagram->markSaved();
    EXPECT_FALSE(modified.get());
    undoStack()->undo();
    EXPECT_TRUE(modified.get());
}

// Commands of this class take turns on two slots of memory, so that a new command lands exactly
// where a deleted one was, as the heap may arrange it at any time.
class SlotCommand : public ScriptedCommand {
public:
    using ScriptedCommand::ScriptedCommand;

    // Hands out the lowest free slot. It throws when both are taken or the object is larger than
    // the 512 bytes of a slot, so no command quietly lands elsewhere.
    static void* operator new(std::size_t size)
    {
        for (int i = 0; i < 2; ++i) {
            if (!used[i] && size <= sizeof(Slot)) {
                used[i] = true;
                return &memory[i];
            }
        }
        throw std::bad_alloc();
    }
    // Frees the slot whose address matches. A delete through a base class pointer gets here only
    // if the base has a virtual destructor.
    static void operator delete(void* p)
    {
        for (int i = 0; i < 2; ++i) {
            if (p == &memory[i])
                used[i] = false;
        }
    }

private:
    using Slot = std::aligned_storage_t<512, alignof(std::max_align_t)>;
    // Static storage, so the slots outlive the commands placed in them. The flags alone tell which
    // slot is taken.
    static inline Slot memory[2];
    static inline bool used[2] = {false, false};
};

TEST_F(DiagramTest, NewCommandAtTheAddressOfTheSavedOneReadsModified)
{
    auto make = [this](std::string name) {
        return std::unique_ptr<AbstractSceneCommand>(new SlotCommand(CommandScript{std::move(name), &log}));
    };
    // A takes slot 0. B is built while the undone A still holds that slot, so it takes slot 1, and
    // pushing B deletes A. C then finds slot 0 free and gets the address of A.
    std::unique_ptr<AbstractSceneCommand> a = make("A");
    AbstractSceneCommand const* savedAddress = a.get();
    diagram->pushCommandChecked(std::move(a));
    diagram->markSaved();
    undoStack()->undo();
    diagram->pushCommandChecked(make("B"));
    undoStack()->undo();
    diagram->pushCommandChecked(make("C"));
    // Guards the test itself: at any other address even a plain comparison of pointers would read
    // modified, and the next line would prove nothing.
    ASSERT_EQ(undoStack()->topCommand(), savedAddress);
    EXPECT_TRUE(diagram->isModified());
}

// A drag whose undo puts an item of the current scene back: cancelling it after the scene is gone
// would write into freed memory.
class HeldEdits : public DiagramTest {
protected:
    void SetUp() override
    {
        DiagramTest::SetUp();
        item = addFake<FakeElement>(scene(), 26, 26);
        // The item logs its own end, so its place in the log tells whether a held edit was
        // cancelled while the scene still had its items.
        item->onDestroy = [this] { log.push_back("item deleted"); };
    }

    // Holds a drag that has already moved the item to 39, 26. Its undo logs first and then writes
    // into the item, so "drag undone" standing before "item deleted" shows that the write hit a
    // living item.
    void startDrag()
    {
        FakeElement* dragged = item;
        CommandScript script{"M", &log, {item}};
        script.onRedo = [dragged] { dragged->setPosition(39, 26); };
        script.onUndo = [this, dragged] {
            log.push_back("drag undone");
            dragged->setPosition(26, 26);
        };
        diagram->moveCommandHolder()->start(std::make_unique<ScriptedMove>(script));
        diagram->moveCommandHolder()->moveTo(39, 26);
    }

    // The drawing's segments hang on a pin of a block that the scene deletes after the item.
    void startDrawing()
    {
        AbstractPin* pin = addRealElement(130, 130)->outputs().typedPins().first();
        diagram->wiringCommandHolder()->start(pin);
        // Replaces the hook from SetUp. The pin has a wire as long as the drawing is held, so a
        // drawing that survives until the scene goes changes the logged text. Reading the pin is
        // possible here because its block is deleted after the item.
        item->onDestroy = [this, pin] {
            log.push_back(pin->wire() ? "item deleted, drawing held" : "item deleted");
        };
    }

    FakeElement* item = nullptr;
};

// A drag and a drawing are never held at once: starting one puts the other to rest.
TEST_F(HeldEdits, NewFileCancelsAHeldDragBeforeTheSceneGoes)
{
    startDrag();
    diagram->newFile(1);
    EXPECT_FALSE(diagram->moveCommandHolder()->isActive());
    // The drag is undone and its command deleted, both before the item goes.
    EXPECT_EQ(log, (CommandLog{"drag undone", "delete M", "item deleted"}));
}

TEST_F(HeldEdits, NewFileCancelsAHeldDrawingBeforeTheSceneGoes)
{
    startDrawing();
    diagram->newFile(1);
    EXPECT_FALSE(diagram->wiringCommandHolder()->isActive());
    // The drawing logs nothing itself; the plain text shows that the pin had no wire left when the
    // item was deleted.
    EXPECT_EQ(log, (CommandLog{"item deleted"}));
}

TEST_F(HeldEdits, DestroyingTheDiagramCancelsThemFirst)
{
    startDrag();
    // Destroying the diagram must keep the same order as newFile. The log belongs to the fixture,
    // so it can still be read afterwards.
    diagram.reset();
    EXPECT_EQ(log, (CommandLog{"drag undone", "delete M", "item deleted"}));
}

TEST_F(HeldEdits, DestroyingTheDiagramCancelsAHeldDrawingFirst)
{
    startDrawing();
    diagram.reset();
    EXPECT_EQ(log, (CommandLog{"item deleted"}));
}

// Works one level down, on an item in the inner scene of a composite, so that a limit check which
// looked only at the top level would miss the move.
class CheckedPush : public DiagramTest {
protected:
    void SetUp() override
    {
        DiagramTest::SetUp();
        block = addComposite(scene(), 0, 0, QString("A"));
        inner = addFake<FakeElement>(block->innerScene(), 0, 0);
    }

    // The undo puts the item at 0, where SetUp placed it, and not where it was before the command,
    // so two such moves in a row would not be undone step by step.
    std::unique_ptr<AbstractSceneCommand> moveInner(std::string name, int x)
    {
        FakeElement* target = inner;
        CommandScript script{std::move(name), &log};
        script.onRedo = [target, x] { target->setPosition(x, 0); };
        script.onUndo = [target] { target->setPosition(0, 0); };
        return std::make_unique<ScriptedCommand>(script);
    }

    Composite* block = nullptr;
    FakeElement* inner = nullptr;
};

TEST_F(CheckedPush, CommandTakingAnInnerSceneBeyondTheLimitsIsTakenBack)
{
    diagram->pushCommandChecked(command("before"));
    // The push runs the command first and checks the geometry afterwards. At 70000 the inner scene
    // is beyond the limits, so the command is undone and deleted before the exception comes out.
    EXPECT_THROW(diagram->pushCommandChecked(moveInner("renumber", 70000)),
                 Diagram::ExceptionGeometriesOutOfLimits);
    EXPECT_EQ(inner->positionX(), 0);
    // An undone command would normally wait for a redo. This one must not, or a redo would bring
    // back the geometry just refused.
    EXPECT_FALSE(undoStack()->canRedo());
    EXPECT_TRUE(undoStack()->canUndo());
    // Takes only the last four entries, since the command "before" has logged its own steps ahead
    // of them.
    CommandLog const tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (CommandLog{"execute renumber", "redo renumber", "undo renumber", "delete renumber"}));
}

TEST_F(CheckedPush, CommandWithinTheLimitsStays)
{
    diagram->pushCommandChecked(moveInner("renumber", 1300));
    EXPECT_EQ(inner->positionX(), 1300);
    EXPECT_TRUE(undoStack()->canUndo());
}

TEST_F(CheckedPush, CommandThatStoresNothingLeavesTheEarlierEdit)
{
    diagram->pushCommandChecked(moveInner("earlier", 1300));
    // Puts the scene beyond the limits without any command. If the push checked and undid
    // regardless, it would take back "earlier", the command then on top of the stack.
    addFake<FakeElement>(block->innerScene(), -70000, 0);
    // The closing false makes the command report no change, so it isn't stored.
    std::unique_ptr<AbstractSceneCommand> unchanged =
        std::make_unique<ScriptedCommand>(CommandScript{"unchanged", &log, {}, false});
    EXPECT_NO_THROW(diagram->pushCommandChecked(std::move(unchanged)));
    EXPECT_EQ(inner->positionX(), 1300);
    EXPECT_TRUE(undoStack()->canUndo());
}

TEST_F(DiagramTest, SaveForcedNotifiesOnce)
{
    int runs = 0;
    Cells::FormulaCell<bool> forced([&] {
        ++runs;
        return diagram->isSaveForced();
    });
    EXPECT_FALSE(forced.get());
    diagram->setSaveForced();
    EXPECT_TRUE(forced.get());
    diagram->setSaveForced();
    EXPECT_TRUE(forced.get());
    // The first get and the first setSaveForced account for the two runs. Setting the flag again
    // changes no value, so the formula doesn't run a third time.
    EXPECT_EQ(runs, 2);
}

TEST_F(DiagramTest, SetSceneReplacesTheTopLevel)
{
    auto replacement = std::make_unique<GraphicsScene>(diagram.get());
    GraphicsScene* expected = replacement.get();
    // The view lets go of its scene before setScene replaces it, and the raw pointer was taken
    // earlier because the move empties the unique_ptr.
    window->view()->setScene(nullptr);
    diagram->setScene(std::move(replacement), 4);
    EXPECT_EQ(scene(), expected);
    EXPECT_EQ(diagram->deviceType(), 4);
}

// The history's commands point into the old scene; they must not outlive it.
TEST_F(DiagramTest, SetSceneEmptiesTheHistoryBeforeTheOldSceneGoes)
{
    undoStack()->push(command("A"));
    undoStack()->push(command("B"));
    // Leaves A to be undone and B to be redone, so both sides of the history have something to
    // empty.
    undoStack()->undo();
    auto* oldItem = addFake<FakeElement>(scene(), 0, 0);
    // Starts as true, so the test also fails if the hook never runs.
    bool historyAliveAtSceneEnd = true;
    oldItem->onDestroy = [this, &historyAliveAtSceneEnd] {
        historyAliveAtSceneEnd = undoStack()->canUndo() || undoStack()->canRedo();
    };
    window->view()->setScene(nullptr);
    diagram->setScene(std::make_unique<GraphicsScene>(diagram.get()), 1);
    EXPECT_FALSE(historyAliveAtSceneEnd);
    // The redo side is emptied first, hence B before A.
    EXPECT_EQ(log, (CommandLog{"execute A", "redo A", "execute B", "redo B", "undo B", "delete B", "delete A"}));
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_FALSE(undoStack()->canRedo());
    EXPECT_FALSE(diagram->isModified());
}

// The record of one file goes in this order: the save-forced flag, the file time, the path, the
// saved command, the scene with its items, the kept messages, the undo stack with its commands.
TEST_F(DiagramTest, FileDataTearsDownInOrder)
{
    std::vector<std::string> order;
    auto data = std::make_unique<Diagram::FileData>();
    data->scene = std::make_unique<GraphicsScene>(diagram.get());
    data->setFilePath("/tmp/a.kfd");
    auto* item = addFake<FakeElement>(data->scene.get(), 0, 0);
    item->onDestroy = [&order] { order.push_back("scene item"); };
    CommandLog commands;
    data->undoStack.push(std::make_unique<ScriptedCommand>(CommandScript{"A", &commands}));

    // Each action reads one cell of the record through runTracked and thereby depends on it. When
    // the record is torn down, the end of that cell runs the function, which logs the name.
    Cells::ActionCell forced;
    Cells::ActionCell path;
    Cells::ActionCell saved;
    forced.setFunction([&order] { order.push_back("save forced"); });
    path.setFunction([&order] { order.push_back("file path"); });
    saved.setFunction([&order] { order.push_back("saved command"); });
    forced.runTracked([&data] { data->saveForced.get(); });
    path.runTracked([&data] { data->filePath.get(); });
    saved.runTracked([&data] { data->savedCommand.get(); });

    data.reset();
    EXPECT_EQ(order, (std::vector<std::string>{"save forced", "file path", "saved command", "scene item"}));
    EXPECT_EQ(commands.back(), "delete A");
}

} // namespace
