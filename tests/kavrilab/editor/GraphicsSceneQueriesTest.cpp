/*
 * Checks what a scene answers about its contents: selection, ordered collections, groups of
 * connected wires, block numbers and paths, rectangles, and copies of itself. The tests put items
 * straight into the scene of a fresh editor and compare the answers with exact values. Several
 * then change an item and ask again, because the answers must follow the current contents and not
 * an earlier state. The geometry tests go to the ends of int's range, where a margin may no longer
 * fit, and the cloning tests check that links between copies never lead back to the originals.
 */
#include "CaseName.h"
#include "EditorTest.h"

#include "items/CloningMap.h"
#include "items/CommentLabel.h"
#include "items/Constant.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"

#include "cells/FormulaCell.h"

#include <limits>
#include <ostream>

namespace {

class GraphicsSceneQueriesTest : public EditorTest {};

TEST_F(GraphicsSceneQueriesTest, EmptySceneSelection)
{
    // With no items "all selected" holds trivially while "has a selection" does not, so neither
    // can be computed as the opposite of the other.
    EXPECT_TRUE(scene()->areAllSelected());
    EXPECT_FALSE(scene()->hasSelection());
    EXPECT_FALSE(scene()->selectionForMove());
    EXPECT_TRUE(scene()->selectedComponents().isEmpty());
}

// One item of every kind, added in scrambled order.
class EveryKind : public EditorTest {
protected:
    // The items are added in exactly the reverse of the order the combined collections must have,
    // so a collection that merely kept the order of insertion would fail. The labels get no wire,
    // which keeps selecting one item from reaching another through a link.
    void SetUp() override
    {
        EditorTest::SetUp();
        comment = addFake<CommentLabel>(scene(), 0, 0);
        verLabel = addVerWireLabel(scene(), nullptr, 0, 0);
        horLabel = addHorWireLabel(scene(), nullptr, 0, 0);
        verWire = addVerWire(scene(), 0);
        horWire = addHorWire(scene(), 0);
        internalOutput = addFake<InternalOutput>(scene(), 0, 0);
        internalInput = addFake<InternalInput>(scene(), 0, 0);
        outputAddress = addFake<OutputAddress>(scene(), 0, 0);
        inputAddress = addFake<InputAddress>(scene(), 0, 0);
        constant = addFake<Constant>(scene(), 0, 0);
        element = addFake<FakeElement>(scene(), 0, 0);
        composite = addComposite(scene(), 0, 0, QString("A"));
    }

    CommentLabel* comment = nullptr;
    VerWireLabel* verLabel = nullptr;
    HorWireLabel* horLabel = nullptr;
    VerWire* verWire = nullptr;
    HorWire* horWire = nullptr;
    InternalOutput* internalOutput = nullptr;
    InternalInput* internalInput = nullptr;
    OutputAddress* outputAddress = nullptr;
    InputAddress* inputAddress = nullptr;
    Constant* constant = nullptr;
    FakeElement* element = nullptr;
    Composite* composite = nullptr;
};

TEST_F(EveryKind, CombinedCollectionsComeInTheFixedOrder)
{
    EXPECT_EQ(
        scene()->components(),
        (QVector<AbstractComponent*>{composite, element, constant, inputAddress, outputAddress, internalInput,
                                     internalOutput, horWire, verWire, horLabel, verLabel, comment}));
    // The narrower collections are stretches of the same sequence: horizontal comes before
    // vertical and input before output in each of them.
    EXPECT_EQ(scene()->componentsWithPins(),
              (QVector<AbstractComponentWithPins*>{composite, element, constant, inputAddress, outputAddress,
                                                   internalInput, internalOutput}));
    EXPECT_EQ(scene()->blocks(), (QVector<AbstractBlock*>{composite, element}));
    EXPECT_EQ(scene()->wires(), (QVector<AbstractWire*>{horWire, verWire}));
    EXPECT_EQ(scene()->wireLabels(), (QVector<AbstractWireLabel*>{horLabel, verLabel}));
    EXPECT_EQ(scene()->addressItems(), (QVector<AddressItem*>{inputAddress, outputAddress}));
    EXPECT_EQ(scene()->internalPinItems(), (QVector<InternalPinItem*>{internalInput, internalOutput}));
    EXPECT_TRUE(scene()->containsBlock(element));
}

TEST_F(EveryKind, SelectionQueriesKeepTheOrder)
{
    // The address is selected before the composite, yet the composite must come first in the
    // answer: the order is that of the collections, not of the selecting.
    outputAddress->setSelectionState(true);
    composite->setSelectionState(true);
    verWire->setSelectionState(true);
    EXPECT_EQ(scene()->selectedComponentsWithPins(),
              (QVector<AbstractComponentWithPins*>{composite, outputAddress}));
    EXPECT_EQ(scene()->selectedWires(), QVector<AbstractWire*>{verWire});
    EXPECT_TRUE(scene()->selectedHorWires().isEmpty());
    // This answer is a set, unlike the ones above, so callers get no order from it.
    EXPECT_EQ(scene()->selectedComponents(), (QSet<AbstractComponent*>{composite, outputAddress, verWire}));
    EXPECT_TRUE(scene()->hasSelection());
    EXPECT_FALSE(scene()->areAllSelected());
    scene()->selectAll();
    EXPECT_TRUE(scene()->areAllSelected());
    scene()->unselectAll();
    EXPECT_FALSE(scene()->hasSelection());
}

TEST_F(EveryKind, WireLabelTextsAreCollected)
{
    horLabel->setText("A");
    verLabel->setText("B");
    EXPECT_EQ(scene()->wireLabelTexts(), (QSet<QString>{"A", "B"}));
}

TEST_F(EveryKind, QueriesFollowTheCollections)
{
    // The cell keeps its result until something it has read changes. The count goes 12, 11, 12
    // only if the query reads the collections in a way the cell can track; otherwise it would stay
    // at the first 12.
    Cells::FormulaCell<int> count([this] { return scene()->components().size(); });
    EXPECT_EQ(count.get(), 12);
    element->removeFromScene();
    EXPECT_EQ(count.get(), 11);
    element->addToScene();
    EXPECT_EQ(count.get(), 12);
}

// Two horizontal wires joined through a vertical wire, a label on the first, and a lone wire.
class MoveGroups : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        h1 = addHorWire(scene(), 26);
        h2 = addHorWire(scene(), 52);
        // The list links the vertical wire to both horizontal ones, which makes h1, v and h2 one
        // connected group. The wire at y = 130 gets no link and forms a group of its own.
        v = addVerWire(scene(), 0, {h1, h2});
        label = addHorWireLabel(scene(), h1, 0, 26);
        lone = addHorWire(scene(), 130);
        element = addFake<FakeElement>(scene(), 260, 0);
    }

    HorWire* h1 = nullptr;
    HorWire* h2 = nullptr;
    VerWire* v = nullptr;
    HorWireLabel* label = nullptr;
    HorWire* lone = nullptr;
    FakeElement* element = nullptr;
};

// The answer is true when the selection falls into more than one group. The test does not select v
// itself, yet h1 and h2 count as one group because they are joined through it, and the label goes
// with its wire.
TEST_F(MoveGroups, OneConnectedGroupWithItsLabelIsOneGroup)
{
    h1->setSelectionState(true);
    h2->setSelectionState(true);
    label->setSelectionState(true);
    EXPECT_FALSE(scene()->selectionForMove());
}

TEST_F(MoveGroups, ElementAndWireAreTwoGroups)
{
    element->setSelectionState(true);
    h2->setSelectionState(true);
    EXPECT_TRUE(scene()->selectionForMove());
}

TEST_F(MoveGroups, TwoUnconnectedWiresAreTwoGroups)
{
    h1->setSelectionState(true);
    lone->setSelectionState(true);
    EXPECT_TRUE(scene()->selectionForMove());
}

TEST_F(MoveGroups, LabelOfAGroupWithoutSelectedWireCountsAlone)
{
    // The plain setter: a label's own one would select its wire's group too.
    label->AbstractComponent::setSelectionState(true);
    // A lone label makes one group, hence false. With the element added there are two; if the
    // label were ignored, the element alone would still give false.
    EXPECT_FALSE(scene()->selectionForMove());
    element->setSelectionState(true);
    EXPECT_TRUE(scene()->selectionForMove());
}

TEST_F(MoveGroups, TreeFindsWiresOfInnerLevels)
{
    auto* block = addComposite(scene(), 0, 0, QString("A"));
    auto* inner = addHorWire(block->innerScene(), 0);
    EXPECT_TRUE(scene()->sceneTreeContainsWire(inner));
    EXPECT_TRUE(scene()->sceneTreeContainsWire(h1));
    // The search goes down from the scene it is called on and not up, so an inner scene does not
    // find a wire of its parent.
    EXPECT_FALSE(block->innerScene()->sceneTreeContainsWire(h1));
}

class BlockNumbers : public EditorTest {};

TEST_F(BlockNumbers, UnusedNumbersSkipElementsAndComposites)
{
    // Numbers 1, 3 and 4 are taken, the last by a composite, so the first free ones are 2, 5 and
    // 6.
    addFake<FakeElement>(scene(), 0, 0, BlockIdNumber(1));
    addFake<FakeElement>(scene(), 0, 0, BlockIdNumber(3));
    addComposite(scene(), 0, 0, QString("A"), BlockIdNumber(4));
    EXPECT_EQ(scene()->unusedBlockIds(3),
              (QVector<BlockIdNumber>{BlockIdNumber(2), BlockIdNumber(5), BlockIdNumber(6)}));
    // Asking again gives the same numbers: the query reserves nothing, and a number is taken only
    // once a block carries it.
    EXPECT_EQ(scene()->unusedBlockIds(3),
              (QVector<BlockIdNumber>{BlockIdNumber(2), BlockIdNumber(5), BlockIdNumber(6)}));
    EXPECT_TRUE(scene()->unusedBlockIds(0).isEmpty());
}

TEST_F(BlockNumbers, UnusedNumbersEndWhenTheNumbersRunOut)
{
    // Block numbers run from 1 to 65535 and 0 is not handed out. Asking for more than there are
    // gives a shorter list instead of an error, so a caller must check its size.
    QVector<BlockIdNumber> const all = scene()->unusedBlockIds(70000);
    ASSERT_EQ(all.size(), 65535);
    EXPECT_EQ(all.first(), BlockIdNumber(1));
    EXPECT_EQ(all.last(), BlockIdNumber(65535));
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // The sorted check lets equal neighbours through, and this one rules them out. Together with
    // the size and both ends it proves that each number comes exactly once.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());

    addFake<FakeElement>(scene(), 0, 0, BlockIdNumber(65535));
    addFake<FakeElement>(scene(), 0, 0, BlockIdNumber(2));
    QVector<BlockIdNumber> const rest = scene()->unusedBlockIds(65535);
    // With 2 and 65535 taken, 65533 numbers are left: the list goes from 1 straight to 3 and ends
    // at 65534.
    ASSERT_EQ(rest.size(), 65533);
    EXPECT_EQ(rest[0], BlockIdNumber(1));
    EXPECT_EQ(rest[1], BlockIdNumber(3));
    EXPECT_EQ(rest.last(), BlockIdNumber(65534));
}

TEST_F(BlockNumbers, LaterDuplicateWins)
{
    // Two elements may carry the same number; adding the second is not refused, and the lookup
    // then gives the one added last.
    addFake<FakeElement>(scene(), 0, 0, BlockIdNumber(7));
    auto* later = addFake<FakeElement>(scene(), 0, 0, BlockIdNumber(7));
    EXPECT_EQ(scene()->elementById(BlockIdNumber(7)), later);
}

TEST_F(BlockNumbers, ElementComesBeforeACompositeOfTheSameNumber)
{
    auto* element = addFake<FakeElement>(scene(), 0, 0, BlockIdNumber(5));
    auto* composite = addComposite(scene(), 0, 0, QString("A"), BlockIdNumber(5));
    // An element and a composite can share a number. The general lookup prefers the element and
    // falls back to the composite once the element is gone, while the lookups by kind are not
    // affected by the other kind.
    EXPECT_EQ(scene()->blockById(BlockIdNumber(5)), element);
    EXPECT_EQ(scene()->compositeById(BlockIdNumber(5)), composite);
    EXPECT_TRUE(scene()->isBlockIdUsed(BlockIdNumber(5)));
    EXPECT_TRUE(scene()->isElementIdUsed(BlockIdNumber(5)));
    EXPECT_EQ(scene()->blockById(BlockIdNumber(6)), nullptr);
    element->removeFromScene();
    EXPECT_EQ(scene()->blockById(BlockIdNumber(5)), composite);
    EXPECT_FALSE(scene()->isElementIdUsed(BlockIdNumber(5)));
    // A removed element no longer belongs to the scene, so the test has to delete it.
    delete element;
}

TEST_F(BlockNumbers, MapsFollowRenumbering)
{
    auto* element = addFake<FakeElement>(scene(), 0, 0, BlockIdNumber(5));
    EXPECT_EQ(scene()->elementById(BlockIdNumber(5)), element);
    // The number is changed on the item itself, without telling the scene. The lookup must drop
    // the old number as well as learn the new one.
    element->number.set(BlockIdNumber(9));
    EXPECT_EQ(scene()->elementById(BlockIdNumber(5)), nullptr);
    EXPECT_EQ(scene()->elementById(BlockIdNumber(9)), element);
}

TEST_F(BlockNumbers, PathsNameCompositesFromTheOutsideIn)
{
    auto* a = addComposite(scene(), 0, 0, QString("A"), BlockIdNumber(2));
    auto* b = addComposite(a->innerScene(), 0, 0, QString("B"), BlockIdNumber(3));
    auto* element = addFake<FakeElement>(b->innerScene(), 0, 0, BlockIdNumber(4));
    // An empty path names the scene it starts from. Each number then steps into a composite of the
    // level reached so far, and a number not found there, first or last, ends the search with
    // null.
    EXPECT_EQ(scene()->sceneByPath({}), scene());
    EXPECT_EQ(scene()->sceneByPath({BlockIdNumber(2), BlockIdNumber(3)}), b->innerScene());
    EXPECT_EQ(scene()->sceneByPath({BlockIdNumber(2), BlockIdNumber(9)}), nullptr);
    EXPECT_EQ(scene()->sceneByPath({BlockIdNumber(9), BlockIdNumber(3)}), nullptr);
    EXPECT_EQ(static_cast<GraphicsScene const*>(scene())->sceneByPath({BlockIdNumber(2)}), a->innerScene());
    EXPECT_EQ(scene()->childScene(BlockIdNumber(2)), a->innerScene());
    // Composite 3 lies inside composite 2, and this lookup sees only the direct children.
    EXPECT_EQ(scene()->childScene(BlockIdNumber(3)), nullptr);
    // The last number names the element and those before it the composites around it. An empty
    // path therefore names no element, and {2, 4} fails because element 4 is one level further
    // down.
    EXPECT_EQ(scene()->elementByPath({BlockIdNumber(2), BlockIdNumber(3), BlockIdNumber(4)}), element);
    EXPECT_EQ(scene()->elementByPath({}), nullptr);
    EXPECT_EQ(scene()->elementByPath({BlockIdNumber(2), BlockIdNumber(4)}), nullptr);
    EXPECT_EQ(scene()->elementByPath({BlockIdNumber(7), BlockIdNumber(3), BlockIdNumber(4)}), nullptr);
}

class SceneGeometry : public EditorTest {};

TEST_F(SceneGeometry, EmptySceneRectangles)
{
    EXPECT_TRUE(scene()->contentsRect().isNull());
    // The corners given to QRect here are inclusive. The frame of 2970 by 2100 ends at (2969,
    // 2099), and a margin of 10 on each side gives these values.
    EXPECT_EQ(scene()->fullRect(), QRect(QPoint(-10, -10), QPoint(2979, 2109)));
    // The margin is 50 and the grid step 13. The left edge 0 - 50 goes down to -52, while the
    // right edge of a null rectangle is -1, which gives 49.
    EXPECT_EQ(scene()->fittedFrameRect(), QRect(QPoint(-52, -52), QPoint(49, 49)));
}

TEST_F(SceneGeometry, FittedFrameSnapsOnlyTheLeftAndTopEdges)
{
    auto* item = addFake<FakeElement>(scene(), 100, 100);
    item->size.set(QSizeF(100, 50));
    EXPECT_EQ(scene()->contentsRect(), QRect(QPoint(100, 100), QPoint(199, 149)));
    // On the left 100 - 50 = 50 goes down to the grid point 39. On the right 199 + 50 = 249 and at
    // the bottom 149 + 50 = 199 stay as they are, though neither is on the grid.
    EXPECT_EQ(scene()->fittedFrameRect(), QRect(QPoint(39, 39), QPoint(249, 199)));
}

TEST_F(SceneGeometry, FullRectCoversContentsOutsideTheFrame)
{
    addFake<FakeElement>(scene(), -100, 3000);
    // The margin of 10 belongs to the frame and not to the contents: the left edge is the item's
    // own -100, and the bottom is 3000 + 25.
    EXPECT_EQ(scene()->fullRect(), QRect(QPoint(-100, -10), QPoint(2979, 3025)));
}

constexpr int lowestInt = std::numeric_limits<int>::min();
constexpr int highestInt = std::numeric_limits<int>::max();

TEST_F(SceneGeometry, ContentsAtTheEndsOfIntAreExact)
{
    addFake<FakeElement>(scene(), lowestInt, lowestInt);
    addFake<FakeElement>(scene(), highestInt - 26, highestInt - 26);
    // The width of these contents does not fit an int, so the rectangles are compared by their
    // corners. The second item, 26 wide, covers its last unit at highestInt - 1.
    EXPECT_EQ(scene()->contentsRect(), QRect(QPoint(lowestInt, lowestInt), QPoint(highestInt - 1, highestInt - 1)));
}

// Near the ends of int's range the margin is still exact, and the frame is fitted as anywhere
// else: its corner comes to the origin.
TEST_F(SceneGeometry, FrameIsFittedAroundContentsNearTheEndsOfInt)
{
    auto* item = addFake<FakeElement>(scene(), lowestInt + 1000, highestInt - 1000);
    // The left edge -2147482648 - 50 and the top edge 2147482647 - 50 rounded down to the grid;
    // the right and bottom edges 25 + 50 beyond the item's.
    EXPECT_EQ(scene()->fittedFrameRect(),
              QRect(QPoint(-2147482701, 2147482597), QPoint(-2147482573, 2147482722)));
    scene()->adjustFrame();
    // The whole level shifts by the fitted corner: -2147482648 + 2147482701 = 53, and 2147482647 -
    // 2147482597 = 50. The vertical value is 50 exactly because that edge was already on the grid.
    EXPECT_EQ(item->positionX(), 53);
    EXPECT_EQ(item->positionY(), 50);
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 129, 126));
}

struct UnfittableCase {
    char const* name;
    int x;
    int y;
};

void PrintTo(UnfittableCase const& c, std::ostream* os)
{
    *os << c.name;
}

class UnfittableFrame : public EditorTest, public ::testing::WithParamInterface<UnfittableCase> {};

// The item itself fits into int and only the margin of 50 around it does not. The limit has to be
// tested before anything is changed, so the item, the default frame and the history must all be as
// they were.
TEST_P(UnfittableFrame, IsRefusedAndNothingMoves)
{
    auto* item = addFake<FakeElement>(scene(), GetParam().x, GetParam().y);
    EXPECT_THROW(scene()->fittedFrameRect(), GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_THROW(scene()->adjustFrame(), GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_EQ(QPoint(item->positionX(), item->positionY()), QPoint(GetParam().x, GetParam().y));
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
    EXPECT_FALSE(undoStack()->canUndo());
}

INSTANTIATE_TEST_SUITE_P(Places, UnfittableFrame,
                         ::testing::Values(UnfittableCase{"margin left of int", lowestInt + 20, 0},
                                           UnfittableCase{"margin above int", 0, lowestInt + 20},
                                           UnfittableCase{"margin right of int", highestInt - 40, 0},
                                           UnfittableCase{"margin below int", 0, highestInt - 40}),
                         ByCaseName());

class Cloning : public EditorTest {};

TEST_F(Cloning, WholeSceneKeepsItsLinksWhateverTheOrder)
{
    scene()->setFrameWidth(1300);
    // The label exists before its wire, and the vertical wire before the horizontal one; the links
    // are made afterwards. Copying must therefore restore links whichever end is copied first.
    auto* label = addHorWireLabel(scene(), nullptr, 0, 26, "net");
    auto* v = addVerWire(scene(), 13);
    auto* h = addHorWire(scene(), 26);
    v->linkWire(h);
    label->setWire(h);
    label->attach();

    // Declared before the copy so that it is destroyed after it: the copy refers to this diagram.
    Diagram target;
    std::unique_ptr<GraphicsScene> copy = scene()->clone(&target);
    EXPECT_EQ(copy->frameRect(), QRect(0, 0, 1300, 2100));
    EXPECT_EQ(copy->diagram(), &target);
    QVector<AbstractWire*> const wires = copy->wires();
    ASSERT_EQ(wires.size(), 2);
    // Horizontal wires come first in the collection, so index 0 is the copy of h although v was
    // added earlier.
    AbstractWire* hCopy = wires[0];
    AbstractWire* vCopy = wires[1];
    EXPECT_NE(hCopy, h);
    EXPECT_EQ(hCopy->connectedWires(), QVector<AbstractWire*>{vCopy});
    EXPECT_EQ(vCopy->connectedWires(), QVector<AbstractWire*>{hCopy});
    ASSERT_EQ(hCopy->labels().size(), 1);
    // The label listed by the copied wire must be the very object the copied scene holds, not the
    // original label or a second copy.
    EXPECT_EQ(hCopy->labels()[0], copy->wireLabels()[0]);
    EXPECT_EQ(copy->wireLabelTexts(), QSet<QString>{"net"});
    EXPECT_EQ(hCopy->graphicsScene(), copy.get());
}

TEST_F(Cloning, LinksToItemsLeftOutBecomeNull)
{
    auto* h = addHorWire(scene(), 26);
    auto* v = addVerWire(scene(), 13, {h});
    CloningMap map;
    // Only h is copied, although it is linked to v. The map leads from originals to copies and has
    // nothing for v, so the link is dropped; kept, it would tie the copy to a wire of the original
    // scene.
    std::unique_ptr<GraphicsScene> copy = GraphicsScene::cloneComponents(scene(), diagram.get(), map, {h});
    ASSERT_EQ(copy->wires().size(), 1);
    EXPECT_TRUE(copy->wires()[0]->connectedWires().isEmpty());
    EXPECT_EQ(map.lookup<AbstractComponent>(h), copy->wires()[0]);
    EXPECT_EQ(map.lookup<AbstractComponent>(v), nullptr);
}

} // namespace
