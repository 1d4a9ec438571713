#pragma once

#include "EditorTest.h"
#include "SimulatedDiagrams.h"
#include "SimulationBound.h"

#include "items/HorWire.h"
#include "simulator/LowLevelSimulator.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <QThread>

#include <memory>

// Diagrams of real items, written as the environment hands them to the device library.
class SimulatorTest : public EditorTest {
protected:
    // The diagram gets a real simulation manager, which compiles and runs it.
    void SetUp() override
    {
        EditorTest::SetUp();
        window->view()->setScene(nullptr);
        simulation = nullptr;
        diagram = std::make_unique<Diagram>(window->view());
        window->view()->showScene(diagram->scene());
        pumpUpdatePass();
    }

    // Register 200 = NOT NOT NOT register 100, through the elements 9, 5 and 2 in that order; the
    // register wires and the elements are kept in `in`, `out` and `chain`.
    void addInvertingChain()
    {
        SimulatedDiagrams::RegisterWires const wires = SimulatedDiagrams::addRegisterWires(scene(), 100, 200);
        in = wires.in;
        out = wires.out;
        chain = SimulatedDiagrams::addNotChain(
            scene(), {BlockIdNumber(9), BlockIdNumber(5), BlockIdNumber(2)}, in, out);
    }

    // The temporary file stays as long as the fixture.
    QString writeDiagram()
    {
        file = diagram->writeTemporary();
        return file->fileName();
    }

    // The element of that node type and id, or -1; for a simulator and for a stepper alike.
    template <class Sim>
    static int elementOf(Sim const& sim, LowLevelSimulator::NodeType type, unsigned short id)
    {
        for (int i = 0; i < sim.elementCount(); ++i) {
            LowLevelSimulator::ElementKind const kind = sim.elementKind(i);
            if (kind.type == type && kind.idNumber == id)
                return i;
        }
        return -1;
    }

    // The register cell of an input register is its element's input, that of an output register
    // its element's output.
    template <class Sim>
    static int registerNet(Sim const& sim, LowLevelSimulator::NodeType type, unsigned short address)
    {
        int const element = elementOf(sim, type, address);
        if (element < 0)
            return -1;
        return type == LowLevelSimulator::NodeType::InRegister ? sim.elementInputNets(element).value(0, -1)
                                                               : sim.elementOutputNets(element).value(0, -1);
    }

    // The net an element of the diagram writes.
    template <class Sim>
    static int outputNetOf(Sim const& sim, unsigned short id)
    {
        return sim.elementOutputNets(elementOf(sim, LowLevelSimulator::NodeType::Regular, id)).value(0, -1);
    }

    // The run operations of a simulation front (the manager, a run's thread or a stepping engine,
    // with its clock step), each within the bound of one operation.
    template <class Front, class... Clock>
    static auto stepInto(Front& front, Clock... step)
    {
        return SimulationBound::step("the step into", [&] { return front.stepInto(step...); });
    }
    template <class Front, class... Clock>
    static auto stepOver(Front& front, Clock... step)
    {
        return SimulationBound::step("the step over", [&] { return front.stepOver(step...); });
    }
    template <class Front, class... Clock>
    static auto loop(Front& front, Clock... step)
    {
        return SimulationBound::step("the loop", [&] { return front.loop(step...); });
    }
    template <class Front, class... Clock>
    static auto runCycle(Front& front, Clock... step)
    {
        return SimulationBound::step("the program cycle", [&] { return front.runCycle(step...); });
    }

    HorWire* in = nullptr;
    HorWire* out = nullptr;
    QVector<Element*> chain;

private:
    std::unique_ptr<QTemporaryFile> file;
};
