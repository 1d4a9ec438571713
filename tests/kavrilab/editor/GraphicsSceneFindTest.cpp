/*
 * Checks the text search of a scene: the order in which matches are visited, the point it starts
 * from, letter case, and the special treatment of wires and their labels. The selection is the
 * only state that carries over between searches: a hit becomes the selection, and the next search
 * continues from there. Tests therefore place items with texts, set the selection, search, and
 * read the selection back. Reading order means by y first and by x within one row, whatever the
 * order of insertion.
 */
#include "EditorTest.h"

#include <QVector>

namespace {

class GraphicsSceneFindTest : public EditorTest {
protected:
    FakeElement* addText(int x, int y, QString const& text)
    {
        FakeElement* element = addFake<FakeElement>(scene(), x, y);
        element->shownText = text;
        return element;
    }

    // The old selection is cleared first because anything left selected would shift the starting
    // point of the next search.
    void select(QVector<AbstractComponent*> const& components)
    {
        scene()->unselectAll();
        for (AbstractComponent* c : components)
            c->setSelectionState(true);
    }

    // The one selected component after a successful search.
    AbstractComponent* found(QString const& text, bool backward, bool caseSensitive = true)
    {
        // A null result means either a miss or a hit that selected several components. Tests on
        // labels, where a whole group becomes selected, therefore call find() directly.
        if (!scene()->find(text, caseSensitive, backward))
            return nullptr;
        QSet<AbstractComponent*> const selected = scene()->selectedComponents();
        return selected.size() == 1 ? *selected.begin() : nullptr;
    }
};

TEST_F(GraphicsSceneFindTest, EmptySceneFindsNothing)
{
    EXPECT_FALSE(scene()->find(QStringLiteral("x"), false, false));
}

TEST_F(GraphicsSceneFindTest, RepeatedSearchesWalkInReadingOrderAndWrapAround)
{
    // Added out of order; rows first, then columns.
    FakeElement* lowerLeft = addText(0, 100, QStringLiteral("x"));
    FakeElement* upperRight = addText(200, 0, QStringLiteral("x"));
    FakeElement* upperLeft = addText(50, 0, QStringLiteral("x"));
    FakeElement* lowerRight = addText(300, 100, QStringLiteral("x"));
    addText(100, 50, QStringLiteral("y"));

    // Five searches over four matches: the fifth has to wrap around to the first result. The "y"
    // item at (100, 50) lies between the two rows and must be skipped.
    QVector<AbstractComponent*> forward;
    QVector<AbstractComponent*> backward;
    for (int i = 0; i < 5; ++i)
        forward.append(found(QStringLiteral("x"), false));
    // Without a selection the backward walk begins at the end, so its first hit is the last match,
    // at (300, 100).
    scene()->unselectAll();
    for (int i = 0; i < 5; ++i)
        backward.append(found(QStringLiteral("x"), true));

    EXPECT_EQ(forward,
              (QVector<AbstractComponent*>{upperLeft, upperRight, lowerLeft, lowerRight, upperLeft}));
    EXPECT_EQ(backward,
              (QVector<AbstractComponent*>{lowerRight, lowerLeft, upperRight, upperLeft, lowerRight}));
}

TEST_F(GraphicsSceneFindTest, TwoMatchesInOneRowAreFoundFromTheSideOfTheSelection)
{
    FakeElement* left = addText(0, 0, QStringLiteral("s"));
    FakeElement* first = addText(100, 0, QStringLiteral("x"));
    FakeElement* second = addText(200, 0, QStringLiteral("x"));
    FakeElement* right = addText(300, 0, QStringLiteral("s"));

    // Starting from the left end, the forward search meets x = 100 first; starting from the right
    // end, the backward one meets x = 200 first. A search that ignored the selection would give
    // the opposite results.
    select({left});
    EXPECT_EQ(found(QStringLiteral("x"), false), first);
    select({right});
    EXPECT_EQ(found(QStringLiteral("x"), true), second);
}

TEST_F(GraphicsSceneFindTest, SeveralSelectedContinueFromTheTopLeftOneInBothDirections)
{
    FakeElement* top = addText(100, 0, QStringLiteral("x"));
    FakeElement* selectedLeft = addText(0, 50, QStringLiteral("s"));
    FakeElement* middle = addText(100, 50, QStringLiteral("x"));
    FakeElement* selectedRight = addText(200, 50, QStringLiteral("s"));
    addText(300, 50, QStringLiteral("x"));

    // The start is (0, 50) in both calls, although the components are selected in a different
    // order. Going backward from there gives the row above, at y = 0; a start from the right one
    // at (200, 50) would give the middle match instead.
    select({selectedLeft, selectedRight});
    EXPECT_EQ(found(QStringLiteral("x"), false), middle);
    select({selectedRight, selectedLeft});
    EXPECT_EQ(found(QStringLiteral("x"), true), top);
}

TEST_F(GraphicsSceneFindTest, TheOnlyMatchIsFoundAgainWhenSelected)
{
    addText(0, 0, QStringLiteral("a"));
    FakeElement* only = addText(100, 100, QStringLiteral("match"));
    addText(200, 200, QStringLiteral("b"));

    // The search has to go all the way round and come back to its own starting item, in both
    // directions.
    for (bool backward : {false, true}) {
        select({only});
        EXPECT_EQ(found(QStringLiteral("match"), backward), only) << backward;
    }
}

TEST_F(GraphicsSceneFindTest, MissLeavesTheSelection)
{
    FakeElement* element = addText(0, 0, QStringLiteral("abc"));
    select({element});
    // "abd" shares its first two letters with "abc", so a partial match must not count as a hit.
    EXPECT_FALSE(scene()->find(QStringLiteral("abd"), false, false));
    EXPECT_TRUE(element->selectionState());
}

struct FindCaseRow {
    char const* search;
    bool caseSensitive;
    bool finds;
};

class GraphicsSceneFindCaseTest : public GraphicsSceneFindTest,
                                  public ::testing::WithParamInterface<FindCaseRow> {};

TEST_P(GraphicsSceneFindCaseTest, LetterCaseCountsOnlyWhenAsked)
{
    FindCaseRow const row = GetParam();
    FakeElement* element = addText(0, 0, QStringLiteral("COUNTER"));
    EXPECT_EQ(scene()->find(QString::fromLatin1(row.search), row.caseSensitive, false), row.finds);
    EXPECT_EQ(element->selectionState(), row.finds);
}

// "Unt" is found inside "COUNTER", so a match may begin anywhere in the text and not only at its
// start.
INSTANTIATE_TEST_SUITE_P(Cases, GraphicsSceneFindCaseTest,
                         ::testing::Values(FindCaseRow{"count", false, true},
                                           FindCaseRow{"count", true, false},
                                           FindCaseRow{"COUNT", true, true},
                                           FindCaseRow{"Unt", false, true}));

TEST_F(GraphicsSceneFindTest, UnlabelledSelectedWireIsAStartPoint)
{
    addText(50, 50, QStringLiteral("x"));
    FakeElement* below = addText(50, 150, QStringLiteral("x"));
    HorWire* wire = addHorWire(scene(), 100);

    // The wire lies at y = 100, between the two matches. If it were ignored, the search would
    // start from the top and return the one at (50, 50).
    select({wire});
    EXPECT_EQ(found(QStringLiteral("x"), false), below);
}

TEST_F(GraphicsSceneFindTest, LabelledWireStartsFromItsLabelInstead)
{
    addText(50, 50, QStringLiteral("x"));
    addText(100, 100, QStringLiteral("x"));
    FakeElement* below = addText(50, 150, QStringLiteral("x"));
    HorWire* wire = addHorWire(scene(), 100);
    // The label at x = 300 comes after the match at (100, 100) in the same row, so the next hit is
    // the one at y = 150.
    addHorWireLabel(scene(), wire, 300, 100, QStringLiteral("net"));

    // Selecting the wire selects its label too; the wire at x = 0 would start before (100, 100).
    select({wire});
    EXPECT_EQ(found(QStringLiteral("x"), false), below);
}

TEST_F(GraphicsSceneFindTest, OnlyTheTopLeftLabelOfAWireGroupTakesPart)
{
    HorWire* upper = addHorWire(scene(), 52);
    HorWire* lower = addHorWire(scene(), 208);
    VerWire* joint = addVerWire(scene(), 130, {upper, lower});
    // The first label in the collection is neither the upper nor the left one.
    addHorWireLabel(scene(), lower, 26, 208, QStringLiteral("alpha-lower"));
    HorWireLabel* upperRight = addHorWireLabel(scene(), upper, 104, 52, QStringLiteral("alpha-right"));
    HorWireLabel* upperLeft = addHorWireLabel(scene(), upper, 52, 52, QStringLiteral("alpha-left"));
    addVerWireLabel(scene(), joint, 130, 0, QStringLiteral("alpha-top"));

    // The joint makes one group of the three wires. Its label at (130, 0) is the topmost, so it
    // alone is searched, even though others lie further left; the row decides before the column.
    EXPECT_FALSE(scene()->find(QStringLiteral("lower"), false, false));
    EXPECT_FALSE(scene()->find(QStringLiteral("right"), false, false));
    EXPECT_TRUE(scene()->find(QStringLiteral("top"), false, false));
    // A hit on one label selects the whole group, including labels whose own text cannot be found.
    EXPECT_TRUE(upperLeft->selectionState());
    EXPECT_TRUE(upperRight->selectionState());
    scene()->unselectAll();
    EXPECT_FALSE(scene()->find(QStringLiteral("left"), false, false));
}

TEST_F(GraphicsSceneFindTest, SearchOfLabelsSelectsTheirGroupAndScrollsToIt)
{
    // The view is made small so that a label at (2500, 2000) cannot be visible before the search
    // scrolls to it.
    window->view()->resize(200, 150);
    HorWire* wire = addHorWire(scene(), 2000);
    HorWireLabel* label = addHorWireLabel(scene(), wire, 2500, 2000, QStringLiteral("far"));
    pumpUpdatePass();

    ASSERT_TRUE(scene()->find(QStringLiteral("FAR"), false, false));
    EXPECT_TRUE(wire->selectionState());
    EXPECT_TRUE(label->selectionState());
    QRectF const visible = window->view()->mapToScene(window->view()->viewport()->rect()).boundingRect();
    EXPECT_TRUE(visible.intersects(label->sceneBoundingRect()));
}

} // namespace
