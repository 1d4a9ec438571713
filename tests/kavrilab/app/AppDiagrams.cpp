/*
 * Builds small diagrams of AND gates for the window tests, in memory or saved to a file. Each
 * builder first brings the diagram to the simulator's device type, then places wires and gates in
 * the root scene and connects the pins to the wires. Register terminals are added last, onto wires
 * that already exist.
 */
#include "AppDiagrams.h"

#include "FakeWires.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/InputAddress.h"
#include "items/OutputAddress.h"

namespace AppDiagrams {

namespace {

constexpr unsigned short andType = 3;

template <class T>
void addRegisterTerminal(GraphicsScene* scene, unsigned dbId, unsigned short address, int x, int y,
                         HorWire* wire)
{
    auto* terminal = new T(scene);
    terminal->setPosition(x, y);
    terminal->addToScene();
    terminal->setDbId(dbId);
    terminal->setValue(address);
    terminal->connect(wire);
}

Element* addGate(GraphicsScene* scene, int top)
{
    auto* gate = new Element(andType, 2, 1, 260, scene);
    // The gate sits 13 above its first row: for top 52 it is at y 39, with its input wires at 52
    // and 78.
    gate->setPosition(260, top - 13);
    gate->addToScene();
    return gate;
}

void useSimulatorTarget(Diagram& diagram)
{
    // A diagram already of this type is not started anew, so what it holds stays.
    if (diagram.deviceType() != simulatorTarget)
        diagram.newFile(simulatorTarget);
}

} // namespace

void addAndGate(Diagram& diagram, int copies)
{
    useSimulatorTarget(diagram);
    GraphicsScene* root = diagram.scene();
    for (int i = 0; i < copies; ++i) {
        // Copies are 130 apart: the first has its rows at 52 and 78, the second at 182 and 208.
        int const top = 52 + 130 * i;
        HorWire* a = addHorWire(root, top);
        HorWire* b = addHorWire(root, top + 26);
        HorWire* q = addHorWire(root, top);
        Element* gate = addGate(root, top);
        gate->setIdNumber(static_cast<BlockIdNumber>(i + 1));
        gate->inputs().typedPins()[0]->connect(a);
        gate->inputs().typedPins()[1]->connect(b);
        gate->outputs().typedPins()[0]->connect(q);
        // Every copy uses the same ids and addresses; only the height changes.
        addRegisterTerminal<InputAddress>(root, 101, 2048, 130, top, a);
        addRegisterTerminal<InputAddress>(root, 102, 2049, 130, top + 26, b);
        addRegisterTerminal<OutputAddress>(root, 201, 2176, 650, top, q);
    }
}

void addTiedLoop(Diagram& diagram)
{
    useSimulatorTarget(diagram);
    GraphicsScene* root = diagram.scene();
    Element* upper = addGate(root, 52);
    Element* lower = addGate(root, 182);
    upper->setIdNumber(BlockIdNumber(1));
    lower->setIdNumber(BlockIdNumber(2));
    HorWire* down = addHorWire(root, 52);
    HorWire* up = addHorWire(root, 182);
    // Each wire joins one gate's output to the other's first input; the second inputs stay
    // unconnected.
    upper->outputs().typedPins()[0]->connect(down);
    lower->inputs().typedPins()[0]->connect(down);
    lower->outputs().typedPins()[0]->connect(up);
    upper->inputs().typedPins()[0]->connect(up);
}

QString saveAndGate(QString const& path, int copies)
{
    Diagram diagram;
    addAndGate(diagram, copies);
    diagram.saveAs(path);
    return path;
}

} // namespace AppDiagrams
