/*
 * Runs pointer cells and action cells through the tracking protocol: an action runs a function
 * that reads a cell, which links the two, and a later change of the cell calls the action's own
 * function. The pointer cases count live objects through an int declared before the cell, because
 * the cell's destructor still writes to it.
 */
#include "cells/ActionCell.h"
#include "cells/FormulaCell.h"
#include "cells/PtrCell.h"
#include "cells/ValueCell.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Counted {
    explicit Counted(int* alive)
        : alive(alive)
    {
        ++*alive;
    }
    ~Counted() { --*alive; }
    int* alive;
};

} // namespace

TEST(PtrCell, ResetDeletesTheOldObjectBeforeNotifying)
{
    int alive = 0;
    Cells::PtrCell<Counted> cell;
    cell.reset(new Counted(&alive));
    // No count of live objects is -1, so an action that was not called shows up. During the second
    // reset two objects exist until the old one is deleted; a notification sent too early would
    // record 2.
    int aliveWhenNotified = -1;
    Cells::ActionCell action;
    action.setFunction([&] { aliveWhenNotified = alive; });
    action.runTracked([&] { cell.get(); });
    cell.reset(new Counted(&alive));
    EXPECT_EQ(aliveWhenNotified, 1);
    EXPECT_EQ(alive, 1);
}

TEST(PtrCell, ResetWithTheHeldObjectIsANoOp)
{
    int alive = 0;
    Cells::PtrCell<Counted> cell;
    auto* held = new Counted(&alive);
    cell.reset(held);
    int notifications = 0;
    Cells::ActionCell action;
    action.setFunction([&] { ++notifications; });
    action.runTracked([&] { cell.get(); });
    // Deleting here would leave the cell with a dangling pointer, which its destructor would
    // delete again.
    cell.reset(held);
    EXPECT_EQ(cell.get(), held);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(notifications, 0);
}

TEST(PtrCell, DestructionDeletesTheObject)
{
    int alive = 0;
    {
        Cells::PtrCell<Counted> cell;
        cell.reset(new Counted(&alive));
    }
    EXPECT_EQ(alive, 0);
}

TEST(ActionCell, CallsItsFunctionAtOnceOnAChangeAndThenIsUnlinked)
{
    Cells::ValueCell<int> a(1);
    int calls = 0;
    Cells::ActionCell action;
    action.setFunction([&] { ++calls; });
    action.runTracked([&] { a.get(); });
    a.set(2);
    EXPECT_EQ(calls, 1);
    a.set(3);
    EXPECT_EQ(calls, 1);
}

TEST(ActionCell, EmptyFunctionOnlyDropsLinks)
{
    Cells::ValueCell<int> a(1);
    Cells::ActionCell action;
    action.runTracked([&] { a.get(); });
    // Calling an empty std::function throws, so the notification has to skip it; reaching the end
    // is the whole check.
    a.set(2);
    a.set(3);
    SUCCEED();
}

TEST(ActionCell, RunTrackedWithAnEmptyFunctionThrows)
{
    Cells::ActionCell action;
    EXPECT_THROW(action.runTracked(std::function<void()>{}), std::bad_function_call);
    // The exception leaves through the tracked run, which must still put the read set back.
    EXPECT_EQ(Cells::currentReadSet, nullptr);
}

TEST(ActionCell, DestroyedActionIsNotCalled)
{
    Cells::ValueCell<int> a(1);
    int calls = 0;
    {
        Cells::ActionCell action;
        action.setFunction([&] { ++calls; });
        action.runTracked([&] { a.get(); });
    }
    a.set(2);
    EXPECT_EQ(calls, 0);
}
