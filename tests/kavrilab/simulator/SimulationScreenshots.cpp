// Runs a diagram with a pulse generator, a counter and an on-delay in real time in a test window
// and saves pictures of it while it runs, paused and stopped, for a person to look at:
//   kavr_simulation_screenshots <output folder>
// Not a test: under Xvfb, the pictures show what a user sees of a simulation.

#include "FakeWires.h"
#include "SimulatedDiagrams.h"
#include "TestWindow.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/Element.h"
#include "items/ElementIn.h"
#include "items/ElementOut.h"
#include "items/HorWire.h"
#include "simulator/SimManager.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

constexpr unsigned short pwmType = 31;
constexpr unsigned short counterType = 29;
constexpr unsigned short onDelayType = 27;

void save(TestWindow& window, QString const& folder, char const* name)
{
    QApplication::processEvents();
    QString const path = QDir(folder).filePath(QString::fromLatin1(name));
    bool const saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
}

// Pulse generator (period 400 ms, on for 200 ms) -> counter -> register 300; an on-delay of
// 1000 ms on a constant 1 -> register 301.
void build(GraphicsScene* scene)
{
    using namespace SimulatedDiagrams;
    Element* pwm = addTypedElement(scene, pwmType, BlockIdNumber(1), 390, 65);
    addConstantAt(scene, pwm->inputs().typedPins()[0], 130, 400);
    addConstantAt(scene, pwm->inputs().typedPins()[1], 130, 200);
    addConstantAt(scene, pwm->inputs().typedPins()[2], 130, 1);
    Element* counter = addTypedElement(scene, counterType, BlockIdNumber(2), 780, 65);
    HorWire* pulses = addHorWire(scene, static_cast<int>(pwm->outputs().typedPins()[0]->pinPos().y()));
    pwm->outputs().typedPins()[0]->connect(pulses);
    counter->inputs().typedPins()[0]->connect(pulses);
    addOutputRegisterAt(scene, counter->outputs().typedPins()[0], 1300, 300);
    Element* delay = addTypedElement(scene, onDelayType, BlockIdNumber(3), 390, 390);
    addConstantAt(scene, delay->inputs().typedPins()[0], 130, 1);
    addConstantAt(scene, delay->inputs().typedPins()[1], 130, 1000);
    addOutputRegisterAt(scene, delay->outputs().typedPins()[0], 1300, 301);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kavr_simulation_screenshots <output folder>\n");
        return 2;
    }
    QString const folder = QString::fromLocal8Bit(argv[1]);
    TestWindow window;
    window.resize(1500, 700);
    auto diagram = std::make_unique<Diagram>(window.view());
    build(diagram->scene());
    window.view()->showScene(diagram->scene());
    window.show();
    save(window, folder, "0-editing.png");

    SimManager* manager = diagram->simManager();
    manager->setRealtime(true);
    try {
        manager->createSim();
    } catch (std::exception const& e) {
        std::fprintf(stderr, "the diagram does not simulate: %s\n", e.what());
        return 1;
    }
    save(window, folder, "1-switched-on.png");
    manager->start();
    QTest::qWait(700);
    save(window, folder, "2-running-700ms.png");
    QTest::qWait(800);
    save(window, folder, "3-running-1500ms.png");
    manager->pause();
    save(window, folder, "4-paused.png");
    manager->stepInto();
    save(window, folder, "5-stepped.png");
    manager->reset();
    save(window, folder, "6-reset.png");
    manager->destroySim();
    save(window, folder, "7-switched-off.png");
    window.view()->setScene(nullptr);
    diagram.reset();
    return 0;
}
