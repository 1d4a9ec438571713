/*
 * Checks that actions registered on CellDependentData objects wait for a shared update pass, run
 * there, and run again when a cell they are linked to changes. A test registers actions, changes
 * cells, calls runPass() in place of an event loop, and compares the recorded order or run count.
 * The objects share one ValueUpdatingManager, so the fixture runs a pass before and after each
 * test to keep a leftover request out of the next. Two parameterized suites at the end cover
 * actions that throw: what else still runs, and when the failed action gets its next turn.
 */
#include "cells/CellDependentData.h"
#include "cells/ValueCell.h"
#include "cells/ValueUpdatingManager.h"

#include "DiagnosticLinesShown.h"

#include <QCoreApplication>
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Delivers the posted update pass, as the event loop would after the current event.
void runPass()
{
    // Only queued calls addressed to the manager are delivered; other posted events stay where
    // they are.
    QCoreApplication::sendPostedEvents(&ValueUpdatingManager::instance(), QEvent::MetaCall);
}

// Counts the pass requests actually emitted.
class EmissionCounter {
public:
    EmissionCounter()
    {
        connection = QObject::connect(&ValueUpdatingManager::instance(),
                                      &ValueUpdatingManager::signalUpdateAll, [this] { ++count; });
    }
    // The connected lambda holds `this`, so a connection outliving the counter would write to a
    // dead object.
    ~EmissionCounter() { QObject::disconnect(connection); }
    int count = 0;

private:
    QMetaObject::Connection connection;
};

QString lastDebugMessage;

void captureDebug(QtMsgType, QMessageLogContext const&, QString const& message)
{
    lastDebugMessage = message;
}

class CellDependentDataTest : public ::testing::Test {
protected:
    void SetUp() override { runPass(); }
    void TearDown() override { runPass(); }
};

} // namespace

TEST_F(CellDependentDataTest, FirstRunIsDeferredToThePassAndLinksWhatItRead)
{
    Cells::ValueCell<int> a(1);
    int runs = 0;
    int seen = 0;
    CellDependentData data;
    data.registerAction([&] {
        ++runs;
        seen = a.get();
    });
    // Registering only queues the action and asks for a pass; nothing has been read yet, so `a`
    // has no link to it either.
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(ValueUpdatingManager::instance().isPending());
    runPass();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ValueUpdatingManager::instance().isPending());
    a.set(2);
    // The change queues the action through the link its first run made, but the run itself waits
    // for the pass.
    EXPECT_EQ(runs, 1);
    runPass();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(seen, 2);
}

TEST_F(CellDependentDataTest, TwoChangesBeforeThePassGiveOneRunAndOneRequest)
{
    Cells::ValueCell<int> a(1), b(1);
    int runs = 0;
    CellDependentData data;
    data.registerAction([&] {
        ++runs;
        a.get();
        b.get();
    });
    runPass();
    // Created after the first pass, so the request made by registering is not counted, only what
    // the three changes below ask for.
    EmissionCounter emitted;
    a.set(2);
    a.set(3);
    b.set(4);
    runPass();
    // One run from registering and one for all three changes together.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(emitted.count, 1);
}

TEST_F(CellDependentDataTest, ObjectsRunInTheOrderTheyWereParked)
{
    std::vector<std::string> order;
    Cells::ValueCell<int> a(0);
    CellDependentData first, second;
    // Registered in the opposite order to the declarations, so the expected result can come only
    // from the order of queuing.
    second.registerAction([&] { order.push_back("second"); });
    first.registerAction([&] {
        order.push_back("first");
        a.get();
    });
    runPass();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(CellDependentDataTest, ChangesMadeDuringAPassRunInTheSamePass)
{
    Cells::ValueCell<int> trigger(0), forIdle(0), forEarlier(0);
    std::vector<std::string> order;
    CellDependentData idle, self;
    idle.registerAction([&] { order.push_back("idle:" + std::to_string(forIdle.get())); });
    self.registerAction([&] { order.push_back("early:" + std::to_string(forEarlier.get())); });
    self.registerAction([&] {
        order.push_back("late");
        int t = trigger.get();
        if (t) {
            // forIdle is set first, yet "early:7" is expected before "idle:7": the object whose
            // action is running finishes its own queue, the newly queued action included, before
            // the pass moves on to another object.
            forIdle.set(t);
            forEarlier.set(t);
        }
    });
    runPass();
    order.clear();

    EmissionCounter emitted;
    trigger.set(7);
    runPass();
    EXPECT_EQ(order, (std::vector<std::string>{"late", "early:7", "idle:7"}));
    // The one request is from trigger.set(); the changes made inside the pass join it and ask for
    // none.
    EXPECT_EQ(emitted.count, 1);
    EXPECT_FALSE(ValueUpdatingManager::instance().isPending());
}

TEST_F(CellDependentDataTest, ActionRegisteredInsideAnActionRunsInTheSamePass)
{
    CellDependentData data;
    bool innerRan = false;
    data.registerAction([&] {
        // The inner registration adds to the queue that is being worked through at that moment, so
        // the loop over it must cope with growth while an action runs.
        if (!innerRan)
            data.registerAction([&] { innerRan = true; });
    });
    runPass();
    EXPECT_TRUE(innerRan);
    EXPECT_FALSE(data.hasQueuedActions());
}

TEST_F(CellDependentDataTest, UntrackedRecordRunsOnceUnlessItsCellIsLinked)
{
    Cells::ValueCell<int> a(0), painted(0);
    int runs = 0;
    CellDependentData data;
    // With tracking off the action's own reads make no links, so the change of `a` below does not
    // bring it back. The returned record gives access to the cell through which the owner can link
    // it by hand.
    CellDependentData::Record* record = data.registerAction(
        [&] {
            ++runs;
            a.get();
        },
        false);
    runPass();
    a.set(1);
    runPass();
    EXPECT_EQ(runs, 1);

    // The owner's own tracked read links the record to `painted`; the next change of that cell
    // queues the action as a tracked one would be.
    record->cell.runTracked([&] { painted.get(); });
    painted.set(1);
    runPass();
    EXPECT_EQ(runs, 2);
}

TEST_F(CellDependentDataTest, RecordLinkedBeforeItsFirstPassIsQueuedOnce)
{
    Cells::ValueCell<int> painted(0);
    int runs = 0;
    CellDependentData data;
    CellDependentData::Record* record = data.registerAction([&] { ++runs; }, false);
    // The record is still queued from its registration here, so a change arriving through the new
    // link must find it queued and not add it a second time.
    record->cell.runTracked([&] { painted.get(); });
    painted.set(1);
    // Linked afresh so that the second change, too, has a link to arrive through.
    record->cell.runTracked([&] { painted.get(); });
    painted.set(2);
    runPass();
    EXPECT_EQ(runs, 1);
}

TEST_F(CellDependentDataTest, RecordQueuedAgainWhileTheQueueIsFullRunsAgain)
{
    // Both records are in the queue when the second one re-queues the first, which has run.
    Cells::ValueCell<int> forFirst(0), trigger(0);
    std::vector<int> firstSaw;
    CellDependentData data;
    data.registerAction([&] { firstSaw.push_back(forFirst.get()); });
    data.registerAction([&] { forFirst.set(trigger.get() + 1); });
    runPass();
    // The first action sees 0, then the second sets forFirst to 0 + 1, and the first runs again in
    // the same pass and sees 1. With trigger at 5 only the second is queued at the start; it sets
    // 6, which brings the first back once more.
    EXPECT_EQ(firstSaw, (std::vector<int>{0, 1}));
    trigger.set(5);
    runPass();
    EXPECT_EQ(firstSaw, (std::vector<int>{0, 1, 6}));
}

TEST_F(CellDependentDataTest, FailedEmissionDoesNotBlockLaterRequests)
{
    // This listener makes the request itself fail, inside registerAction().
    auto throwing =
        QObject::connect(&ValueUpdatingManager::instance(), &ValueUpdatingManager::signalUpdateAll,
                         [] { throw std::runtime_error("cannot post"); });
    {
        CellDependentData data;
        data.registerAction([] {});
        // The pending state must be taken back when the request fails. Left set, it would tell
        // later registrations that a pass is already on its way, and none would be asked for.
        EXPECT_FALSE(ValueUpdatingManager::instance().isPending());
    }
    QObject::disconnect(throwing);

    int runs = 0;
    CellDependentData data;
    data.registerAction([&] { ++runs; });
    EXPECT_TRUE(ValueUpdatingManager::instance().isPending());
    runPass();
    EXPECT_EQ(runs, 1);
}

TEST_F(CellDependentDataTest, DestroyedObjectLeavesThePassWithoutRunning)
{
    std::vector<std::string> order;
    auto doomed = std::make_unique<CellDependentData>();
    CellDependentData killer, survivor;
    // killer is queued ahead of doomed, so doomed is still waiting in the running pass when it is
    // destroyed. The pass must drop it and still reach survivor behind it.
    killer.registerAction([&] {
        order.push_back("killer");
        doomed.reset();
    });
    doomed->registerAction([&] { order.push_back("doomed"); });
    survivor.registerAction([&] { order.push_back("survivor"); });
    runPass();
    EXPECT_EQ(order, (std::vector<std::string>{"killer", "survivor"}));
}

namespace {

// An action that throws, tracked or, as the graphics item base registers one, untracked with its
// cell linked by the owner to what painting read, which a failed untracked run keeps. A sibling
// behind it may change what painting read, which queues the failed action again in the same pass.
struct FailingRow {
    char const* name;
    // Handed to registerAction(): whether the action's own reads become its links.
    bool tracking;
    bool siblingRequeues;
    std::vector<std::string> failingPass;
};

// gtest finds this overload by argument type and prints the row's name in place of its raw bytes.
void PrintTo(FailingRow const& row, std::ostream* os)
{
    *os << row.name;
}

class FailingAction : public CellDependentDataTest, public ::testing::WithParamInterface<FailingRow> {};

TEST_P(FailingAction, IsReportedHoldsBackNobodyAndRunsOnceFirstInTheNextPass)
{
    FailingRow const& row = GetParam();
    auto shown = std::make_unique<DiagnosticLinesShown>();
    Cells::ValueCell<int> painted(0), a(0);
    bool fail = true;
    std::vector<std::string> order;
    CellDependentData failing, behind;
    CellDependentData::Record* record = failing.registerAction(
        [&] {
            order.push_back("failing");
            if (fail)
                throw std::runtime_error("broken action");
        },
        row.tracking);
    // A tracked run drops these links first.
    record->cell.runTracked([&] { painted.get(); });
    // The sibling changes `painted` right after reading it, yet appears once in every expected
    // pass: its own change must not queue it again. In the untracked row the change does reach the
    // failed action through the link made above, so "failing" comes up twice.
    failing.registerAction([&] {
        order.push_back("sibling");
        if (row.siblingRequeues)
            painted.set(painted.get() + 1);
    });
    behind.registerAction([&] { order.push_back("behind:" + std::to_string(a.get())); });
    runPass();
    QStringList const lines = shown->lines();
    // Ended as soon as its lines are taken, before the checks.
    shown.reset();
    EXPECT_EQ(order, row.failingPass);
    // A line for every failed run.
    QStringList failures;
    for (std::string const& run : row.failingPass) {
        if (run == "failing")
            failures << QStringLiteral("CellDependentData: action failed: broken action");
    }
    EXPECT_EQ(lines, failures);
    // The failed action stays queued, but no pass is requested for it. An action that fails every
    // time therefore does not keep passes going without end; it waits until something else asks
    // for one.
    EXPECT_TRUE(failing.hasQueuedActions());
    EXPECT_FALSE(ValueUpdatingManager::instance().isPending());

    // The next pass, requested by any other object, runs the failed action first, and once.
    order.clear();
    fail = false;
    a.set(1);
    runPass();
    // The change of `a` queued only "behind", yet the failed action goes first. The sibling is
    // missing because it did its work in the failing pass.
    EXPECT_EQ(order, (std::vector<std::string>{"failing", "behind:1"}));
    EXPECT_FALSE(failing.hasQueuedActions());
}

// The last argument names each case after its row, so row names must be unique and made of letters
// and digits for gtest to take them.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingAction,
    ::testing::Values(
        FailingRow{"TrackedFailsOnceInAPass", true, false, {"failing", "sibling", "behind:0"}},
        // A failed tracked run is left without links: only its queue entry brings it back.
        FailingRow{"TrackedFailedIsNotQueuedAgainByAChange", true, true, {"failing", "sibling", "behind:0"}},
        FailingRow{"UntrackedFailsOnceInAPass", false, false, {"failing", "sibling", "behind:0"}},
        FailingRow{"UntrackedFailsTwiceInOnePass", false, true, {"failing", "sibling", "failing", "behind:0"}}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace

namespace {

// An object whose first action failed in a pass waits with the rest of its queue. A change that
// queues another of its actions, after that pass or later in it, asks for a pass of its own,
// which runs the failed action first and then the queued one, each once.
struct WorkAfterFailureRow {
    char const* name;
    // True when the change comes from an object later in the failing pass, false when it comes
    // after that pass has ended.
    bool duringThePass;
};

void PrintTo(WorkAfterFailureRow const& row, std::ostream* os)
{
    *os << row.name;
}

class WorkAfterFailure : public CellDependentDataTest,
                         public ::testing::WithParamInterface<WorkAfterFailureRow> {};

TEST_P(WorkAfterFailure, GetsAPassOfItsOwn)
{
    // Qt messages of the failing pass go to captureDebug, and the earlier handler is back before
    // the checks.
    QtMessageHandler previous = qInstallMessageHandler(captureDebug);
    Cells::ValueCell<int> c(0);
    bool fail = true;
    std::vector<std::string> order;
    CellDependentData failing, behind;
    failing.registerAction([&] {
        order.push_back("failing");
        if (fail)
            throw std::runtime_error("broken action");
    });
    // Runs in the first pass although the action before it threw, and so is linked to `c` by the
    // time `c` changes.
    failing.registerAction([&] { order.push_back("reads:" + std::to_string(c.get())); });
    if (GetParam().duringThePass)
        behind.registerAction([&] { c.set(1); });
    runPass();
    qInstallMessageHandler(previous);
    fail = false;
    if (!GetParam().duringThePass)
        c.set(1);
    // A failure alone leaves no request, but the change of `c` must make one even though the
    // object already had a queued action left over. Otherwise the new work would sit unrun until
    // some other object asked.
    EXPECT_TRUE(ValueUpdatingManager::instance().isPending());
    // Forgets the first pass, in which "reads:0" was recorded.
    order.clear();
    runPass();
    EXPECT_EQ(order, (std::vector<std::string>{"failing", "reads:1"}));
    EXPECT_FALSE(failing.hasQueuedActions());
    EXPECT_FALSE(ValueUpdatingManager::instance().isPending());
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkAfterFailure,
                         ::testing::Values(WorkAfterFailureRow{"AfterThePass", false},
                                           WorkAfterFailureRow{"LaterInThePass", true}),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
