/*
 * Tests the terminals that stand for a composite's pins inside it: InternalInput and
 * InternalOutput, both handled as InternalPinItem. A terminal holds a name and finds its pin by
 * looking that name up among the inputs or outputs of the composite whose inner scene it is in;
 * its index and fill colour follow from the lookup. InternalPinItemTest builds the composite, and
 * the parameterised fixtures run shared checks for both kinds or tables of names, menus and
 * scales. Terminals go in through addInside or, to leave the lookup without a side, into the
 * top-level scene.
 */
#include "TerminalTest.h"
#include "TerminalMenuEntries.h"

#include "items/CloningMap.h"
#include "items/HorWire.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"

#include "cells/FormulaCell.h"

#include <QCryptographicHash>
#include <QGraphicsSceneContextMenuEvent>

namespace {

// A composite with the inputs "a", "A", "A" and the output "x", and its inside.
class InternalPinItemTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        composite = addComposite(scene(), 0, 0, QString("c"));
        setPinNames(composite->inputSide(), {"a", "A", "A"});
        setPinNames(composite->outputSide(), {"x"});
    }

    GraphicsScene* inside() const { return composite->innerScene(); }

    template <class T>
    T* addInside(QString const& name, int x = 130, int y = 130)
    {
        T* item = add<T>(x, y, inside());
        item->setName(name);
        return item;
    }

    Composite* composite = nullptr;
};

TEST_F(InternalPinItemTest, NewTerminalIsAnUnnamedRedZero)
{
    auto* item = add<InternalInput>(0, 0, inside());
    EXPECT_EQ(item->type(), 65550);
    EXPECT_EQ(item->zValue(), 930);
    EXPECT_EQ(item->name(), QString());
    // With no name the text falls back to 0, and matchesText finds that fallback as well.
    EXPECT_EQ(item->text(), QString("0"));
    EXPECT_EQ(item->compositePin(), nullptr);
    EXPECT_EQ(item->compositePinIndex(), std::nullopt);
    EXPECT_EQ(item->fillColor(), missingRecordFill);
    // An unconnected terminal has a mark reaching 6 units around its connection point, which the
    // rect has to cover.
    EXPECT_TRUE(item->boundingRect().contains(QRectF(-6, -6, 12, 12)));
    EXPECT_TRUE(item->matchesText("0", Qt::CaseSensitive));
    EXPECT_EQ(item->toolTip(), QString());
}

// The names may hold blanks because they are printed through PrintTo and not used as GoogleTest
// test names.
struct CompositePinMatchCase {
    char const* name;
    bool output;
    char const* terminalName;
    std::optional<int> index;
};

void PrintTo(CompositePinMatchCase const& c, std::ostream* os)
{
    *os << c.name;
}

class CompositePinMatchTest : public InternalPinItemTest, public ::testing::WithParamInterface<CompositePinMatchCase> {};

TEST_P(CompositePinMatchTest, TheFirstPinOfTheSideWithTheNameMatches)
{
    CompositePinMatchCase const& c = GetParam();
    InternalPinItem* item = c.output
                                ? static_cast<InternalPinItem*>(addInside<InternalOutput>(c.terminalName))
                                : static_cast<InternalPinItem*>(addInside<InternalInput>(c.terminalName));
    EXPECT_EQ(item->compositePinIndex(), c.index);
    CompositeSide const* side = c.output ? static_cast<CompositeSide const*>(composite->outputSide())
                                         : composite->inputSide();
    EXPECT_EQ(item->compositePin(), c.index ? side->compositePins().at(*c.index) : nullptr);
    EXPECT_EQ(item->fillColor(), c.index ? validTerminalFill : missingRecordFill);
}

// The inputs are a, A, A, so A gives index 1, the first of its two matches. Comparison is exact:
// case and a trailing blank count. An output terminal does not see the inputs, so A finds nothing
// there.
INSTANTIATE_TEST_SUITE_P(Names, CompositePinMatchTest,
                         ::testing::Values(CompositePinMatchCase{"first of two equal names", false, "A", 1},
                                           CompositePinMatchCase{"case counts", false, "a", 0},
                                           CompositePinMatchCase{"trailing blank", false, "A ", std::nullopt},
                                           CompositePinMatchCase{"output looks at the outputs", true, "A", std::nullopt},
                                           CompositePinMatchCase{"output", true, "x", 0}));

TEST_F(InternalPinItemTest, AnEmptyNameMatchesNoPin)
{
    // A pin with an empty name does exist here, so a plain comparison would match it; the empty
    // name has to be ruled out separately.
    setPinNames(composite->inputSide(), {""});
    auto* item = addInside<InternalInput>("");
    EXPECT_EQ(item->compositePin(), nullptr);
}

TEST_F(InternalPinItemTest, AtTheTopLevelThereIsNoSide)
{
    auto* item = add<InternalInput>(0, 0);
    item->setName("A");
    EXPECT_EQ(item->compositeSide(), nullptr);
    EXPECT_EQ(item->compositePin(), nullptr);
    EXPECT_EQ(item->fillColor(), missingRecordFill);
}

TEST_F(InternalPinItemTest, TheMatchFollowsThePinsOfTheSide)
{
    auto* item = addInside<InternalInput>("A");
    Cells::FormulaCell<QColor> colour([item] { return item->fillColor(); });
    Cells::FormulaCell<int> index([item] { return item->compositePinIndex().value_or(-1); });
    EXPECT_EQ(index.get(), 1);
    // Renaming the first A leaves the second at index 2, so the match moves on instead of being
    // lost.
    composite->inputSide()->typedPins()[1]->setName("B");
    EXPECT_EQ(index.get(), 2);
    setPinNames(composite->inputSide(), {"a"});
    EXPECT_EQ(index.get(), -1);
    EXPECT_EQ(colour.get(), missingRecordFill);
    setPinNames(composite->inputSide(), {"a", "A"});
    EXPECT_EQ(colour.get(), validTerminalFill);
}

struct InternalKindCase {
    char const* name;
    bool output;
};

void PrintTo(InternalKindCase const& c, std::ostream* os)
{
    *os << c.name;
}

class InternalGeometryTest : public InternalPinItemTest, public ::testing::WithParamInterface<InternalKindCase> {
protected:
    // The names exist on the side concerned, so the terminal has a matching pin.
    InternalPinItem* make(int x = 130, int y = 130)
    {
        if (GetParam().output)
            return addInside<InternalOutput>("x", x, y);
        return addInside<InternalInput>("A", x, y);
    }
};

TEST_P(InternalGeometryTest, BoxHasARoundedEndPointingRight)
{
    InternalPinItem* item = make();
    TextMeasures const m = measure(GetParam().output ? "x" : "A");
    int const straight = m.tw + 2 * m.p + 2;
    // The box of an input has to end at -13, where its stub begins. Its width is straight + th / 2
    // + 1, that is tw + 2 * p + th / 2 + 3, and the 13 of the stub on top gives the 16 here. An
    // output starts at 13 instead and grows to the right.
    int const left = GetParam().output ? 13 : -(m.tw + 2 * m.p + m.th / 2 + 16);
    QRectF const body(left, m.b - 1, straight + m.th / 2 + 1, m.th + 2);
    EXPECT_EQ(item->bodyRect(), body);
    EXPECT_EQ(item->outlinePath().boundingRect(), body);
    if (!GetParam().output) {
        EXPECT_EQ(body.right(), -13);
    }
    QLine const stub = GetParam().output ? QLine(0, 0, 13, 0) : QLine(-13, 0, 0, 0);
    EXPECT_EQ(item->stubLine(), stub);
    EXPECT_EQ(item->thinStubLine(), QLineF(stub).translated(0, -0.5));
}

TEST_P(InternalGeometryTest, BoundingRectReachesThePointAndTheMark)
{
    InternalPinItem* item = make();
    QRectF const body = item->bodyRect();
    // The rect exceeds the body by 1 at the top, the bottom and the far end, and reaches x 0, the
    // connection point, on the stub's side. For an input the left edge body.left() - 1 plus the
    // width 1 - body.left() gives 0.
    QRectF const box = GetParam().output
                           ? QRectF(0, body.top() - 1, body.right() + 1, body.height() + 2)
                           : QRectF(body.left() - 1, body.top() - 1, -body.left() + 1, body.height() + 2);
    EXPECT_EQ(item->boundingRect(), box | QRectF(-6, -6, 12, 12));
    HorWire* wire = addHorWire(inside(), 130);
    // A wire takes the mark away, so the rect shrinks to box and no longer extends 6 units past
    // the point.
    item->connect(wire);
    EXPECT_EQ(item->boundingRect(), box);
    EXPECT_EQ(item->boundingRect().left(), GetParam().output ? 0 : body.left() - 1);
}

TEST_P(InternalGeometryTest, ValueLabelGoesOutsideOnAZeroLengthLink)
{
    bool const output = GetParam().output;
    InternalPinItem* item = make(260, 130);
    QRectF const body = item->bodyRect();
    HorWire* wire = addHorWire(inside(), 130);
    item->connect(wire);
    EXPECT_TRUE(item->hasSimulatorLabel());
    EXPECT_EQ(item->simulatorLabelOnRight(), !output);
    EXPECT_EQ(item->pinPos(), QPointF(260, 130));
    // A terminal of the other kind at the same point makes source and sink meet without a length
    // of wire between them. The label then changes sides, and pinPos moves from the connection
    // point to 3 units past the far end of the box.
    InternalPinItem* other = output ? static_cast<InternalPinItem*>(addInside<InternalInput>("A", 260, 130))
                                    : static_cast<InternalPinItem*>(addInside<InternalOutput>("x", 260, 130));
    other->connect(wire);
    ASSERT_TRUE(wire->isZeroLengthPinLink());
    EXPECT_EQ(item->simulatorLabelOnRight(), output);
    EXPECT_EQ(item->pinPos(), QPointF(output ? 260 + body.right() + 3 : 260 + body.left() - 3, 130));
}

TEST_P(InternalGeometryTest, KindDecidesTypeDirectionAndTitle)
{
    InternalPinItem* item = make();
    EXPECT_EQ(item->type(), GetParam().output ? 65551 : 65550);
    // Inside the composite the roles turn round: its input feeds the inner wires, so that terminal
    // is a source, and the output terminal is a sink.
    EXPECT_EQ(item->isSource(), !GetParam().output);
    EXPECT_EQ(item->description(),
              QString(GetParam().output ? "Выход составного блока" : "Вход составного блока"));
    EXPECT_FALSE(item->font().italic());
}

INSTANTIATE_TEST_SUITE_P(Kinds, InternalGeometryTest,
                         ::testing::Values(InternalKindCase{"input", false}, InternalKindCase{"output", true}));

TEST_F(InternalPinItemTest, ChoosingAPinIsOneStepBack)
{
    auto* item = addInside<InternalInput>("A");
    // The answer has to be arranged before the double click that opens the dialog.
    auto const seen = chooseInNextPinsDialog("a");
    doubleClick(item, Qt::ControlModifier);
    EXPECT_EQ(seen->value().title, QString("Вход составного блока"));
    EXPECT_EQ(seen->value().current, QString("A"));
    EXPECT_TRUE(item->selectionState());
    EXPECT_EQ(item->name(), QString("a"));
    undoStack()->undo();
    EXPECT_EQ(item->name(), QString("A"));
    undoStack()->redo();
    EXPECT_EQ(item->name(), QString("a"));
}

TEST_F(InternalPinItemTest, OnlyAnEditingDoubleClickInsideOpensTheDialog)
{
    // Three cases open nothing: a terminal at the top level, a double click with Shift, and a
    // locked composite. Unlocking it again shows that the lock alone held the last one back.
    auto* outside = add<InternalOutput>(130, 130);
    expectNoModalDuring([&] { doubleClick(outside); });
    auto* item = addInside<InternalOutput>("x");
    expectNoModalDuring([&] { doubleClick(item, Qt::ShiftModifier); });
    composite->setLocked(true);
    expectNoModalDuring([&] { doubleClick(item); });
    composite->setLocked(false);
    auto const title = answerNextModal([](QWidget* modal) {
        QString const shown = modal->windowTitle();
        modal->close();
        return shown;
    });
    doubleClick(item);
    EXPECT_EQ(title->value(), QString("Выход составного блока"));
}

class InternalMenuTest : public InternalPinItemTest, public ::testing::WithParamInterface<KindMenuCase> {};

TEST_P(InternalMenuTest, EntriesFollowKindPlaceAndWire)
{
    EXPECT_EQ((kindMenuEntries<InternalInput, InternalOutput>(GetParam(), composite, 26)), GetParam().own);
}

using TerminalMenuEntries::choose;
using TerminalMenuEntries::addConstant;

// The flags are output, inside, locked and wired, in that order. choose needs a composite around
// the terminal; addConstant needs an output without a wire and is offered at the top level too. A
// locked composite removes both.
INSTANTIATE_TEST_SUITE_P(
    States, InternalMenuTest,
    ::testing::Values(KindMenuCase{"input inside", false, true, false, false, {choose}},
                      KindMenuCase{"input at top", false, false, false, false, {}},
                      KindMenuCase{"output inside", true, true, false, false, {choose, addConstant}},
                      KindMenuCase{"output inside with wire", true, true, false, true, {choose}},
                      KindMenuCase{"output at top", true, false, false, false, {addConstant}},
                      KindMenuCase{"output in locked composite", true, true, true, false, {}}));

TEST_F(InternalPinItemTest, SimulationMenuOfATerminalWithoutWireShowsNothing)
{
    auto* item = addInside<InternalOutput>("x");
    simulation->running.set(true);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    event.setAccepted(true);
    // The event goes to the item directly, with no position needed to hit it. It was marked
    // accepted beforehand and has to come back that way although there is no wire to show a menu
    // for.
    inside()->sendEvent(item, &event);
    EXPECT_TRUE(event.isAccepted());
}

TEST_F(InternalPinItemTest, HashIsPositionAndNameOnly)
{
    auto* input = addInside<InternalInput>("Ab", 13, -26);
    auto* output = addInside<InternalOutput>("Ab", 13, -26);
    // 13 is 0d 00 00 00 and -26 is e6 ff ff ff as little-endian 32-bit numbers; with the two
    // letters that makes 10 bytes. The literal is split because A and b are hex digits and would
    // be read as part of the last escape.
    QByteArray const bytes("\x0d\x00\x00\x00\xe6\xff\xff\xff"
                           "Ab",
                           10);
    EXPECT_EQ(input->hash(), QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    EXPECT_EQ(output->hash(), input->hash());
    // Neither the kind nor a wire enters the hash, so input and output agree until the name
    // changes, if only in case.
    attachWire(output);
    EXPECT_EQ(output->hash(), input->hash());
    output->setName("AB");
    EXPECT_NE(output->hash(), input->hash());
}

TEST_F(InternalPinItemTest, CloneWithoutItsWireIsLeftWithoutWire)
{
    auto* item = addInside<InternalOutput>("x", 26, 13);
    HorWire* wire = attachWire(item);
    CloningMap map;
    // The wire is not cloned, so the map has no counterpart for it. Until mapPointers runs, the
    // copy points to the original wire, which does not list it; afterwards the pointer is null, so
    // no link into the original remains.
    std::unique_ptr<AbstractComponent> copy = item->clone(map, inside());
    auto* cloned = dynamic_cast<InternalOutput*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->name(), QString("x"));
    EXPECT_EQ(cloned->hash(), item->hash());
    EXPECT_EQ(cloned->wire(), wire);
    EXPECT_EQ(wire->pins(), QVector<AbstractPin*>{item});
    EXPECT_EQ(item->counterpart(map), static_cast<AbstractPin*>(cloned));
    cloned->mapPointers(map);
    EXPECT_EQ(cloned->wire(), nullptr);
}

class InternalPaintTest : public InternalPinItemTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(InternalPaintTest, DetailFollowsTheLevelOfDetail)
{
    // A pin named Q1 gives the terminal its match, and the wire takes away the mark at the point,
    // so the box is painted in its connected, valid state.
    setPinNames(composite->outputSide(), {"Q1"});
    auto* item = addInside<InternalOutput>("Q1");
    attachWire(item);
    // The corner is outside the rounded end.
    expectRightBoxDetail(item, "Q1", item->bodyRect(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scales, InternalPaintTest, ::testing::ValuesIn(detailCases()));

} // namespace
