/*
 * Checks the undo stack, the command made of two functions, the undo context and the exception
 * texts. A journal of one-letter commands writes + for redo, - for undo and ~ for deletion into
 * one string, so a single comparison shows what ran, what was freed and in which order. Pushing a
 * command also runs its redo.
 */
#include "CellProbe.h"

#include "V9BodyBuilder.h"

#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/UndoContext.h"
#include "lgcykfd/model/UndoStack.h"
#include "lgcykfd/model/UndoableCommand.h"
#include "lgcykfd/model/UndoableCommandsException.h"

#include <gtest/gtest.h>

#include <string>

using namespace LegacyKfd;

namespace {

// Records every redo, undo and deletion of its commands in one log.
class Journal {
public:
    class Command : public AbstractUndoableCommand {
    public:
        Command(Journal& journal, char name)
            : _journal(journal)
            , _name(name)
        {
        }
        ~Command() override { _journal.log += std::string("~") + _name; }
        void redo() override { _journal.log += std::string("+") + _name; }
        void undo() override { _journal.log += std::string("-") + _name; }

    private:
        Journal& _journal;
        char const _name;
    };

    // The caller gets a bare pointer; a successful push hands the command to the stack, which
    // deletes it later.
    Command* make(char name) { return new Command(*this, name); }

    std::string log;
};

TEST(LegacyUndoStack, FreshStackIsEmpty)
{
    UndoStack stack;
    EXPECT_FALSE(stack.canUndo());
    EXPECT_FALSE(stack.canRedo());
    EXPECT_EQ(stack.topCommand(), nullptr);
}

TEST(LegacyUndoStack, UndoAndRedoTakeTheMostRecentFirst)
{
    Journal journal;
    {
        // The inner scope destroys the stack while the journal lives on, so the deletions can be
        // read from the log afterwards.
        UndoStack stack;
        AbstractUndoableCommand* const a = journal.make('A');
        AbstractUndoableCommand* const b = journal.make('B');
        stack.push(a);
        stack.push(b);
        EXPECT_EQ(stack.topCommand(), b);
        stack.undo();
        EXPECT_EQ(stack.topCommand(), a);
        stack.undo();
        stack.redo();
        // The pushes give +A+B, the two undos -B-A and the redo +A, which leaves A applied and B
        // waiting for redo.
        EXPECT_EQ(journal.log, "+A+B-B-A+A");
        journal.log.clear();
    }
    // Reverted commands first, then the applied ones.
    EXPECT_EQ(journal.log, "~B~A");
}

TEST(LegacyUndoStack, PushDropsTheRedoListBeforeRunning)
{
    Journal journal;
    UndoStack stack;
    stack.push(journal.make('A'));
    stack.undo();
    stack.push(journal.make('B'));
    EXPECT_EQ(journal.log, "+A-A~A+B");
    EXPECT_FALSE(stack.canRedo());
}

TEST(LegacyUndoStack, ReadersFollowEveryChange)
{
    Journal journal;
    UndoStack stack;
    CellProbe probe([&] { stack.canUndo(); });
    stack.push(journal.make('A'));
    EXPECT_EQ(probe.notifications(), 1);
    stack.undo();
    EXPECT_EQ(probe.notifications(), 1);
    stack.redo();
    EXPECT_EQ(probe.notifications(), 1);
}

TEST(LegacyUndoStack, FailingCommandStaysTheCallers)
{
    UndoStack stack;
    // Both functions are empty, so the redo run by push throws. The command is a local object: if
    // the stack kept it after the failure, it would later delete something that was not made with
    // new.
    UndoableCommand failing(nullptr, nullptr);
    EXPECT_THROW(stack.push(&failing), std::bad_function_call);
    EXPECT_FALSE(stack.canUndo());
}

TEST(LegacyUndoStack, CompoundCommandEmptiesItsPrivateStack)
{
    Journal journal;
    UndoStack inner;
    for (char name : {'a', 'b', 'c'})
        inner.push(journal.make(name));
    journal.log.clear();
    // The inner commands were already applied when pushed, so the compound starts out applied and
    // is undone first. Its redo finds nothing to do in that state, so pushing it on an outer stack
    // would not run them twice.
    UndoableCommand compound(
        [&] {
            while (inner.canRedo())
                inner.redo();
        },
        [&] {
            while (inner.canUndo())
                inner.undo();
        });
    compound.undo();
    compound.redo();
    EXPECT_EQ(journal.log, "-c-b-a+a+b+c");
}

TEST(LegacyUndoContext, FollowsTheDiagramsCurrentFile)
{
    Diagram diagram;
    UndoContext* const context = diagram.undoContext();
    EXPECT_EQ(context->diagram(), &diagram);
    EXPECT_EQ(context->undoStack(), diagram.undoStack());
    EXPECT_EQ(context->composite(), diagram.composite());
    // Kept only to compare addresses: load gives the diagram another stack, and the context
    // obtained before it must lead to the new one.
    UndoStack const* const before = context->undoStack();
    diagram.load(V9BodyBuilder().header(1, 0, 0).sheet(10, 10).end());
    EXPECT_NE(context->undoStack(), before);
    EXPECT_EQ(context->undoStack(), diagram.undoStack());
    EXPECT_EQ(context->composite(), diagram.composite());
    Journal journal;
    context->push(journal.make('a'));
    EXPECT_EQ(journal.log, "+a");
    EXPECT_EQ(diagram.undoStack()->topCommand(), context->undoStack()->topCommand());
    EXPECT_TRUE(diagram.undoStack()->canUndo());
}

TEST(LegacyUndoableCommandsException, TextsAndFamily)
{
    UndoableCommands::Exception const base;
    UndoableCommands::ExceptionGeometriesOutOfLimits const limits;
    EXPECT_STREQ(base.what(), "undoable commands error");
    EXPECT_STREQ(limits.what(), "diagram geometries are out of limits");
    std::exception const& asStd = limits;
    EXPECT_STREQ(asStd.what(), "diagram geometries are out of limits");
    EXPECT_THROW(throw UndoableCommands::ExceptionGeometriesOutOfLimits(), UndoableCommands::Exception);
}

} // namespace
