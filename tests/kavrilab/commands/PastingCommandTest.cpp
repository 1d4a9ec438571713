// The paste of a diagram body: where the fragment lands, how far the frame grows, the numbers and
// net names the pasted items get, undo and redo, and the bodies that are refused.

#include "CaseName.h"
#include "EditorTest.h"

#include "commands/UndoStack.h"
#include "items/Element.h"
#include "items/ItemRects.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace {

// An AND element whose bounding rectangle at (39, 78) is (19, 76)-(318, 159), so that its grid
// corner is (13, 65).
Element* pastingAddElement(GraphicsScene* scene, int x, int y, BlockIdNumber id = BlockIdNumber(1))
{
    auto* e = new Element(3, scene);
    e->setIdNumber(id);
    e->setPosition(x, y);
    e->addToScene();
    return e;
}

// One wire per name, each with a label of that name.
void pastingAddNets(GraphicsScene* scene, QStringList const& names)
{
    // Wires are 26 units apart, starting at 52. A repeated name gets a second wire of its own,
    // which is how a case makes two wires share a net name.
    int y = 52;
    for (QString const& name : names) {
        HorWire* wire = addHorWire(scene, y);
        addHorWireLabel(scene, wire, 130, y, name);
        y += 26;
    }
}

// Builds the fragment in a temporary diagram and returns its serialized form, so the body holds no
// pointer into either scene and can be pasted several times.
QByteArray pastingBody(std::function<void(GraphicsScene*)> const& build)
{
    Diagram source;
    build(source.scene());
    return source.toByteArray();
}

class PastingCommandTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The frame size is fixed because the expected sizes in the cases are worked out from 2970
        // by 2100.
        scene()->setFrameWidth(2970);
        scene()->setFrameHeight(2100);
    }

    // Finds the new elements by comparing pointers with an earlier list, keeping the scene's
    // order, on which the checks of block numbers rely.
    QVector<Element*> pastedElements(QVector<Element*> const& before) const
    {
        QVector<Element*> added;
        for (Element* e : scene()->elementItems()) {
            if (!before.contains(e))
                added.append(e);
        }
        return added;
    }

    // The texts come in the scene's order; the rename cases expect the labels already there first
    // and the pasted ones after them.
    QStringList labelTexts() const
    {
        QStringList texts;
        for (AbstractWireLabel* label : scene()->wireLabels())
            texts << label->text();
        return texts;
    }
};

// Guards the numbers behind the placement cases: if the element's shape changes, this fails too
// and points at the cause. Both corners belong to the rectangle, so it is 300 wide and 84 high.
TEST_F(PastingCommandTest, ElementRectangleIsTheOneThePlacementCasesAssume)
{
    Diagram source;
    Element* e = pastingAddElement(source.scene(), 39, 78);
    EXPECT_EQ(itemsAlignedRect({e}), QRect(QPoint(19, 76), QPoint(318, 159)));
}

struct PastingPlacementCase {
    char const* name;
    int x;
    int y;
    // The expected position of the element itself, not of its grid corner, which lies 26 to the
    // left and 13 above.
    QPoint landed;
    QSize frame;
};

class PastingPlacement : public PastingCommandTest,
                         public ::testing::WithParamInterface<PastingPlacementCase> {};

// The paste point is rounded up to multiples of 13, and the fragment's grid corner (13, 65) is
// moved there. For (100, 50) the target is (104, 52), the shift is (91, -13), and the element goes
// from (39, 78) to (130, 65). Negative points land as the origin does.
TEST_P(PastingPlacement, GridCornerLandsOnTheFirstGridPointAtOrAfterThePastePoint)
{
    PastingPlacementCase const& c = GetParam();
    QByteArray const body = pastingBody([](GraphicsScene* s) { pastingAddElement(s, 39, 78); });
    scene()->paste(body, c.x, c.y, nullptr);
    QVector<Element*> const pasted = scene()->elementItems();
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(QPoint(pasted[0]->positionX(), pasted[0]->positionY()), c.landed);
    EXPECT_EQ(scene()->frameRect().size(), c.frame);
    EXPECT_TRUE(pasted[0]->selectionState());

    undoStack()->undo();
    EXPECT_TRUE(scene()->components().isEmpty());
    EXPECT_EQ(scene()->frameRect().size(), QSize(2970, 2100));
    undoStack()->redo();
    // Compares pointers: redo must bring back the same element objects, not copies made from the
    // body again.
    EXPECT_EQ(scene()->elementItems(), pasted);
    EXPECT_EQ(scene()->frameRect().size(), c.frame);
}

// The frame grows only in the direction the fragment overruns. For (2900, 2050) the target is
// (2912, 2054), so the shift is (2899, 1989). The last covered point (318, 159) becomes (3217,
// 2148), which needs a frame of 3218 by 2149.
INSTANTIATE_TEST_SUITE_P(
    Points, PastingPlacement,
    ::testing::Values(PastingPlacementCase{"inside the frame", 100, 50, {130, 65}, {2970, 2100}},
                      PastingPlacementCase{"at the origin", 0, 0, {26, 13}, {2970, 2100}},
                      PastingPlacementCase{"at negative coordinates", -40, -5, {26, 13}, {2970, 2100}},
                      PastingPlacementCase{"beyond both edges", 2900, 2050, {2938, 2067}, {3218, 2149}},
                      PastingPlacementCase{"beyond the bottom edge", 13, 2100, {39, 2119}, {2970, 2201}}),
    ByCaseName());

TEST_F(PastingCommandTest, FragmentFarOutInTheIntRangeLandsAtThePastePoint)
{
    // At the grid point next to the farthest coordinate a body may give: its grid corner lies
    // 2139095062 units left of the origin, so the shift to (104, 52) comes within 9 million of
    // int's end.
    QByteArray const body =
        pastingBody([](GraphicsScene* s) { pastingAddElement(s, 39 - 13 * 164545775, 78); });
    scene()->paste(body, 100, 50, nullptr);
    ASSERT_EQ(scene()->elementItems().size(), 1);
    // The same position as for an ordinary fragment pasted at (100, 50), so the distance it
    // travelled leaves no trace.
    EXPECT_EQ(scene()->elementItems()[0]->positionX(), 130);
    EXPECT_EQ(scene()->elementItems()[0]->positionY(), 65);
}

TEST_F(PastingCommandTest, EmptyFragmentIsPushedAndGrowsTheFrameOnlyBeyondIt)
{
    QByteArray const body = pastingBody([](GraphicsScene*) {});
    scene()->paste(body, 3000, 10, nullptr);
    EXPECT_TRUE(undoStack()->canUndo());
    EXPECT_TRUE(scene()->components().isEmpty());
    // With no items to cover, the width is the paste point rounded up to the grid, 231 * 13 =
    // 3003. The height stays, as 10 rounds up to 13, well inside the frame.
    EXPECT_EQ(scene()->frameRect().size(), QSize(3003, 2100));
}

// Numbers carried by the body are not kept, even when free: 2 and 7 become 1 and 3, because the
// scene already holds 2. The second paste of the same body goes on with 4 and 5.
TEST_F(PastingCommandTest, PastedBlocksTakeTheSmallestFreeNumbers)
{
    pastingAddElement(scene(), 650, 650, BlockIdNumber(2));
    QByteArray const body = pastingBody([](GraphicsScene* s) {
        pastingAddElement(s, 39, 78, BlockIdNumber(2));
        pastingAddElement(s, 39, 260, BlockIdNumber(7));
    });
    QVector<Element*> const before = scene()->elementItems();
    scene()->paste(body, 0, 0, nullptr);
    QVector<Element*> const first = pastedElements(before);
    scene()->paste(body, 0, 0, nullptr);
    QVector<Element*> const second = pastedElements(before + first);
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(first[0]->idNumber(), BlockIdNumber(1));
    EXPECT_EQ(first[1]->idNumber(), BlockIdNumber(3));
    EXPECT_EQ(second[0]->idNumber(), BlockIdNumber(4));
    EXPECT_EQ(second[1]->idNumber(), BlockIdNumber(5));
}

// NoDialogs stands for a paste that is given a null pointer for its questions, so there is nobody
// to ask.
enum class PastingAnswer { Yes, No, NoDialogs };

struct PastingRenameCase {
    char const* name;
    QStringList onScene;
    QStringList pasted;
    PastingAnswer answer;
    // Whether a message box must appear; when false, the test fails if one does.
    bool asked;
    // Expected texts of the pasted labels only; the test puts the scene's own names in front.
    QStringList afterPaste;
};

class PastingRename : public PastingCommandTest, public ::testing::WithParamInterface<PastingRenameCase> {};

TEST_P(PastingRename, ClashingNetNamesGetFreeNamesOnlyWhenTheUserSaysSo)
{
    PastingRenameCase const& c = GetParam();
    pastingAddNets(scene(), c.onScene);
    QByteArray const body = pastingBody([&c](GraphicsScene* s) { pastingAddNets(s, c.pasted); });
    EditingQuestions* questions = c.answer == PastingAnswer::NoDialogs ? nullptr : window->editorDialogs();
    auto const doPaste = [this, &body, questions] { scene()->paste(body, 0, 0, questions); };
    if (c.asked) {
        // The answer is arranged before the paste, because the message box holds up the call until
        // it is answered.
        answerNextMessageBox(c.answer == PastingAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
        doPaste();
    } else {
        expectNoModalDuring(doPaste);
    }
    EXPECT_EQ(labelTexts(), c.onScene + c.afterPaste);

    // Undo and redo never ask again and keep the names decided at the paste.
    expectNoModalDuring([this] {
        undoStack()->undo();
        undoStack()->redo();
    });
    EXPECT_EQ(labelTexts(), c.onScene + c.afterPaste);
}

// A free name is the old one with "_1", "_2" and so on appended, skipping names used on the scene
// or in the fragment. So "A" becomes "A_2" when the fragment has an "A_1", and a clashing "A_1"
// becomes "A_1_1". Equal names get the same replacement, which keeps their wires on one net. After
// a No, or with nobody to ask, clashing names stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Names, PastingRename,
    ::testing::Values(
        PastingRenameCase{"taken name", {"A"}, {"A"}, PastingAnswer::Yes, true, {"A_1"}},
        PastingRenameCase{"first variant taken too", {"A", "A_1"}, {"A"}, PastingAnswer::Yes, true, {"A_2"}},
        PastingRenameCase{
            "shared name stays shared", {"A"}, {"A", "A"}, PastingAnswer::Yes, true, {"A_1", "A_1"}},
        PastingRenameCase{
            "variant used by the fragment", {"A"}, {"A", "A_1"}, PastingAnswer::Yes, true, {"A_2", "A_1"}},
        PastingRenameCase{
            "both names taken", {"A", "A_1"}, {"A", "A_1"}, PastingAnswer::Yes, true, {"A_2", "A_1_1"}},
        PastingRenameCase{"answer no", {"A"}, {"A", "B"}, PastingAnswer::No, true, {"A", "B"}},
        PastingRenameCase{"no dialogs", {"A"}, {"A"}, PastingAnswer::NoDialogs, false, {"A"}},
        PastingRenameCase{"no clash", {"B"}, {"A"}, PastingAnswer::Yes, false, {"A"}}),
    ByCaseName());

struct PastingRefusedCase {
    char const* name;
    // A function instead of ready bytes, so that the source diagrams are built when the test runs
    // and not while the cases are being registered.
    std::function<QByteArray()> body;
    char const* what;
};

class PastingRefused : public PastingCommandTest, public ::testing::WithParamInterface<PastingRefusedCase> {};

TEST_P(PastingRefused, SceneStaysAsItWas)
{
    PastingRefusedCase const& c = GetParam();
    // An element already in place shows that a refusal leaves existing items alone, which an empty
    // scene could not.
    Element* kept = pastingAddElement(scene(), 39, 78);
    try {
        scene()->paste(c.body(), 0, 0, window->editorDialogs());
        // Reached only if nothing was thrown; the checks after the try block still run and show
        // what the paste changed.
        ADD_FAILURE() << "the paste was not refused";
    } catch (std::exception const& e) {
        EXPECT_STREQ(e.what(), c.what);
    }
    EXPECT_EQ(scene()->components(), (QVector<AbstractComponent*>{kept}));
    EXPECT_EQ(scene()->frameRect().size(), QSize(2970, 2100));
    EXPECT_FALSE(undoStack()->canUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, PastingRefused,
    ::testing::Values(
        PastingRefusedCase{"empty", [] { return QByteArray(); }, "kfd file is corrupted"},
        PastingRefusedCase{"text of another program", [] { return QByteArray("plain text, no diagram"); },
                           "kfd file is corrupted"},
        PastingRefusedCase{
            "cut off",
            [] { return pastingBody([](GraphicsScene* s) { pastingAddNets(s, {"A"}); }).chopped(6); },
            "kfd file is corrupted"},
        PastingRefusedCase{"wider than any scene",
                           [] {
                               // Each element can be placed in the source diagram, but together
                               // they span from -20 to 65799, a width of 65820, and the paste is
                               // what refuses it.
                               return pastingBody([](GraphicsScene* s) {
                                   pastingAddElement(s, 0, 0, BlockIdNumber(1));
                                   pastingAddElement(s, 65520, 0, BlockIdNumber(2));
                               });
                           },
                           "scene contents geometries are out of limits"}),
    ByCaseName());

} // namespace
