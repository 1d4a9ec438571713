/*
 * Joins a new terminal to a block's pin with one command that also makes the wire between them.
 * The same tests run for each terminal kind in the table, on an input or an output pin of a block
 * built in the set-up. They follow the command through construction, execution, undo, redo and
 * disposal, and a counter fed by the terminal's destructor shows on which side the ownership lies.
 */
#include "EditorTest.h"

#include "commands/CommandCreatePinComponent.h"
#include "commands/UndoStack.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/InputAddress.h"
#include "items/OutputAddress.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// A terminal kind whose deletion a test can watch.
template <class Terminal>
class Watched : public Terminal {
public:
    Watched(GraphicsScene* scene, int* deletions)
        : Terminal(scene)
        , deletions(deletions)
    {
    }
    ~Watched() override { ++*deletions; }

private:
    // Belongs to the test, not to the terminal, and is written when the terminal is destroyed.
    int* deletions;
};

// One kind of terminal with the side it joins: output picks the block's first output pin,
// otherwise its first input pin is used.
struct JoinCase {
    char const* name;
    bool output;
    std::function<std::unique_ptr<AbstractPinComponent>(GraphicsScene*, int*)> make;
};

void PrintTo(JoinCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Hides the terminal type behind one function signature, so that a single table of cases can hold
// different kinds.
template <class Terminal>
std::function<std::unique_ptr<AbstractPinComponent>(GraphicsScene*, int*)> maker()
{
    return [](GraphicsScene* scene, int* deletions) {
        return std::make_unique<Watched<Terminal>>(scene, deletions);
    };
}

class CommandCreatePinComponentTest : public EditorTest, public ::testing::WithParamInterface<JoinCase> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        element = new Element(3, scene());
        element->setIdNumber(BlockIdNumber(1));
        element->setPosition(130, 65);
        element->addToScene();
        // Both branches are cast to the common base because the conditional operator needs one
        // type for its result.
        pin = GetParam().output ? static_cast<AbstractBlockPin*>(element->outputs().typedPins()[0])
                                : static_cast<AbstractBlockPin*>(element->inputs().typedPins()[0]);
    }

    // The new wire of the command: the only horizontal wire it can have made.
    HorWire* wireOf(AbstractPinComponent* terminal) const
    {
        // The match is on the exact list, so the block's pin has to come before the terminal.
        QVector<AbstractPin*> const expected{pin, terminal};
        for (AbstractWire* w : scene()->wires()) {
            auto* h = dynamic_cast<HorWire*>(w);
            if (h && h->pins() == expected)
                return h;
        }
        return nullptr;
    }

    void expectJoinedInScene(AbstractPinComponent* terminal, HorWire* wire)
    {
        // The order counts here: the terminal enters the collection before the wire.
        EXPECT_EQ(scene()->components(), (QVector<AbstractComponent*>{element, terminal, wire}));
        EXPECT_EQ(wire->pins(), (QVector<AbstractPin*>{pin, terminal}));
        EXPECT_EQ(pin->wire(), wire);
        EXPECT_EQ(terminal->wire(), wire);
        EXPECT_EQ(scene()->selectedComponents(), QSet<AbstractComponent*>{terminal});
    }

    Element* element = nullptr;
    AbstractBlockPin* pin = nullptr;
    int deletions = 0;
};

TEST_P(CommandCreatePinComponentTest, TerminalLandsAtThePinOnANewWire)
{
    std::unique_ptr<AbstractPinComponent> made = GetParam().make(scene(), &deletions);
    // Stays usable after the moves below, as the terminal is owned first by the command and then
    // by the scene.
    AbstractPinComponent* terminal = made.get();
    auto command = std::make_unique<CommandCreatePinComponent>(pin, std::move(made));
    // The constructor already places the terminal on the pin's tip; executing the command is not
    // needed for that.
    EXPECT_EQ(QPoint(terminal->positionX(), terminal->positionY()), QPoint(pin->pinX(), pin->pinY()));
    // Until the wire enters the scene, only the wire knows its pins.
    EXPECT_EQ(pin->wire(), nullptr);
    EXPECT_EQ(terminal->wire(), nullptr);
    EXPECT_EQ(scene()->components(), QVector<AbstractComponent*>{element});

    undoStack()->push(std::move(command));
    HorWire* wire = wireOf(terminal);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->coordinate(), pin->pinY());
    // Pin and terminal share one point, so the wire between them has no length.
    EXPECT_TRUE(wire->isZeroLengthPinLink());
    expectJoinedInScene(terminal, wire);
}

TEST_P(CommandCreatePinComponentTest, UndoAndRedoRestoreTheSceneExactly)
{
    undoStack()->push(std::make_unique<CommandCreatePinComponent>(pin, GetParam().make(scene(), &deletions)));
    // The block from the set-up is at index 0, the terminal follows at 1 and the wire at 2.
    AbstractPinComponent* terminal = dynamic_cast<AbstractPinComponent*>(scene()->components()[1]);
    ASSERT_NE(terminal, nullptr);
    HorWire* wire = wireOf(terminal);
    ASSERT_NE(wire, nullptr);

    // Undo hands the terminal and the wire back to the command, which keeps them alive. That is
    // why both pointers may still be read below and why redo brings back the same objects instead
    // of new ones.
    undoStack()->undo();
    EXPECT_EQ(scene()->components(), QVector<AbstractComponent*>{element});
    EXPECT_EQ(pin->wire(), nullptr);
    EXPECT_EQ(terminal->wire(), nullptr);
    EXPECT_EQ(terminal->scene(), nullptr);
    EXPECT_EQ(wire->scene(), nullptr);
    EXPECT_FALSE(scene()->hasSelection());
    EXPECT_EQ(deletions, 0);

    undoStack()->redo();
    expectJoinedInScene(terminal, wire);
    EXPECT_EQ(deletions, 0);
}

TEST_P(CommandCreatePinComponentTest, UndoneCommandDeletesWireAndTerminalWhenDropped)
{
    undoStack()->push(std::make_unique<CommandCreatePinComponent>(pin, GetParam().make(scene(), &deletions)));
    undoStack()->undo();
    undoStack()->dropRedo();
    // An exact count, so a second deletion of the same terminal would show as well.
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(scene()->components(), QVector<AbstractComponent*>{element});
    EXPECT_EQ(pin->wire(), nullptr);
}

TEST_P(CommandCreatePinComponentTest, DoneCommandLeavesThemToTheScene)
{
    undoStack()->push(std::make_unique<CommandCreatePinComponent>(pin, GetParam().make(scene(), &deletions)));
    // Nothing was undone, so the redo list is empty and the executed command stays in the history
    // with its items in the scene.
    undoStack()->dropRedo();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(scene()->components().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Terminals, CommandCreatePinComponentTest,
                         ::testing::Values(JoinCase{"ConstantAtInput", false, maker<Constant>()},
                                           JoinCase{"InputAddressAtInput", false, maker<InputAddress>()},
                                           JoinCase{"OutputAddressAtOutput", true, maker<OutputAddress>()}),
                         [](::testing::TestParamInfo<JoinCase> const& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
