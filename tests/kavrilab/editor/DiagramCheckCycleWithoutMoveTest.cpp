// The warning check of feedback loops: a loop is ordered by its rightmost block, and loops nested
// in a loop by theirs; two blocks sharing the rightmost place leave the order open.

#include "DiagramCheckTest.h"

#include "CaseName.h"

#include "editor/DiagramCheckCycleWithoutMove.h"
#include "items/Composite.h"
#include "items/Element.h"
#include "items/ItemRects.h"

#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <memory>
#include <ostream>

namespace {

QString const cycleWithoutMoveMessage = "Не удалось определить порядок исполнения функциональных блоков в "
                                        "цикле. Последний блок должен быть расположен правее всех остальных "
                                        "блоков в цикле.";

// Elements named A, B, C ... at the given x positions, made in this order. Each has one output,
// which one wire joins to an input of every element it drives; `edges` lists "AB" for A driving
// B, the inputs taken in the order of the list.
struct CycleCheckCase {
    char const* name;
    QVector<int> xs;
    QStringList edges;
    // The names of the blocks the check selects, in the order it lists them.
    QString tied;
};

void PrintTo(CycleCheckCase const& c, std::ostream* os)
{
    *os << c.name;
}

class CycleWithoutMoveCheck : public DiagramCheckTest,
                              public ::testing::WithParamInterface<CycleCheckCase> {};

TEST_P(CycleWithoutMoveCheck, FindsLoopsWithoutASingleRightmostBlock)
{
    CycleCheckCase const& c = GetParam();
    QVector<int> inputs(c.xs.size(), 0);
    for (QString const& edge : c.edges)
        ++inputs[edge[1].unicode() - 'A'];
    QVector<Element*> elements;
    for (int i = 0; i < c.xs.size(); ++i)
        elements.append(addElement(scene(), c.xs[i], inputs[i], 1));
    QVector<QVector<AbstractPin*>> nets(c.xs.size());
    for (int i = 0; i < c.xs.size(); ++i)
        nets[i].append(elements[i]->outputs().typedPins()[0]);
    QVector<int> used(c.xs.size(), 0);
    for (QString const& edge : c.edges) {
        int const to = edge[1].unicode() - 'A';
        nets[edge[0].unicode() - 'A'].append(elements[to]->inputs().typedPins()[used[to]++]);
    }
    for (int i = 0; i < nets.size(); ++i)
        joinPins(26 * (i + 1), nets[i]);
    DiagramCheckCycleWithoutMove check(scene());
    if (c.tied.isEmpty()) {
        expectPass(check);
        return;
    }
    QVector<AbstractComponent*> tied;
    for (QChar name : c.tied)
        tied.append(elements[name.unicode() - 'A']);
    expectFinding(check, cycleWithoutMoveMessage, tied);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CycleWithoutMoveCheck,
    ::testing::Values(
        CycleCheckCase{"two blocks apart", {0, 100}, {"AB", "BA"}, ""},
        CycleCheckCase{"two blocks at one x", {100, 100}, {"AB", "BA"}, "BA"},
        CycleCheckCase{"the last two of three at one x", {0, 100, 100}, {"AB", "BC", "CA"}, "BC"},
        CycleCheckCase{"a tie before the rightmost block", {100, 100, 200}, {"AB", "BC", "CA"}, ""},
        CycleCheckCase{"a block wired to its own input", {0}, {"AA"}, ""},
        CycleCheckCase{"a chain at one x without feedback", {0, 0, 0}, {"AB", "BC"}, ""},
        CycleCheckCase{
            "a tied inner loop in an ordered loop", {0, 100, 100, 300}, {"AB", "BC", "CB", "CD", "DA"}, "CB"},
        CycleCheckCase{"an ordered inner loop in an ordered loop",
                       {0, 100, 150, 300},
                       {"AB", "BC", "CB", "CD", "DA"},
                       ""},
        CycleCheckCase{
            "an ordered loop beside a tied one", {0, 100, 200, 200}, {"AB", "BA", "CD", "DC"}, "DC"}),
    ByCaseName());

TEST_F(DiagramCheckTest, CycleWithoutMoveThroughACompositeInsideAComposite)
{
    GraphicsScene* inner = addComposite(scene(), 0, 0, "L")->innerScene();
    Composite* block = addComposite(inner, 200, 0, "K");
    setPinNames(block->inputSide(), {"i"});
    setPinNames(block->outputSide(), {"o"});
    Element* element = addElement(inner, 200, 1, 1);
    joinPins(26, {block->outputSide()->pins()[0], element->inputs().typedPins()[0]});
    joinPins(52, {element->outputs().typedPins()[0], block->inputSide()->pins()[0]});
    DiagramCheckCycleWithoutMove check(scene());
    expectFinding(check, cycleWithoutMoveMessage, {element, block});
    element->setPosition(300, 0);
    expectPass(check);
}

// One feedback loop of 20,000 elements, built directly, without events. A search that recursed
// once per block would overflow the stack here under AddressSanitizer.
TEST(LongCycleCheck, TwentyThousandBlocksInOneLoop)
{
    constexpr int length = 20000;
    Diagram diagram;
    GraphicsScene* s = diagram.scene();
    // The wires are made first: the scene deletes its wires first, and Qt's item lists drop their
    // front items cheaply, which keeps the teardown short.
    QVector<HorWire*> wires;
    for (int i = 0; i < length; ++i)
        wires.append(addHorWire(s, 0));
    QVector<Element*> chain;
    for (int i = 0; i < length; ++i) {
        auto element = std::make_unique<Element>(3, 1, 1, 52, s);
        element->setPosition(100 * i, 0);
        element->addToScene();
        chain.append(element.release());
    }
    for (int i = 0; i < length; ++i) {
        chain[i]->outputs().typedPins()[0]->connect(wires[i]);
        chain[(i + 1) % length]->inputs().typedPins()[0]->connect(wires[i]);
    }
    DiagramCheckCycleWithoutMove check(s);
    EXPECT_TRUE(check.check());

    chain.first()->setPosition(chain.last()->positionX(), 0);
    ASSERT_FALSE(check.check());
    TestWindow window;
    check.show(&window);
    EXPECT_EQ(s->selectedComponents(), (QSet<AbstractComponent*>{chain.last(), chain.first()}));
    ASSERT_EQ(window.view()->visibilityRequests.size(), 1u);
    EXPECT_EQ(
        window.view()->visibilityRequests[0].second,
        (QVector<QRectF>{boundingRectWithChildren(chain.last()), boundingRectWithChildren(chain.first())}));
}

} // namespace
