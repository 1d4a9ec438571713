/*
 * Checks the pins of a block on a scene: where their tips lie, which rectangles they take up, how
 * they attach to a wire and what their context menu offers. BlockTest supplies the scene, window
 * and undo stack; a test adds an element, picks a pin with inputPin or outputPin, and compares it
 * with literal numbers or with a width measured in the same font. pinRect is in block coordinates,
 * while textRect, movingFrameRect and inversionCircleRect count from the pin's tip. The wires are
 * locals of the test bodies, so pins are taken off them before a body ends.
 */
#include "BlockTest.h"

#include "items/GraphicsItem.h"

#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>

#include <ostream>
#include <string>

namespace {

using AbstractBlockPinTest = BlockTest;

// The index must lie within the pin count the test gave to addElement; nothing is checked here.
AbstractBlockPin* inputPin(Element* e, int i)
{
    return e->inputs().typedPins()[i];
}

AbstractBlockPin* outputPin(Element* e, int i)
{
    return e->outputs().typedPins()[i];
}

// Recomputes the width a pin claims for its name: the bounding box in the normal font plus 4.
// Measuring it here keeps the expected numbers independent of the machine's fonts; an empty text
// gives 0 + 4 = 4.
int fontTextWidth(QString const& text)
{
    return QFontMetrics(GraphicsItem::normalFont()).boundingRect(text).width() + 4;
}

TEST_F(AbstractBlockPinTest, TipsLieOneGridStepOutsideTheEdges)
{
    // Rows are 26 apart and the first lies 39 below the block's origin, so input 2 is at 200 + 39
    // + 2 * 26 = 291. Tips stand 13 outside the edges: x is 100 - 13 = 87 for an input and 100 +
    // 260 + 13 = 373 for an output.
    Element* e = addElement(100, 200, BlockIdNumber(1), 3, 2);
    EXPECT_EQ(QPoint(inputPin(e, 0)->pinX(), inputPin(e, 0)->pinY()), QPoint(87, 239));
    EXPECT_EQ(QPoint(inputPin(e, 2)->pinX(), inputPin(e, 2)->pinY()), QPoint(87, 291));
    EXPECT_EQ(QPoint(outputPin(e, 1)->pinX(), outputPin(e, 1)->pinY()), QPoint(373, 265));
    EXPECT_EQ(outputPin(e, 1)->pinPos(), QPointF(373, 265));
}

// A pin and the seven bytes of its key: two for the block number, one that is 1 for an output,
// four for the index. The low byte comes first: 258 is 0x0102 and gives 02 01.
struct KeyCase {
    BlockIdNumber block;
    bool output;
    int index;
    QByteArray key;
};

class PinKeyTest : public BlockTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PinKeyTest, KeyIsNumberSourceFlagAndIndexLittleEndian)
{
    KeyCase const& c = GetParam();
    Element* e = addElement(0, 0, c.block, 2, 2);
    AbstractBlockPin* pin = c.output ? outputPin(e, c.index) : inputPin(e, c.index);
    EXPECT_EQ(pin->pinKey().toHex(), c.key.toHex());
}

// The length 7 has to be given because the keys contain zero bytes. Built from the bare literal,
// the QByteArray for block 5 would end after its first byte.
INSTANTIATE_TEST_SUITE_P(
    Keys, PinKeyTest,
    ::testing::Values(KeyCase{BlockIdNumber(5), true, 1, QByteArray("\x05\x00\x01\x01\x00\x00\x00", 7)},
                      KeyCase{BlockIdNumber(258), false, 0, QByteArray("\x02\x01\x00\x00\x00\x00\x00", 7)},
                      KeyCase{BlockIdNumber(65535), false, 1,
                              QByteArray("\xFF\xFF\x00\x01\x00\x00\x00", 7)}));

TEST_F(AbstractBlockPinTest, HashIsTheInversionByte)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    EXPECT_EQ(inputPin(e, 0)->pinHash(), QByteArray(1, '\x00'));
    inputPin(e, 0)->setInverted(true);
    EXPECT_EQ(inputPin(e, 0)->pinHash(), QByteArray(1, '\x01'));
}

TEST_F(AbstractBlockPinTest, TextWidthIsMeasuredWithTheNormalFont)
{
    Element* e = addElement(0, 0, BlockIdNumber(1), 3);
    EXPECT_EQ(inputPin(e, 0)->textWidth(), fontTextWidth("Значение X"));
    EXPECT_EQ(outputPin(e, 0)->textWidth(), fontTextWidth("Результат"));
    // The table has two inputs: the third pin has no name.
    EXPECT_EQ(inputPin(e, 2)->name(), QString());
    EXPECT_EQ(inputPin(e, 2)->textWidth(), 4);
}

TEST_F(AbstractBlockPinTest, PinIndexBeyondTheNameTableGivesAnEmptyName)
{
    // Indexes 20 and 21 exist as pins but have no name behind them, so the lookup has to answer
    // with an empty string instead of reading past its names.
    Element* e = addElement(0, 0, BlockIdNumber(1), 22, 21);
    EXPECT_EQ(inputPin(e, 20)->name(), QString());
    EXPECT_EQ(inputPin(e, 21)->name(), QString());
    EXPECT_EQ(outputPin(e, 20)->name(), QString());
}

TEST_F(AbstractBlockPinTest, EmptyNamedInputRectWithAndWithoutWire)
{
    Element* e = addElement(0, 0, BlockIdNumber(1), 3);
    AbstractBlockPin* pin = inputPin(e, 2);
    // Input 2 lies in row 39 + 2 * 26 = 91. Its empty name is 4 wide and starts 46 right of the
    // tip, so the rectangle ends at -13 + 46 + 4 + 1 = 38. A wire moves only the left side: -20 +
    // 58 and -14 + 52 both give 38.
    int const h = AbstractBlockPin::textHalfHeight();
    // The unconnected mark reaches to -6, the margin adds 1.
    EXPECT_EQ(pin->pinRect(), QRectF(-13 - 7, 91 - h - 1, 58, 2 * h + 2));
    HorWire wire(scene());
    pin->setWire(&wire);
    EXPECT_EQ(pin->pinRect(), QRectF(-13 - 1, 91 - h - 1, 52, 2 * h + 2));
    // The wire is destroyed when the body ends, so the pin must not keep pointing at it.
    pin->setWire(nullptr);
}

TEST_F(AbstractBlockPinTest, OutputRectEndsAtTheTextOrTheFarEdge)
{
    Element* e = addElement(0, 0, BlockIdNumber(1), 2, 1, 260);
    AbstractBlockPin* out = outputPin(e, 0);
    int const h = AbstractBlockPin::textHalfHeight();
    int const w = fontTextWidth("Результат");
    // The right end is the tip at 273, plus 6 for the unconnected mark, plus the margin of 1: 280.
    // The left end lies 46 and the text width before the tip, less the margin.
    EXPECT_EQ(out->pinRect(), QRectF(273 - 46 - w - 1, 39 - h - 1, 46 + w + 2 + 6, 2 * h + 2));
    // A narrow block cuts the rectangle at its left edge.
    e->setWidth(26);
    // At width 26 the output's tip is at 39 and its text would start at -7 - w, so the left end is
    // held at the block's edge 0 less the margin of 1. The input's right end is held at the
    // opposite edge in the same way.
    EXPECT_EQ(out->pinRect().left(), -1);
    EXPECT_EQ(inputPin(e, 0)->pinRect().right(), 26 + 1);
}

TEST_F(AbstractBlockPinTest, TextAndFrameRects)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    int const h = AbstractBlockPin::textHalfHeight();
    int const w = fontTextWidth("Значение X");
    EXPECT_EQ(inputPin(e, 0)->textRect(), QRectF(46, -h, w, 2 * h));
    // The frame starts 23 from the tip, not at the text, and ends where the text ends. The
    // output's rectangles mirror the input's about the tip.
    EXPECT_EQ(inputPin(e, 0)->movingFrameRect(), QRectF(23, -h, 46 + w - 23, 2 * h));
    int const wo = fontTextWidth("Результат");
    EXPECT_EQ(outputPin(e, 0)->textRect(), QRectF(-46 - wo, -h, wo, 2 * h));
    EXPECT_EQ(outputPin(e, 0)->movingFrameRect(), QRectF(-46 - wo, -h, wo + 46 - 23, 2 * h));
    // A QRect made from two corner points includes both, so 9 to 20 is 12 pixels wide, and so is
    // -21 to -10.
    EXPECT_EQ(inputPin(e, 0)->inversionCircleRect(), QRect(QPoint(9, -6), QPoint(20, 5)));
    EXPECT_EQ(outputPin(e, 0)->inversionCircleRect(), QRect(QPoint(-21, -6), QPoint(-10, 5)));
}

TEST_F(AbstractBlockPinTest, UnconnectedMarkIsAClosedTwelvePixelSquare)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    AbstractBlockPin* pin = inputPin(e, 0);
    // The tip is at (-13, 39). Corners exactly 6 away still hit, half a unit more does not, and
    // with a wire set even the tip itself misses.
    EXPECT_TRUE(pin->isOnUnconnectedMark(QPointF(-13 + 6, 39 + 6)));
    EXPECT_TRUE(pin->isOnUnconnectedMark(QPointF(-13 - 6, 39 - 6)));
    EXPECT_FALSE(pin->isOnUnconnectedMark(QPointF(-13 + 6.5, 39)));
    HorWire wire(scene());
    pin->setWire(&wire);
    EXPECT_FALSE(pin->isOnUnconnectedMark(QPointF(-13, 39)));
    EXPECT_EQ(pin->triangleFillColor(), QColor(102, 196, 169));
    pin->setWire(nullptr);
    EXPECT_EQ(pin->triangleFillColor(), QColor(Qt::transparent));
}

TEST_F(AbstractBlockPinTest, SimulatorLabelOnlyOnARealWire)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    HorWire wire(scene());
    EXPECT_FALSE(outputPin(e, 0)->hasSimulatorLabel());
    // The output's tip is at x 273 and the input's at -13, so the wire joining them has a length
    // and leaves room for a label.
    outputPin(e, 0)->connect(&wire);
    inputPin(e, 0)->connect(&wire);
    EXPECT_TRUE(outputPin(e, 0)->hasSimulatorLabel());
    EXPECT_TRUE(outputPin(e, 0)->simulatorLabelOnRight());
    EXPECT_FALSE(inputPin(e, 0)->simulatorLabelOnRight());
    // An input right at the output's tip makes the wire a direct joint of no length.
    inputPin(e, 0)->disconnect(&wire);
    // This block's input tip is at 286 - 13 = 273, the same point as the output's tip at 260 + 13.
    Element* next = addElement(286, 0, BlockIdNumber(2));
    inputPin(next, 0)->connect(&wire);
    EXPECT_FALSE(outputPin(e, 0)->hasSimulatorLabel());
    outputPin(e, 0)->disconnect(&wire);
    inputPin(next, 0)->disconnect(&wire);
}

TEST_F(AbstractBlockPinTest, ConnectAndDetachKeepBothSidesInStep)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    HorWire wire(scene());
    AbstractBlockPin* pin = inputPin(e, 1);
    pin->connect(&wire);
    EXPECT_EQ(wire.pins(), QVector<AbstractPin*>{pin});
    e->unlinkIf([](AbstractComponent*) { return false; });
    EXPECT_EQ(wire.pins().size(), 1);
    // unlinkIf takes the pin out of the wire's list and returns the index it had there, but leaves
    // pin->wire() set. relinkIf receives only the predicate and the places, so the pin has to
    // remember its wire in between. disconnect, in contrast, clears both sides.
    AbstractComponent::LinkPlaces const places =
        e->unlinkIf([&wire](AbstractComponent* c) { return c == &wire; });
    EXPECT_EQ(places, AbstractComponent::LinkPlaces{0});
    EXPECT_TRUE(wire.pins().isEmpty());
    EXPECT_EQ(pin->wire(), &wire);
    e->relinkIf([&wire](AbstractComponent* c) { return c == &wire; }, places);
    EXPECT_EQ(wire.pins(), QVector<AbstractPin*>{pin});
    pin->disconnect(&wire);
    EXPECT_TRUE(wire.pins().isEmpty());
    EXPECT_EQ(pin->wire(), nullptr);
}

// Two pins of the block stand on one wire among the pins of another block: each comes back at
// its own place, the one taken off last first.
TEST_F(AbstractBlockPinTest, RelinkPutsThePinsBackAtTheirPlaces)
{
    Element* e = addElement(0, 0, BlockIdNumber(1), 3, 1);
    Element* other = addElement(390, 0, BlockIdNumber(2), 3, 1);
    HorWire wire(scene());
    inputPin(other, 0)->connect(&wire);
    inputPin(e, 0)->connect(&wire);
    inputPin(other, 1)->connect(&wire);
    inputPin(e, 2)->connect(&wire);
    inputPin(other, 2)->connect(&wire);
    QVector<AbstractPin*> const before = wire.pins();
    auto const theWire = [&wire](AbstractComponent* c) { return c == &wire; };

    // Each place is the index at the moment of removal. The pins of e stand at 1 and 3; once the
    // first is gone the second has moved to 2, hence {1, 2}. Putting back 2 and then 1 restores
    // the order, whereas 1 and then 2 would set the second pin one place too early.
    AbstractComponent::LinkPlaces const places = e->unlinkIf(theWire);
    EXPECT_EQ(places, (AbstractComponent::LinkPlaces{1, 2}));
    EXPECT_EQ(wire.pins(),
              (QVector<AbstractPin*>{inputPin(other, 0), inputPin(other, 1), inputPin(other, 2)}));
    e->relinkIf(theWire, places);
    EXPECT_EQ(wire.pins(), before);
    // The loop runs over the copy, because disconnect shortens the wire's own list.
    for (AbstractPin* pin : before)
        pin->disconnect(&wire);
}

TEST_F(AbstractBlockPinTest, ToggleInversionIsUndoable)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    AbstractBlockPin* pin = inputPin(e, 0);
    pin->undoableToggleInversion();
    EXPECT_TRUE(pin->isInverted());
    undoStack()->undo();
    EXPECT_FALSE(pin->isInverted());
    undoStack()->redo();
    EXPECT_TRUE(pin->isInverted());
}

// The state a pin is put in and the menu expected for it. checked is compared only when there are
// entries, so it has no effect for LockedComposite.
struct PinMenuCase {
    char const* name;
    bool inverted;
    bool output;
    bool inComposite;
    bool locked;
    bool wired;
    QStringList entries;
    bool checked;
};

// GoogleTest finds this through the argument's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(PinMenuCase const& c, std::ostream* os)
{
    *os << c.name;
}

class PinMenuTest : public BlockTest, public ::testing::WithParamInterface<PinMenuCase> {};

TEST_P(PinMenuTest, EntriesFollowTheState)
{
    PinMenuCase const& c = GetParam();
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    composite->setLocked(c.locked);
    // The composite is made for every case, but only inComposite decides whether the block goes
    // inside it.
    GraphicsScene* target = c.inComposite ? composite->innerScene() : scene();
    Element* e = addElement(0, 0, BlockIdNumber(1), 2, 1, 260, target);
    AbstractBlockPin* pin = c.output ? outputPin(e, 0) : inputPin(e, 0);
    pin->setInverted(c.inverted);
    HorWire wire(target);
    if (c.wired)
        pin->setWire(&wire);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    // Without a widget on the event appendActions adds nothing, which MenuActionsNeedAWindow
    // checks.
    event.setWidget(window->view()->viewport());
    QMenu menu;
    pin->appendActions(&menu, &event);
    pin->setWire(nullptr);
    EXPECT_EQ(entries(menu), c.entries);
    if (!menu.actions().isEmpty()) {
        EXPECT_TRUE(menu.actions().last()->isCheckable());
        EXPECT_EQ(menu.actions().last()->isChecked(), c.checked);
    }
}

QString const constant = "Добавить константу";
QString const reg = "Задать регистр";
QString const innerInput = "Задать внешний вход";
QString const innerOutput = "Задать внешний выход";
QString const invert = "Инвертировать";

// Inversion is offered wherever the composite is not locked. A free pin gets more: an input can
// take a constant, and the register entry is replaced inside a composite by the outer input or
// output.
INSTANTIATE_TEST_SUITE_P(
    States, PinMenuTest,
    ::testing::Values(
        PinMenuCase{"FreeInput", false, false, false, false, false, {constant, reg, invert}, false},
        PinMenuCase{"FreeOutput", true, true, false, false, false, {reg, invert}, true},
        PinMenuCase{"WiredInput", false, false, false, false, true, {invert}, false},
        PinMenuCase{"WiredOutput", true, true, false, false, true, {invert}, true},
        PinMenuCase{"FreeInputInComposite", false, false, true, false, false, {constant, innerInput, invert}, false},
        PinMenuCase{"FreeOutputInComposite", true, true, true, false, false, {innerOutput, invert}, true},
        PinMenuCase{"LockedComposite", true, false, true, true, false, {}, false}),
    [](::testing::TestParamInfo<PinMenuCase> const& info) { return std::string(info.param.name); });

TEST_F(AbstractBlockPinTest, MenuActionsNeedAWindow)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    QMenu menu;
    inputPin(e, 0)->appendActions(&menu, &event);
    EXPECT_TRUE(menu.actions().isEmpty());
}

} // namespace
