/*
 * Draws two fixed diagrams into a Diagram the caller supplies, through the editor's own item
 * classes. Each function makes wires, connects block pins to them, sets terminals on the same
 * wires and then goes down through innerScene() to fill the composites. Signals travel by shared
 * HorWire objects: two pins belong together because both were connected to one wire or to wires
 * joined by a vertical one. Nothing is cleared first and no state is kept between calls.
 */
#include "KfdSampleDiagrams.h"

#include "FakeItems.h"
#include "PlacedItems.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/CompositeIn.h"
#include "items/CompositeOut.h"
#include "items/CompositePinEn.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

namespace KfdSampleDiagrams {

namespace {

constexpr unsigned short andType = 3;
constexpr unsigned short addType = 10;
constexpr unsigned short pulseCounterType = 29;

} // namespace

void addEveryItemKind(Diagram& diagram)
{
    GraphicsScene* root = diagram.scene();
    // Rows follow the blocks: a gate at y 39 has its first pin row 13 lower, at 52, and the next
    // 26 further, at 78. The adder at 169 gives 182 and 208 in the same way.
    HorWire* a = addHorWire(root, 52);
    HorWire* b = addHorWire(root, 78);
    Element* gate = addPlacedElement(root, andType, 2, 260, 39, BlockIdNumber(1));
    gate->inputs().typedPins()[0]->connect(a);
    gate->inputs().typedPins()[1]->connect(b);
    gate->inputs().typedPins()[1]->setInverted(true);
    // On the same row as `a` but a wire of its own on the other side of the gate; a shared
    // coordinate does not join wires.
    HorWire* gated = addHorWire(root, 52);
    gate->outputs().typedPins()[0]->connect(gated);
    HorWire* sum = addHorWire(root, 182);
    HorWire* tap = addHorWire(root, 208);
    Element* adder = addPlacedElement(root, addType, 2, 260, 169, BlockIdNumber(2));
    adder->inputs().typedPins()[0]->connect(sum);
    adder->inputs().typedPins()[1]->connect(tap);

    auto* five = addPlacedTerminal<Constant>(root, 130, 182);
    five->setDbId(0xFFFFFFFF);
    five->setValue(5);
    five->setName(QStringLiteral("пять"));
    five->connect(sum);
    auto* in = addPlacedRegister<InputAddress>(root, 100, 130, 52, a);
    in->setPermFlag(true);
    in->setBitFlag(false);
    in->setShortNameEn(QStringLiteral("DI0"));
    addPlacedRegister<InputAddress>(root, 101, 130, 78, b);
    addPlacedRegister<OutputAddress>(root, 200, 650, 52, gated);

    addHorWireLabel(root, a, 156, a->coordinate(), QStringLiteral("A"));
    // Joins `a` at y 52 to `tap` at y 208, which carries register 100 to the adder's second input.
    // It passes the row of `b` at 78 without a junction, because `b` is not in the list.
    VerWire* branch = addVerWire(root, 208, {a, tap});
    addVerWireLabel(root, branch, 208, 117, QStringLiteral("A"));

    auto* comment = new CommentLabel(root);
    comment->setPosition(13, 390);
    comment->setWidth(260);
    comment->setHeight(65);
    // A copy is edited and set back as a whole, so the fields not named here stay as the new label
    // had them.
    CommentLabelProperties properties = comment->properties();
    properties.text = QStringLiteral("Пуск насоса\nвторая строка");
    properties.fill = true;
    properties.fillColor = 0x80FFFF00;
    properties.alignment = Qt::AlignRight | Qt::AlignBottom;
    comment->setProperties(properties);
    comment->addToScene();

    Composite* outer = addComposite(root, 650, 260, QStringLiteral("Насос"), BlockIdNumber(3));
    outer->addPinEn();
    setPinNames(outer->inputSide(), {QStringLiteral("x")});
    setPinNames(outer->outputSide(), {QStringLiteral("y"), QStringLiteral("z")});
    outer->pinEn()->connect(gated);
    // The first input row lies 39 below the composite's y: 260 + 39 = 299.
    HorWire* outerIn = addHorWire(root, 299);
    outer->inputSide()->typedPins()[0]->connect(outerIn);
    outer->setLocked(true);

    GraphicsScene* inside = outer->innerScene();
    HorWire* x = addHorWire(inside, 52);
    HorWire* y = addHorWire(inside, 52);
    // The internal pins carry the names given to the pins of `outer`; rename both together.
    addPlacedInternalPin<InternalInput>(inside, QStringLiteral("x"), 26, 52, x);
    addPlacedInternalPin<InternalOutput>(inside, QStringLiteral("y"), 650, 52, y);
    Composite* nested = addComposite(inside, 260, 13, QStringLiteral("inner"), BlockIdNumber(4));
    setPinNames(nested->inputSide(), {QStringLiteral("p")});
    setPinNames(nested->outputSide(), {QStringLiteral("q")});
    nested->inputSide()->typedPins()[0]->connect(x);
    nested->outputSide()->typedPins()[0]->connect(y);

    GraphicsScene* deepest = nested->innerScene();
    HorWire* through = addHorWire(deepest, 52);
    addPlacedInternalPin<InternalInput>(deepest, QStringLiteral("p"), 26, 52, through);
    addPlacedInternalPin<InternalOutput>(deepest, QStringLiteral("q"), 390, 52, through);
}

// All root wires come first, then the blocks and terminals, so each connect() finds its wire. With
// registers 100 and 101 at 1, register 200 becomes 1; with 102 at 7, register 201 becomes 5 + 7 =
// 12.
void addRegisterLogic(Diagram& diagram)
{
    GraphicsScene* root = diagram.scene();
    HorWire* a = addHorWire(root, 52);
    HorWire* b = addHorWire(root, 78);
    HorWire* c = addHorWire(root, 52);
    HorWire* five = addHorWire(root, 182);
    HorWire* d = addHorWire(root, 208);
    HorWire* e = addHorWire(root, 182);
    HorWire* en = addHorWire(root, 299);
    HorWire* q = addHorWire(root, 325);

    Element* gate = addPlacedElement(root, andType, 2, 260, 39, BlockIdNumber(1));
    gate->inputs().typedPins()[0]->connect(a);
    gate->inputs().typedPins()[1]->connect(b);
    gate->outputs().typedPins()[0]->connect(c);
    Element* adder = addPlacedElement(root, addType, 2, 260, 169, BlockIdNumber(2));
    adder->inputs().typedPins()[0]->connect(five);
    adder->inputs().typedPins()[1]->connect(d);
    adder->outputs().typedPins()[0]->connect(e);

    addPlacedRegister<InputAddress>(root, 100, 130, 52, a);
    addPlacedRegister<InputAddress>(root, 101, 130, 78, b);
    addPlacedRegister<OutputAddress>(root, 200, 650, 52, c);
    auto* constant = addPlacedTerminal<Constant>(root, 130, 182);
    constant->setDbId(0xFFFFFFFF);
    constant->setValue(5);
    constant->connect(five);
    addPlacedRegister<InputAddress>(root, 102, 130, 208, d);
    addPlacedRegister<OutputAddress>(root, 201, 650, 182, e);
    addPlacedRegister<InputAddress>(root, 103, 130, 299, en);
    addPlacedRegister<OutputAddress>(root, 202, 650, 325, q);

    Composite* counter = addComposite(root, 260, 286, QStringLiteral("counter"), BlockIdNumber(7));
    counter->addPinEn();
    counter->pinEn()->connect(en);
    setPinNames(counter->inputSide(), {QStringLiteral("a")});
    setPinNames(counter->outputSide(), {QStringLiteral("q")});
    // The counted input shares wire `a` with the gate, so its pulses come from register 100, while
    // register 103 drives EN alone.
    counter->inputSide()->typedPins()[0]->connect(a);
    counter->outputSide()->typedPins()[0]->connect(q);

    GraphicsScene* inside = counter->innerScene();
    HorWire* pulses = addHorWire(inside, 52);
    HorWire* count = addHorWire(inside, 52);
    addPlacedInternalPin<InternalInput>(inside, QStringLiteral("a"), 26, 52, pulses);
    addPlacedInternalPin<InternalOutput>(inside, QStringLiteral("q"), 650, 52, count);
    // Just the first input and the first output are wired; the other inputs stay open.
    Element* pulseCounter = addPlacedElement(inside, pulseCounterType, 3, 260, 39, BlockIdNumber(3));
    pulseCounter->inputs().typedPins()[0]->connect(pulses);
    pulseCounter->outputs().typedPins()[0]->connect(count);
}

} // namespace KfdSampleDiagrams
