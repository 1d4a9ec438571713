// Every check walks the whole scene tree: a finding three levels down, inside composites nested in
// composites, is found there and shown in that level, with nothing of the levels above.

#include "DiagramCheckTest.h"

#include "CaseName.h"

#include "editor/DiagramCheckCompositeConflict.h"
#include "editor/DiagramCheckCycleWithoutMove.h"
#include "editor/DiagramCheckInternalOutConflict.h"
#include "editor/DiagramCheckInvalidAddress.h"
#include "editor/DiagramCheckInvalidConstant.h"
#include "editor/DiagramCheckInvalidIntPin.h"
#include "editor/DiagramCheckNetSourceConflict.h"
#include "editor/DiagramCheckOutAddressConflict.h"
#include "items/Composite.h"
#include "items/Element.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"

#include <functional>
#include <memory>
#include <ostream>

namespace {

// One row of the table: makeCheck gets the top scene and plant the deepest one, so a finding can
// be reached just by walking down the tree. The order of the vector from plant matters, because
// expectFinding compares the rectangles in that order and takes the scene from the first
// component.
struct NestedFindingCase {
    char const* name;
    std::function<std::unique_ptr<DiagramCheckAbstract>(GraphicsScene* top)> makeCheck;
    std::function<QVector<AbstractComponent*>(GraphicsScene* deepest)> plant;
};

void PrintTo(NestedFindingCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Turns a check's constructor into a plain function, which a table row can name and std::function
// can hold.
template <class Check>
std::unique_ptr<DiagramCheckAbstract> makeCheckOf(GraphicsScene* top)
{
    return std::make_unique<Check>(top);
}

// The plant functions are public and static so that the table at namespace scope can name them
// without a fixture object.
class NestedChecks : public DiagramCheckTest {
public:
    // The findings, each planted in the given scene; the components the check shows, in its order.
    static QVector<AbstractComponent*> plantDatabaseConstant(GraphicsScene* in)
    {
        // The value stays at the default 7, which agrees with record 20, so being inside a
        // composite is what makes this a finding.
        return {addDbConstant(in, 0)};
    }
    static QVector<AbstractComponent*> plantRegister(GraphicsScene* in)
    {
        auto* terminal = addFake<InputAddress>(in, 0, 0);
        terminal->fillFromDb(10);
        return {terminal};
    }
    static QVector<AbstractComponent*> plantStrayInternalOutput(GraphicsScene* in)
    {
        // This input matches the pin "вход" of C and passes. The output below carries the same
        // name, but C has no output pin called that, so the output alone is expected.
        addFake<InternalInput>(in, 0, 0)->setName("вход");
        auto* stray = addFake<InternalOutput>(in, 0, 52);
        stray->setName("вход");
        return {stray};
    }
    static QVector<AbstractComponent*> plantTwoSources(GraphicsScene* in)
    {
        // The expected component is the wire that joinPins returns, not the two elements whose
        // outputs meet on it.
        return {joinPins(26, {addElement(in, 0, 0, 1)->outputs().typedPins()[0],
                              addElement(in, 200, 0, 1)->outputs().typedPins()[0]})};
    }
    static QVector<AbstractComponent*> plantRegisterWrittenTwice(GraphicsScene* in)
    {
        // Both terminals are filled from record 11, so they write one register; both are expected,
        // in the order they were added.
        return {addOutputRegister(in, 0, 11), addOutputRegister(in, 52, 11)};
    }
    static QVector<AbstractComponent*> plantInternalOutputTwice(GraphicsScene* in)
    {
        QVector<AbstractComponent*> outputs;
        for (int y : {0, 52}) {
            auto* output = addFake<InternalOutput>(in, 0, y);
            output->setName("выход");
            outputs.append(output);
        }
        return outputs;
    }
    static QVector<AbstractComponent*> plantLoopAtOneX(GraphicsScene* in)
    {
        // Both elements stand at x 100, so neither is the rightmost of the loop. The expected
        // order is b before a, the reverse of their creation.
        Element* a = addElement(in, 100, 1, 1);
        Element* b = addElement(in, 100, 1, 1);
        joinPins(26, {a->outputs().typedPins()[0], b->inputs().typedPins()[0]});
        joinPins(52, {b->outputs().typedPins()[0], a->inputs().typedPins()[0]});
        return {b, a};
    }

protected:
    // The top level holds A and a passing neighbour; A holds B, B holds C, whose inside is the
    // deepest scene, three levels down.
    GraphicsScene* deepestScene()
    {
        // The neighbour gives the top level a second branch that holds no finding.
        addComposite(scene(), 800, 0, "Сосед");
        Composite* a = addComposite(scene(), 0, 0, "A");
        Composite* b = addComposite(a->innerScene(), 0, 0, "B");
        Composite* c = addComposite(b->innerScene(), 0, 0, "C");
        // The plants of internal pins rely on these names: without the pin "вход", the input
        // planted beside the stray output would be a finding too.
        setPinNames(c->inputSide(), {"вход"});
        setPinNames(c->outputSide(), {"выход"});
        return c->innerScene();
    }
};

class NestedFinding : public NestedChecks, public ::testing::WithParamInterface<NestedFindingCase> {};

TEST_P(NestedFinding, IsFoundAndShownInTheDeepestLevel)
{
    NestedFindingCase const& c = GetParam();
    GraphicsScene* deepest = deepestScene();
    // Guards the premise of the test: the insides of A, B and C have depths 1, 2 and 3.
    ASSERT_EQ(deepest->depth(), 3);
    // The check is made before anything is planted and the same object is run again afterwards, so
    // it has to read the scenes at each check() and not when it is constructed.
    std::unique_ptr<DiagramCheckAbstract> check = c.makeCheck(scene());
    // The bare nest has to pass first, which ties the later failure to what was planted.
    expectPass(*check);
    QVector<AbstractComponent*> const shown = c.plant(deepest);
    // The messages are the other tests' concern; the conflicts name what they found in theirs.
    ASSERT_FALSE(check->check());
    // Read after the failed run, since the message belongs to a finding. expectFinding runs the
    // check once more, so its comparison shows that a repeated run gives the same message.
    QString const message = check->message();
    expectFinding(*check, message, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, NestedFinding,
    ::testing::Values(
        NestedFindingCase{"DatabaseConstant", makeCheckOf<DiagramCheckInvalidConstant>,
                          NestedChecks::plantDatabaseConstant},
        NestedFindingCase{"Register", makeCheckOf<DiagramCheckInvalidAddress>, NestedChecks::plantRegister},
        NestedFindingCase{"InternalPinOfNoCompositePin", makeCheckOf<DiagramCheckInvalidIntPin>,
                          NestedChecks::plantStrayInternalOutput},
        NestedFindingCase{"TwoSourcesOnANet", makeCheckOf<DiagramCheckNetSourceConflict>,
                          NestedChecks::plantTwoSources},
        NestedFindingCase{"OneRegisterWrittenTwice", makeCheckOf<DiagramCheckOutAddressConflict>,
                          NestedChecks::plantRegisterWrittenTwice},
        NestedFindingCase{"OneInternalOutputTwice", makeCheckOf<DiagramCheckInternalOutConflict>,
                          NestedChecks::plantInternalOutputTwice},
        NestedFindingCase{"LoopAtOneX", makeCheckOf<DiagramCheckCycleWithoutMove>,
                          NestedChecks::plantLoopAtOneX}),
    ByCaseName());

// This check has its own test because its finding goes to the window's comparison of composites,
// while expectFinding looks for a request to the view.
TEST_F(NestedChecks, CompositesOfOneNameInTheDeepestLevelGoToTheComparison)
{
    GraphicsScene* deepest = deepestScene();
    Composite* first = addComposite(deepest, 0, 0, "K");
    Composite* second = addComposite(deepest, 400, 0, "K");
    DiagramCheckCompositeConflict check(scene());
    EXPECT_TRUE(check.check());
    // Two composites named "K" pass while their insides are alike; one element in the second makes
    // them differ and turns the shared name into a conflict.
    addElement(second->innerScene(), 13, 1, 1);
    ASSERT_FALSE(check.check());
    check.show(window.get());
    ASSERT_EQ(window->comparedComposites.size(), 1u);
    EXPECT_EQ(window->comparedComposites[0], (QList<Composite*>{first, second}));
}

} // namespace
