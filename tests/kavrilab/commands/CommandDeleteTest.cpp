#include "EditorTest.h"
#include "NetBuilder.h"

#include "commands/CommandDelete.h"
#include "commands/UndoStack.h"
#include "items/AbstractPin.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/OutputAddress.h"
#include "items/VerWire.h"

#include "CaseName.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// Builds a diagram and returns what the user selects before deleting.
using DeleteBuild = std::function<QVector<AbstractComponent*>(NetBuilder&, GraphicsScene*)>;

struct DeleteCase {
    char const* name;
    DeleteBuild build;
    // The wires after the delete. A deleted block's pin keeps its wire for undo while the wire no
    // longer lists it, which the description reports as "!a not on h1".
    std::string deleted;
    // Blocks and terminals left in the scene.
    int survivingWithPins;
};

void PrintTo(DeleteCase const& c, std::ostream* os)
{
    *os << c.name;
}

AbstractComponent* blockOfPin(AbstractPin* pin)
{
    return pin->component();
}

OutputAddress* placeOutputAddress(GraphicsScene* scene, int x, int y)
{
    auto* terminal = new OutputAddress(scene);
    terminal->setPosition(x, y);
    terminal->addToScene();
    return terminal;
}

class SelectionDelete : public EditorTest, public ::testing::WithParamInterface<DeleteCase> {};

// The delete takes the selection out, keeps the wires it touched whole, and undo and redo toggle
// between the two states exactly. Undo selects what the user had selected, not the wires the
// delete took along, whose groups were never selected.
TEST_P(SelectionDelete, DeletesAndRestoresEveryLink)
{
    DeleteCase const& c = GetParam();
    NetBuilder net(scene());
    for (AbstractComponent* selected : c.build(net, scene()))
        selected->setSelectionState(true);
    std::string const before = net.describe();
    int const withPinsBefore = scene()->componentsWithPins().size();
    QSet<AbstractComponent*> const selection = scene()->selectedComponents();

    undoStack()->push(std::make_unique<CommandDelete>(scene()));
    pumpUpdatePass();
    EXPECT_EQ(net.describe(), c.deleted);
    EXPECT_EQ(scene()->componentsWithPins().size(), c.survivingWithPins);
    EXPECT_FALSE(scene()->hasSelection());

    undoStack()->undo();
    pumpUpdatePass();
    EXPECT_EQ(net.describe(), before);
    EXPECT_EQ(scene()->componentsWithPins().size(), withPinsBefore);
    EXPECT_EQ(scene()->selectedComponents(), selection);

    undoStack()->redo();
    pumpUpdatePass();
    EXPECT_EQ(net.describe(), c.deleted);
    EXPECT_FALSE(scene()->hasSelection());
    undoStack()->undo();
    EXPECT_EQ(net.describe(), before);

    // Discarded in the done state, the command deletes what it removed and nothing of the scene.
    undoStack()->redo();
    undoStack()->clear();
    EXPECT_EQ(scene()->componentsWithPins().size(), c.survivingWithPins);
    pumpUpdatePass();
}

DeleteCase const deleteCases[] = {
    {"OutputWiredToAnInputLeavesAStubWhereTheOutputWas",
     [](NetBuilder& n, GraphicsScene*) {
         HorWire* h1 = n.hor("h1", 39);
         AbstractPin* a = n.source("a", 0, h1);
         n.sink("b", 104, h1);
         return QVector<AbstractComponent*>{blockOfPin(a)};
     },
     "h1 y39 0..104 v[new] p[b] l[]; new x0 39..39 h[h1] l[]; a>h1; b>h1; !a not on h1", 1},
    {"InputWiredToAnOutputLeavesAStubWhereTheInputWas",
     [](NetBuilder& n, GraphicsScene*) {
         HorWire* h1 = n.hor("h1", 39);
         n.source("a", 0, h1);
         AbstractPin* b = n.sink("b", 104, h1);
         return QVector<AbstractComponent*>{blockOfPin(b)};
     },
     "h1 y39 0..104 v[new] p[a] l[]; new x104 39..39 h[h1] l[]; a>h1; b>h1; !b not on h1", 1},
    {"PinBetweenTwoSurvivorsLeavesNoStub",
     [](NetBuilder& n, GraphicsScene*) {
         HorWire* h1 = n.hor("h1", 39);
         n.source("a", 0, h1);
         AbstractPin* b = n.sink("b", 52, h1);
         n.sink("c", 104, h1);
         return QVector<AbstractComponent*>{blockOfPin(b)};
     },
     "h1 y39 0..104 v[] p[a,c] l[]; a>h1; b>h1; c>h1; !b not on h1", 2},
    {"ZeroLengthJointToATerminalGoesWithTheBlock",
     [](NetBuilder& n, GraphicsScene* scene) {
         HorWire* h1 = n.hor("h1", 39);
         AbstractPin* a = n.source("a", 0, h1);
         n.attach("o", placeOutputAddress(scene, 0, 39), h1);
         return QVector<AbstractComponent*>{blockOfPin(a)};
     },
     "a>h1; o>-", 1},
    {"WireWithLengthAndBothEndsDeletedKeepsTwoStubs",
     [](NetBuilder& n, GraphicsScene*) {
         HorWire* h1 = n.hor("h1", 39);
         AbstractPin* a = n.source("a", 0, h1);
         AbstractPin* b = n.sink("b", 104, h1);
         return QVector<AbstractComponent*>{blockOfPin(a), blockOfPin(b)};
     },
     "h1 y39 0..104 v[new,new] p[] l[]; new x0 39..39 h[h1] l[]; new x104 39..39 h[h1] l[]; a>h1; b>h1; "
     "!a not on h1; !b not on h1",
     0},
    {"ZeroLengthWireWithBothEndsDeletedGoesWithItsLabel",
     [](NetBuilder& n, GraphicsScene*) {
         HorWire* h1 = n.hor("h1", 39);
         AbstractPin* a = n.source("a", 52, h1);
         AbstractPin* b = n.sink("b", 52, h1);
         n.label("N", h1, 52);
         return QVector<AbstractComponent*>{blockOfPin(a), blockOfPin(b)};
     },
     "a>h1; b>h1", 0},
    {"SelectedWireBetweenTwoSelectedBlocksGoesOnce",
     [](NetBuilder& n, GraphicsScene*) {
         HorWire* h1 = n.hor("h1", 39);
         AbstractPin* a = n.source("a", 52, h1);
         AbstractPin* b = n.sink("b", 52, h1);
         n.label("N", h1, 52);
         return QVector<AbstractComponent*>{blockOfPin(a), h1, blockOfPin(b)};
     },
     "a>h1; b>h1", 0},
    // The horizontal part of the L has no length: it is the top end of the vertical wire.
    {"CornerOfAnLShapedWireStays",
     [](NetBuilder& n, GraphicsScene*) {
         HorWire* h1 = n.hor("h1", 39);
         HorWire* h2 = n.hor("h2", 91);
         VerWire* v1 = n.ver("v1", 52);
         AbstractPin* a = n.source("a", 52, h1);
         n.sink("c", 104, h2);
         n.link(h1, {v1});
         n.link(h2, {v1});
         return QVector<AbstractComponent*>{blockOfPin(a)};
     },
     "h1 y39 52..52 v[v1] p[] l[]; h2 y91 52..104 v[v1] p[c] l[]; v1 x52 39..91 h[h1,h2] l[]; a>h1; c>h2; "
     "!a not on h1",
     1},
    // The wire of no length joins the vertical wire between its two ends.
    {"ZeroLengthBranchOfATeeGoes",
     [](NetBuilder& n, GraphicsScene*) {
         HorWire* h0 = n.hor("h0", -13);
         HorWire* h1 = n.hor("h1", 39);
         HorWire* h2 = n.hor("h2", 91);
         VerWire* v1 = n.ver("v1", 52);
         n.sink("d", 0, h0);
         AbstractPin* a = n.source("a", 52, h1);
         n.sink("c", 104, h2);
         n.link(h0, {v1});
         n.link(h1, {v1});
         n.link(h2, {v1});
         return QVector<AbstractComponent*>{blockOfPin(a)};
     },
     "h0 y-13 0..52 v[v1] p[d] l[]; h2 y91 52..104 v[v1] p[c] l[]; v1 x52 -13..91 h[h0,h2] l[]; d>h0; a>h1; "
     "c>h2",
     2},
};

INSTANTIATE_TEST_SUITE_P(Selections, SelectionDelete, ::testing::ValuesIn(deleteCases), ByCaseName());

// Undo puts the restored blocks back at their places in the scene's collection, around the one
// that stayed, and the pins back at their places on the wire.
TEST_F(EditorTest, UndoRestoresTheBlocksInTheirCollectionOrder)
{
    NetBuilder net(scene());
    HorWire* h1 = net.hor("h1", 39);
    QVector<AbstractComponent*> blocks;
    for (int i = 0; i < 7; ++i)
        blocks.append(blockOfPin(net.sink(QString("s%1").arg(i), 52 * i, h1)));
    // All but the second, which stays first in the collection.
    for (AbstractComponent* block : blocks)
        block->setSelectionState(block != blocks[1]);
    QVector<AbstractPin*> const pins = h1->pins();
    undoStack()->push(std::make_unique<CommandDelete>(scene()));
    undoStack()->undo();
    QVector<AbstractComponent*> order;
    for (Element* e : scene()->elementItems())
        order.append(e);
    EXPECT_EQ(order, blocks);
    EXPECT_EQ(h1->pins(), pins);
}

// A block whose deletion the test counts.
class DeletionCountingElement : public Element {
public:
    DeletionCountingElement(GraphicsScene* scene, int* deletions)
        : Element(3, 0, 1, 52, scene)
        , deletions(deletions)
    {
    }
    ~DeletionCountingElement() override { ++*deletions; }

private:
    int* deletions;
};

// A counted block drives h1 from x 0 to the input b at x 104; the block is selected.
class DeleteLifecycle : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        net = std::make_unique<NetBuilder>(scene());
        HorWire* h1 = net->hor("h1", 39);
        auto* block = new DeletionCountingElement(scene(), &deletions);
        block->setPosition(-65, 0);
        block->addToScene();
        // Not named: the test describes the net after the block is gone.
        block->outputs().typedPins()[0]->connect(h1);
        net->sink("b", 104, h1);
        block->setSelectionState(true);
        before = net->describe();
    }

    static constexpr char const* deleted = "h1 y39 0..104 v[new] p[b] l[]; new x0 39..39 h[h1] l[]; b>h1";

    std::unique_ptr<NetBuilder> net;
    int deletions = 0;
    std::string before;
};

TEST_F(DeleteLifecycle, DoneCommandDiscardedWithTheHistoryDeletesTheBlockAndLeavesTheStub)
{
    undoStack()->push(std::make_unique<CommandDelete>(scene()));
    undoStack()->clear();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(net->describe(), deleted);
    pumpUpdatePass();
}

TEST_F(DeleteLifecycle, UndoneCommandDroppedFromTheRedoListDeletesOnlyTheStub)
{
    undoStack()->push(std::make_unique<CommandDelete>(scene()));
    EXPECT_EQ(net->describe(), deleted);
    undoStack()->undo();
    undoStack()->dropRedo();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(net->describe(), before);
    EXPECT_EQ(scene()->wires().size(), 1);
    pumpUpdatePass();
}

TEST_F(DeleteLifecycle, CommandNeverExecutedLeavesTheDiagramAlone)
{
    {
        CommandDelete command(scene());
    }
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(net->describe(), before);
}

TEST_F(DeleteLifecycle, EmptySelectionIsStoredAndChangesNothing)
{
    scene()->unselectAll();
    auto made = std::make_unique<CommandDelete>(scene());
    EXPECT_TRUE(made->components().isEmpty());
    EXPECT_EQ(made->scene(), nullptr);
    undoStack()->push(std::move(made));
    EXPECT_TRUE(undoStack()->canUndo());
    EXPECT_EQ(net->describe(), before);
    undoStack()->undo();
    undoStack()->redo();
    EXPECT_EQ(net->describe(), before);
}

// Deleting one component by itself examines no wire: the pin leaves its wire and no stub holds
// the end.
TEST_F(DeleteLifecycle, OneComponentLeavesItsWireWithoutAStub)
{
    AbstractComponent* block = scene()->selectedComponentsWithPins().value(0);
    ASSERT_NE(block, nullptr);
    undoStack()->push(std::make_unique<CommandDelete>(block));
    EXPECT_EQ(net->describe(), "h1 y39 104..104 v[] p[b] l[]; b>h1");
    undoStack()->undo();
    EXPECT_EQ(net->describe(), before);
    EXPECT_TRUE(block->selectionState());
    undoStack()->clear();
    EXPECT_EQ(deletions, 0);
}

} // namespace
