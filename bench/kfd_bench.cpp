// The cost of saving and loading a diagram file: rows of wired elements, every tenth wire
// labelled, and every hundredth element a composite block with a small wired inside.
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/Composite.h"
#include "items/CompositeIn.h"
#include "items/CompositeOut.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds large diagrams in memory and times writing them to a file and reading them back.
// wiredDiagram creates the blocks one after another and joins each to the one before; the small
// helpers create an item for a scene, place it and add it to that scene, and pins are connected to
// a wire only after that. Saving writes one diagram again and again to the same path, while
// loading first prepares a file and then reads it repeatedly into a single diagram. Both work in a
// temporary folder that is removed when the benchmark function returns.
HorWire* addWire(GraphicsScene* scene, int y)
{
    auto* wire = new HorWire(scene);
    wire->setCoordinate(y);
    wire->addToScene();
    return wire;
}

Element* addElement(GraphicsScene* scene, int x, int y, int id)
{
    auto* e = new Element(3, 2, 1, 260, scene);
    e->setIdNumber(static_cast<BlockIdNumber>(id));
    e->setPosition(x, y);
    e->addToScene();
    return e;
}

// A composite with one input and one output, joined inside by an element between its terminals.
Composite* addComposite(GraphicsScene* scene, int x, int y, int id)
{
    auto* c = new Composite(scene);
    c->setIdNumber(static_cast<BlockIdNumber>(id));
    c->setName(QStringLiteral("block %1").arg(id));
    c->setPosition(x, y);
    c->addToScene();
    // The casts give both sides one common pointer type, which the braced list needs. Each side
    // must end up with a pin, since wiredDiagram takes the first pin of both sides without
    // checking.
    for (CompositeSide* side : {static_cast<CompositeSide*>(c->inputSide()),
                                static_cast<CompositeSide*>(c->outputSide())}) {
        std::unique_ptr<AbstractPinHolder> pins = side->createPins(1);
        pins->pins()[0]->setName(side == c->inputSide() ? QStringLiteral("in") : QStringLiteral("out"));
        pins->insertAtEnd();
    }
    GraphicsScene* inside = c->innerScene();
    HorWire* in = addWire(inside, 52);
    HorWire* out = addWire(inside, 52);
    auto* input = new InternalInput(inside);
    // The terminals inside carry the same names as the outer pins, in and out.
    input->setName(QStringLiteral("in"));
    input->addToScene();
    input->connect(in);
    auto* output = new InternalOutput(inside);
    output->setName(QStringLiteral("out"));
    output->setPosition(650, 52);
    output->addToScene();
    output->connect(out);
    // The id starts again at 1 in every composite, so ids repeat between an inner scene and the
    // outer one.
    Element* e = addElement(inside, 260, 39, 1);
    e->inputs().typedPins()[0]->connect(in);
    e->outputs().typedPins()[0]->connect(out);
    return c;
}

// `elements` blocks in rows of 50, each one's output wired to the next one's first input.
std::unique_ptr<Diagram> wiredDiagram(int elements)
{
    auto diagram = std::make_unique<Diagram>();
    GraphicsScene* scene = diagram->scene();
    scene->setFrameWidth(65535);
    scene->setFrameHeight(65535);
    // Null only before the first block, so n blocks get n - 1 wires between them.
    AbstractBlockPin* previousOutput = nullptr;
    for (int i = 0; i < elements; ++i) {
        // Block 123 stands in column 23 of row 2, at x = 8970 and y = 260. With 10,000 blocks the
        // last row is at y = 25,870, well inside the frame.
        int const x = (i % 50) * 390;
        int const y = (i / 50) * 130;
        AbstractBlockPin* input = nullptr;
        AbstractBlockPin* output = nullptr;
        // Blocks 100, 200 and so on are composites, so 1,000 blocks contain 10 of them.
        if (i % 100 == 99) {
            Composite* c = addComposite(scene, x, y, i + 1);
            input = c->inputSide()->typedPins()[0];
            output = c->outputSide()->typedPins()[0];
        } else {
            Element* e = addElement(scene, x, y, i + 1);
            input = e->inputs().typedPins()[0];
            output = e->outputs().typedPins()[0];
        }
        if (previousOutput) {
            // The wire lies at the height of the input it leads to. The last block of a row is
            // wired too, to the first block of the next row.
            HorWire* wire = addWire(scene, input->pinY());
            previousOutput->connect(wire);
            input->connect(wire);
            // The first block has no wire before it, so 1,000 blocks get 99 labels, n10 to n990,
            // each with a text of its own.
            if (i % 10 == 0) {
                auto* label = new HorWireLabel(scene);
                label->setWire(wire);
                label->setText(QStringLiteral("n%1").arg(i));
                label->setPosition(x - 65, wire->coordinate());
                label->attach();
                label->addToScene();
            }
        }
        previousOutput = output;
    }
    return diagram;
}

void save(benchmark::State& state)
{
    std::unique_ptr<Diagram> diagram = wiredDiagram(static_cast<int>(state.range(0)));
    // Lets the events posted while building run now rather than leave them pending during the
    // timing.
    QCoreApplication::processEvents();
    QTemporaryDir folder;
    QString const path = folder.filePath(QStringLiteral("bench.kfd"));
    for (auto _ : state)
        diagram->saveTo(path);
    state.counters["bytes"] = static_cast<double>(diagram->toByteArray().size());
}

void load(benchmark::State& state)
{
    QTemporaryDir folder;
    QString const path = folder.filePath(QStringLiteral("bench.kfd"));
    {
        // The saved diagram is destroyed at the end of this block, so the timed loop works from
        // the file alone.
        std::unique_ptr<Diagram> saved = wiredDiagram(static_cast<int>(state.range(0)));
        QCoreApplication::processEvents();
        saved->saveTo(path);
    }
    Diagram diagram;
    for (auto _ : state) {
        diagram.load(path);
        // The scene polishes its new items from the event loop; until then each item's removal
        // searches the list of unpolished items, which a user's next load never meets.
        QCoreApplication::processEvents();
    }
    state.counters["items"] = static_cast<double>(diagram.scene()->components().size());
}

BENCHMARK(save)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(load)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
