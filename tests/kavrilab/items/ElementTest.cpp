/*
 * Checks Element, the block whose pins, size and texts come from the ElementTypeInfo table:
 * construction, hashing, cloning, text search, menus, mouse events and the pin layout of each
 * listed type. Most cases use andType, placed in the fixture's scene by addElement() or built on
 * the stack. Breakpoint actions depend on simulation->running, which the tests switch on before
 * the action and off again at the end. Mouse events go straight to the item through sendEvent(),
 * and the widget set on an event is what lets a handler find the window to report an exception to.
 */
#include "BlockTest.h"
#include "MenuEntries.h"

#include "editor/ElementTypeInfo.h"
#include "items/CloningMap.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ElementTest = BlockTest;

TEST_F(ElementTest, PaletteElementTakesTheTableDefaults)
{
    Element e(andType, scene());
    EXPECT_EQ(e.type(), 65537);
    EXPECT_EQ(e.inputSide()->pinCount(), 2);
    EXPECT_EQ(e.outputSide()->pinCount(), 1);
    EXPECT_EQ(e.width(), ElementTypeInfo::width(andType));
    EXPECT_EQ(e.maxSidePinCount(), 2);
    EXPECT_EQ(e.idNumber(), BlockIdNumber(0));
    EXPECT_EQ(e.positionX(), 0);
    EXPECT_EQ(e.zValue(), 1000);
    EXPECT_EQ(e.titleText(), ElementTypeInfo::shortName(andType));
    EXPECT_EQ(e.inputs().typedPins()[1]->index(), 1);
}

TEST_F(ElementTest, NonPositiveCountsGiveEmptySides)
{
    // The explicit counts replace those of the table; zero and a negative number both end up as no
    // pins instead of failing.
    Element e(andType, 0, -3, 260, scene());
    EXPECT_EQ(e.inputSide()->pinCount(), 0);
    EXPECT_EQ(e.outputSide()->pinCount(), 0);
}

TEST_F(ElementTest, ToolTipIsTheDescription)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    pumpUpdatePass();
    EXPECT_EQ(e->toolTip(), ElementTypeInfo::description(andType));
}

TEST_F(ElementTest, OrderNumberTextFollowsOnlyAChange)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    int runs = 0;
    // The cell reruns its function only when something it read has changed, so runs counts real
    // notifications. Setting 0 over 0 leaves it at 1; setting 42 makes the next get() evaluate
    // again.
    Cells::FormulaCell<QString> text([&] {
        ++runs;
        return e->simOrderText();
    });
    EXPECT_EQ(text.get(), QString("0"));
    e->setSimOrderNumber(0);
    text.get();
    EXPECT_EQ(runs, 1);
    e->setSimOrderNumber(42);
    EXPECT_EQ(text.get(), QString("42"));
}

// A block made where a deleted one stood (the allocator reuses addresses) starts without the
// deleted block's breakpoint.
TEST_F(ElementTest, ABreakpointGoesWithItsBlock)
{
    // Placing both blocks in one buffer guarantees them the same address. A breakpoint still
    // registered under the first block's pointer would therefore show up on the second.
    alignas(Element) unsigned char storage[sizeof(Element)];
    auto* first = new (storage) Element(3, 2, 1, 260, scene());
    first->setBreakpoint(true);
    EXPECT_TRUE(first->isBreakpoint());
    // Placement new leaves no owner behind, so each destructor is called by hand, and the first
    // must run before the storage is used again.
    first->~Element();
    auto* second = new (storage) Element(3, 2, 1, 260, scene());
    EXPECT_FALSE(second->isBreakpoint());
    second->~Element();
}

TEST_F(ElementTest, HashIgnoresOrderNumberAndBreakpoint)
{
    Element* a = addElement(26, 26, BlockIdNumber(7));
    Element* b = addElement(26, 26, BlockIdNumber(7));
    b->setSimOrderNumber(5);
    b->setBreakpoint(true);
    EXPECT_EQ(a->hash(), b->hash());
    // An MD5 digest is 16 bytes long, whatever the number of pins.
    EXPECT_EQ(a->hash().size(), 16);
    b->setPosition(39, 26);
    EXPECT_NE(a->hash(), b->hash());
    // Back to the shared position, so that the inverted pin is the only difference left for the
    // last comparison.
    b->setPosition(26, 26);
    b->inputs().typedPins()[1]->setInverted(true);
    EXPECT_NE(a->hash(), b->hash());
}

TEST_F(ElementTest, HashIsTheDigestOfTheFields)
{
    Element* e = addElement(13, -26, BlockIdNumber(258), 2, 1, 273);
    // The id 258 is 0x0102 and is written low byte first, as 02 01. The length is passed because
    // the trailing zero byte would otherwise be lost.
    QByteArray bytes("\x02\x01\x03\x00", 4);
    // Position and width as four little-endian bytes each: 13 is 0d 00 00 00, -26 is e6 ff ff ff,
    // and 273 = 0x111 is 11 01 00 00. The digests of the input and output side follow in that
    // order, which is how the state of the pins enters the block's hash.
    bytes.append(QByteArray("\x0d\x00\x00\x00\xe6\xff\xff\xff\x11\x01\x00\x00", 12));
    bytes.append(e->inputSide()->hash());
    bytes.append(e->outputSide()->hash());
    EXPECT_EQ(e->hash(), QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
}

TEST_F(ElementTest, CloneCopiesStateAndMapsWires)
{
    Element* source = addElement(52, 78, BlockIdNumber(12), 3, 1, 286);
    source->inputs().typedPins()[2]->setInverted(true);
    source->setSimOrderNumber(3);
    HorWire copied(scene());
    HorWire dropped(scene());
    HorWire copyOfCopied(scene());
    source->inputs().typedPins()[0]->setWire(&copied);
    source->outputs().typedPins()[0]->setWire(&dropped);

    CloningMap map;
    // Only one of the two wires gets a counterpart, as if the other had been left out of the
    // copied selection. This gives mapPointers() both cases to resolve.
    map.record<AbstractComponent>(&copied, &copyOfCopied);
    std::unique_ptr<AbstractComponent> clone = source->clone(map, scene());
    auto* copy = dynamic_cast<Element*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // clone() enters the new block into the map itself, so that other copied items can find it
    // there.
    EXPECT_EQ(map.lookup<AbstractComponent>(source), copy);
    EXPECT_EQ(copy->idNumber(), BlockIdNumber(12));
    EXPECT_EQ(QPoint(copy->positionX(), copy->positionY()), QPoint(52, 78));
    EXPECT_EQ(copy->width(), 286);
    EXPECT_EQ(copy->elementType(), andType);
    EXPECT_EQ(copy->inputSide()->pinCount(), 3);
    // The order number 3 of the source is not carried over; the copy starts at 0.
    EXPECT_EQ(copy->simOrderNumber(), 0);
    EXPECT_TRUE(copy->inputs().typedPins()[2]->isInverted());
    EXPECT_EQ(copy->hash(), source->hash());
    EXPECT_EQ(source->inputs().typedPins()[2]->counterpart(map), copy->inputs().typedPins()[2]);
    // Until mapPointers() runs, the copy's pins still point at the source's wires. It therefore
    // has to run after the wires' counterparts are in the map.
    EXPECT_EQ(copy->inputs().typedPins()[0]->wire(), &copied);

    copy->mapPointers(map);
    EXPECT_EQ(copy->inputs().typedPins()[0]->wire(), &copyOfCopied);
    // A wire without an entry in the map becomes null, so the copy does not stay tied to the
    // source's wire.
    EXPECT_EQ(copy->outputs().typedPins()[0]->wire(), nullptr);
    EXPECT_EQ(copy->inputs().typedPins()[1]->wire(), nullptr);
    // Setting a wire on a pin does not enter the pin into the wire's own list: the source's pin
    // still points at this wire, yet the list is empty.
    EXPECT_TRUE(copied.pins().isEmpty());
    // The wires are locals while the source block is not destroyed here, so its pointers are
    // cleared before the wires go out of scope.
    source->inputs().typedPins()[0]->setWire(nullptr);
    source->outputs().typedPins()[0]->setWire(nullptr);
}

struct ElementMatchCase {
    char const* needle;
    Qt::CaseSensitivity cs;
    bool found;
};

class ElementMatchTest : public BlockTest, public ::testing::WithParamInterface<ElementMatchCase> {};

TEST_P(ElementMatchTest, FindsTitleNumberAndPinTexts)
{
    Element* e = addElement(0, 0, BlockIdNumber(4711));
    EXPECT_EQ(e->matchesText(QString::fromUtf8(GetParam().needle), GetParam().cs), GetParam().found);
}

// The search matches parts of a text: "471" is found in the number 4711. "ЛОГИЧ" appears with both
// settings to show that the case flag is respected.
INSTANTIATE_TEST_SUITE_P(Texts, ElementMatchTest,
                         ::testing::Values(ElementMatchCase{"Логич.", Qt::CaseSensitive, true},
                                           ElementMatchCase{"ЛОГИЧ", Qt::CaseSensitive, false},
                                           ElementMatchCase{"ЛОГИЧ", Qt::CaseInsensitive, true},
                                           ElementMatchCase{"471", Qt::CaseSensitive, true},
                                           ElementMatchCase{"Значение Y", Qt::CaseSensitive, true},
                                           ElementMatchCase{"результат", Qt::CaseInsensitive, true},
                                           ElementMatchCase{"Таймер", Qt::CaseInsensitive, false}));

class ElementMenuTest : public BlockTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, because it provides the window whose viewport the event
        // refers to.
        BlockTest::SetUp();
        event.setWidget(window->view()->viewport());
    }

    QGraphicsSceneContextMenuEvent event{QEvent::GraphicsSceneContextMenu};
};

TEST_F(ElementMenuTest, EditingMenuOffersTheNumberInAnEditableScene)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    QMenu menu;
    e->appendEditingActions(&menu, &event);
    EXPECT_EQ(withoutPaste(entries(menu)),
              (QStringList{"Изменить номер", "-", "Вырезать", "Копировать", "Удалить"}));
    QMenu withPin;
    // A pin and its block fill the same menu, pin first; the expected list has a separator between
    // the two groups.
    e->outputs().typedPins()[0]->appendActions(&withPin, &event);
    e->appendEditingActions(&withPin, &event);
    EXPECT_EQ(withoutPaste(entries(withPin)), (QStringList{"Задать регистр", "Инвертировать", "-", "Изменить номер", "-",
                                             "Вырезать", "Копировать", "Удалить"}));
}

TEST_F(ElementMenuTest, LockedCompositeOffersOnlyTheClipboardGroup)
{
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    composite->setLocked(true);
    Element* e = addElement(0, 0, BlockIdNumber(1), 2, 1, 260, composite->innerScene());
    QMenu menu;
    e->appendEditingActions(&menu, &event);
    // The number entry is gone inside a locked composite, but the separator ahead of the clipboard
    // group stays even with nothing above it.
    EXPECT_EQ(withoutPaste(entries(menu)), (QStringList{"-", "Вырезать", "Копировать", "Удалить"}));
}

TEST_F(ElementMenuTest, SimulationMenuTogglesTheBreakpoint)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    simulation->running.set(true);
    QMenu menu;
    e->appendSimulationActions(&menu, &event);
    // An assertion that stops the test, because the lines below index the first action.
    ASSERT_EQ(entries(menu), QStringList{"Точка останова"});
    EXPECT_TRUE(menu.actions()[0]->isCheckable());
    EXPECT_FALSE(menu.actions()[0]->isChecked());
    menu.actions()[0]->trigger();
    EXPECT_TRUE(e->isBreakpoint());
    // The check mark is set when the menu is built, so a second menu is needed to see the new
    // state.
    QMenu again;
    e->appendSimulationActions(&again, &event);
    EXPECT_TRUE(again.actions()[0]->isChecked());
    simulation->running.set(false);
}

struct ElementDoubleClickCase {
    bool sim;
    Qt::KeyboardModifiers modifiers;
    bool toggles;
};

class ElementDoubleClickTest : public BlockTest, public ::testing::WithParamInterface<ElementDoubleClickCase> {};

TEST_P(ElementDoubleClickTest, CtrlDoubleClickTogglesTheBreakpointDuringASimulation)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    simulation->running.set(GetParam().sim);
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setButton(Qt::LeftButton);
    click.setButtons(Qt::LeftButton);
    click.setModifiers(GetParam().modifiers);
    click.setPos(QPointF(130, 60));
    // The block stands at (0, 0), so item and scene coordinates are the same point.
    click.setScenePos(QPointF(130, 60));
    scene()->sendEvent(e, &click);
    EXPECT_EQ(e->isBreakpoint(), GetParam().toggles);
    simulation->running.set(false);
}

// Both conditions are needed: Ctrl without a running simulation leaves the breakpoint alone, and
// so does a plain double click during one.
INSTANTIATE_TEST_SUITE_P(Clicks, ElementDoubleClickTest,
                         ::testing::Values(ElementDoubleClickCase{true, Qt::ControlModifier, true},
                                           ElementDoubleClickCase{true, Qt::NoModifier, false},
                                           ElementDoubleClickCase{false, Qt::ControlModifier, false}));

// A block whose deselection fails, so that a press that clears the selection raises.
class FailingSelection : public FakeElement {
public:
    using FakeElement::FakeElement;
    void setSelectionState(bool) override { throw std::runtime_error("selection failed"); }
};

// A simulation front whose breakpoints cannot be set.
class FailingBreakpoints : public FakeSimulationFront {
public:
    void setBreakpoint(AbstractBlock const*, bool) override { throw std::runtime_error("breakpoint failed"); }
};

class ElementExceptionTest : public BlockTest {
protected:
    // Fills in the event and returns the same pointer, so that it can be used directly as the
    // argument of sendEvent(). The widget is left to the caller, since it decides whether an error
    // reaches the window.
    static QGraphicsSceneMouseEvent* leftClick(QGraphicsSceneMouseEvent* e, Qt::KeyboardModifiers modifiers)
    {
        e->setButton(Qt::LeftButton);
        e->setButtons(Qt::LeftButton);
        e->setModifiers(modifiers);
        e->setPos(QPointF(130, 60));
        e->setScenePos(QPointF(130, 60));
        return e;
    }
};

TEST_F(ElementExceptionTest, PressHandsItsExceptionToTheWindow)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    // The plain press on the other block clears the selection, which calls the throwing override
    // here. Qt does not support exceptions leaving an event handler, so the press must catch it
    // and pass the message on.
    addFake<FailingSelection>(scene(), 400, 0);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setWidget(window->view()->viewport());
    EXPECT_NO_THROW(scene()->sendEvent(e, leftClick(&press, Qt::NoModifier)));
    EXPECT_EQ(window->reportedErrors, QStringList{"selection failed"});
    EXPECT_EQ(window->reportedContexts, QStringList{QString()});
}

TEST_F(ElementExceptionTest, DoubleClickHandsItsExceptionToTheWindow)
{
    // Swaps the fixture's diagram for one with the failing front. The view lets go of its scene
    // before the old diagram is destroyed, and is given a scene again once the new one exists.
    window->view()->setScene(nullptr);
    auto front = std::make_unique<FailingBreakpoints>();
    // Taken before the move below, after which front is null and the Diagram owns the object.
    simulation = front.get();
    diagram = std::make_unique<Diagram>(window->view(), std::move(front));
    window->view()->showScene(scene());
    Element* e = addElement(0, 0, BlockIdNumber(1));
    simulation->running.set(true);
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setWidget(window->view()->viewport());
    EXPECT_NO_THROW(scene()->sendEvent(e, leftClick(&click, Qt::ControlModifier)));
    EXPECT_EQ(window->reportedErrors, QStringList{"breakpoint failed"});
    simulation->running.set(false);
}

TEST_F(ElementExceptionTest, WithoutWindowTheExceptionIsDropped)
{
    Element* e = addElement(0, 0, BlockIdNumber(1));
    addFake<FailingSelection>(scene(), 400, 0);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    // The same press as in the first test but with no widget on the event: the exception is still
    // caught, and nothing is reported.
    EXPECT_NO_THROW(scene()->sendEvent(e, leftClick(&press, Qt::NoModifier)));
    EXPECT_TRUE(window->reportedErrors.isEmpty());
}

} // namespace

namespace {

// GoogleTest calls this while it registers the parameterized tests, before any SetUp() runs, so
// the list of types has to be available without a fixture.
std::vector<unsigned short> allElementTypes()
{
    QVector<unsigned short> const ids = ElementTypeInfo::typeIds();
    return std::vector<unsigned short>(ids.begin(), ids.end());
}

class ElementTypePinsTest : public BlockTest, public ::testing::WithParamInterface<unsigned short> {};

TEST_P(ElementTypePinsTest, PaletteElementHasTheTablePinsOnTheGrid)
{
    unsigned short const typeId = GetParam();
    Element e(typeId, scene());
    e.setPosition(130, 260);
    int const inputs = ElementTypeInfo::inputCount(typeId);
    int const outputs = ElementTypeInfo::outputCount(typeId);
    int const width = ElementTypeInfo::width(typeId);
    ASSERT_EQ(e.width(), width);
    // The position (130, 260) and the offsets 13, 39 and 26 are multiples of 13, so a width that
    // is one too puts the pins on the grid.
    ASSERT_EQ(width % 13, 0);
    QVector<AbstractBlockPin*> const pins = e.blockPins();
    ASSERT_EQ(pins.size(), inputs + outputs);
    EXPECT_EQ(e.maxSidePinCount(), std::max(inputs, outputs));
    for (int i = 0; i < pins.size(); ++i) {
        // blockPins() lists the inputs first and then the outputs, whose index starts again at 0.
        // With two inputs and one output, i = 2 is output 0.
        bool const source = i >= inputs;
        int const index = source ? i - inputs : i;
        AbstractBlockPin const* pin = pins[i];
        SCOPED_TRACE(testing::Message() << "pin " << i);
        EXPECT_EQ(pin->isSource(), source);
        EXPECT_EQ(pin->index(), index);
        EXPECT_EQ(pin->name(), source ? ElementTypeInfo::outputName(typeId, index)
                                      : ElementTypeInfo::inputName(typeId, index));
        // Pins sit 13 units outside the body: inputs at x = 117, outputs at 403 for a width of
        // 260. The first row is at y = 299, the second at 325.
        EXPECT_EQ(pin->pinX(), source ? 130 + width + 13 : 130 - 13);
        EXPECT_EQ(pin->pinY(), 260 + 39 + 26 * index);
        EXPECT_EQ(pin->pinPos(), QPointF(pin->pinX(), pin->pinY()));
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ElementTypePinsTest, ::testing::ValuesIn(allElementTypes()),
                         [](::testing::TestParamInfo<unsigned short> const& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique; the type number provides that.
                             return "Type" + std::to_string(info.param);
                         });

} // namespace
