#include "commands/CommandRenumberElements.h"

#include "EditorTest.h"
#include "SimulatedDiagrams.h"

#include "items/Composite.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "simulator/LowLevelSimulator.h"

#include <QVector>

namespace {

using SimulatedDiagrams::addNotChain;

QVector<BlockIdNumber> renumberedIds(QVector<AbstractBlock*> const& blocks)
{
    QVector<BlockIdNumber> ids;
    for (AbstractBlock const* b : blocks)
        ids.append(b->idNumber());
    return ids;
}

// A chain of NOT elements whose items are made from its end to its start, so that the scene's own
// order of its blocks is the reverse of their evaluation order. Returns them in chain order.
QVector<Element*> addChainBuiltBackwards(GraphicsScene* scene, QVector<BlockIdNumber> const& ids, HorWire* from,
                                         HorWire* to)
{
    QVector<HorWire*> wires{from};
    for (int k = 1; k < ids.size(); ++k)
        wires.append(addHorWire(scene, from->coordinate()));
    wires.append(to);
    QVector<Element*> chain(ids.size());
    for (int k = ids.size() - 1; k >= 0; --k)
        chain[k] = addNotChain(scene, {ids[k]}, wires[k], wires[k + 1]).first();
    return chain;
}

// The diagrams run from register 100 to register 200; their evaluation order follows from the
// wiring alone.
class CommandRenumberElementsTest : public EditorTest {
protected:
    HorWire* in = nullptr;
    HorWire* out = nullptr;

    void SetUp() override
    {
        EditorTest::SetUp();
        SimulatedDiagrams::RegisterWires const wires = SimulatedDiagrams::addRegisterWires(scene(), 100, 200);
        in = wires.in;
        out = wires.out;
    }

    // Top-level element 3, then composite 5 with the inner elements 7 and 4 in that order, then
    // top-level element 1.
    struct NestedChain {
        Element* first;
        Composite* composite;
        Element* last;
    };
    NestedChain addNestedChain()
    {
        HorWire* before = addHorWire(scene(), 52);
        HorWire* after = addHorWire(scene(), 52);
        Element* last = addChainBuiltBackwards(scene(), {BlockIdNumber(1)}, after, out).first();
        SimulatedDiagrams::PassComposite pass =
            SimulatedDiagrams::addPassComposite(scene(), BlockIdNumber(5), before, after);
        addChainBuiltBackwards(pass.composite->innerScene(), {BlockIdNumber(7), BlockIdNumber(4)}, pass.in,
                               pass.out);
        Element* first = addChainBuiltBackwards(scene(), {BlockIdNumber(3)}, in, before).first();
        return {first, pass.composite, last};
    }

    QVector<BlockIdNumber> innerIds(Composite const* c) const { return renumberedIds(c->innerScene()->blocks()); }
};

TEST_F(CommandRenumberElementsTest, NumbersFollowTheEvaluationOrderAndUndoRestoresThem)
{
    QVector<Element*> const chain =
        addChainBuiltBackwards(scene(), {BlockIdNumber(9), BlockIdNumber(5), BlockIdNumber(2)}, in, out);
    chain[1]->setSelectionState(true);
    diagram->renumberElements();
    EXPECT_EQ(chain[0]->idNumber(), BlockIdNumber(1));
    EXPECT_EQ(chain[1]->idNumber(), BlockIdNumber(2));
    EXPECT_EQ(chain[2]->idNumber(), BlockIdNumber(3));
    // The command names no component: the selection stays as the user left it.
    EXPECT_TRUE(chain[1]->selectionState());
    EXPECT_FALSE(chain[0]->selectionState());

    undoStack()->undo();
    EXPECT_EQ(chain[0]->idNumber(), BlockIdNumber(9));
    EXPECT_EQ(chain[1]->idNumber(), BlockIdNumber(5));
    EXPECT_EQ(chain[2]->idNumber(), BlockIdNumber(2));
    EXPECT_TRUE(chain[1]->selectionState());
    undoStack()->redo();
    EXPECT_EQ(chain[0]->idNumber(), BlockIdNumber(1));
    EXPECT_EQ(chain[2]->idNumber(), BlockIdNumber(3));
}

TEST_F(CommandRenumberElementsTest, AnOrderedDiagramLeavesNoHistory)
{
    QVector<Element*> const chain =
        addChainBuiltBackwards(scene(), {BlockIdNumber(1), BlockIdNumber(2), BlockIdNumber(3)}, in, out);
    CommandRenumberElements command(diagram.get());
    EXPECT_FALSE(command.execute());
    diagram->renumberElements();
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(chain[2]->idNumber(), BlockIdNumber(3));
}

TEST_F(CommandRenumberElementsTest, ACompositeTakesThePlaceOfItsFirstEvaluatedBlock)
{
    NestedChain const d = addNestedChain();
    diagram->renumberElements();
    EXPECT_EQ(d.first->idNumber(), BlockIdNumber(1));
    EXPECT_EQ(d.composite->idNumber(), BlockIdNumber(2));
    EXPECT_EQ(d.last->idNumber(), BlockIdNumber(3));
    // Inside, numbers are given again from 1 in the inner order of evaluation; the scene holds
    // element 4 before element 7.
    EXPECT_EQ(innerIds(d.composite), (QVector<BlockIdNumber>{BlockIdNumber(2), BlockIdNumber(1)}));
    undoStack()->undo();
    EXPECT_EQ(d.first->idNumber(), BlockIdNumber(3));
    EXPECT_EQ(d.composite->idNumber(), BlockIdNumber(5));
    EXPECT_EQ(d.last->idNumber(), BlockIdNumber(1));
    EXPECT_EQ(innerIds(d.composite), (QVector<BlockIdNumber>{BlockIdNumber(4), BlockIdNumber(7)}));
}

TEST_F(CommandRenumberElementsTest, ALockedCompositeIsNumberedButKeepsTheNumbersInside)
{
    NestedChain const d = addNestedChain();
    d.composite->setLocked(true);
    diagram->renumberElements();
    EXPECT_EQ(d.first->idNumber(), BlockIdNumber(1));
    EXPECT_EQ(d.composite->idNumber(), BlockIdNumber(2));
    EXPECT_EQ(d.last->idNumber(), BlockIdNumber(3));
    EXPECT_EQ(innerIds(d.composite), (QVector<BlockIdNumber>{BlockIdNumber(4), BlockIdNumber(7)}));
}

TEST_F(CommandRenumberElementsTest, BlocksNeverEvaluatedComeLast)
{
    // A composite without pins or contents has nothing to evaluate; the scene lists composites
    // before elements.
    Composite* empty = addComposite(scene(), 1300, 520, QStringLiteral("empty"), BlockIdNumber(1));
    QVector<Element*> const chain =
        addChainBuiltBackwards(scene(), {BlockIdNumber(9), BlockIdNumber(5)}, in, out);
    diagram->renumberElements();
    EXPECT_EQ(chain[0]->idNumber(), BlockIdNumber(1));
    EXPECT_EQ(chain[1]->idNumber(), BlockIdNumber(2));
    EXPECT_EQ(empty->idNumber(), BlockIdNumber(3));
}

TEST_F(CommandRenumberElementsTest, ADiagramThatDoesNotCompileIsLeftAsItWas)
{
    // Two outputs on one wire.
    QVector<Element*> const first = addNotChain(scene(), {BlockIdNumber(5)}, in, out);
    QVector<Element*> const second = addNotChain(scene(), {BlockIdNumber(2)}, in, out);
    EXPECT_THROW(diagram->renumberElements(), LowLevelSimulator::Exception);
    EXPECT_EQ(first[0]->idNumber(), BlockIdNumber(5));
    EXPECT_EQ(second[0]->idNumber(), BlockIdNumber(2));
    EXPECT_FALSE(undoStack()->canUndo());
}

} // namespace
