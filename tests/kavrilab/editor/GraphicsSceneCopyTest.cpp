// The copy of a scene's selection: which wires go with the copied blocks, the extent a copied wire
// keeps, and the way of a fragment from one diagram through the system clipboard into another.

#include "EditorTest.h"
#include "MenuEntries.h"

#include "commands/UndoStack.h"
#include "editor/ClipboardManager.h"
#include "items/AbstractPin.h"
#include "items/Element.h"

#include <QClipboard>
#include <QGraphicsSceneContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace {

// An AND element; its first input pin is at (x - 13, y + 39), its output pin at (x + 273, y + 39).
Element* copyTestElement(GraphicsScene* scene, int x, int y, BlockIdNumber id)
{
    // Type 3 has two inputs and one output, so joining on the first input leaves the second one
    // open.
    auto* e = new Element(3, scene);
    e->setIdNumber(id);
    e->setPosition(x, y);
    e->addToScene();
    return e;
}

// The output of `from` wired to the first input of `to` along y = 39.
HorWire* copyTestJoin(GraphicsScene* scene, Element* from, Element* to)
{
    // The height is fixed, so both elements must stand at y = 0 for their pins, 39 below, to lie
    // on the wire.
    HorWire* wire = addHorWire(scene, 39);
    from->outputs().typedPins()[0]->connect(wire);
    to->inputs().typedPins()[0]->connect(wire);
    return wire;
}

class GraphicsSceneCopyTest : public EditorTest {
protected:
    // The scene belongs to the copied diagram, so the caller must keep the copy alive while using
    // it.
    GraphicsScene* copiedScene(std::unique_ptr<Diagram> const& copy) const { return copy->scene(); }
};

// Two elements whose pins meet: the output of the first is the first input of the second.
class CopyJointTest : public GraphicsSceneCopyTest {
protected:
    void SetUp() override
    {
        GraphicsSceneCopyTest::SetUp();
        a = copyTestElement(scene(), 0, 0, BlockIdNumber(1));
        // The output of the first is at 0 + 273 and the first input of this one at 286 - 13, both
        // 273, so the wire between them has no length.
        b = copyTestElement(scene(), 286, 0, BlockIdNumber(2));
        joint = copyTestJoin(scene(), a, b);
        // A failed assertion in SetUp keeps the test body from running, so the tests can rely on
        // the joint.
        ASSERT_TRUE(joint->isPinJoint());
    }

    Element* a = nullptr;
    Element* b = nullptr;
    HorWire* joint = nullptr;
};

TEST_F(CopyJointTest, JointOfTwoCopiedBlocksGoesAlongUnselected)
{
    // The joint itself stays unselected; it is copied because the blocks at both of its ends are.
    a->setSelectionState(true);
    b->setSelectionState(true);

    std::unique_ptr<Diagram> const copy = scene()->copySelection();
    GraphicsScene* copied = copiedScene(copy);
    ASSERT_EQ(copied->elementItems().size(), 2);
    ASSERT_EQ(copied->horWireItems().size(), 1);
    HorWire* wire = copied->horWireItems()[0];
    EXPECT_EQ(copied->elementItems()[0]->outputs().typedPins()[0]->wire(), wire);
    EXPECT_EQ(copied->elementItems()[1]->inputs().typedPins()[0]->wire(), wire);
    // Two elements and the joint: copying took nothing away from the source scene.
    EXPECT_EQ(scene()->components().size(), 3);
}

TEST_F(CopyJointTest, JointToABlockLeftBehindIsDropped)
{
    // The reverse of the case above: the joint is selected, but one of its blocks is not, so
    // selection alone does not carry it over.
    a->setSelectionState(true);
    joint->setSelectionState(true);

    std::unique_ptr<Diagram> const copy = scene()->copySelection();
    GraphicsScene* copied = copiedScene(copy);
    ASSERT_EQ(copied->components().size(), 1);
    ASSERT_EQ(copied->elementItems().size(), 1);
    // The pin that was on the joint must end up free and not refer to a wire that was left out.
    EXPECT_EQ(copied->elementItems()[0]->outputs().typedPins()[0]->wire(), nullptr);
}

struct CopyExtentCase {
    char const* name;
    bool fromSelected;
    // One vertical stub for each wire end whose block is not copied: two for the wire alone, one
    // when the block at its start goes along.
    int verWires;
};

class CopyExtent : public GraphicsSceneCopyTest, public ::testing::WithParamInterface<CopyExtentCase> {};

TEST_P(CopyExtent, CopiedWireKeepsItsExtentThroughEndStubs)
{
    Element* a = copyTestElement(scene(), 0, 0, BlockIdNumber(1));
    // Far enough apart for a wire with length: it runs from 0 + 273 to 520 - 13 = 507.
    Element* b = copyTestElement(scene(), 520, 0, BlockIdNumber(2));
    HorWire* wire = copyTestJoin(scene(), a, b);
    ASSERT_EQ(wire->startCoordinate(), 273);
    ASSERT_EQ(wire->endCoordinate(), 507);
    a->setSelectionState(GetParam().fromSelected);
    wire->setSelectionState(true);

    std::unique_ptr<Diagram> const copy = scene()->copySelection();
    GraphicsScene* copied = copiedScene(copy);
    ASSERT_EQ(copied->horWireItems().size(), 1);
    HorWire* h = copied->horWireItems()[0];
    EXPECT_EQ(h->startCoordinate(), 273);
    EXPECT_EQ(h->endCoordinate(), 507);
    EXPECT_EQ(h->coordinate(), 39);
    // The stubs are counted in the scene and again on the wire, so a stub that exists but is not
    // attached would be noticed.
    EXPECT_EQ(copied->verWireItems().size(), GetParam().verWires);
    EXPECT_EQ(h->verWires().size(), GetParam().verWires);
    // Stubs are made in the copy alone; the source wire stays without vertical wires.
    EXPECT_TRUE(wire->verWires().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ends, CopyExtent,
                         ::testing::Values(CopyExtentCase{"WireAlone", false, 2},
                                           CopyExtentCase{"WithTheBlockAtOneEnd", true, 1}),
                         [](::testing::TestParamInfo<CopyExtentCase> const& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GraphicsSceneCopyTest, CopyCarriesTheDeviceType)
{
    Diagram other;
    // A device type given to this diagram alone, so the 7 read from the copy must have come from
    // it.
    other.newFile(7);
    copyTestElement(other.scene(), 0, 0, BlockIdNumber(1))->setSelectionState(true);
    EXPECT_EQ(other.scene()->copySelection()->deviceType(), 7);
}

// A fragment copied in one diagram, shown in its own window, and pasted through the real
// clipboard and the paste entry of the other diagram's menu.
class GraphicsSceneClipboardRoundTrip : public GraphicsSceneCopyTest {
protected:
    void SetUp() override
    {
        GraphicsSceneCopyTest::SetUp();
        // Removes whatever an earlier test or another program left, so a paste entry can come only
        // from this test.
        QGuiApplication::clipboard()->clear();
        sourceWindow = std::make_unique<TestWindow>();
        // The window comes first because the diagram is built on its view.
        source = std::make_unique<Diagram>(sourceWindow->view());
        sourceWindow->view()->showScene(source->scene());
        event.setWidget(window->view()->viewport());
        // 260 is 20 grid steps. The same event serves each paste of a test.
        event.setScenePos(QPointF(260, 260));
    }

    void TearDown() override
    {
        // The order reverses SetUp: the view lets go of the scene, then the diagram that owns it
        // goes, and last the window whose view the diagram was given.
        sourceWindow->view()->setScene(nullptr);
        source.reset();
        sourceWindow.reset();
        QGuiApplication::clipboard()->clear();
        GraphicsSceneCopyTest::TearDown();
    }

    // The target scene's menu entry, triggered as the user would.
    void pasteFromMenu()
    {
        QMenu menu;
        scene()->appendClipboardActions(&menu, &event);
        // menuEntries gives one text for each action, separators included, so an index in the
        // texts is also an index in actions().
        int const at = menuEntries(menu).indexOf("Вставить");
        // A failure here leaves this helper but not the calling test, which goes on with its own
        // checks.
        ASSERT_GE(at, 0);
        menu.actions()[at]->trigger();
    }

    // Declared before the diagram, so it is also destroyed after it should TearDown not get that
    // far.
    std::unique_ptr<TestWindow> sourceWindow;
    std::unique_ptr<Diagram> source;
    QGraphicsSceneContextMenuEvent event{QEvent::GraphicsSceneContextMenu};
};

TEST_F(GraphicsSceneClipboardRoundTrip, WiredBlocksArriveWiredWithTheirNetRenamed)
{
    GraphicsScene* from = source->scene();
    Element* a = copyTestElement(from, 0, 0, BlockIdNumber(1));
    Element* b = copyTestElement(from, 520, 0, BlockIdNumber(2));
    HorWire* wire = copyTestJoin(from, a, b);
    // The label stands at x = 390, between the wire's ends at 273 and 507, and gives the net its
    // name.
    addHorWireLabel(from, wire, 390, 39, "A");
    from->selectAll();
    ClipboardManager::setDiagram(from->copySelection());
    ASSERT_TRUE(window->clipboardHasDiagram());

    // Takes number 1, and the wire below takes the name "A", so the pasted fragment collides with
    // both. At 1300 they stand well away from the paste point.
    Element* existing = copyTestElement(scene(), 1300, 1300, BlockIdNumber(1));
    HorWire* existingWire = addHorWire(scene(), 1339);
    addHorWireLabel(scene(), existingWire, 1300, 1339, "A");
    // The box opens during the paste, so its answer has to be waiting beforehand.
    answerNextMessageBox(QMessageBox::Yes);
    pasteFromMenu();

    EXPECT_TRUE(window->reportedErrors.isEmpty());
    QVector<Element*> const elements = scene()->elementItems();
    ASSERT_EQ(elements.size(), 3);
    // Pasted elements are appended, so the existing one keeps its place at the front.
    EXPECT_EQ(elements[0], existing);
    Element* pastedA = elements[1];
    Element* pastedB = elements[2];
    // Numbers 1 and 2 become 2 and 3, since 1 is already taken here.
    EXPECT_EQ(pastedA->idNumber(), BlockIdNumber(2));
    EXPECT_EQ(pastedB->idNumber(), BlockIdNumber(3));
    // Moved as a whole onto the grid.
    EXPECT_EQ(pastedA->positionX() % 13, 0);
    EXPECT_EQ(pastedA->positionY() % 13, 0);
    EXPECT_EQ(pastedB->positionX() - pastedA->positionX(), 520);
    EXPECT_EQ(pastedB->positionY(), pastedA->positionY());
    HorWire* pastedWire = pastedA->outputs().typedPins()[0]->wire();
    ASSERT_NE(pastedWire, nullptr);
    EXPECT_EQ(pastedB->inputs().typedPins()[0]->wire(), pastedWire);
    ASSERT_EQ(pastedWire->labels().size(), 1);
    // The pasted net gives way and gets a suffix, while the existing one keeps its name.
    EXPECT_EQ(pastedWire->labels()[0]->text(), QString("A_1"));
    EXPECT_EQ(existingWire->labels()[0]->text(), QString("A"));
    // Two elements, the wire and its label are still in the source.
    EXPECT_EQ(source->scene()->components().size(), 4);

    // A single undo takes back both pasted elements, so the paste is one step.
    undoStack()->undo();
    EXPECT_EQ(scene()->elementItems(), QVector<Element*>{existing});
}

TEST_F(GraphicsSceneClipboardRoundTrip, GarbageUnderTheDiagramTypeIsRefusedWithAMessage)
{
    Element* existing = copyTestElement(scene(), 0, 0, BlockIdNumber(1));
    auto* mime = new QMimeData;
    // The length is given because the data contains zero bytes, at which a plain literal would
    // end: 4 bytes and the 7 letters make 11. The last escape ends at "g", which is not a hex
    // digit; a word starting with a to f would be drawn into it.
    mime->setData(ClipboardManager::mimeType(), QByteArray("\x07\x00\x00\x00garbage", 11));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);

    // The refusal must go through the window's error report and not through a dialog of its own.
    expectNoModalDuring([this] { pasteFromMenu(); });

    EXPECT_EQ(window->reportedErrors, QStringList{"kfd file is corrupted"});
    EXPECT_EQ(scene()->components(), QVector<AbstractComponent*>{existing});
    // A refused paste leaves no empty step behind.
    EXPECT_FALSE(undoStack()->canUndo());
}

} // namespace
