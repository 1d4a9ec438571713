/*
 * Checks when a formula cell evaluates and when it tells its dependents. Its value is computed on
 * get(), kept while clean, and computed again on the first get() after a cell it read has changed
 * or a new formula was set. Evaluation counters show the first part, the logs of probe dependents
 * the second. The failing cases check that an exception leaves the cell dirty, so that the next
 * get() tries again, and that the global read set is restored.
 */
#include "ProbeCells.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

TEST(FormulaCell, EvaluatesLazilyAndOncePerChange)
{
    Cells::ValueCell<int> a(2);
    int evaluations = 0;
    Cells::FormulaCell<int> f([&] {
        ++evaluations;
        return a.get() * 3;
    });
    EXPECT_EQ(evaluations, 0);
    EXPECT_EQ(f.get(), 6);
    EXPECT_EQ(f.get(), 6);
    EXPECT_EQ(evaluations, 1);
    a.set(4);
    a.set(5);
    EXPECT_EQ(evaluations, 1);
    // 5 * 3: the value 4 was never seen, since two changes without a get() between them cost one
    // evaluation.
    EXPECT_EQ(f.get(), 15);
    EXPECT_EQ(evaluations, 2);
}

TEST(FormulaCell, WithoutFormulaReturnsTheDefaultAndNeverEvaluates)
{
    Cells::FormulaCell<int> f;
    EXPECT_EQ(f.get(), 0);
    std::vector<std::string> log;
    ProbeDependent d("d", &log);
    d.track([&] { f.get(); });
    // Reading a cell without a formula links the reader all the same; otherwise setting a formula
    // later would not reach it.
    EXPECT_EQ(d.links.size(), 1u);
    f.setFormula([] { return 7; });
    EXPECT_EQ(log, std::vector<std::string>{"d"});
    EXPECT_EQ(f.get(), 7);
}

TEST(FormulaCell, DirtyCellNotifiesOnlyOnce)
{
    Cells::ValueCell<int> a(1);
    Cells::FormulaCell<int> f([&] { return a.get(); });
    f.get();
    std::vector<std::string> log;
    ProbeDependent d("d", &log);
    d.track([&] { f.get(); });
    // The log's single entry comes from here: the change makes f dirty and goes on to d.
    a.set(2);
    d.track([&] {}); // d no longer reads f; f stays dirty
    f.setFormula([] { return 9; });
    EXPECT_EQ(log, std::vector<std::string>{"d"});
}

TEST(FormulaCell, SetFormulaOnACleanCellNotifiesAndUsesTheNewFormula)
{
    Cells::FormulaCell<int> f([] { return 1; });
    std::vector<std::string> log;
    ProbeDependent d("d", &log);
    d.track([&] { f.get(); });
    f.setFormula([] { return 2; });
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(f.get(), 2);
}

TEST(FormulaCell, ThrowingFormulaStaysDirtyWithItsOldValue)
{
    Cells::ValueCell<int> a(1);
    bool fail = false;
    int evaluations = 0;
    Cells::FormulaCell<int> f([&] {
        ++evaluations;
        int v = a.get();
        if (fail)
            throw std::runtime_error("formula failed");
        return v;
    });
    EXPECT_EQ(f.get(), 1);
    fail = true;
    a.set(2);
    EXPECT_THROW(f.get(), std::runtime_error);
    EXPECT_THROW(f.get(), std::runtime_error);
    // One successful run and two failed ones: a failure is not cached, so each get() calls the
    // formula again.
    EXPECT_EQ(evaluations, 3);
    EXPECT_EQ(Cells::currentReadSet, nullptr);
    // No links were left on `a`: changing it reaches no stale dependent.
    a.set(3);
    fail = false;
    EXPECT_EQ(f.get(), 3);
}

TEST(FormulaCell, EmptyFormulaOfADirtyCellThrowsBadFunctionCall)
{
    // An empty function is not the same as no formula: the cell starts dirty and calls it, where a
    // cell built without one returns the default.
    Cells::FormulaCell<int> f(std::function<int()>{});
    EXPECT_THROW(f.get(), std::bad_function_call);
}

TEST(FormulaCell, ThrowingInnerFormulaFailsTheOuterAndRestoresItsReadSet)
{
    Cells::ValueCell<int> a(1);
    // The return type is spelled out because a body that only throws would be deduced as void.
    Cells::FormulaCell<int> inner([&]() -> int {
        a.get();
        throw std::runtime_error("inner");
    });
    Cells::FormulaCell<int> outer([&] { return inner.get() + 1; });
    EXPECT_THROW(outer.get(), std::runtime_error);
    EXPECT_EQ(Cells::currentReadSet, nullptr);
}

TEST(FormulaCell, FormulaSettingACellItReadEndsCleanAndLinked)
{
    Cells::ValueCell<int> a(1);
    int evaluations = 0;
    Cells::FormulaCell<int> f([&] {
        ++evaluations;
        int v = a.get();
        a.set(v + 100);
        return v;
    });
    // The formula returns 1 and leaves `a` at 101. Its own change must not make it dirty, so the
    // second get() evaluates nothing, yet the link to `a` must survive for the change to 5 to be
    // noticed.
    EXPECT_EQ(f.get(), 1);
    EXPECT_EQ(f.get(), 1);
    EXPECT_EQ(evaluations, 1);
    a.set(5);
    EXPECT_EQ(f.get(), 5);
    EXPECT_EQ(evaluations, 2);
}

TEST(FormulaCell, DestructionNotifiesDependents)
{
    std::vector<std::string> log;
    ProbeDependent d("d", &log);
    Cells::ValueCell<int> a(1);
    {
        Cells::FormulaCell<int> f([&] { return a.get(); });
        d.track([&] { f.get(); });
    }
    // The formula's end invalidates d, which would otherwise keep a link to a cell that is gone.
    EXPECT_EQ(log, std::vector<std::string>{"d"});
    a.set(2); // the destroyed formula left no link on `a`
}

// A formula that reads its own cell, directly or through another formula, fails instead of
// evaluating itself without end; the cells stay dirty and evaluate again once the cycle is gone.
TEST(FormulaCell, AFormulaThatReadsItselfFails)
{
    Cells::ValueCell<bool> cyclic(true);
    Cells::FormulaCell<int> f;
    // Closes the cycle f, g, f while `cyclic` is true; once it is false g gives 1 without reading
    // f, and f gives 1 + 1.
    Cells::FormulaCell<int> g([&] { return cyclic.get() ? f.get() + 1 : 1; });
    f.setFormula([&] { return g.get() + 1; });
    EXPECT_THROW(f.get(), std::logic_error);
    EXPECT_EQ(Cells::currentReadSet, nullptr);
    // The cycle must be caught from whichever cell it is entered.
    EXPECT_THROW(g.get(), std::logic_error);
    cyclic.set(false);
    EXPECT_EQ(f.get(), 2);
    EXPECT_EQ(g.get(), 1);

    Cells::FormulaCell<int> self;
    self.setFormula([&] { return self.get() + 1; });
    EXPECT_THROW(self.get(), std::logic_error);
}
