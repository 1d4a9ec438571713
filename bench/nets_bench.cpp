// The cost of the net computation of one scene: a chain of wired elements in which every tenth wire
// carries a label whose text joins it to other wires; each run renames one label, which makes the
// next read compute every net of the scene anew, and then asks for the nets and one wire's net.
#include "editor/Diagram.h"
#include "editor/EditorNetData.h"
#include "editor/GraphicsScene.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct WiredChain {
    std::unique_ptr<Diagram> diagram = std::make_unique<Diagram>();
    HorWireLabel* renamed = nullptr;
};

// Elements in rows of 50; the output of each element is wired to the input of the next.
std::unique_ptr<WiredChain> wiredChain(int elements)
{
    auto chain = std::make_unique<WiredChain>();
    GraphicsScene* scene = chain->diagram->scene();
    Element* previous = nullptr;
    for (int i = 0; i < elements; ++i) {
        auto* e = new Element(3, 2, 1, 260, scene);
        e->setIdNumber(static_cast<BlockIdNumber>(i + 1));
        e->setPosition((i % 50) * 390, (i / 50) * 130);
        e->addToScene();
        if (previous) {
            auto* wire = new HorWire(scene);
            wire->setCoordinate(previous->outputs().typedPins()[0]->pinY());
            wire->addToScene();
            previous->outputs().typedPins()[0]->connect(wire);
            e->inputs().typedPins()[0]->connect(wire);
            if (i % 10 == 0) {
                auto* label = new HorWireLabel(scene);
                label->setWire(wire);
                label->setText(QStringLiteral("n%1").arg(i % 200));
                label->setPosition(previous->outputs().typedPins()[0]->pinX(), wire->coordinate());
                label->attach();
                label->addToScene();
                chain->renamed = label;
            }
        }
        previous = e;
    }
    return chain;
}

// Kept out of line, so that a profiler can count this step alone.
[[gnu::noinline]] int renameAndCount(HorWireLabel* label, EditorNetData* nets, bool flip)
{
    label->setText(flip ? QStringLiteral("renamed") : QStringLiteral("n0"));
    // The count of nets and the net of one wire: what a menu or a check asks first.
    return nets->netFirstWires().size() + nets->netWires(label->horWire()).size();
}

void netsAfterARename(benchmark::State& state)
{
    std::unique_ptr<WiredChain> chain = wiredChain(static_cast<int>(state.range(0)));
    EditorNetData* nets = chain->diagram->scene()->netData();
    benchmark::DoNotOptimize(nets->netFirstWires());
    bool flip = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(renameAndCount(chain->renamed, nets, flip = !flip));
    state.counters["nets"] = static_cast<double>(nets->netFirstWires().size());
}

BENCHMARK(netsAfterARename)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
