// What the simulation shows of a word written into a bit register of the diagram's controller:
// the register and everything that reads it back hold 0 or 1, as on the controller, while the
// net that carries the word keeps it for its other readers.

#include "simulator/SimulatorNetLabel.h"

#include "SimulatorTest.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/AbstractPin.h"
#include "items/InputAddress.h"
#include "items/OutputAddress.h"
#include "simulator/SimManager.h"
#include "simulator/SimulatorNetLabels.h"

#include <QString>
#include <QTime>

#include <cmath>
#include <limits>

namespace {

constexpr unsigned short analogInput = 0x500;
constexpr unsigned short digitalOutput = 0x800;
constexpr unsigned short analogOutput = 0x900;
constexpr unsigned short secondAnalogOutput = 0x901;

// AI1 -> DO1, DO1 read back -> AO1, AI1 -> AO2 on the device type 10, switched on. No block: a
// step runs one whole program cycle.
class BitRegisterValuesTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        wires = SimulatedDiagrams::addWordIntoBitRegister(diagram.get(), analogInput, digitalOutput,
                                                          analogOutput, secondAnalogOutput);
        window->view()->showScene(diagram->scene());
        manager()->createSim();
    }

    SimManager* manager() const { return diagram->simManager(); }

    // The terminal of that address on the wire.
    template <class Terminal>
    static AbstractPin* terminal(QVector<Terminal*> const& terminals, HorWire* wire, unsigned short address)
    {
        for (Terminal* t : terminals) {
            if (t->wire() == wire && t->value() == address)
                return t;
        }
        return nullptr;
    }
    AbstractPin* input(HorWire* wire, unsigned short address) const
    {
        return terminal(scene()->inputAddressItems(), wire, address);
    }
    AbstractPin* output(HorWire* wire, unsigned short address) const
    {
        return terminal(scene()->outputAddressItems(), wire, address);
    }

    // The text of the value label beside the pin: of the labels on its wire, the one nearest it.
    QString shownAt(AbstractPin* pin) const
    {
        SimulatorNetLabel const* nearest = nullptr;
        double distance = std::numeric_limits<double>::max();
        for (SimulatorNetLabel const* label : diagram->simulatorNetLabels()->labelList()) {
            if (label->parentItem() != pin->wire())
                continue;
            double const d = std::abs(label->labelRect().center().x() - pin->pinPos().x());
            if (d < distance) {
                distance = d;
                nearest = label;
            }
        }
        return nearest ? nearest->text() : QStringLiteral("no label");
    }

    SimulatedDiagrams::BitRegisterWires wires{};
};

TEST_F(BitRegisterValuesTest, TheBitRegisterAndItsReadBackShowWhatTheControllerHolds)
{
    AbstractPin* ai1 = input(wires.written, analogInput);
    AbstractPin* do1 = output(wires.written, digitalOutput);
    AbstractPin* readBack = input(wires.readBack, digitalOutput);
    AbstractPin* ao1 = output(wires.readBack, analogOutput);
    AbstractPin* ao2 = output(wires.copy, secondAnalogOutput);
    ASSERT_TRUE(ai1 && do1 && readBack && ao1 && ao2);
    EXPECT_EQ(shownAt(do1), "0") << "nothing stored before the first cycle";
    EXPECT_EQ(shownAt(ao1), "0");

    // AI1 = 5, 5, 0, 300 in the cycles 1 to 4. The first step runs the first two cycles: from
    // the start, as from the end of a cycle, a step goes on into the next one.
    struct Step {
        unsigned short input;
        int lastCycle;
        char const* stored;
        char const* readBack;
    };
    Step const steps[] = {{5, 2, "1", "1"}, {0, 3, "0", "1"}, {300, 4, "1", "0"}};
    for (Step const& c : steps) {
        manager()->forceNet(wires.written, c.input);
        stepInto(*manager());
        QString const word = QString::number(c.input);
        SCOPED_TRACE(qPrintable(QStringLiteral("AI1 = ") + word));
        ASSERT_EQ(manager()->runningTime(), QTime(0, 0, 0, c.lastCycle)) << "one millisecond a cycle";
        EXPECT_EQ(shownAt(do1), c.stored) << "the bit register";
        EXPECT_EQ(shownAt(ai1), word) << "the net keeps the word for its other readers";
        EXPECT_EQ(manager()->netValue(wires.written), c.input);
        EXPECT_EQ(shownAt(readBack), c.readBack) << "read at the start of the cycle";
        EXPECT_EQ(shownAt(ao1), c.readBack) << "a word register shows its net";
        EXPECT_EQ(shownAt(ao2), word) << "a word register holds the word";
    }

    manager()->unforceNet(wires.written);
    EXPECT_FALSE(manager()->reset()) << "no worker was running";
    EXPECT_EQ(shownAt(do1), "0") << "the reset cleared the register";
    manager()->destroySim();
    EXPECT_EQ(shownAt(do1), "no label");
}

// Forcing the wire into the bit register shows the forced word on the wire and, from the next
// cycle on, the 1 the register stores at its terminal.
TEST_F(BitRegisterValuesTest, AForcedWordReachesTheBitRegisterAsOne)
{
    AbstractPin* do1 = output(wires.written, digitalOutput);
    ASSERT_NE(do1, nullptr);
    manager()->forceNet(wires.written, 0x8000);
    EXPECT_EQ(shownAt(do1), "0") << "stored at the end of the cycle";
    stepInto(*manager());
    EXPECT_EQ(shownAt(do1), "1");
    EXPECT_EQ(manager()->netValue(wires.written), 0x8000);
}

} // namespace
