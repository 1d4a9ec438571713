/*
 * Drives an undo stack with scripted commands that write each execute, redo, undo and delete into
 * a shared log, so that call order and the moment of destruction can be compared as a list of
 * strings. The fixture supplies a fresh stack, two fake elements and an emptied record of what the
 * view was asked to show. Tests push, undo and redo, then compare the log, the selection, the view
 * requests and the stack's own answers. A push either takes the command over or leaves it with the
 * caller, and several tests turn on which.
 */
#include "EditorTest.h"
#include "FakeCommands.h"

#include "commands/UndoStack.h"

#include "cells/FormulaCell.h"

#include <stdexcept>

namespace {

class UndoStackTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        a = addFake<FakeElement>(scene(), 26, 26);
        b = addFake<FakeElement>(scene(), 260, 26);
        // Emptied last, so that the counts in the tests cover only requests made after the setup.
        window->view()->visibilityRequests.clear();
    }

    // With `changes` false the command runs but reports no change, which makes push refuse it.
    std::unique_ptr<ScriptedCommand> command(std::string name, QVector<AbstractComponent*> components = {},
                                             bool changes = true)
    {
        return std::make_unique<ScriptedCommand>(CommandScript{std::move(name), &log, components, changes});
    }

    // Must stay declared before `stack`: members are destroyed in reverse order, and the commands
    // still on the stack write their deletion into this log.
    CommandLog log;
    UndoStack stack;
    FakeElement* a = nullptr;
    FakeElement* b = nullptr;
};

TEST_F(UndoStackTest, PushShowsAndSelectsTheComponentsAndStores)
{
    // Selected beforehand to show that a push replaces the selection instead of adding to it.
    b->setSelectionState(true);
    auto pushed = command("A", {a});
    AbstractSceneCommand const* address = pushed.get();
    stack.push(std::move(pushed));
    EXPECT_EQ(pushed, nullptr);
    EXPECT_EQ(log, (CommandLog{"execute A", "redo A"}));
    EXPECT_TRUE(a->selectionState());
    EXPECT_FALSE(b->selectionState());
    ASSERT_EQ(window->view()->visibilityRequests.size(), 1u);
    EXPECT_EQ(window->view()->visibilityRequests[0].first, scene());
    EXPECT_EQ(window->view()->visibilityRequests[0].second, QVector<QRectF>{QRectF(26, 26, 26, 26)});
    EXPECT_EQ(stack.topCommand(), address);
    EXPECT_TRUE(stack.canUndo());
    EXPECT_FALSE(stack.canRedo());
}

TEST_F(UndoStackTest, UndoAndRedoSelectTheCommandsComponentsAgain)
{
    stack.push(command("A", {a}));
    stack.push(command("B", {b}));
    stack.undo();
    EXPECT_TRUE(b->selectionState());
    EXPECT_FALSE(a->selectionState());
    stack.undo();
    EXPECT_TRUE(a->selectionState());
    EXPECT_FALSE(b->selectionState());
    EXPECT_EQ(stack.topCommand(), nullptr);
    stack.redo();
    EXPECT_TRUE(a->selectionState());
    EXPECT_EQ(log, (CommandLog{"execute A", "redo A", "execute B", "redo B", "undo B", "undo A", "redo A"}));
    // Two pushes, two undos and one redo make one request each.
    EXPECT_EQ(window->view()->visibilityRequests.size(), 5u);
}

TEST_F(UndoStackTest, EmptyListsDoNothingAndNotifyNothing)
{
    int evaluations = 0;
    // On an empty stack canUndo() is false, so the formula goes on to read canRedo() and depends
    // on both lists. A count still at 1 after the second get() shows that neither empty step
    // invalidated it.
    Cells::FormulaCell<bool> state([&] {
        ++evaluations;
        return stack.canUndo() || stack.canRedo();
    });
    EXPECT_FALSE(state.get());
    stack.undo();
    stack.redo();
    EXPECT_FALSE(state.get());
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(UndoStackTest, CommandThatChangesNothingIsNotKeptAndLeavesTheRedoList)
{
    stack.push(command("A", {a}));
    stack.undo();
    // Held as the base type so that push works on this very pointer; a pointer to ScriptedCommand
    // would be emptied by the conversion, whatever push did.
    std::unique_ptr<AbstractSceneCommand> unchanged = command("B", {b}, false);
    stack.push(std::move(unchanged));
    ASSERT_NE(unchanged, nullptr);
    // The caller still owns the refused command, so "delete B" enters the log here, ahead of the
    // last redo.
    unchanged.reset();
    EXPECT_FALSE(b->selectionState());
    EXPECT_TRUE(stack.canRedo());
    stack.redo();
    EXPECT_NE(stack.topCommand(), nullptr);
    EXPECT_EQ(log, (CommandLog{"execute A", "redo A", "undo A", "execute B", "delete B", "redo A"}));
}

TEST_F(UndoStackTest, PushAfterTwoUndosDeletesTheUndoneCommands)
{
    stack.push(command("A"));
    stack.push(command("B"));
    stack.undo();
    stack.undo();
    stack.push(command("C"));
    EXPECT_FALSE(stack.canRedo());
    // Ten entries are logged in all; the last four show that C runs before the undone commands are
    // deleted, A first, as the next to be redone.
    CommandLog const tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (CommandLog{"execute C", "redo C", "delete A", "delete B"}));
}

TEST_F(UndoStackTest, TopCommandFollowsTheUndoList)
{
    auto first = command("A");
    auto second = command("B");
    AbstractSceneCommand const* pa = first.get();
    AbstractSceneCommand const* pb = second.get();
    stack.push(std::move(first));
    EXPECT_EQ(stack.topCommand(), pa);
    stack.push(std::move(second));
    EXPECT_EQ(stack.topCommand(), pb);
    stack.undo();
    EXPECT_EQ(stack.topCommand(), pa);
    stack.redo();
    EXPECT_EQ(stack.topCommand(), pb);
}

TEST_F(UndoStackTest, FormulaReadingCanUndoFollowsEveryStep)
{
    Cells::FormulaCell<bool> enabled([this] { return stack.canUndo(); });
    EXPECT_FALSE(enabled.get());
    stack.push(command("A"));
    EXPECT_TRUE(enabled.get());
    stack.undo();
    EXPECT_FALSE(enabled.get());
    stack.redo();
    EXPECT_TRUE(enabled.get());
}

// An exception passes through push, and the command stays with the caller.
TEST_F(UndoStackTest, FailingExecuteStoresNothing)
{
    std::unique_ptr<AbstractSceneCommand> failing = std::make_unique<ScriptedCommand>(
        CommandScript{"F", &log, {a}, true, [] { throw std::runtime_error("redo failed"); }});
    EXPECT_THROW(stack.push(std::move(failing)), std::runtime_error);
    EXPECT_NE(failing, nullptr);
    EXPECT_FALSE(stack.canUndo());
}

TEST_F(UndoStackTest, FailingUndoLeavesTheCommandOnItsList)
{
    bool fail = false;
    // The empty braces leave the redo action unset, so the push succeeds and only undo can throw.
    stack.push(std::make_unique<ScriptedCommand>(CommandScript{"A", &log, {a}, true, {}, [&fail] {
                                                                   if (fail)
                                                                       throw std::runtime_error(
                                                                           "undo failed");
                                                               }}));
    fail = true;
    EXPECT_THROW(stack.undo(), std::runtime_error);
    EXPECT_TRUE(stack.canUndo());
    EXPECT_FALSE(stack.canRedo());
}

TEST_F(UndoStackTest, CommandWithoutSceneLeavesSelectionAndViewAlone)
{
    a->setSelectionState(true);
    stack.push(command("R"));
    stack.undo();
    EXPECT_TRUE(a->selectionState());
    EXPECT_TRUE(window->view()->visibilityRequests.empty());
}

TEST_F(UndoStackTest, CommandWithSceneButNoComponentsClearsTheSelection)
{
    a->setSelectionState(true);
    CommandScript script{"F", &log};
    // Set by hand because there are no components; the scene alone is enough to clear the
    // selection and send the view an empty list.
    script.scene = scene();
    stack.push(std::make_unique<ScriptedCommand>(script));
    EXPECT_FALSE(a->selectionState());
    ASSERT_EQ(window->view()->visibilityRequests.size(), 1u);
    EXPECT_TRUE(window->view()->visibilityRequests[0].second.isEmpty());
}

TEST_F(UndoStackTest, DestructionDeletesTheRedoListFirst)
{
    {
        UndoStack local;
        local.push(command("A"));
        local.push(command("B"));
        local.push(command("C"));
        local.undo();
        // Drops the entries of the steps, leaving only deletions. At this point C is on the redo
        // list and A and B on the undo list, which is emptied newest first.
        log.clear();
    }
    EXPECT_EQ(log, (CommandLog{"delete C", "delete B", "delete A"}));
}

} // namespace
