#pragma once

#include "items/BlockIdNumber.h"

#include <QVector>

class AbstractPin;
class Composite;
class Diagram;
class Element;
class GraphicsScene;
class HorWire;

// Small diagrams of real items whose evaluation order follows from their wiring alone, for the
// tests that compile and simulate them.
namespace SimulatedDiagrams {

// NOT elements with these numbers, each fed by the one before it, from wire `from` to wire `to`;
// the first is evaluated first. Returns them in chain order.
QVector<Element*> addNotChain(GraphicsScene* scene, QVector<BlockIdNumber> const& ids, HorWire* from,
                              HorWire* to);

// Two wires of the scene: one starting at an input register terminal of `inAddress`, one ending
// at an output register terminal of `outAddress`.
struct RegisterWires {
    HorWire* in;
    HorWire* out;
};
RegisterWires addRegisterWires(GraphicsScene* scene, unsigned short inAddress, unsigned short outAddress);

// The device type 10, whose registers 0x800 to 0x8FF hold bits: one wire from the input register
// `word` to the output register `bit`, one from `bit` read back to the output register `readBack`,
// and one from `word` again to the output register `copy`.
struct BitRegisterWires {
    HorWire* written;
    HorWire* readBack;
    HorWire* copy;
};
BitRegisterWires addWordIntoBitRegister(Diagram* diagram, unsigned short word, unsigned short bit,
                                        unsigned short readBack, unsigned short copy);

// A composite block numbered `id` with one input pin "a" on `from` and one output pin "q" on `to`,
// and inside the internal input and output of those pins on the wires `in` and `out`.
struct PassComposite {
    Composite* composite;
    HorWire* in;
    HorWire* out;
};
PassComposite addPassComposite(GraphicsScene* scene, BlockIdNumber id, HorWire* from, HorWire* to);

// A composite block numbered `id` with one input pin "a" on `from` and no output, and inside the
// internal input of that pin on the wire `in`.
struct SinkComposite {
    Composite* composite;
    HorWire* in;
};
SinkComposite addSinkComposite(GraphicsScene* scene, BlockIdNumber id, HorWire* from);

// A pass composite with the NOT chain of `innerIds` between its internal input and output.
Composite* addChainComposite(GraphicsScene* scene, BlockIdNumber id, QVector<BlockIdNumber> const& innerIds,
                             HorWire* from, HorWire* to);

// An element of the type with the type table's pins, numbered `id`, at (x, y), unwired.
Element* addTypedElement(GraphicsScene* scene, unsigned short type, BlockIdNumber id, int x, int y);
// A new wire at the pin's height, connected to the pin and to a terminal at x: a constant of the
// value, an input register or an output register of the address.
HorWire* addConstantAt(GraphicsScene* scene, AbstractPin* pin, int x, unsigned short value);
HorWire* addInputRegisterAt(GraphicsScene* scene, AbstractPin* pin, int x, unsigned short address);
HorWire* addOutputRegisterAt(GraphicsScene* scene, AbstractPin* pin, int x, unsigned short address);

// Diagrams that the device library does not compile, each for a reason of its own, in the
// diagram's top-level scene.
// Two NOT elements write one wire between two registers: the net has two drivers.
void addNetWithTwoDrivers(Diagram* diagram);
// Every address of the simulation target but two is a register, so the net between two NOT
// elements finds no free cell.
void addRegistersFillingEveryCell(Diagram* diagram);
// A NOT between two registers on a device type that the library has no target for, as a diagram
// made by a later version of the environment might name.
void addChainOnDeviceTypeWithoutTarget(Diagram* diagram);
// A NOT fed by an input register whose address lies beyond the machine's 4,096 cells.
void addChainFromRegisterBeyondTheCells(Diagram* diagram);

} // namespace SimulatedDiagrams
