// Adding and deleting one net-name label.

#include "EditorTest.h"

#include "commands/CommandAddWireLabel.h"
#include "commands/CommandDeleteWireLabel.h"
#include "commands/UndoStack.h"

namespace {

// Pushes the add and delete commands for labels on one horizontal wire at y 104 and follows the
// label through undo and redo. The wire's own list and the scene's list must agree after each
// step. While a label is out of the scene its command owns it, so the same object returns and
// pointers to it can be compared.
class CommandWireLabelTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        wire = addHorWire(scene(), 104);
        // The joints stand at x 26 and 260; the label positions used in the tests lie between
        // them.
        addVerWire(scene(), 26, {wire});
        addVerWire(scene(), 260, {wire});
    }

    // The pointers are converted to the base type because vectors of different element types
    // cannot be compared with ==.
    QVector<AbstractComponent*> labelsInScene() const
    {
        QVector<AbstractComponent*> labels;
        for (AbstractWireLabel* l : scene()->wireLabels())
            labels.append(l);
        return labels;
    }

    HorWire* wire = nullptr;
};

TEST_F(CommandWireLabelTest, AddedLabelSitsOnTheGridAndSelectsItsWire)
{
    // The x of 44 is 3.38 grid steps and rounds to 39; the y of 7 is ignored in favour of the
    // wire's 104.
    undoStack()->push(std::make_unique<CommandAddWireLabel>(wire, "NET", QPoint(44, 7)));
    QVector<HorWireLabel*> const labels = wire->labels();
    ASSERT_EQ(labels.size(), 1);
    HorWireLabel* label = labels[0];
    EXPECT_EQ(labelsInScene(), QVector<AbstractComponent*>{label});
    EXPECT_EQ(label->text(), QString("NET"));
    EXPECT_EQ(QPoint(label->positionX(), label->positionY()), QPoint(39, 104));
    EXPECT_EQ(label->wire(), wire);
    EXPECT_TRUE(wire->selectionState());
    EXPECT_TRUE(label->selectionState());
}

TEST_F(CommandWireLabelTest, UndoAndRedoOfAnAddedLabel)
{
    undoStack()->push(std::make_unique<CommandAddWireLabel>(wire, "NET", QPoint(130, 104)));
    // On an empty list value(0) gives null, which the assertion below catches before the label is
    // used.
    HorWireLabel* label = wire->labels().value(0);
    ASSERT_NE(label, nullptr);
    undoStack()->undo();
    EXPECT_TRUE(wire->labels().isEmpty());
    EXPECT_TRUE(labelsInScene().isEmpty());
    EXPECT_EQ(label->scene(), nullptr);
    EXPECT_TRUE(wire->selectionState());
    // A label that has left the scene must not linger in the selection, though its wire stays
    // selected.
    EXPECT_FALSE(scene()->selectedComponents().contains(label));
    undoStack()->redo();
    EXPECT_EQ(wire->labels(), QVector<HorWireLabel*>{label});
    EXPECT_EQ(labelsInScene(), QVector<AbstractComponent*>{label});
    undoStack()->undo();
    // Dropping the undone command deletes the label it owns; the sanitizer checks that.
    undoStack()->dropRedo();
    EXPECT_TRUE(labelsInScene().isEmpty());
}

TEST_F(CommandWireLabelTest, NewLabelTakesTheWiresSelectionState)
{
    // Neither command is executed. Building one must leave the wire without labels and name the
    // wire alone as its component, whether or not it is selected.
    CommandAddWireLabel unselected(wire, "A", QPoint(130, 104));
    wire->setSelectionState(true);
    CommandAddWireLabel selected(wire, "B", QPoint(130, 104));
    EXPECT_EQ(unselected.components(), QVector<AbstractComponent*>{wire});
    EXPECT_EQ(selected.components(), QVector<AbstractComponent*>{wire});
    EXPECT_TRUE(wire->labels().isEmpty());
    EXPECT_EQ(selected.changedRects().size(), 1);
}

// The label comes back at its place on the wire: the first label of a net names it.
TEST_F(CommandWireLabelTest, DeletedLabelReturnsToItsPlaceOnTheSameWire)
{
    HorWireLabel* label = addHorWireLabel(scene(), wire, 52, 104, "A");
    HorWireLabel* other = addHorWireLabel(scene(), wire, 156, 104, "B");
    ASSERT_EQ(wire->netName(), QString("A"));
    undoStack()->push(std::make_unique<CommandDeleteWireLabel>(label));
    EXPECT_EQ(wire->labels(), QVector<HorWireLabel*>{other});
    EXPECT_EQ(labelsInScene(), QVector<AbstractComponent*>{other});
    // The removed label still points to its wire while it is in neither list.
    EXPECT_EQ(label->wire(), wire);
    EXPECT_EQ(wire->netName(), QString("B"));
    EXPECT_TRUE(wire->selectionState());

    // The second round starts from the state redo left, so undo is tested after a redo as well as
    // after the first execution.
    for (int round = 0; round < 2; ++round) {
        undoStack()->undo();
        // The order matters here: appended after B, the label would come back without giving the
        // net its name A again.
        EXPECT_EQ(wire->labels(), (QVector<HorWireLabel*>{label, other}));
        EXPECT_EQ(labelsInScene().size(), 2);
        EXPECT_TRUE(labelsInScene().contains(label));
        EXPECT_EQ(wire->netName(), QString("A"));
        EXPECT_EQ(QPoint(label->positionX(), label->positionY()), QPoint(52, 104));

        undoStack()->redo();
        EXPECT_EQ(wire->labels(), QVector<HorWireLabel*>{other});
    }
    // The label, removed, belongs to the command, which the undo stack deletes at the end.
}

} // namespace
