// The cost of the simulator front against the bare device library: 10,000 program cycles of a
// diagram of 1,000 NOT elements (100 rows of 10, every pin wired, so that the value labels hang on
// its 1,100 nets), run by the simulation manager's worker thread with the publishing loop and the
// labels, nothing drawn; beside the same cycles through the bare kxapi2_sim_* calls, one load and
// one evaluation per element and the clock per cycle. Both report the time of 10,000 cycles.
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/Element.h"
#include "items/ElementIn.h"
#include "items/ElementOut.h"
#include "items/HorWire.h"
#include "items/InputAddress.h"
#include "items/OutputAddress.h"
#include "simulator/SimManager.h"

#include "kxapi/api/kxapi2.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QTime>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int benchRows = 100;
constexpr int benchRowLength = 10;
constexpr int benchCycles = 10000;
constexpr unsigned short benchNotType = 16;

HorWire* benchWire(GraphicsScene* scene, int y)
{
    auto* wire = new HorWire(scene);
    wire->setCoordinate(y);
    wire->addToScene();
    return wire;
}

template <class Terminal>
void benchTerminal(GraphicsScene* scene, int x, HorWire* wire, unsigned short address)
{
    auto* t = new Terminal(scene);
    t->setPosition(x, wire->coordinate());
    t->addToScene();
    t->connect(wire);
    t->setDbId(address);
    t->setValue(address);
}

// Row r: input register r -> NOT x 10 -> output register 1000 + r.
std::unique_ptr<Diagram> benchDiagram()
{
    auto diagram = std::make_unique<Diagram>();
    GraphicsScene* scene = diagram->scene();
    quint16 id = 1;
    for (int r = 0; r < benchRows; ++r) {
        int const y = 52 + r * 130;
        HorWire* in = benchWire(scene, y);
        benchTerminal<InputAddress>(scene, 130, in, static_cast<unsigned short>(r + 1));
        for (int k = 0; k < benchRowLength; ++k) {
            auto* e = new Element(benchNotType, 1, 1, 260, scene);
            e->setIdNumber(BlockIdNumber(id++));
            e->setPosition(390 + k * 390, y - 13);
            e->addToScene();
            e->inputs().typedPins()[0]->connect(in);
            HorWire* out = benchWire(scene, y);
            e->outputs().typedPins()[0]->connect(out);
            in = out;
        }
        benchTerminal<OutputAddress>(scene, 390 + benchRowLength * 390 + 260, in,
                                     static_cast<unsigned short>(1000 + r));
    }
    return diagram;
}

void BM_BareLibraryCycles(benchmark::State& state)
{
    std::unique_ptr<Diagram> const diagram = benchDiagram();
    std::unique_ptr<QTemporaryFile> const file = diagram->writeTemporary();
    kxapi_sim* sim = nullptr;
    std::int32_t created = 1;
    QByteArray const path = file->fileName().toUtf8();
    if (kxapi2_sim_create(&sim, path.constData(), 0, &created, true) != 0) {
        state.SkipWithError("the diagram does not compile");
        return;
    }
    std::int32_t elements = 0;
    kxapi2_sim_element_count(&elements, sim);
    for (auto _ : state) {
        for (int cycle = 0; cycle < benchCycles; ++cycle) {
            for (std::int32_t e = 0; e < elements; ++e) {
                kxapi2_sim_load(sim);
                kxapi2_sim_evaluate(sim);
            }
            kxapi2_sim_set_clock(sim, 1);
        }
    }
    state.counters["elements"] = elements;
    kxapi2_sim_destroy(sim);
}
BENCHMARK(BM_BareLibraryCycles)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs free (not in real time, 1 ms a cycle) until the simulated clock has passed 10,000 cycles,
// and reports the wall time scaled to exactly 10,000 cycles.
void BM_SimulatorFrontCycles(benchmark::State& state)
{
    std::unique_ptr<Diagram> const diagram = benchDiagram();
    SimManager* manager = diagram->simManager();
    manager->setRealtime(false);
    manager->setStepInterval(1);
    manager->createSim();
    QTime const target = QTime(0, 0, 0, 0).addMSecs(benchCycles);
    for (auto _ : state) {
        manager->reset();
        QElapsedTimer clock;
        clock.start();
        manager->start();
        while (manager->runningTime() < target)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        manager->pause();
        double const seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        int const cycles = QTime(0, 0, 0, 0).msecsTo(manager->runningTime());
        state.SetIterationTime(seconds * benchCycles / cycles);
    }
    manager->destroySim();
}
BENCHMARK(BM_SimulatorFrontCycles)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
