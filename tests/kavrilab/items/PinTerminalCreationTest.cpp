// The actions that put a new terminal at a free block pin: the terminal lands at the pin, joined
// to it by a wire of no length, as one undoable step.

#include "TerminalTest.h"

#include "commands/UndoStack.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"

#include <QAction>
#include <QDialog>
#include <QGraphicsSceneContextMenuEvent>
#include <QListWidget>

namespace {

// Works on a top-level scene with one element whose first input and first output are free. The
// tests create a terminal directly or through the pin's menu, then compare the scene with one of
// two states: joined by a wire, or the element alone.
class PinTerminalCreationTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        // Needs the database that the base SetUp has just opened.
        useChooser();
        event.setWidget(window->view()->viewport());
        element = new Element(3, scene());
        element->setIdNumber(BlockIdNumber(1));
        element->setPosition(130, 130);
        element->addToScene();
    }
    AbstractBlockPin* input() const { return element->inputs().typedPins()[0]; }
    AbstractBlockPin* output() const { return element->outputs().typedPins()[0]; }

    // The terminal that the pin's new wire joins it to, checked link by link on both sides.
    template <class Terminal>
    void expectJoined(AbstractBlockPin* pin, QVector<Terminal*> const& terminals)
    {
        // A fatal assertion leaves this helper but not the calling test, so callers that go on to
        // index the list assert its size again.
        ASSERT_EQ(terminals.size(), 1);
        Terminal* terminal = terminals[0];
        EXPECT_EQ(QPoint(terminal->positionX(), terminal->positionY()), QPoint(pin->pinX(), pin->pinY()));
        QVector<HorWire*> const wires = itemsOf<HorWire>();
        ASSERT_EQ(wires.size(), 1);
        HorWire* wire = wires[0];
        EXPECT_EQ(wire->coordinate(), pin->pinY());
        // The order counts: the block pin comes first, the new terminal second.
        EXPECT_EQ(wire->pins(), (QVector<AbstractPin*>{pin, terminal}));
        EXPECT_EQ(pin->wire(), wire);
        EXPECT_EQ(terminal->wire(), wire);
        EXPECT_TRUE(wire->isZeroLengthPinLink());
        // The new terminal replaces whatever was selected before.
        EXPECT_EQ(scene()->selectedComponents(), QSet<AbstractComponent*>{terminal});
    }

    // The scene's components of kind T, in collection order.
    template <class T>
    QVector<T*> itemsOf() const
    {
        QVector<T*> result;
        for (AbstractComponent* c : scene()->components()) {
            // The cast also accepts classes derived from T.
            if (auto* t = dynamic_cast<T*>(c))
                result.append(t);
        }
        return result;
    }

    // The scene as the element alone left it.
    void expectOnlyTheElement()
    {
        EXPECT_EQ(scene()->components(), QVector<AbstractComponent*>{element});
        EXPECT_EQ(input()->wire(), nullptr);
        EXPECT_EQ(output()->wire(), nullptr);
    }

    // Builds the pin's menu anew and looks an entry up by its shown text. A missing entry is
    // recorded as a failure and gives null, so callers assert the result before triggering it. The
    // menu stays in the fixture, since actions it owns must outlive this call; the next call
    // replaces it.
    QAction* entry(AbstractBlockPin* pin, QString const& text)
    {
        menu = std::make_unique<QMenu>();
        pin->appendActions(menu.get(), &event);
        for (QAction* a : menu->actions()) {
            if (a->text() == text)
                return a;
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
        return nullptr;
    }

    // A member rather than a local, so that its address is still valid when an entry of the menu
    // filled with it is triggered.
    QGraphicsSceneContextMenuEvent event{QEvent::GraphicsSceneContextMenu};
    std::unique_ptr<QMenu> menu;
    Element* element = nullptr;
};

TEST_F(PinTerminalCreationTest, ConstantLandsAtThePinJoinedOnBothSides)
{
    input()->undoableCreateConstant();
    expectJoined(input(), itemsOf<Constant>());
    // The element, the constant and the wire between them.
    EXPECT_EQ(scene()->components().size(), 3);

    undoStack()->undo();
    expectOnlyTheElement();
    EXPECT_FALSE(scene()->hasSelection());
    undoStack()->redo();
    expectJoined(input(), itemsOf<Constant>());
    undoStack()->undo();
    // Dropping the undone step destroys what it held; the scene and the element's pins must not
    // notice.
    undoStack()->dropRedo();
    expectOnlyTheElement();
}

TEST_F(PinTerminalCreationTest, ConstantEntryOfTheMenuCreatesIt)
{
    QAction* add = entry(input(), "Добавить константу");
    ASSERT_NE(add, nullptr);
    add->trigger();
    expectJoined(input(), itemsOf<Constant>());
    // The limits test below takes the same menu entry and does get a report.
    EXPECT_TRUE(window->reportedErrors.isEmpty());
}

TEST_F(PinTerminalCreationTest, ChosenInputRegisterIsJoinedToAnInput)
{
    // Set up before the call, because the modal dialog opens and must be answered while the call
    // is still running.
    chooseInNextDialog(10);
    input()->dialogCreateInputAddress(&event);
    QVector<InputAddress*> const made = itemsOf<InputAddress>();
    expectJoined(input(), made);
    ASSERT_EQ(made.size(), 1);
    // Row 10 of the test database, whose value column holds 100.
    EXPECT_EQ(made[0]->dbId(), 10u);
    EXPECT_EQ(made[0]->value(), 100);
    undoStack()->undo();
    expectOnlyTheElement();
    undoStack()->redo();
    expectJoined(input(), itemsOf<InputAddress>());
}

TEST_F(PinTerminalCreationTest, ChosenOutputRegisterIsJoinedToAnOutput)
{
    // Row 12 has an empty Russian name, so it is picked with the English names in use. The menu
    // entry is still looked up by its Russian text.
    setLanguage("en");
    chooseInNextDialog(12);
    QAction* set = entry(output(), "Задать регистр");
    ASSERT_NE(set, nullptr);
    set->trigger();
    QVector<OutputAddress*> const made = itemsOf<OutputAddress>();
    expectJoined(output(), made);
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->dbId(), 12u);
    EXPECT_EQ(made[0]->value(), 300);
    undoStack()->undo();
    expectOnlyTheElement();
}

TEST_F(PinTerminalCreationTest, CancelledChooserCreatesNothing)
{
    // Each call answers one dialog, hence one before each of the two creations.
    rejectNextDialog();
    input()->dialogCreateInputAddress(&event);
    rejectNextDialog();
    output()->dialogCreateOutputAddress(&event);
    expectOnlyTheElement();
    // Cancelling must not leave an empty step on the stack.
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(PinTerminalCreationTest, WithoutChooserNoDialogOpens)
{
    window->chooser = nullptr;
    input()->dialogCreateInputAddress(&event);
    // An event without a widget, as a default-made one is, leads to no window either.
    QGraphicsSceneContextMenuEvent windowless(QEvent::GraphicsSceneContextMenu);
    output()->dialogCreateOutputAddress(&windowless);
    expectOnlyTheElement();
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(PinTerminalCreationTest, CreationBeyondTheLimitsIsReportedAndTakenBack)
{
    // The frame starts at 0 and the block far right ends at 65534; a constant left of an input
    // at x = 13 pushes the contents past 65535 units.
    element->setPosition(26, 130);
    addFake<FakeElement>(scene(), 65508, 130);
    // The starting scene must still fit, or the report below would prove nothing: 65508 + 26 =
    // 65534 leaves one unit to spare.
    ASSERT_TRUE(scene()->isWithinGeometryLimits());
    QAction* add = entry(input(), "Добавить константу");
    ASSERT_NE(add, nullptr);
    add->trigger();
    // The error is reported once, and the constant and its wire are gone again without an entry on
    // the undo stack.
    EXPECT_EQ(window->reportedErrors, QStringList{"scene contents geometries are out of limits"});
    EXPECT_TRUE(itemsOf<Constant>().isEmpty());
    EXPECT_TRUE(itemsOf<HorWire>().isEmpty());
    EXPECT_EQ(input()->wire(), nullptr);
    EXPECT_FALSE(undoStack()->canUndo());
}

// Inside a composite, the free pins of a block get inner terminals standing for a composite pin
// the user chooses in the side's pins dialog.
class InnerTerminalCreationTest : public TerminalTest {
protected:
    // The element sits in the composite's inner scene, the composite itself at the top level. The
    // two inputs make the choice of "b" differ from the one the dialog opens with; the single
    // output gives a list of one. No chooser is installed, since these actions take names from the
    // composite's pins and not from the database.
    void SetUp() override
    {
        TerminalTest::SetUp();
        composite = addComposite(scene(), 0, 0, QString("c"));
        setPinNames(composite->inputSide(), {"a", "b"});
        setPinNames(composite->outputSide(), {"x"});
        element = new Element(3, composite->innerScene());
        element->setIdNumber(BlockIdNumber(1));
        element->setPosition(130, 130);
        element->addToScene();
    }

    AbstractBlockPin* input() const { return element->inputs().typedPins()[0]; }
    AbstractBlockPin* output() const { return element->outputs().typedPins()[0]; }
    GraphicsScene* inside() const { return composite->innerScene(); }

    Composite* composite = nullptr;
    Element* element = nullptr;
    QGraphicsSceneContextMenuEvent event{QEvent::GraphicsSceneContextMenu};
};

TEST_F(InnerTerminalCreationTest, ChosenPinNamesTheNewInnerTerminal)
{
    auto const seen = chooseInNextPinsDialog("b");
    input()->dialogCreateIntInput(&event);
    EXPECT_EQ(seen->value().title, QString("Задать внешний вход"));
    EXPECT_EQ(seen->value().current, QString("a"));
    // The block ends up selected here, whereas expectJoined wants the terminal alone.
    EXPECT_TRUE(element->selectionState());
    ASSERT_EQ(inside()->internalPinItems().size(), 1);
    auto* terminal = dynamic_cast<InternalInput*>(inside()->internalPinItems()[0]);
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ(terminal->name(), QString("b"));
    EXPECT_EQ(QPoint(terminal->positionX(), terminal->positionY()), QPoint(input()->pinX(), input()->pinY()));
    ASSERT_NE(input()->wire(), nullptr);
    // Both ends must hold the very same wire object.
    EXPECT_EQ(terminal->wire(), input()->wire());

    undoStack()->undo();
    EXPECT_TRUE(inside()->internalPinItems().isEmpty());
    EXPECT_EQ(input()->wire(), nullptr);
}

TEST_F(InnerTerminalCreationTest, OutputSideAndCancelledDialog)
{
    // The title and the count are copied out before the dialog is rejected, and read through the
    // answer once the call has returned.
    auto const shown = answerNextModal([](QWidget* modal) {
        auto shown = std::make_pair(modal->windowTitle(),
                                    modal->findChild<QListWidget*>(QStringLiteral("listWidget"))->count());
        static_cast<QDialog*>(modal)->reject();
        return shown;
    });
    output()->dialogCreateIntOutput(&event);
    EXPECT_EQ(shown->value().first, QString("Задать внешний выход"));
    // The list offers the composite's outputs alone: one entry, "x".
    EXPECT_EQ(shown->value().second, 1);
    EXPECT_TRUE(inside()->internalPinItems().isEmpty());
    EXPECT_FALSE(undoStack()->canUndo());

    // The same action again, now accepted, shows that the cancelled attempt left the pin free.
    chooseInNextPinsDialog("x");
    output()->dialogCreateIntOutput(&event);
    ASSERT_EQ(inside()->internalPinItems().size(), 1);
    auto* terminal = dynamic_cast<InternalOutput*>(inside()->internalPinItems()[0]);
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ(terminal->name(), QString("x"));
    EXPECT_EQ(terminal->wire(), output()->wire());
}

} // namespace
