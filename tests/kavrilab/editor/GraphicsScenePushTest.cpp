#include "CaseName.h"
#include "EditorTest.h"
#include "FakeCommands.h"

#include "commands/UndoStack.h"

#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

// A move that tells the scene where it took its item, as the drag of a selection does, so that
// the scene may test the limit against its bound of the contents instead of measuring them all.
class ReachingCommand : public ScriptedCommand {
public:
    using ScriptedCommand::ScriptedCommand;
    std::optional<QVector<QRectF>> reachedRects() const override { return changedRects(); }
};

class GraphicsScenePushTest : public EditorTest {
protected:
    // A command that moves the item to x and back.
    std::unique_ptr<AbstractSceneCommand> moveTo(std::string name, FakeElement* item, int x)
    {
        return std::make_unique<ScriptedCommand>(moveScript(std::move(name), item, x));
    }
    std::unique_ptr<AbstractSceneCommand> reachingMoveTo(std::string name, FakeElement* item, int x)
    {
        return std::make_unique<ReachingCommand>(moveScript(std::move(name), item, x));
    }

    CommandLog log;

private:
    CommandScript moveScript(std::string name, FakeElement* item, int x)
    {
        int const from = item->positionX();
        CommandScript script{std::move(name), &log, {item}};
        script.onRedo = [item, x] { item->setPosition(x, item->positionY()); };
        script.onUndo = [item, from] { item->setPosition(from, item->positionY()); };
        return script;
    }
};

constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();

struct LimitCase {
    char const* name;
    int x;
    bool within;
};

void PrintTo(LimitCase const& c, std::ostream* os)
{
    *os << c.name;
}

class GeometryLimit : public GraphicsScenePushTest, public ::testing::WithParamInterface<LimitCase> {};

// Contents from x = 0: one element stays at 0, the other, 26 units wide, is moved to x.
TEST_P(GeometryLimit, RefusesContentsWiderThan65535)
{
    addFake<FakeElement>(scene(), 0, 0);
    auto* moved = addFake<FakeElement>(scene(), 260, 0);
    auto* other = addFake<FakeElement>(scene(), 520, 0);
    scene()->pushCommand(moveTo("before", other, 546));
    log.clear();
    if (GetParam().within) {
        scene()->pushCommand(moveTo("move", moved, GetParam().x));
        EXPECT_EQ(scene()->contentsRect().width(), GetParam().x + 26);
        EXPECT_EQ(moved->positionX(), GetParam().x);
        EXPECT_TRUE(moved->selectionState());
        return;
    }
    EXPECT_THROW(scene()->pushCommand(moveTo("move", moved, GetParam().x)),
                 GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_EQ(log, (CommandLog{"execute move", "redo move", "undo move", "delete move"}));
    EXPECT_EQ(moved->positionX(), 260);
    EXPECT_FALSE(undoStack()->canRedo());
    undoStack()->undo();
    EXPECT_EQ(other->positionX(), 520);
    undoStack()->redo();
    undoStack()->redo();
    EXPECT_EQ(other->positionX(), 546);
    EXPECT_FALSE(undoStack()->canRedo());
}

INSTANTIATE_TEST_SUITE_P(Widths, GeometryLimit,
                         ::testing::Values(LimitCase{"Exactly65535", 65509, true},
                                           LimitCase{"OneUnitMore", 65510, false},
                                           LimitCase{"FarBeyond", 200000, false}),
                         [](::testing::TestParamInfo<LimitCase> const& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GraphicsScenePushTest, FullFrameWithEverythingInsidePasses)
{
    scene()->setFrameWidth(65535);
    scene()->setFrameHeight(65535);
    addFake<FakeElement>(scene(), 0, 0);
    addFake<FakeElement>(scene(), 65509, 65509);
    EXPECT_TRUE(scene()->isWithinGeometryLimits());
}

TEST_F(GraphicsScenePushTest, ComponentLeftOfAFullFrameWidensIt)
{
    scene()->setFrameWidth(65535);
    addFake<FakeElement>(scene(), -1, 0);
    EXPECT_FALSE(scene()->isWithinGeometryLimits());
}

TEST_F(GraphicsScenePushTest, EmptySceneFitsEveryFrame)
{
    for (unsigned short size : {0, 1, 2970, 65535}) {
        scene()->setFrameWidth(size);
        scene()->setFrameHeight(size);
        EXPECT_TRUE(scene()->isWithinGeometryLimits()) << size;
    }
}

// A push that stores nothing must not take back the user's previous, unrelated edit, even when
// the level is already beyond the limits (as a file can leave it).
TEST_F(GraphicsScenePushTest, PushThatStoresNothingLeavesTheEarlierEdit)
{
    auto* item = addFake<FakeElement>(scene(), 0, 0);
    scene()->pushCommand(moveTo("earlier", item, 130));
    AbstractSceneCommand const* earlier = undoStack()->topCommand();
    addFake<FakeElement>(scene(), -70000, 0);
    ASSERT_FALSE(scene()->isWithinGeometryLimits());
    log.clear();

    std::unique_ptr<AbstractSceneCommand> unchanged =
        std::make_unique<ScriptedCommand>(CommandScript{"unchanged", &log, {item}, false});
    EXPECT_NO_THROW(scene()->pushCommand(std::move(unchanged)));
    unchanged.reset();

    EXPECT_EQ(undoStack()->topCommand(), earlier);
    EXPECT_EQ(item->positionX(), 130);
    EXPECT_EQ(log, (CommandLog{"execute unchanged", "delete unchanged"}));
}

// Edges at both ends of int's range: their difference does not fit an int, and wrapped it would
// look like a narrow level.
TEST_F(GraphicsScenePushTest, LevelBillionsWideIsRefused)
{
    addFake<FakeElement>(scene(), intMin, 0);
    auto* moved = addFake<FakeElement>(scene(), 0, intMin);
    EXPECT_FALSE(scene()->isWithinGeometryLimits());
    EXPECT_THROW(scene()->pushCommand(moveTo("far", moved, intMax - 26)),
                 GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_EQ(moved->positionX(), 0);
    EXPECT_EQ(scene()->contentsRect(), QRect(QPoint(intMin, intMin), QPoint(25, 25)));
}

class BoundOfTheContents;

struct BoundCase {
    char const* name;
    // Brings the level into the state of the pushes, with one more element at x = 60000, whatever
    // the bound of the contents may have seen of it.
    void (*before)(BoundOfTheContents& test, FakeElement* other);
};

void PrintTo(BoundCase const& c, std::ostream* os)
{
    *os << c.name;
}

class BoundOfTheContents : public GraphicsScenePushTest, public ::testing::WithParamInterface<BoundCase> {
public:
    using GraphicsScenePushTest::moveTo;
    using GraphicsScenePushTest::reachingMoveTo;
    using GraphicsScenePushTest::scene;
    using GraphicsScenePushTest::undoStack;
};

// With an element at x = 60000, a move to x = -4000 keeps the level 64026 wide and passes; one to
// x = -10000 makes it 70026 wide and is refused, whether the scene tests its bound of the contents
// first or measures them all.
TEST_P(BoundOfTheContents, PushBeyondTheLimitIsRefused)
{
    auto* other = addFake<FakeElement>(scene(), 0, 0);
    auto* moved = addFake<FakeElement>(scene(), 260, 0);
    GetParam().before(*this, other);
    ASSERT_EQ(scene()->contentsRect().right(), 60025);

    scene()->pushCommand(reachingMoveTo("within", moved, -4000));
    EXPECT_EQ(moved->positionX(), -4000);
    EXPECT_THROW(scene()->pushCommand(reachingMoveTo("beyond", moved, -10000)),
                 GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_EQ(moved->positionX(), -4000);
    EXPECT_EQ(scene()->contentsRect(), QRect(QPoint(-4000, 0), QPoint(60025, 25)));
    EXPECT_FALSE(undoStack()->canRedo());
    undoStack()->undo();
    EXPECT_EQ(moved->positionX(), 260);
}

INSTANTIATE_TEST_SUITE_P(
    Histories, BoundOfTheContents,
    ::testing::Values(
        BoundCase{"measured at the first push",
                  [](BoundOfTheContents& t, FakeElement*) { addFake<FakeElement>(t.scene(), 60000, 0); }},
        BoundCase{"known from an earlier push",
                  [](BoundOfTheContents& t, FakeElement* other) {
                      addFake<FakeElement>(t.scene(), 60000, 0);
                      t.scene()->pushCommand(t.reachingMoveTo("earlier", other, 13));
                  }},
        BoundCase{"added after the bound was made",
                  [](BoundOfTheContents& t, FakeElement* other) {
                      t.scene()->pushCommand(t.reachingMoveTo("earlier", other, 13));
                      addFake<FakeElement>(t.scene(), 60000, 0);
                  }},
        BoundCase{"moved back by undoing after the bound was made",
                  [](BoundOfTheContents& t, FakeElement* other) {
                      auto* far = addFake<FakeElement>(t.scene(), 60000, 0);
                      t.scene()->pushCommand(t.reachingMoveTo("far in", far, 100));
                      // Measures the level while that element is near: the bound becomes small.
                      t.scene()->pushCommand(t.moveTo("measured", other, 13));
                      t.undoStack()->undo();
                      t.undoStack()->undo();
                  }}),
    ByCaseName());

TEST_F(GraphicsScenePushTest, ViewIsAskedToShowTheChangedRectangles)
{
    auto* item = addFake<FakeElement>(scene(), 0, 0);
    window->view()->visibilityRequests.clear();
    scene()->pushCommand(moveTo("move", item, 1300));
    ASSERT_EQ(window->view()->visibilityRequests.size(), 1u);
    EXPECT_EQ(window->view()->visibilityRequests[0].first, scene());
    EXPECT_EQ(window->view()->visibilityRequests[0].second, QVector<QRectF>{QRectF(1300, 0, 26, 26)});
}

TEST(GraphicsSceneWithoutWindow, UpdateViewChangesNothing)
{
    Diagram plain;
    plain.scene()->updateView({QRectF(0, 0, 10, 10)});
    EXPECT_EQ(plain.view(), DiagramView::plainInstance());
}

} // namespace
