/*
 * Deletes output pins of a composite and checks both the pins left in its side and the wires they
 * were joined to. The set-up stores the pin list and a text description of the net, and each test
 * compares against these after undo. A wire with length keeps its freed end through a stub, while
 * a joint of no length disappears along with its terminal. Dropping or clearing the history then
 * shows which objects the command owned.
 */
#include "EditorTest.h"
#include "NetBuilder.h"

#include "commands/CommandDelete.h"
#include "commands/UndoStack.h"
#include "items/AbstractCompositePin.h"
#include "items/Composite.h"
#include "items/HorWire.h"
#include "items/OutputAddress.h"

#include <QStringList>

#include <string>

namespace {

// A composite with the outputs o0 .. o4 at x 793, y 65 + 26 * place; o1, o3 and o4 are wired to
// inputs at x 897.
class CompositePinDelete : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        net = std::make_unique<NetBuilder>(scene());
        composite = addComposite(scene(), 520, 0, "C", BlockIdNumber(1));
        side = composite->outputSide();
        setPinNames(side, {"o0", "o1", "o2", "o3", "o4"});
        pins = side->compositePins();
        // Places 1, 3 and 4 give wires at y 91, 143 and 169; o0 and o2 stay unwired.
        for (int place : {1, 3, 4}) {
            HorWire* h = net->hor(QString("h%1").arg(place), 65 + 26 * place);
            net->attach(pins[place]->name(), pins[place], h);
            net->sink(QString("x%1").arg(place), 897, h);
        }
        before = net->describe();
    }

    QString pinNames() const
    {
        QStringList names;
        for (AbstractCompositePin* pin : side->compositePins())
            names << pin->name();
        return names.join(",");
    }

    std::unique_ptr<NetBuilder> net;
    Composite* composite = nullptr;
    CompositeSide* side = nullptr;
    // The pins in their original order, compared by pointer, so an undo has to restore the same
    // objects at the same places.
    QVector<AbstractCompositePin*> pins;
    std::string before;
};

TEST_F(CompositePinDelete, LastTwoPinsGoAndComeBackAtTheirPlacesOnTheirWires)
{
    // With the side first, the number is how many pins to take from the end, here o3 and o4.
    undoStack()->push(std::make_unique<CommandDelete>(side, 2));
    pumpUpdatePass();
    EXPECT_EQ(pinNames(), "o0,o1,o2");
    // Each freed end gets a vertical wire of no length at x 793, which keeps h3 and h4 at
    // 793..897. The deleted pins still point to their wires, but the wires no longer list them.
    EXPECT_EQ(net->describe(), "h1 y91 793..897 v[] p[o1,x1] l[]; h3 y143 793..897 v[new] p[x3] l[]; "
                               "h4 y169 793..897 v[new] p[x4] l[]; new x793 143..143 h[h3] l[]; "
                               "new x793 169..169 h[h4] l[]; o1>h1; x1>h1; o3>h3; x3>h3; o4>h4; x4>h4; "
                               "!o3 not on h3; !o4 not on h4");
    EXPECT_TRUE(composite->selectionState());

    // Cleared so that the selection checked after the undo can only come from the undo itself.
    scene()->unselectAll();
    undoStack()->undo();
    pumpUpdatePass();
    EXPECT_EQ(side->compositePins(), pins);
    EXPECT_EQ(net->describe(), before);
    EXPECT_TRUE(composite->selectionState());

    undoStack()->redo();
    EXPECT_EQ(pinNames(), "o0,o1,o2");
    // Discarding the history in the done state deletes the two pins the command holds.
    undoStack()->clear();
    pumpUpdatePass();
    EXPECT_EQ(pinNames(), "o0,o1,o2");
}

TEST_F(CompositePinDelete, UndoneCommandDroppedKeepsThePinsInTheSide)
{
    undoStack()->push(std::make_unique<CommandDelete>(side, 2));
    undoStack()->undo();
    undoStack()->dropRedo();
    EXPECT_EQ(side->compositePins(), pins);
    EXPECT_EQ(net->describe(), before);
    pumpUpdatePass();
}

// The pin's joint of no length to a terminal keeps one surviving link, so it goes with the pin,
// and the terminal, which nothing else would wire, goes with them.
TEST_F(CompositePinDelete, ZeroLengthJointToATerminalGoesWithThePinAndTheTerminal)
{
    auto* terminal = new OutputAddress(scene());
    // The tip of o2: 65 + 26 * 2 = 117.
    terminal->setPosition(793, 117);
    terminal->addToScene();
    HorWire* h2 = net->hor("h2", 117);
    net->attach("o2", pins[2], h2);
    net->attach("t", terminal, h2);
    std::string const joined = net->describe();

    // With the number first, it is the place of a single pin, here o2, and not a count as in the
    // other constructor.
    undoStack()->push(std::make_unique<CommandDelete>(2, side));
    EXPECT_EQ(pinNames(), "o0,o1,o3,o4");
    // h2 has left the scene but still lists o2 and the terminal, so neither is reported as missing
    // from it.
    EXPECT_EQ(net->describe(), "h1 y91 793..897 v[] p[o1,x1] l[]; h3 y143 793..897 v[] p[o3,x3] l[]; "
                               "h4 y169 793..897 v[] p[o4,x4] l[]; o1>h1; x1>h1; o3>h3; x3>h3; o4>h4; "
                               "x4>h4; o2>h2; t>h2");
    EXPECT_TRUE(scene()->outputAddressItems().isEmpty());
    undoStack()->undo();
    EXPECT_EQ(scene()->outputAddressItems(), QVector<OutputAddress*>{terminal});
    EXPECT_EQ(side->compositePins(), pins);
    EXPECT_EQ(net->describe(), joined);
    undoStack()->redo();
    undoStack()->clear();
    // Only h1, h3 and h4 remain after the history is cleared.
    EXPECT_EQ(scene()->wires().size(), 3);
    EXPECT_TRUE(scene()->outputAddressItems().isEmpty());
    pumpUpdatePass();
}

} // namespace
