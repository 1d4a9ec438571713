// The scene's creation of new items at a point and its deletion of the selection, each one undoable
// step.

#include "CaseName.h"
#include "EditorTest.h"

#include "commands/UndoStack.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"

#include <QVariant>

#include <functional>

namespace {

using GraphicsSceneCreationTest = EditorTest;

// One kind of item: how the scene creates it at a point, and how many of that kind the scene
// holds. The names may contain spaces because ByCaseName turns them into test names.
struct CreationCase {
    char const* name;
    std::function<void(GraphicsScene*, QPointF const&)> create;
    std::function<int(GraphicsScene const*)> count;
};

class SceneItemCreation : public GraphicsSceneCreationTest,
                          public ::testing::WithParamInterface<CreationCase> {};

TEST_P(SceneItemCreation, NewItemStandsOnTheNearestGridPointInOneStep)
{
    CreationCase const& c = GetParam();
    // 20.6 / 13 is about 1.6 and 33.2 / 13 about 2.6, so the nearest grid point is 2 and 3 steps
    // away, at (26, 39). Rounding down would give (13, 26).
    c.create(scene(), QPointF(20.6, 33.2));
    ASSERT_EQ(c.count(scene()), 1);
    // The kind's own count is not enough: the total shows that nothing else was created beside the
    // item, and guards the index below.
    ASSERT_EQ(scene()->components().size(), 1);
    AbstractComponent* item = scene()->components()[0];
    EXPECT_EQ(item->positionX(), 26);
    EXPECT_EQ(item->positionY(), 39);
    // A new item is selected, which the drop tests also rely on.
    EXPECT_TRUE(item->selectionState());
    undoStack()->undo();
    EXPECT_TRUE(scene()->components().isEmpty());
    // Nothing is left to undo after one step, so creating, placing and selecting were not recorded
    // separately.
    EXPECT_FALSE(undoStack()->canUndo());
}

// A member function pointer fits the std::function directly, with the scene as its first argument.
// The element needs a lambda because its type has to be supplied as well.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SceneItemCreation,
    ::testing::Values(CreationCase{"constant", &GraphicsScene::createConstant,
                                   [](GraphicsScene const* s) { return s->constantItems().size(); }},
                      CreationCase{"input address", &GraphicsScene::createInputAddress,
                                   [](GraphicsScene const* s) { return s->inputAddressItems().size(); }},
                      CreationCase{"output address", &GraphicsScene::createOutputAddress,
                                   [](GraphicsScene const* s) { return s->outputAddressItems().size(); }},
                      CreationCase{"internal input", &GraphicsScene::createInternalInput,
                                   [](GraphicsScene const* s) { return s->internalInputItems().size(); }},
                      CreationCase{"internal output", &GraphicsScene::createInternalOutput,
                                   [](GraphicsScene const* s) { return s->internalOutputItems().size(); }},
                      CreationCase{"comment label", &GraphicsScene::createCommentLabel,
                                   [](GraphicsScene const* s) { return s->commentLabelItems().size(); }},
                      CreationCase{"composite", &GraphicsScene::createComposite,
                                   [](GraphicsScene const* s) { return s->compositeItems().size(); }},
                      CreationCase{"element",
                                   [](GraphicsScene* s, QPointF const& p) { s->createElement(10, p); },
                                   [](GraphicsScene const* s) { return s->elementItems().size(); }}),
    ByCaseName());

TEST_F(GraphicsSceneCreationTest, CompositesGetFreeNumbersUniqueNamesAndOnePinEachSide)
{
    // Occupies number 1, so the composites have to start at 2; elements and composites share one
    // numbering.
    addFake<FakeElement>(scene(), 650, 650, BlockIdNumber(1));
    scene()->createComposite(QPointF(0, 0));
    scene()->createComposite(QPointF(0, 260));
    QVector<Composite*> const composites = scene()->compositeItems();
    ASSERT_EQ(composites.size(), 2);
    EXPECT_EQ(composites[0]->idNumber(), BlockIdNumber(2));
    EXPECT_EQ(composites[1]->idNumber(), BlockIdNumber(3));
    EXPECT_EQ(composites[0]->titleText(), QString("Составной блок"));
    // The first composite keeps the plain title and the second gets a suffix, as the title is
    // already in use.
    EXPECT_EQ(composites[1]->titleText(), QString("Составной блок_1"));
    for (Composite* c : composites) {
        EXPECT_EQ(c->inputSide()->pinCount(), 1);
        EXPECT_EQ(c->outputSide()->pinCount(), 1);
    }
}

TEST_F(GraphicsSceneCreationTest, ElementTypeFromTheDragIsCutTo16Bits)
{
    // 65539 is 65536 + 3, so its low 16 bits leave type 3. This overload takes the point first and
    // the type as a QVariant, the form in which a drag supplies it.
    scene()->createElement(QPointF(0, 0), QVariant(65539u));
    ASSERT_EQ(scene()->elementItems().size(), 1);
    Element* e = scene()->elementItems()[0];
    EXPECT_EQ(e->elementType(), 3);
    EXPECT_EQ(e->idNumber(), BlockIdNumber(1));
    // Two inputs and one output confirm that the pins were built from the shortened type.
    EXPECT_EQ(e->inputs().typedPins().size(), 2);
    EXPECT_EQ(e->outputs().typedPins().size(), 1);
}

TEST_F(GraphicsSceneCreationTest, DeletingTheSelectionIsOneStep)
{
    auto* kept = addFake<FakeElement>(scene(), 0, 0, BlockIdNumber(1));
    auto* gone = addFake<FakeElement>(scene(), 0, 260, BlockIdNumber(2));
    gone->setSelectionState(true);
    scene()->deleteSelection();
    EXPECT_EQ(scene()->components(), QVector<AbstractComponent*>{kept});
    undoStack()->undo();
    // The restored item returns to its old place in the order. The extra parentheses keep the
    // macro from splitting the list at its comma.
    EXPECT_EQ(scene()->components(), (QVector<AbstractComponent*>{kept, gone}));
}

} // namespace
