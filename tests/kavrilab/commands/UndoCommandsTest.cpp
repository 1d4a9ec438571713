/*
 * Checks how a list of undoable steps runs, reverts and replays them, and how the commands built
 * from plain functions behave by themselves. The list tests write "redo n" and "undo n" into a
 * shared log, so the order of calls is compared as a list of strings. The later tests run single
 * commands without a list, two of them on an item in the fixture's scene.
 */
#include "EditorTest.h"

#include "commands/CommandSwap.h"
#include "commands/CommandSwapC.h"
#include "commands/UndoCommands.h"
#include "commands/UndoableCommand.h"
#include "commands/UndoableCommandC.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Both functions hold the log by reference, so it must outlive the step; the name is copied into
// each.
std::unique_ptr<AbstractUndoableCommand> step(Log& log, std::string name)
{
    return std::make_unique<UndoableCommand>([&log, name] { log.push_back("redo " + name); },
                                             [&log, name] { log.push_back("undo " + name); });
}

TEST(UndoCommands, AddPerformsEachStepAsItIsRecorded)
{
    Log log;
    UndoCommands steps;
    EXPECT_TRUE(steps.empty());
    steps.add(step(log, "1"));
    steps.add(step(log, "2"));
    EXPECT_FALSE(steps.empty());
    EXPECT_EQ(log, (Log{"redo 1", "redo 2"}));
}

TEST(UndoCommands, UndoRevertsInReverseOrderAndRedoReplaysInOrder)
{
    Log log;
    UndoCommands steps;
    steps.add(step(log, "1"));
    steps.add(step(log, "2"));
    steps.add(step(log, "3"));
    log.clear();
    steps.undo();
    steps.redo();
    EXPECT_EQ(log, (Log{"undo 3", "undo 2", "undo 1", "redo 1", "redo 2", "redo 3"}));
}

TEST(UndoCommands, FailingStepIsNotRecorded)
{
    Log log;
    UndoCommands steps;
    steps.add(step(log, "1"));
    std::unique_ptr<AbstractUndoableCommand> failing =
        std::make_unique<UndoableCommand>([] { throw std::runtime_error("step failed"); }, [] {});
    EXPECT_THROW(steps.add(std::move(failing)), std::runtime_error);
    // The pointer is still set, so add takes ownership only after redo has succeeded.
    EXPECT_NE(failing, nullptr);
    log.clear();
    steps.undo();
    EXPECT_EQ(log, (Log{"undo 1"}));
}

TEST(UndoCommands, EmptyFunctionRaisesBadFunctionCall)
{
    // A null argument makes an empty std::function, which throws when called, not when the command
    // is built.
    UndoableCommand command(nullptr, nullptr);
    EXPECT_THROW(command.redo(), std::bad_function_call);
    CommandSwap swap(nullptr);
    EXPECT_THROW(swap.undo(), std::bad_function_call);
}

class SceneCommands : public EditorTest {};

TEST_F(SceneCommands, SwapRedoUndoRedoLeavesTheChangedState)
{
    auto* item = addFake<FakeElement>(scene(), 0, 0);
    item->shownText = "old";
    QString other = "new";
    int calls = 0;
    // Swapping is its own inverse, so one function serves both directions: three calls take the
    // text from old to new, old and new again.
    CommandSwapC command(item, [item, &other, &calls] {
        ++calls;
        std::swap(item->shownText, other);
    });
    command.redo();
    command.undo();
    command.redo();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(item->shownText, "new");
    EXPECT_EQ(command.components(), QVector<AbstractComponent*>{item});
    EXPECT_EQ(command.scene(), scene());
}

TEST_F(SceneCommands, FunctionCommandOfOneComponentRunsItsFunctions)
{
    auto* item = addFake<FakeElement>(scene(), 0, 0);
    int redone = 0;
    int undone = 0;
    UndoableCommandC command(
        item, [&redone] { ++redone; }, [&undone] { ++undone; });
    EXPECT_TRUE(command.execute());
    command.undo();
    EXPECT_EQ(redone, 1);
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(command.components(), QVector<AbstractComponent*>{item});
}

} // namespace
