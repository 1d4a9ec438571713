// The nets of a scene: wires joined through junctions and by equal label texts, in the order the
// computation promises, never across scene levels, recomputed after every change; source
// conflicts and the pins of a net.

#include "EditorTest.h"

#include "CaseName.h"

#include "editor/EditorNetData.h"
#include "items/Composite.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/InputAddress.h"
#include "items/VerWire.h"

#include "cells/FormulaCell.h"

namespace {

class EditorNetDataTest : public EditorTest {
protected:
    EditorNetData* nets() const { return scene()->netData(); }

    // A group of one horizontal wire, optionally labelled.
    HorWire* group(int y, QStringList const& texts = {}, GraphicsScene* in = nullptr)
    {
        // Without a scene given, the group goes to the top level.
        GraphicsScene* s = in ? in : scene();
        HorWire* h = addHorWire(s, y);
        int x = 0;
        // x moves on before it is used, so the labels lie at 13, 26 and so on along the wire.
        for (QString const& text : texts)
            addHorWireLabel(s, h, x += 13, y, text);
        return h;
    }

    // Gives the wire a source: the first output of a new block. Each call adds another block, so
    // two calls on one wire make two sources. The scene takes over the block.
    AbstractPin* output(HorWire* wire)
    {
        auto* e = new Element(3, 2, 1, 260, scene());
        e->addToScene();
        AbstractPin* pin = e->outputs().typedPins()[0];
        pin->connect(wire);
        return pin;
    }

    // The counterpart of output: it adds a pin that reads from the wire, so the net gains a pin
    // but no source.
    AbstractPin* input(HorWire* wire)
    {
        auto* e = new Element(3, 2, 1, 260, scene());
        e->addToScene();
        AbstractPin* pin = e->inputs().typedPins()[0];
        pin->connect(wire);
        return pin;
    }
};

TEST_F(EditorNetDataTest, AScenewithoutWiresHasNoNets)
{
    EXPECT_TRUE(nets()->netFirstWires().isEmpty());
    EXPECT_EQ(nets()->firstSourceConflictWire(), nullptr);
}

TEST_F(EditorNetDataTest, AVerticalWireAloneIsANetWithoutHorizontalWires)
{
    VerWire* v = addVerWire(scene(), 26);
    EXPECT_EQ(nets()->netWires(v), QVector<AbstractWire*>{v});
    EXPECT_TRUE(nets()->netHorWires(v).isEmpty());
}

// The walk starts at a, crosses v and reaches b. Asking about b gives the same list, so the order
// belongs to the net and not to the wire asked about.
TEST_F(EditorNetDataTest, JunctionsJoinWiresBreadthFirst)
{
    HorWire* a = group(13);
    HorWire* b = group(65);
    VerWire* v = addVerWire(scene(), 26, {a, b});
    HorWire* alone = group(130);
    EXPECT_EQ(nets()->netFirstWires(), (QVector<AbstractWire*>{a, alone}));
    EXPECT_EQ(nets()->netWires(b), (QVector<AbstractWire*>{a, v, b}));
    EXPECT_EQ(nets()->netHorWires(v), (QVector<HorWire*>{a, b}));
}

struct LabelJoinCase {
    char const* name;
    QStringList first;
    QStringList second;
    bool joined;
};

class EditorNetLabelJoin : public EditorNetDataTest, public ::testing::WithParamInterface<LabelJoinCase> {};

// Checks the join from two sides: the number of nets, and whether the net of a contains b.
TEST_P(EditorNetLabelJoin, EqualTextsJoinGroupsExactly)
{
    HorWire* a = group(13, GetParam().first);
    HorWire* b = group(65, GetParam().second);
    EXPECT_EQ(nets()->netFirstWires().size(), GetParam().joined ? 1 : 2);
    EXPECT_EQ(nets()->netWires(a).contains(b), GetParam().joined);
}

// Texts are compared with case. Two groups that share two texts, listed in opposite order, still
// make one net.
INSTANTIATE_TEST_SUITE_P(Texts, EditorNetLabelJoin,
                         ::testing::Values(LabelJoinCase{"SameText", {"A"}, {"A"}, true},
                                           LabelJoinCase{"CaseDiffers", {"A"}, {"a"}, false},
                                           LabelJoinCase{"EmptyTextsToo", {""}, {""}, true},
                                           LabelJoinCase{"NoLabels", {}, {}, false},
                                           LabelJoinCase{"BothCarryTwoTexts", {"A", "B"}, {"B", "A"}, true}),
                         ByCaseName());

// G1 (A), G2 (B) and G3 (A and B), found in this order: one net led by the last group, at its place.
TEST_F(EditorNetDataTest, TheLastGroupOfANetLeadsItAndGivesItsPlace)
{
    HorWire* alone = group(0);
    HorWire* g1 = group(13, {"A"});
    HorWire* g2 = group(26, {"B"});
    HorWire* other = group(39, {"C"});
    HorWire* g3 = group(52, {"A", "B"});
    // g1 and g2 have no text in common and become one net only through g3. The net therefore
    // stands after other, at the place of g3, and not where g1 was found.
    EXPECT_EQ(nets()->netFirstWires(), (QVector<AbstractWire*>{alone, other, g3}));
    EXPECT_EQ(nets()->netWires(g1), (QVector<AbstractWire*>{g3, g1, g2}));
    // The leading group comes first in netWires only; the horizontal wires keep the order in which
    // they were found.
    EXPECT_EQ(nets()->netHorWires(g2), (QVector<HorWire*>{g1, g2, g3}));
}

// Both wires carry the same text at the same height, so only the scene can keep them apart.
TEST_F(EditorNetDataTest, NetsStayInsideTheirScene)
{
    Composite* c = addComposite(scene(), 0, 0, "c");
    HorWire* top = group(13, {"A"});
    HorWire* inner = group(13, {"A"}, c->innerScene());
    EXPECT_EQ(nets()->netWires(top), QVector<AbstractWire*>{top});
    EXPECT_EQ(c->innerScene()->netData()->netWires(inner), QVector<AbstractWire*>{inner});
}

TEST_F(EditorNetDataTest, ANetFollowsLabelChanges)
{
    HorWire* a = group(13, {"A"});
    HorWire* b = group(65, {"B"});
    // The cell is kept across the changes, so it shows that a new text and a detached label each
    // make the nets be computed again.
    Cells::FormulaCell<int> count([this] { return nets()->netFirstWires().size(); });
    EXPECT_EQ(count.get(), 2);
    b->labels().first()->setText("A");
    EXPECT_EQ(count.get(), 1);
    // Both groups now carry A, and b leads as the last one found.
    EXPECT_EQ(nets()->netWires(a), (QVector<AbstractWire*>{b, a}));
    HorWireLabel* label = a->labels().first();
    label->removeFromScene();
    label->detach();
    EXPECT_EQ(count.get(), 2);
    // Puts the label back, in the reverse order of its removal, so that it belongs to the wire and
    // the scene again at the end.
    label->attach();
    label->addToScene();
}

TEST_F(EditorNetDataTest, OneSourceFeedsAnyNumberOfPins)
{
    HorWire* a = group(13, {"n"});
    HorWire* b = group(65, {"n"});
    AbstractPin* out = output(a);
    AbstractPin* in1 = input(a);
    AbstractPin* in2 = input(b);
    EXPECT_FALSE(nets()->hasSourceConflict(a));
    // The pins of a come before those of b, although b leads the net as its last group.
    EXPECT_EQ(nets()->netPins(b), (QVector<AbstractPin*>{out, in1, in2}));
    EXPECT_EQ(nets()->firstSourceConflictWire(), nullptr);
}

TEST_F(EditorNetDataTest, TwoSourcesOnOneNetConflict)
{
    // A net with a single source, found first: the search for a conflict has to pass over it.
    HorWire* clean = group(0);
    output(clean);
    HorWire* a = group(13, {"n"});
    HorWire* b = group(65, {"n"});
    output(a);
    // A terminal counts as a source just as a block's output does. The two sources sit on
    // different wires and meet only through the label text.
    auto* terminal = new InputAddress(scene());
    terminal->addToScene();
    terminal->connect(b);
    EXPECT_TRUE(nets()->hasSourceConflict(a));
    // The source of a came first, but the net is reported by its leading wire, which is b.
    EXPECT_EQ(nets()->firstSourceConflictWire(), b);
    // Here both sources are on one wire, with no label involved.
    HorWire* twice = group(130);
    output(twice);
    output(twice);
    EXPECT_TRUE(nets()->hasSourceConflict(twice));
}

} // namespace
