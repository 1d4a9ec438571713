/*
 * Builds small diagrams out of real items for tests that compile and simulate them. The templates
 * at the top place a terminal on a wire and give it its address or value; the public functions
 * combine them with NOT chains and composites. Wires are what ties the pieces together: one
 * function returns them, the next connects its pins to them, and the order of evaluation follows
 * from that. The functions at the end use the same pieces to make diagrams that must fail to
 * compile.
 */
#include "SimulatedDiagrams.h"

#include "FakeItems.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/AbstractPin.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/CompositeIn.h"
#include "items/CompositeOut.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"

#include <type_traits>

namespace SimulatedDiagrams {

namespace {

constexpr unsigned short simulatedNotType = 16;
constexpr int simulatedBlockStep = 390;
// Output terminals sit here, to the right of the chains. The ninth NOT of a chain stands at 9 *
// 390 = 3510; a tenth would reach this x.
constexpr int simulatedRightEnd = 3900;
// The cells of the function-block machine; an address at or beyond this names no cell.
constexpr int simulatedCellCount = 4096;
// A controller whose registers 0x800 to 0x8FF are bit registers.
constexpr unsigned short simulatedTypeWithBitRegisters = 10;
// No target of the device library has this number.
constexpr unsigned short simulatedTypeWithoutTarget = 22;

template <class T>
T* addSimulatedTerminal(GraphicsScene* scene, int x, HorWire* wire)
{
    auto* t = new T(scene);
    // The terminal takes its height from the wire, so callers choose only the x.
    t->setPosition(x, wire->coordinate());
    t->addToScene();
    t->connect(wire);
    return t;
}

// The address goes in twice, as the record id and as the value, so that both name the same
// register.
template <class T>
void addSimulatedRegister(GraphicsScene* scene, unsigned short address, int x, HorWire* wire)
{
    T* r = addSimulatedTerminal<T>(scene, x, wire);
    r->setDbId(address);
    r->setValue(address);
}

// Works from the pin outwards: the new wire takes the pin's height, then the terminal takes the
// wire's. T may also be an output register, in which case the pin is the one that drives the wire.
template <class T>
HorWire* addSimulatedSource(GraphicsScene* scene, AbstractPin* pin, int x, unsigned short value)
{
    HorWire* wire = addHorWire(scene, static_cast<int>(pin->pinPos().y()));
    pin->connect(wire);
    T* t = addSimulatedTerminal<T>(scene, x, wire);
    // A constant's record id names a constant of the target database; a plain one has none.
    if constexpr (!std::is_same_v<T, Constant>)
        t->setDbId(value);
    t->setValue(value);
    return wire;
}

} // namespace

Element* addTypedElement(GraphicsScene* scene, unsigned short type, BlockIdNumber id, int x, int y)
{
    auto* e = new Element(type, scene);
    e->setIdNumber(id);
    e->setPosition(x, y);
    e->addToScene();
    return e;
}

HorWire* addConstantAt(GraphicsScene* scene, AbstractPin* pin, int x, unsigned short value)
{
    return addSimulatedSource<Constant>(scene, pin, x, value);
}

HorWire* addInputRegisterAt(GraphicsScene* scene, AbstractPin* pin, int x, unsigned short address)
{
    return addSimulatedSource<InputAddress>(scene, pin, x, address);
}

HorWire* addOutputRegisterAt(GraphicsScene* scene, AbstractPin* pin, int x, unsigned short address)
{
    return addSimulatedSource<OutputAddress>(scene, pin, x, address);
}

// Each pass connects the input to the wire left by the pass before and then makes that NOT's
// output wire the next input. For the ids 9, 5 and 2 the NOTs stand at x 390, 780 and 1170, with
// two new wires between them. With no ids nothing is connected and `from` and `to` stay apart.
QVector<Element*> addNotChain(GraphicsScene* scene, QVector<BlockIdNumber> const& ids, HorWire* from,
                              HorWire* to)
{
    QVector<Element*> chain;
    HorWire* in = from;
    int x = simulatedBlockStep;
    for (int k = 0; k < ids.size(); ++k, x += simulatedBlockStep) {
        auto* e = new Element(simulatedNotType, 1, 1, 260, scene);
        e->setIdNumber(ids[k]);
        e->setPosition(x, from->coordinate() - 13);
        e->addToScene();
        e->inputs().typedPins()[0]->connect(in);
        // Only the last NOT writes to `to`; the others each get a new wire at the height of
        // `from`.
        HorWire* out = k + 1 < ids.size() ? addHorWire(scene, from->coordinate()) : to;
        e->outputs().typedPins()[0]->connect(out);
        in = out;
        chain.append(e);
    }
    return chain;
}

RegisterWires addRegisterWires(GraphicsScene* scene, unsigned short inAddress, unsigned short outAddress)
{
    // Both wires lie at the same height but are separate items, so the registers stay unconnected
    // until a caller puts something between them.
    RegisterWires wires{addHorWire(scene, 52), addHorWire(scene, 52)};
    addSimulatedRegister<InputAddress>(scene, inAddress, 130, wires.in);
    addSimulatedRegister<OutputAddress>(scene, outAddress, simulatedRightEnd, wires.out);
    return wires;
}

BitRegisterWires addWordIntoBitRegister(Diagram* diagram, unsigned short word, unsigned short bit,
                                        unsigned short readBack, unsigned short copy)
{
    // The device type is set first and the scene fetched after it, so the items go into the
    // diagram that newFile() leaves behind.
    diagram->newFile(simulatedTypeWithBitRegisters);
    GraphicsScene* scene = diagram->scene();
    auto const addRegisterWire = [scene](int y, unsigned short from, unsigned short to) {
        HorWire* wire = addHorWire(scene, y);
        addSimulatedRegister<InputAddress>(scene, from, 130, wire);
        addSimulatedRegister<OutputAddress>(scene, to, simulatedBlockStep * 3, wire);
        return wire;
    };
    HorWire* written = addRegisterWire(52, word, bit);
    // The bit register is the output of the first wire and the input of this one. The shared
    // address is the only link between the two wires.
    HorWire* back = addRegisterWire(156, bit, readBack);
    return {written, back, addRegisterWire(260, word, copy)};
}

PassComposite addPassComposite(GraphicsScene* scene, BlockIdNumber id, HorWire* from, HorWire* to)
{
    // The input half is the same as in a sink composite, so only the output pin and its inner
    // terminal are added here.
    SinkComposite const sink = addSinkComposite(scene, id, from);
    Composite* c = sink.composite;
    setPinNames(c->outputSide(), {QStringLiteral("q")});
    // The pin gets its name before it is looked up, and the internal output below carries the same
    // name, "q".
    c->outputSide()->typedPins()[0]->connect(to);
    HorWire* out = addHorWire(c->innerScene(), 52);
    addSimulatedTerminal<InternalOutput>(c->innerScene(), simulatedRightEnd, out)
        ->setName(QStringLiteral("q"));
    // The two inner wires are not joined yet; the caller has to put something between them, as
    // addChainComposite() does.
    return {c, sink.in, out};
}

SinkComposite addSinkComposite(GraphicsScene* scene, BlockIdNumber id, HorWire* from)
{
    Composite* c = addComposite(scene, simulatedBlockStep, from->coordinate() - 13, QStringLiteral("pass"), id);
    setPinNames(c->inputSide(), {QStringLiteral("a")});
    c->inputSide()->typedPins()[0]->connect(from);
    // This wire belongs to the composite's inner scene, while `from` lies in the outer one. Pin
    // and internal input, both named "a", stand for the same signal on either side.
    HorWire* in = addHorWire(c->innerScene(), 52);
    addSimulatedTerminal<InternalInput>(c->innerScene(), 26, in)->setName(QStringLiteral("a"));
    return {c, in};
}

Composite* addChainComposite(GraphicsScene* scene, BlockIdNumber id, QVector<BlockIdNumber> const& innerIds,
                             HorWire* from, HorWire* to)
{
    // The pass composite supplies the outer connections and the two inner wires, and the chain
    // then closes the gap between them. Empty `innerIds` would leave it open.
    PassComposite pass = addPassComposite(scene, id, from, to);
    addNotChain(pass.composite->innerScene(), innerIds, pass.in, pass.out);
    return pass.composite;
}

void addNetWithTwoDrivers(Diagram* diagram)
{
    RegisterWires const wires = addRegisterWires(diagram->scene(), 100, 200);
    // A chain of one NOT has no wire of its own and writes straight to `wires.out`, so the second
    // call adds a second driver to the same wire.
    addNotChain(diagram->scene(), {BlockIdNumber(1)}, wires.in, wires.out);
    addNotChain(diagram->scene(), {BlockIdNumber(2)}, wires.in, wires.out);
}

void addRegistersFillingEveryCell(Diagram* diagram)
{
    GraphicsScene* scene = diagram->scene();
    RegisterWires const wires = addRegisterWires(scene, 1, 2);
    // Two NOTs are needed here, because only a wire between elements, with no register on it, asks
    // for a cell of its own.
    addNotChain(scene, {BlockIdNumber(1), BlockIdNumber(2)}, wires.in, wires.out);
    // Addresses 1 and 2 are already on the wires, so the loop runs from 3 to 4095. These terminals
    // stay unwired; it is their addresses that matter.
    for (int address = 3; address < simulatedCellCount; ++address) {
        auto* r = new InputAddress(scene);
        r->setDbId(static_cast<unsigned>(address));
        r->setValue(static_cast<unsigned short>(address));
        r->setPosition(130, 13 * address);
        r->addToScene();
    }
}

void addChainOnDeviceTypeWithoutTarget(Diagram* diagram)
{
    // The type has to be set before anything is drawn, since the scene used below is the one
    // newFile() leaves.
    diagram->newFile(simulatedTypeWithoutTarget);
    RegisterWires const wires = addRegisterWires(diagram->scene(), 100, 200);
    addNotChain(diagram->scene(), {BlockIdNumber(1)}, wires.in, wires.out);
}

void addChainFromRegisterBeyondTheCells(Diagram* diagram)
{
    // The cells run from 0 to 4095, so 4096 is the lowest address outside them. The output
    // register 200 is an ordinary one, which leaves the input as the only reason to fail.
    RegisterWires const wires = addRegisterWires(diagram->scene(), simulatedCellCount, 200);
    addNotChain(diagram->scene(), {BlockIdNumber(1)}, wires.in, wires.out);
}

} // namespace SimulatedDiagrams
