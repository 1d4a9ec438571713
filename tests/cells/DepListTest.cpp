/*
 * Checks the links between cells that are read and the cells that depend on them. A probe
 * dependent's track() runs a computation and links the dependent to what it read, walk() lists a
 * source's dependents from the newest to the oldest, and a log shows who was invalidated and in
 * what order. Links go away from either end: a change uses them up, and dropAll() removes them for
 * one dependent. Reads are gathered through the global Cells::currentReadSet, which must be null
 * again after each test.
 */
#include "ProbeCells.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Cells::AbstractCell;

namespace {

// Converts to the base pointers that walk() gives, so that the two vectors can be compared.
std::vector<AbstractCell*> cellsOf(std::initializer_list<ProbeDependent*> deps)
{
    return std::vector<AbstractCell*>(deps.begin(), deps.end());
}

} // namespace

TEST(DepList, ReadingACellManyTimesLinksItOnce)
{
    ProbeSource a, b;
    ProbeDependent d("d");
    d.track([&] {
        for (int i = 0; i < 5; ++i) {
            a.read();
            b.read();
        }
    });
    // Ten reads of two cells give two links, one for each cell.
    EXPECT_EQ(d.links.size(), 2u);
    EXPECT_EQ(a.walk(), cellsOf({&d}));
    EXPECT_EQ(b.walk(), cellsOf({&d}));
}

TEST(DepList, ComputationReadingNothingLeavesNoLinks)
{
    ProbeSource a;
    std::vector<std::string> log;
    ProbeDependent d("d", &log);
    d.track([] {});
    EXPECT_TRUE(d.links.empty());
    a.change();
    EXPECT_TRUE(log.empty());
}

TEST(DepList, ReadOutsideAnEvaluationRegistersNothing)
{
    ProbeSource a;
    EXPECT_EQ(Cells::currentReadSet, nullptr);
    a.read();
    EXPECT_TRUE(a.walk().empty());
}

TEST(DepList, NewestDependentIsInvalidatedFirst)
{
    ProbeSource source;
    std::vector<std::string> log;
    ProbeDependent a("A", &log), b("B", &log), c("C", &log);
    for (ProbeDependent* d : {&a, &b, &c})
        d->track([&] { source.read(); });
    source.change();
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
    // The change has used up the links; a dependent must be tracked again to hear of the next one.
    EXPECT_TRUE(source.walk().empty());
}

// Removing any node must leave a list whose walk still finds every other dependent and whose
// remaining nodes can still be removed by their owners.
class DepListUnlink : public ::testing::TestWithParam<int> {};

TEST_P(DepListUnlink, RemainingNodesStayConsistent)
{
    ProbeSource source;
    ProbeDependent a("A"), b("B"), c("C");
    // In order of tracking, the reverse of the walk, so parameter p picks deps[2 - p]: 0 removes
    // C, 1 removes B and 2 removes A.
    std::vector<ProbeDependent*> deps{&a, &b, &c};
    for (ProbeDependent* d : deps)
        d->track([&] { source.read(); });
    // The walk lists the newest first: C (head), B (middle), A (tail).
    ProbeDependent* removed = deps[2 - GetParam()];
    Cells::DepList::dropAll(removed->links, removed);

    std::vector<AbstractCell*> expected;
    for (ProbeDependent* d : {&c, &b, &a})
        if (d != removed)
            expected.push_back(d);
    EXPECT_EQ(source.walk(), expected);

    for (AbstractCell* rest : expected) {
        // The downcast holds because only ProbeDependent objects were linked to this source.
        auto* d = static_cast<ProbeDependent*>(rest);
        Cells::DepList::dropAll(d->links, d);
    }
    EXPECT_TRUE(source.walk().empty());
}

INSTANTIATE_TEST_SUITE_P(HeadMiddleTail, DepListUnlink, ::testing::Values(0, 1, 2));

TEST(DepList, RemovingLinksInEveryOrderKeepsTheListSound)
{
    int orders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (auto& order : orders) {
        ProbeSource source;
        ProbeDependent deps[3] = {ProbeDependent("0"), ProbeDependent("1"), ProbeDependent("2")};
        for (auto& d : deps)
            d.track([&] { source.read(); });
        for (int k = 0; k < 3; ++k) {
            ProbeDependent& d = deps[order[k]];
            Cells::DepList::dropAll(d.links, &d);
            // k counts from 0 and one dependent is already gone at this point, so 2, 1 and 0
            // remain.
            EXPECT_EQ(source.walk().size(), std::size_t(2 - k));
        }
    }
}

TEST(DepList, ThrowingComputationLeavesNoLinksAndRestoresTheReadSet)
{
    ProbeSource a, b;
    ProbeDependent d("d");
    Cells::ReadSet outer;
    // Set by hand as if another evaluation were running around this one. The failing computation
    // must put this very pointer back, not null, and must leave none of its reads in the outer
    // set.
    Cells::currentReadSet = &outer;
    EXPECT_THROW(d.track([&] {
        a.read();
        b.read();
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_EQ(Cells::currentReadSet, &outer);
    // `outer` is a local; a pointer left to it would have later reads go to a dead object.
    Cells::currentReadSet = nullptr;
    EXPECT_TRUE(d.links.empty());
    EXPECT_TRUE(a.walk().empty());
    EXPECT_TRUE(b.walk().empty());
    EXPECT_TRUE(outer.empty());
}

TEST(DepList, NestedEvaluationLinksTheOuterDependentToTheFormulaOnly)
{
    Cells::ValueCell<int> source(1);
    Cells::FormulaCell<int> inner([&] { return source.get() * 10; });
    std::vector<std::string> log;
    ProbeDependent outer("outer", &log);
    int seen = 0;
    outer.track([&] { seen = inner.get(); });
    EXPECT_EQ(seen, 10);
    // The read of `source` belongs to the formula's own evaluation, so the outer dependent has a
    // link to `inner` alone. It still hears of the change below, which travels from `source`
    // through `inner`.
    EXPECT_EQ(outer.links.size(), 1u);
    source.set(2);
    EXPECT_EQ(log, std::vector<std::string>{"outer"});
    EXPECT_EQ(inner.get(), 20);
}

TEST(DepList, InvalidationIsDepthFirstAndReachesSharedFormulasOnce)
{
    // source <- f1 <- f2, and source <- f3; f2 and f3 both feed the probe d.
    Cells::ValueCell<int> source(0);
    int evaluations = 0;
    Cells::FormulaCell<int> f1([&] { return source.get() + 1; });
    Cells::FormulaCell<int> f2([&] {
        ++evaluations;
        return f1.get() + 1;
    });
    std::vector<std::string> log;
    ProbeDependent viaF2("viaF2", &log), direct("direct", &log);
    direct.track([&] { source.get(); });
    viaF2.track([&] { f2.get(); });
    // f1 was linked to the source last, so its whole subtree (f2, then viaF2) is invalidated
    // before the older direct dependent is reached.
    source.set(5);
    EXPECT_EQ(log, (std::vector<std::string>{"viaF2", "direct"}));
    // 5 + 1 is 6 in f1 and 6 + 1 is 7 in f2. The invalidation evaluates nothing itself: the two
    // evaluations are the one under track() and this one.
    EXPECT_EQ(f2.get(), 7);
    EXPECT_EQ(evaluations, 2);
}

TEST(DepList, ACellReadAroundAnInnerEvaluationIsLinkedOnce)
{
    // The outer computation reads `a`, then a formula that reads `a` too, then `a` again.
    ProbeSource a;
    Cells::FormulaCell<int> inner([&] {
        a.read();
        return 1;
    });
    ProbeDependent outer("outer");
    outer.track([&] {
        a.read();
        inner.get();
        a.read();
    });
    // One link to `a` and one to `inner`. The formula reading `a` in between must not make the
    // outer computation forget that it has read it already; the two dependents of `a` are `outer`
    // and `inner`.
    EXPECT_EQ(outer.links.size(), 2u);
    EXPECT_EQ(a.walk().size(), 2u);
}
