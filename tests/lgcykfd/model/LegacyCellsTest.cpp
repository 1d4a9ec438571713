/*
 * Checks the cells that cache computed values. A FormulaCell runs its formula on get(), records
 * which cells it read and runs again only after one of them notified it. The tests count the runs
 * to tell a cached answer from a new one.
 */
#include "lgcykfd/model/cells/FormulaCell.h"
#include "lgcykfd/model/cells/PtrCell.h"
#include "lgcykfd/model/cells/ValueCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using LegacyKfd::Cells::FormulaCell;
using LegacyKfd::Cells::PtrCell;
using LegacyKfd::Cells::ValueCell;

namespace {

TEST(LegacyCells, FormulaRecomputesOnlyAfterARealChange)
{
    ValueCell<int> source(1);
    int runs = 0;
    FormulaCell<int> doubled;
    doubled.setFormula([&] {
        ++runs;
        return source.get() * 2;
    });
    EXPECT_EQ(doubled.get(), 2);
    // Setting an equal value does not notify, so runs stays at 1.
    source.set(1);
    EXPECT_EQ(doubled.get(), 2);
    EXPECT_EQ(runs, 1);
    source.set(5);
    EXPECT_EQ(doubled.get(), 10);
    EXPECT_EQ(runs, 2);
    // modify() notifies even though the value stays 5, hence the third run.
    source.modify([](int& value) { value += 0; });
    EXPECT_EQ(doubled.get(), 10);
    EXPECT_EQ(runs, 3);
}

TEST(LegacyCells, ThrowingFormulaStaysDirty)
{
    ValueCell<bool> fail(true);
    int runs = 0;
    FormulaCell<int> cell;
    cell.setFormula([&] {
        ++runs;
        if (fail.get())
            throw std::runtime_error("formula");
        return 7;
    });
    EXPECT_THROW(cell.get(), std::runtime_error);
    // The exception leaves no cached result, so the second get() runs the formula again.
    EXPECT_THROW(cell.get(), std::runtime_error);
    EXPECT_EQ(runs, 2);
    fail.set(false);
    EXPECT_EQ(cell.get(), 7);
    EXPECT_EQ(runs, 3);
}

TEST(LegacyCells, DestroyedSourceLeavesFormulaDirtyAndUnlinked)
{
    auto source = std::make_unique<ValueCell<int>>(3);
    int runs = 0;
    int fallback = 4;
    ValueCell<int>* current = source.get();
    FormulaCell<int> cell;
    cell.setFormula([&] {
        ++runs;
        return current ? current->get() : fallback;
    });
    EXPECT_EQ(cell.get(), 3);
    // Cleared before the source is destroyed, so the next run does not read a dead cell. The
    // pointer is no cell itself; the recomputation comes from the destruction.
    current = nullptr;
    source.reset();
    EXPECT_EQ(cell.get(), 4);
    EXPECT_EQ(runs, 2);
}

TEST(LegacyCells, NestedFormulasPropagateInvalidation)
{
    ValueCell<int> source(1);
    FormulaCell<int> inner;
    inner.setFormula([&] { return source.get() + 1; });
    FormulaCell<int> outer;
    outer.setFormula([&] { return inner.get() * 10; });
    EXPECT_EQ(outer.get(), 20);
    // outer reads only inner, so the change must pass through it: 2 + 1 = 3, times 10 is 30.
    source.set(2);
    EXPECT_EQ(outer.get(), 30);
}

// Counts its deletions in an int of the caller, which must outlive the object.
struct Counted {
    explicit Counted(int& deletions)
        : deletions(deletions)
    {
    }
    ~Counted() { ++deletions; }
    int& deletions;
};

TEST(LegacyCells, ReplacingThePointerDeletesTheOldObjectAndRecomputes)
{
    int deletions = 0;
    PtrCell<Counted> cell;
    cell.reset(new Counted(deletions));
    int runs = 0;
    FormulaCell<Counted*> reader;
    reader.setFormula([&] {
        ++runs;
        return cell.get();
    });
    reader.get();
    cell.reset(new Counted(deletions));
    // Only the replaced object is gone; the cell still owns the second.
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(reader.get(), cell.get());
    EXPECT_EQ(runs, 2);
}

} // namespace
