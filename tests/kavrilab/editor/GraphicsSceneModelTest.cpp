/*
 * Checks the state a scene holds apart from user input: its initial values, the frame with its
 * limits, the list of components, the tree of nested scenes, and the order of destruction. Several
 * tests wrap a scene getter in a FormulaCell and count its evaluations, which shows whether a
 * change was announced to dependents or only stored. The scene tree tests share one fixture with
 * composites two levels deep. Replacing the diagram by newFile() is what destroys the old scene in
 * the destruction test.
 */
#include "EditorTest.h"
#include "FakeCommands.h"

#include "commands/MoveState.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "settings/Settings.h"

#include "cells/FormulaCell.h"

#include <QGraphicsRectItem>

#include <ostream>
#include <string>

namespace {

class GraphicsSceneModelTest : public EditorTest {};

// Tells when it is deleted.
class TracedHorWire : public HorWire {
public:
    using HorWire::HorWire;
    // The callback runs before the HorWire part is destroyed. It has to be set before the wire is
    // deleted, since calling an empty std::function throws, and an exception that leaves a
    // destructor ends the program.
    ~TracedHorWire() override { onDestroy(); }

    std::function<void()> onDestroy;
};

// Scans all items, hidden ones included, so the band is found even while it is not shown. The cast
// compares Qt item types, so an item that reports a type of its own is passed over. Returns null
// when there is none.
QGraphicsRectItem* rubberBandOf(GraphicsScene* scene)
{
    for (QGraphicsItem* item : scene->items()) {
        if (auto* band = qgraphicsitem_cast<QGraphicsRectItem*>(item))
            return band;
    }
    return nullptr;
}

TEST_F(GraphicsSceneModelTest, NewSceneUnderDefaultSettings)
{
    GraphicsScene* s = scene();
    EXPECT_TRUE(s->components().isEmpty());
    EXPECT_EQ(s->frameRect(), QRect(0, 0, 2970, 2100));
    EXPECT_DOUBLE_EQ(s->zoom(), 0.75);
    EXPECT_EQ(s->horizontalScroll(), 0);
    EXPECT_EQ(s->verticalScroll(), 0);
    // The scene rectangle leaves 10 units on each side of the frame: 2970 + 20 = 2990 and 2100 +
    // 20 = 2120.
    EXPECT_EQ(s->sceneRect(), QRectF(-10, -10, 2990, 2120));
    QGraphicsRectItem* band = rubberBandOf(s);
    ASSERT_NE(band, nullptr);
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(band->zValue(), 2000);
    EXPECT_EQ(band->pen().color(), QColor(42, 127, 213));
    // In Qt a pen of width 0 is cosmetic: it is drawn one pixel wide at any zoom.
    EXPECT_EQ(band->pen().width(), 0);
    EXPECT_EQ(band->brush().color(), QColor(42, 127, 213, 64));
}

struct FrameSettingCase {
    int setting;
    int frame;
};

void PrintTo(FrameSettingCase const& c, std::ostream* os)
{
    *os << c.setting << " -> " << c.frame;
}

class FrameSetting : public EditorTest, public ::testing::WithParamInterface<FrameSettingCase> {};

TEST_P(FrameSetting, IsClampedToSixteenBits)
{
    Settings::Cell<int>& width = Settings::instance()->Diagram.InitialWidth;
    Settings::Cell<int>& height = Settings::instance()->Diagram.InitialHeight;
    // The settings are shared by the whole process, so the old values are kept and put back before
    // the checks. This also shows that a scene takes its size when it is created and does not
    // follow later changes of the settings.
    int const savedWidth = width.get();
    int const savedHeight = height.get();
    width.set(GetParam().setting);
    height.set(GetParam().setting);
    // Both ways to a scene are covered: one constructed directly on the diagram, and the root
    // scene that newFile() makes.
    GraphicsScene fresh(diagram.get());
    diagram->newFile(1);
    width.set(savedWidth);
    height.set(savedHeight);
    EXPECT_EQ(fresh.frameRect(), QRect(0, 0, GetParam().frame, GetParam().frame));
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, GetParam().frame, GetParam().frame));
    EXPECT_EQ(scene()->frameWidth(), GetParam().frame);
    EXPECT_EQ(scene()->frameHeight(), GetParam().frame);
}

// Out-of-range values must stop at the limits and not wrap around: a plain conversion to 16 bits
// would turn 70000 into 4464 and -5 into 65531.
INSTANTIATE_TEST_SUITE_P(Values, FrameSetting,
                         ::testing::Values(FrameSettingCase{70000, 65535}, FrameSettingCase{-5, 0},
                                           FrameSettingCase{65535, 65535}, FrameSettingCase{1300, 1300}),
                         [](::testing::TestParamInfo<FrameSettingCase> const& info) {
                             int const v = info.param.setting;
                             // Test names may hold only letters, digits and underscores, so -5
                             // becomes "minus5".
                             return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v);
                         });

TEST_F(GraphicsSceneModelTest, FrameChangeNotifiesOnlyWhenTheValueDiffers)
{
    int evaluations = 0;
    Cells::FormulaCell<QRect> margin([&] {
        ++evaluations;
        return scene()->marginRect();
    });
    Cells::FormulaCell<int> width([this] { return scene()->frameWidth(); });
    EXPECT_EQ(margin.get(), QRect(-10, -10, 2990, 2120));
    EXPECT_EQ(width.get(), 2970);
    // Setting the value already held must not invalidate the formula, so the count stays at 1
    // after the next read.
    scene()->setFrameWidth(2970);
    EXPECT_EQ(margin.get(), QRect(-10, -10, 2990, 2120));
    EXPECT_EQ(evaluations, 1);
    scene()->setFrameWidth(1300);
    EXPECT_EQ(margin.get(), QRect(-10, -10, 1320, 2120));
    EXPECT_EQ(width.get(), 1300);
    EXPECT_EQ(scene()->frameHeight(), 2100);
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 1300, 2100));
    // The margin formula was right at once, but the rectangle of the Qt scene is read only after
    // an update pass.
    pumpUpdatePass();
    EXPECT_EQ(scene()->sceneRect(), QRectF(-10, -10, 1320, 2120));
}

TEST_F(GraphicsSceneModelTest, VerticalWireBringsItsJunctionDotsAlong)
{
    auto* h1 = addHorWire(scene(), 26);
    auto* h2 = addHorWire(scene(), 52);
    // The wire is linked before it enters the scene. Each link gives it one junction dot, and the
    // dots stay outside the scene until the wire itself is added.
    auto wire = std::make_unique<VerWire>(scene());
    wire->linkWire(h1);
    wire->linkWire(h2);
    QVector<GraphicsNode*> const dots = wire->nodes();
    ASSERT_EQ(dots.size(), 2);
    EXPECT_EQ(dots[0]->scene(), nullptr);
    // Ownership leaves the smart pointer before the wire is added. Once it has been removed from
    // the scene again, the test has to delete it.
    VerWire* v = wire.release();
    v->addToScene();
    EXPECT_EQ(dots[0]->scene(), scene());
    EXPECT_EQ(dots[1]->scene(), scene());
    v->removeFromScene();
    EXPECT_EQ(dots[0]->scene(), nullptr);
    EXPECT_EQ(dots[1]->scene(), nullptr);
    EXPECT_EQ(v->scene(), nullptr);
    // The horizontal wires still refer to the vertical one after its removal from the scene. Both
    // links are cut before the delete so that neither is left with a dangling pointer.
    h1->removeWire(v);
    h2->removeWire(v);
    delete v;
}

TEST_F(GraphicsSceneModelTest, RemovingAnAbsentItemStillNotifies)
{
    auto* kept = addFake<FakeElement>(scene(), 0, 0);
    FakeElement stranger(scene());
    int evaluations = 0;
    Cells::FormulaCell<int> count([&] {
        ++evaluations;
        return scene()->components().size();
    });
    EXPECT_EQ(count.get(), 1);
    // The item was never added, so the list stays the same, yet the formula is evaluated a second
    // time. This differs from the frame setters, which are silent when nothing changes.
    stranger.removeFromScene();
    EXPECT_EQ(count.get(), 1);
    EXPECT_EQ(evaluations, 2);
    EXPECT_EQ(scene()->components(), QVector<AbstractComponent*>{kept});
}

TEST_F(GraphicsSceneModelTest, RemovedItemKeepsItsSceneAndComesBack)
{
    auto* item = addFake<FakeElement>(scene(), 0, 0);
    item->removeFromScene();
    EXPECT_TRUE(scene()->components().isEmpty());
    // Leaving the list of components does not clear the item's own scene pointer, and
    // addToScene(), which takes no argument, can bring it back.
    EXPECT_EQ(item->graphicsScene(), scene());
    item->addToScene();
    EXPECT_EQ(scene()->components(), QVector<AbstractComponent*>{item});
}

// Every link is taken off both ends before anything goes, so that no item ever points at a deleted
// one; then the items go in the order in which they entered the scene (the element, the composite
// with its inside, the wire, the wired element), the order in which the scene lets each go in constant time.
TEST_F(GraphicsSceneModelTest, DestructionUnlinksFirstThenDeletesInEntryOrder)
{
    std::vector<std::string> deleted;
    auto* element = addFake<FakeElement>(scene(), 0, 0);
    auto* composite = addComposite(scene(), 0, 0, QString("A"));
    auto* inner = addFake<FakeElement>(composite->innerScene(), 0, 0);
    auto* wire = new TracedHorWire(scene());
    wire->addToScene();
    // Entered after the wire, so that its pin is still there to ask when the wire goes.
    auto* wired = new Element(3, 2, 1, 260, scene());
    wired->addToScene();
    AbstractPin* pin = wired->pins().first();
    pin->connect(wire);
    // Starts as true so that the last check also fails if the callback never runs.
    bool pinHeldTheWire = true;
    wire->onDestroy = [&deleted, &pinHeldTheWire, pin] {
        deleted.push_back("wire");
        pinHeldTheWire = pin->wire() != nullptr;
    };
    element->onDestroy = [&deleted] { deleted.push_back("element"); };
    inner->onDestroy = [&deleted] { deleted.push_back("inner element"); };
    window->view()->setScene(nullptr);
    diagram->newFile(1);
    // The inner element is reported before the wire because the inside of the composite goes
    // together with it, at the composite's place in the order.
    EXPECT_EQ(deleted, (std::vector<std::string>{"element", "inner element", "wire"}));
    EXPECT_FALSE(pinHeldTheWire);
}

// Top level: composites A and C, in this order; A holds B.
class SceneTree : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        a = addComposite(scene(), 0, 0, QString("A"));
        c = addComposite(scene(), 300, 0, QString("C"));
        b = addComposite(a->innerScene(), 0, 0, QString("B"));
    }

    Composite* a = nullptr;
    Composite* b = nullptr;
    Composite* c = nullptr;
};

TEST_F(SceneTree, IsBreadthFirst)
{
    // C comes before B because a level is finished before the next begins; a depth-first walk
    // would give A, B, C.
    QVector<GraphicsScene*> const expected{scene(), a->innerScene(), c->innerScene(), b->innerScene()};
    EXPECT_EQ(scene()->mutableSceneTree(), expected);
    QVector<GraphicsScene const*> const expectedConst{scene(), a->innerScene(), c->innerScene(),
                                                      b->innerScene()};
    EXPECT_EQ(static_cast<GraphicsScene const*>(scene())->sceneTree(), expectedConst);
    EXPECT_EQ(a->innerScene()->mutableSceneTree(),
              (QVector<GraphicsScene*>{a->innerScene(), b->innerScene()}));
}

TEST_F(SceneTree, LinksEveryLevelToItsParent)
{
    // The depth counts the composites around a scene: B's inside lies in B and in A, hence 2, and
    // the root has 0.
    GraphicsScene* deepest = b->innerScene();
    EXPECT_EQ(deepest->ownerComposite(), b);
    EXPECT_EQ(deepest->parentScene(), a->innerScene());
    EXPECT_EQ(deepest->rootScene(), scene());
    EXPECT_EQ(deepest->depth(), 2);
    EXPECT_EQ(a->innerScene()->depth(), 1);
    EXPECT_EQ(scene()->depth(), 0);
    EXPECT_EQ(scene()->parentScene(), nullptr);
    EXPECT_EQ(scene()->rootScene(), scene());
    EXPECT_EQ(deepest->diagram(), diagram.get());
}

// B inside A keeps its own lock clear, as a file may have it, and is frozen all the same.
TEST_F(SceneTree, ALockFreezesEveryLevelBelowIt)
{
    a->setLocked(true);
    EXPECT_TRUE(scene()->isEditable());
    EXPECT_TRUE(c->innerScene()->isEditable());
    EXPECT_FALSE(a->innerScene()->isEditable());
    EXPECT_FALSE(b->isLocked());
    EXPECT_FALSE(b->innerScene()->isEditable());
    // The formula watches B's scene while the lock that changes is on A, so an outer change must
    // reach dependents of the inner scene as well.
    Cells::FormulaCell<bool> editable([this] { return b->innerScene()->isEditable(); });
    EXPECT_FALSE(editable.get());
    a->setLocked(false);
    EXPECT_TRUE(editable.get());
    b->setLocked(true);
    EXPECT_FALSE(editable.get());
    EXPECT_TRUE(a->innerScene()->isEditable());
}

TEST_F(SceneTree, UniqueCompositeNameLooksAtEveryLevel)
{
    // The bare name is given while it is free. Then C takes it and B, one level down, takes "_1",
    // so "_2" comes out whichever scene is asked. Putting C's name in lower case frees the bare
    // name again: the comparison is case-sensitive.
    QString const base = QString::fromUtf8("Составной блок");
    EXPECT_EQ(b->innerScene()->generateUniqueCompositeName(), base);
    c->setName(base);
    b->setName(base + "_1");
    EXPECT_EQ(scene()->generateUniqueCompositeName(), base + "_2");
    EXPECT_EQ(b->innerScene()->generateUniqueCompositeName(), base + "_2");
    c->setName(base.toLower());
    EXPECT_EQ(a->innerScene()->generateUniqueCompositeName(), base);
}

TEST_F(GraphicsSceneModelTest, DragWithoutSimulationIsInProgress)
{
    auto* item = addFake<FakeElement>(scene(), 0, 0);
    EXPECT_TRUE(scene()->noDragInProgress());
    CommandLog log;
    diagram->moveCommandHolder()->start(std::make_unique<ScriptedMove>(CommandScript{"M", &log, {item}}));
    EXPECT_FALSE(scene()->noDragInProgress());
    // The move is still held, but while the simulation runs it no longer counts as a drag in
    // progress.
    simulation->running.set(true);
    EXPECT_TRUE(scene()->noDragInProgress());
    // The held move has a pointer to the local log, so it is dropped before the log goes out of
    // scope.
    diagram->moveCommandHolder()->cancel();
}

} // namespace
