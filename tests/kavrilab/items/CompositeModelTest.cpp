// The composite block's data: geometry with and without EN, the padlock, the order text, the
// three hashes, cloning, the lock and its propagation, the EN and pin-count edits.

#include "CompositeTest.h"

#include "CaseName.h"

#include "commands/UndoStack.h"
#include "items/CloningMap.h"
#include "items/HorWire.h"

#include "cells/FormulaCell.h"

#include <QCryptographicHash>

#include <functional>

namespace {

using CompositeModelTest = CompositeTest;

// Computes the expected digest apart from the block's own hashing code.
QByteArray md5Of(QByteArray const& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

TEST_F(CompositeModelTest, ANewCompositeHasTheTwoRowHeader)
{
    Composite* c = composite(0, 0, QString());
    // 65547 is QGraphicsItem::UserType (65536) + 11, which keeps it out of the range of Qt's own
    // item types.
    EXPECT_EQ(c->type(), 65547);
    EXPECT_EQ(c->titleText(), QString());
    EXPECT_FALSE(c->hasPinEn());
    EXPECT_EQ(c->pinEn(), nullptr);
    EXPECT_FALSE(c->isLocked());
    EXPECT_FALSE(c->simOrderNumber().has_value());
    // Two rows, 23 + 26 = 49. With 3 more for frame and separator the body starts at 52, and the
    // first pin lies half a 26 high row below that, at 65.
    EXPECT_EQ(c->headerHeight(), 49);
    EXPECT_EQ(c->titleCellHeight(), 49);
    EXPECT_EQ(c->firstPinOffsetY(), 65);
    EXPECT_EQ(c->bodyTop(), -2);
    EXPECT_EQ(c->zValue(), 1000);
    // The inner scene is linked both ways: to the block that owns it and to the scene in which
    // that block stands.
    EXPECT_EQ(c->innerScene()->ownerComposite(), c);
    EXPECT_EQ(c->innerScene()->parentScene(), scene());
}

TEST_F(CompositeModelTest, PinsLieTwoGridStepsApartBelowTheHeader)
{
    Composite* c = composite(0, 0, "c", {"a", "b"}, {"x"});
    EXPECT_EQ(c->inputSide()->typedPins()[0]->pinY(), 65);
    // One row is 26 high, so the second pin lies at 65 + 26 = 91. Inputs and outputs count their
    // rows separately, and both start at 65.
    EXPECT_EQ(c->inputSide()->typedPins()[1]->pinY(), 91);
    EXPECT_EQ(c->outputSide()->typedPins()[0]->pinY(), 65);
    EXPECT_EQ(c->bodyCellPath().boundingRect().top(), 52);
}

TEST_F(CompositeModelTest, TheEnInputShortensTheTitleAndCutsTheNumberCellOutOfTheBody)
{
    Composite* c = composite(0, 0, "c", {"a"}, {"x"});
    // Taken before EN is added, to show at the end that (100, 40) became part of the body only
    // through the pin.
    QPainterPath const before = c->bodyPath();
    c->addPinEn();
    EXPECT_TRUE(c->hasPinEn());
    // EN takes one row out of the title: 49 - 26 = 23. Its pin lies in the middle of that row,
    // which spans y 26 to 52, so at 39. The side count stays 1 because EN is not counted as an
    // input.
    EXPECT_EQ(c->titleCellHeight(), 23);
    EXPECT_EQ(c->maxSidePinCount(), 1);
    ASSERT_NE(c->pinEn(), nullptr);
    EXPECT_EQ(c->pinEn()->pinY(), 39);
    EXPECT_EQ(c->pinEn()->name(), QString("EN"));
    EXPECT_EQ(c->pinEn()->index(), -1);
    // The index -1 as a 32-bit integer is four 0xff bytes, and these end the key.
    EXPECT_EQ(c->pinEn()->pinKey().right(4), QByteArray("\xff\xff\xff\xff", 4));
    // Body from y 26 (title 23 + frame and separator) without the 51 x 54 corner at the top right.
    QPainterPath const body = c->bodyPath();
    EXPECT_EQ(body.boundingRect(), QRectF(0, 26, 260, 56));
    EXPECT_TRUE(body.contains(QPointF(100, 40)));
    // The cut corner starts at x 260 - 51 = 209 and ends at y -2 + 54 = 52, so (230, 40) falls
    // into it and (230, 60) lies below it.
    EXPECT_FALSE(body.contains(QPointF(230, 40)));
    EXPECT_TRUE(body.contains(QPointF(230, 60)));
    EXPECT_FALSE(before.contains(QPointF(100, 40)));
}

// A file can hold a second EN record; the block keeps one EN pin at most.
TEST_F(CompositeModelTest, ASecondEnPinIsNeverAdded)
{
    Composite* c = composite(0, 0, "c");
    c->addPinEn();
    Composite::SideIn::PinEn* first = c->pinEn();
    c->addPinEn();
    EXPECT_EQ(c->inputSide()->enSide()->compositePinCount(), 1);
    // The pointer is compared too, since replacing the pin would also leave the count at 1.
    EXPECT_EQ(c->pinEn(), first);
}

TEST_F(CompositeModelTest, LockingHalvesTheLetterAndPlacesThePadlock)
{
    Composite* c = composite(0, 0, "c");
    EXPECT_EQ(c->letterRect(), QRectF(210, 25, 46, 26));
    c->setLocked(true);
    // The letter keeps the left half, x 210 to 233. Both padlock rectangles lie in the freed half,
    // which ends at 256, and share the centre x 245 (241 + 8 / 2 and 239 + 12 / 2).
    EXPECT_EQ(c->letterRect(), QRectF(210, 25, 23, 26));
    EXPECT_EQ(c->lockRects().first, QRectF(241, 32, 8, 11));
    EXPECT_EQ(c->lockRects().second, QRectF(239, 38, 12, 7));
    c->setLocked(false);
    EXPECT_EQ(c->letterRect().width(), 46);
}

// `own` is the block's number. `inside` holds the numbers of the elements put into its inner scene
// or, with `nested`, into a block one level deeper.
struct OrderTextCase {
    char const* name;
    std::optional<ElementSimOrderNumber> own;
    std::vector<ElementSimOrderNumber> inside;
    bool nested;
    char const* text;
};

class CompositeOrderText : public CompositeTest, public ::testing::WithParamInterface<OrderTextCase> {};

TEST_P(CompositeOrderText, IsTheOwnNumberOrTheRangesInside)
{
    OrderTextCase const& c = GetParam();
    Composite* block = composite(0, 0, "c");
    GraphicsScene* inside = block->innerScene();
    if (c.nested)
        inside = composite(0, 0, "d", {}, {}, inside)->innerScene();
    for (ElementSimOrderNumber n : c.inside)
        addElement(0, 0, BlockIdNumber(1), 2, 1, 260, inside)->setSimOrderNumber(n);
    // With nullopt the block has no number of its own, and the text is built from the elements
    // inside.
    block->setSimOrderNumber(c.own);
    EXPECT_EQ(block->simOrderText(), QString(c.text));
}

// 5, 1, 2, 3, 7, 8, 8 is sorted, the second 8 is dropped, and neighbours join into ranges: 1 - 3,
// 5, 7 - 8. A number of the block's own replaces the ranges, so 4 and 5 do not show beside 12.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CompositeOrderText,
    ::testing::Values(OrderTextCase{"Ranges", std::nullopt, {5, 1, 2, 3, 7, 8, 8}, false, "1 - 3, 5, 7 - 8"},
                      OrderTextCase{"NestedAtAnyDepth", std::nullopt, {4, 2, 3, 9}, true, "2 - 4, 9"},
                      OrderTextCase{"EmptyInside", std::nullopt, {}, false, ""},
                      OrderTextCase{"OwnNumberWins", ElementSimOrderNumber(12), {4, 5}, false, "12"}),
    ByCaseName());

TEST_F(CompositeModelTest, NamesHashFeedsEachNameWithAZeroByte)
{
    Composite* c = composite(0, 0, "c", {"a", "b"}, {});
    // The length 4 is given because the bytes contain zeros, at which a plain C string would end.
    // The zero after each name keeps the lists {"ab"} and {"a", "b"} apart.
    EXPECT_EQ(c->inputSide()->namesHash(), md5Of(QByteArray("a\0b\0", 4)));
    // There are no outputs, so nothing is fed in and the digest is that of empty input.
    EXPECT_EQ(c->outputSide()->namesHash().toHex(), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(c->outputSide()->hash().toHex(), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
    // The two raw digests are joined with the inputs first, so a name moved from one side to the
    // other changes the result.
    EXPECT_EQ(c->sidesHash(), c->inputSide()->namesHash() + c->outputSide()->namesHash());
}

TEST_F(CompositeModelTest, TheInputSideListsEnFirstButNamesOnlyTheInputs)
{
    Composite* c = composite(0, 0, "c", {"a", "b", "d"}, {});
    QByteArray const names = c->inputSide()->namesHash();
    c->addPinEn();
    // pins() puts EN at 0 and so shifts the inputs to 1, 2 and 3, while typedPins() and
    // compositePinCount() leave EN out. Once EN exists, an index from one list does not fit the
    // other.
    QVector<AbstractBlockPin*> const pins = c->inputSide()->pins();
    ASSERT_EQ(pins.size(), 4);
    EXPECT_EQ(pins[0], c->pinEn());
    EXPECT_EQ(c->inputSide()->pinCount(), 4);
    EXPECT_EQ(c->inputSide()->indexOf(c->pinEn()), 0);
    EXPECT_EQ(c->inputSide()->compositePinCount(), 3);
    EXPECT_EQ(c->inputSide()->namesHash(), names);
}

// What the state hash covers and what it leaves out.
struct StateHashCase {
    char const* name;
    std::function<void(Composite*)> change;
    bool changes;
};

class CompositeStateHash : public CompositeTest, public ::testing::WithParamInterface<StateHashCase> {};

// The same block is hashed before and after a single change, so a difference can come only from
// that change. Cases with `changes` false name state that the hash must leave out.
TEST_P(CompositeStateHash, CoversTheBlockButNotItsInside)
{
    Composite* c = composite(26, 39, "c", {"a"}, {"x"});
    QByteArray const before = c->hash();
    GetParam().change(c);
    EXPECT_EQ(c->hash() != before, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CompositeStateHash,
    ::testing::Values(
        StateHashCase{"Lock", [](Composite* c) { c->setLocked(true); }, true},
        StateHashCase{"EnPin", [](Composite* c) { c->addPinEn(); }, true},
        StateHashCase{"Name", [](Composite* c) { c->setName("d"); }, true},
        StateHashCase{"Inversion", [](Composite* c) { c->outputSide()->typedPins()[0]->setInverted(true); }, true},
        StateHashCase{"PinName", [](Composite* c) { c->inputSide()->typedPins()[0]->setName("b"); }, true},
        StateHashCase{"Position", [](Composite* c) { c->setPosition(39, 39); }, true},
        StateHashCase{"OrderNumber", [](Composite* c) { c->setSimOrderNumber(ElementSimOrderNumber(3)); }, false},
        StateHashCase{"Breakpoint", [](Composite* c) { c->setBreakpoint(true); }, false},
        StateHashCase{"Inside",
                      [](Composite* c) { addComposite(c->innerScene(), 0, 0, "inner"); }, false}),
    ByCaseName());

// Two composites that differ only outside their insides; the table changes one of them.
struct ContentsHashCase {
    char const* name;
    std::function<void(Composite*)> change;
    bool changes;
};

class CompositeContentsHash : public CompositeTest, public ::testing::WithParamInterface<ContentsHashCase> {
protected:
    // Two blocks made here have equal insides: an element and a nested composite that holds an
    // element too. `x` and `name` differ between them, to show that neither reaches contentsHash.
    Composite* filled(int x, QString const& name)
    {
        Composite* c = composite(x, 0, name, {"a"}, {"x"});
        addElement(130, 130, BlockIdNumber(1), 2, 1, 260, c->innerScene());
        Composite* nested = composite(390, 130, "n", {}, {}, c->innerScene());
        addElement(0, 0, BlockIdNumber(1), 2, 1, 260, nested->innerScene());
        return c;
    }
};

TEST_P(CompositeContentsHash, FollowsPinNamesAndTheInsideOnly)
{
    Composite* a = filled(0, "A");
    Composite* b = filled(1300, "B");
    b->setIdNumber(BlockIdNumber(7));
    b->setWidth(390);
    b->setLocked(true);
    b->addPinEn();
    // Number, width, lock and EN already differ by now. The hashes must still be equal, or the
    // comparison after `change` would prove nothing; hence ASSERT.
    ASSERT_EQ(a->contentsHash(), b->contentsHash());
    GetParam().change(b);
    EXPECT_EQ(a->contentsHash() != b->contentsHash(), GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CompositeContentsHash,
    ::testing::Values(
        ContentsHashCase{"ElementMovedInside",
                         [](Composite* c) { c->innerScene()->elementItems()[0]->setPosition(143, 130); }, true},
        ContentsHashCase{"InputRenamed", [](Composite* c) { c->inputSide()->typedPins()[0]->setName("b"); }, true},
        ContentsHashCase{"InsideOfTheNestedComposite",
                         [](Composite* c) {
                             // The hash stops at the nested block. Moving an element in the nested
                             // scene leaves the outer hash as it was, while moving one in the
                             // block's own inner scene changes it.
                             GraphicsScene* nested = c->innerScene()->compositeItems()[0]->innerScene();
                             nested->elementItems()[0]->setPosition(13, 0);
                         },
                         false},
        ContentsHashCase{"OwnPosition", [](Composite* c) { c->setPosition(0, 650); }, false}),
    ByCaseName());

TEST_F(CompositeModelTest, SidesHashFollowsTheInputsAndOutputsButNotEn)
{
    Composite* c = composite(0, 0, "c", {"a"}, {"x"});
    QByteArray const start = c->sidesHash();
    c->addPinEn();
    EXPECT_EQ(c->sidesHash(), start);
    c->inputSide()->typedPins()[0]->setName("b");
    EXPECT_NE(c->sidesHash(), start);
    // The name is put back first, so the last difference comes from the added output alone.
    c->inputSide()->typedPins()[0]->setName("a");
    c->outputSide()->createPins(1)->insertAtEnd();
    EXPECT_NE(c->sidesHash(), start);
}

// Cloning takes two passes. clone() builds the copy and enters pairs of old and new objects in the
// map; mapPointers() then corrects the pointers in the copy that still lead to the source's
// neighbours, here the wire.
TEST_F(CompositeModelTest, ACloneCopiesTheBlockAndItsInsideButNotTheRun)
{
    Composite* source = composite(26, 39, "src", {"a", "b"}, {"x"});
    source->setIdNumber(BlockIdNumber(4));
    source->setWidth(390);
    source->setLocked(true);
    source->addPinEn();
    source->pinEn()->setInverted(true);
    source->inputSide()->typedPins()[1]->setInverted(true);
    // The order number belongs to the run, so the copy has to come out without one.
    source->setSimOrderNumber(ElementSimOrderNumber(8));
    Composite* nested = composite(130, 130, "nested", {"n"}, {}, source->innerScene());
    addElement(0, 0, BlockIdNumber(1), 2, 1, 260, nested->innerScene());
    HorWire* wire = new HorWire(scene());
    wire->addToScene();
    source->outputSide()->typedPins()[0]->connect(wire);

    CloningMap map;
    std::unique_ptr<AbstractComponent> made = source->clone(map, scene());
    // `made` owns the copy, so this raw pointer is good only while `made` lives.
    auto* copy = static_cast<Composite*>(made.get());
    EXPECT_EQ(copy->idNumber(), BlockIdNumber(4));
    EXPECT_EQ(QPoint(copy->positionX(), copy->positionY()), QPoint(26, 39));
    EXPECT_EQ(copy->width(), 390);
    EXPECT_EQ(copy->titleText(), QString("src"));
    EXPECT_TRUE(copy->isLocked());
    EXPECT_FALSE(copy->simOrderNumber().has_value());
    ASSERT_NE(copy->pinEn(), nullptr);
    EXPECT_TRUE(copy->pinEn()->isInverted());
    ASSERT_EQ(copy->inputSide()->compositePinCount(), 2);
    EXPECT_EQ(copy->inputSide()->typedPins()[0]->name(), QString("a"));
    EXPECT_EQ(copy->inputSide()->typedPins()[1]->name(), QString("b"));
    EXPECT_TRUE(copy->inputSide()->typedPins()[1]->isInverted());
    EXPECT_EQ(copy->contentsHash(), source->contentsHash());
    EXPECT_NE(copy->innerScene(), source->innerScene());
    ASSERT_EQ(copy->innerScene()->compositeItems().size(), 1);
    Composite* nestedCopy = copy->innerScene()->compositeItems()[0];
    EXPECT_EQ(nestedCopy->titleText(), QString("nested"));
    EXPECT_EQ(nestedCopy->innerScene()->elementItems().size(), 1);
    // The nested copy has to hang under the copied inner scene; a link to the source's scene would
    // tie the two blocks together.
    EXPECT_EQ(nestedCopy->innerScene()->parentScene(), copy->innerScene());
    EXPECT_EQ(map.lookup<AbstractPin>(source->outputSide()->typedPins()[0]), copy->outputSide()->typedPins()[0]);

    // The wire was not copied: after the second pass the copy's pin has none.
    EXPECT_EQ(copy->outputSide()->typedPins()[0]->wire(), wire);
    // Until this pass the copied pin points to the source's wire. That wire was not cloned and has
    // no entry in the map, so the pointer becomes null.
    copy->mapPointers(map);
    EXPECT_EQ(copy->outputSide()->typedPins()[0]->wire(), nullptr);
    // mapPointers ran on the copy alone, so the source pin's connection is undone by hand.
    source->outputSide()->typedPins()[0]->disconnect(wire);
}

TEST_F(CompositeModelTest, SearchFindsTheLetterNameNumberAndPins)
{
    Composite* c = composite(0, 0, "Насос", {"подача"}, {});
    c->setIdNumber(BlockIdNumber(42));
    // Neither the name, the number nor the pin contains a C, so the match comes from the block's
    // letter. A lower-case "c" finds it only when case is ignored.
    EXPECT_TRUE(c->matchesText("C", Qt::CaseSensitive));
    EXPECT_TRUE(c->matchesText("c", Qt::CaseInsensitive));
    EXPECT_FALSE(c->matchesText("c", Qt::CaseSensitive));
    EXPECT_TRUE(c->matchesText("Нас", Qt::CaseSensitive));
    EXPECT_TRUE(c->matchesText("42", Qt::CaseSensitive));
    EXPECT_TRUE(c->matchesText("подача", Qt::CaseSensitive));
    EXPECT_FALSE(c->matchesText("слив", Qt::CaseSensitive));
}

// A contains B (clear) and C (already locked).
class CompositeLockTest : public CompositeTest {
protected:
    void SetUp() override
    {
        CompositeTest::SetUp();
        a = composite(0, 0, "A");
        b = composite(0, 0, "B", {}, {}, a->innerScene());
        c = composite(390, 0, "C", {}, {}, a->innerScene());
        // setLocked pushes no undo step, so the tests start with C locked and an empty undo stack.
        c->setLocked(true);
    }

    // The order is A, B, C, as in the expected vectors below.
    std::vector<bool> locks() const { return {a->isLocked(), b->isLocked(), c->isLocked()}; }

    Composite* a = nullptr;
    Composite* b = nullptr;
    Composite* c = nullptr;
};

TEST_F(CompositeLockTest, LockingLocksEverythingInsideAsOneStep)
{
    a->undoableSetLocked(true);
    EXPECT_EQ(locks(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(b->innerScene()->isEditable());
    undoStack()->undo();
    // C was locked before the step and stays locked after the undo: only the blocks that the step
    // flipped are turned back.
    EXPECT_EQ(locks(), (std::vector<bool>{false, false, true}));
    undoStack()->redo();
    EXPECT_EQ(locks(), (std::vector<bool>{true, true, true}));
}

TEST_F(CompositeLockTest, UnlockingUnlocksEverythingOutside)
{
    // A and B are locked directly, without undo steps, and C is locked from SetUp, so the
    // unlocking below is the only step on the stack.
    a->setLocked(true);
    b->setLocked(true);
    b->undoableSetLocked(false);
    // Unlocking goes outwards, from B to the A that contains it, and not sideways to C.
    EXPECT_EQ(locks(), (std::vector<bool>{false, false, true}));
    undoStack()->undo();
    EXPECT_EQ(locks(), (std::vector<bool>{true, true, true}));
}

TEST_F(CompositeLockTest, NothingToFlipPushesNothing)
{
    // C is locked already and has nothing inside; B is clear, and so is A around it. Neither call
    // finds a block to flip.
    c->undoableSetLocked(true);
    b->undoableSetLocked(false);
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(CompositeModelTest, ThePinCountEditsAreUndoable)
{
    Composite* c = composite(0, 0, "c", {"a", "b", "d"}, {"x"});
    // EN has a side of its own that holds no pin or one, so adding it is an edit of that side's
    // pin count.
    CompositeSide* en = c->inputSide()->enSide();
    c->undoableSetPinCount(en, 1);
    EXPECT_TRUE(c->hasPinEn());
    // EN is there already, so this pushes nothing. Otherwise the two undos below would not empty
    // the stack.
    c->undoableSetPinCount(en, 1);
    // Going from 3 pins to 1 drops them from the end, b and d, and one undo brings both back in
    // their places.
    c->undoableSetPinCount(c->inputSide(), 1);
    EXPECT_EQ(c->inputSide()->compositePinCount(), 1);
    EXPECT_EQ(c->inputSide()->typedPins()[0]->name(), QString("a"));
    undoStack()->undo();
    EXPECT_EQ(c->inputSide()->compositePinCount(), 3);
    EXPECT_EQ(c->inputSide()->typedPins()[2]->name(), QString("d"));
    undoStack()->undo();
    EXPECT_FALSE(c->hasPinEn());
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(CompositeModelTest, TheBodyTurnsYellowWhereTheSimulationStoppedInside)
{
    Composite* outer = composite(0, 0, "o");
    Composite* inner = composite(0, 0, "i", {}, {}, outer->innerScene());
    simulation->running.set(true);
    // A block reports the stop when the stop scene is its own inner scene or lies deeper. A stop
    // inside the inner block is reported by both; one level up, only by the outer one; in the
    // scene around the outer block, no longer by that one.
    simulation->stopScene.set(inner->innerScene());
    EXPECT_TRUE(outer->containsSimStop());
    EXPECT_TRUE(inner->containsSimStop());
    simulation->stopScene.set(outer->innerScene());
    EXPECT_TRUE(outer->containsSimStop());
    EXPECT_FALSE(inner->containsSimStop());
    simulation->stopScene.set(scene());
    EXPECT_FALSE(outer->containsSimStop());
    // Cleared so that `simulation` keeps no pointer to a scene past the end of the test.
    simulation->stopScene.set(nullptr);
    simulation->running.set(false);
}

} // namespace
