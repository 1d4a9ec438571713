// The paste entry of context menus, its place in the clipboard group, and the insertion of a
// composite-block file, over the real clipboard and real files.

#include "CaseName.h"
#include "EditorTest.h"
#include "MenuEntries.h"

#include "commands/UndoStack.h"
#include "editor/ClipboardManager.h"
#include "items/Element.h"
#include "kfd/KfdFileIO.h"
#include "settings/Settings.h"

#include <QClipboard>
#include <QFile>
#include <QGraphicsSceneContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// A windowless document with one AND element at (39, 78) and a net named "A" whose label reaches
// up to y = 29, so that the fragment's grid corner is (13, 26).
std::unique_ptr<Diagram> pasteTestFragment()
{
    // The position is set while the element is not yet in the scene. The element lies 26 right of
    // and 52 below the grid corner (13, 26), and the paste tests add that offset to the corner's
    // new place to get the expected coordinates.
    auto fragment = std::make_unique<Diagram>();
    auto* e = new Element(3, fragment->scene());
    e->setIdNumber(BlockIdNumber(1));
    e->setPosition(39, 78);
    e->addToScene();
    HorWire* wire = addHorWire(fragment->scene(), 52);
    addHorWireLabel(fragment->scene(), wire, 130, 52, "A");
    return fragment;
}

class GraphicsScenePasteTest : public EditorTest {
protected:
    // The base runs first because the window used below comes from it. The clipboard is shared by
    // the whole process, so it is emptied before each test, and the event gets the viewport as its
    // widget, as an event delivered through a real view has.
    void SetUp() override
    {
        EditorTest::SetUp();
        QGuiApplication::clipboard()->clear();
        event.setWidget(window->view()->viewport());
    }

    // Empties the clipboard again so that a fragment set here does not reach a later test.
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        EditorTest::TearDown();
    }

    QGraphicsSceneContextMenuEvent event{QEvent::GraphicsSceneContextMenu};
};

enum class PasteClipboard { Diagram, Text, Empty };

struct PasteEntryCase {
    char const* name;
    PasteClipboard clipboard;
    bool inComposite;
    // Has an effect only together with inComposite, since the lock is set on the composite whose
    // inner scene is the target.
    bool locked;
    bool withWindow;
    bool offered;
};

class PasteEntry : public GraphicsScenePasteTest, public ::testing::WithParamInterface<PasteEntryCase> {};

TEST_P(PasteEntry, OfferedOnlyWhereTheSceneIsEditableAndTheClipboardHoldsAFragment)
{
    // The Empty case needs no branch, because SetUp has already cleared the clipboard.
    PasteEntryCase const& c = GetParam();
    if (c.clipboard == PasteClipboard::Diagram)
        ClipboardManager::setDiagram(pasteTestFragment());
    else if (c.clipboard == PasteClipboard::Text)
        QGuiApplication::clipboard()->setText("A");
    GraphicsScene* target = scene();
    if (c.inComposite) {
        Composite* composite = addComposite(scene(), 0, 0, QString("c"));
        composite->setLocked(c.locked);
        target = composite->innerScene();
    }
    QMenu menu;
    target->addActionPaste(&menu, c.withWindow ? window.get() : nullptr, QPointF(0, 0));
    // Where pasting is not offered the menu must stay without entries.
    EXPECT_EQ(menuEntries(menu), c.offered ? QStringList{"Вставить"} : QStringList());
}

// The first row meets all the conditions. The rows after it break one of them or move the target
// into a composite, and the locked composite differs from the open one by the lock alone.
INSTANTIATE_TEST_SUITE_P(
    States, PasteEntry,
    ::testing::Values(PasteEntryCase{"top level", PasteClipboard::Diagram, false, false, true, true},
                      PasteEntryCase{"empty clipboard", PasteClipboard::Empty, false, false, true, false},
                      PasteEntryCase{"text on the clipboard", PasteClipboard::Text, false, false, true,
                                     false},
                      PasteEntryCase{"open composite", PasteClipboard::Diagram, true, false, true, true},
                      PasteEntryCase{"locked composite", PasteClipboard::Diagram, true, true, true, false},
                      PasteEntryCase{"no window", PasteClipboard::Diagram, false, false, false, false}),
    ByCaseName());

TEST_F(GraphicsScenePasteTest, ClipboardGroupPutsPasteBetweenCopyAndDelete)
{
    ClipboardManager::setDiagram(pasteTestFragment());
    // With cutting disabled the expected list has no entry for it. The separator counts as an
    // action, which puts the paste entry at index 2.
    window->actionCut()->setEnabled(false);
    QMenu menu;
    scene()->appendClipboardActions(&menu, &event);
    EXPECT_EQ(menuEntries(menu), (QStringList{"-", "Копировать", "Вставить", "Удалить"}));
    EXPECT_FALSE(menu.actions()[2]->icon().isNull());
}

TEST_F(GraphicsScenePasteTest, EntryPastesAtThePositionTruncatedTowardZero)
{
    ClipboardManager::setDiagram(pasteTestFragment());
    QMenu menu;
    // Truncated, 26.9 gives a grid point; rounded, it would become 27 and then 39.
    scene()->addActionPaste(&menu, window.get(), QPointF(-12.7, 26.9));
    ASSERT_EQ(menu.actions().size(), 1);
    menu.actions()[0]->trigger();
    EXPECT_TRUE(window->reportedErrors.isEmpty());
    ASSERT_EQ(scene()->elementItems().size(), 1);
    // Truncation gives (-12, 26), and the next grid point to the right of -12 is 0, so the corner
    // goes from (13, 26) to (0, 26) and the element from x = 39 to 26. Rounding would give -13,
    // already a grid point, and an x of 13.
    EXPECT_EQ(scene()->elementItems()[0]->positionX(), 26);
    EXPECT_EQ(scene()->elementItems()[0]->positionY(), 78);
}

class GraphicsSceneKfbInsertTest : public GraphicsScenePasteTest {
protected:
    void SetUp() override
    {
        GraphicsScenePasteTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The settings object is shared between tests, so the list is set afresh. Its one old
        // entry shows both that a new path goes in front and that a failed insertion leaves the
        // list alone.
        recent().set(QStringList{"/elsewhere/old.kfb"});
    }

    Settings::Cell<QStringList>& recent() const { return Settings::instance()->BlockBox.RecentKfbFilePaths; }

    QTemporaryDir dir;
};

TEST_F(GraphicsSceneKfbInsertTest, FileIsPastedAtTheRoundedPositionWithoutQuestionAndRecorded)
{
    QString const path = dir.filePath("pump.kfb");
    KfdFileIO::write(path, pasteTestFragment()->toByteArray());
    // The scene already has a net "A", the same name as in the file, so the insertion meets a name
    // clash and must settle it without a dialog.
    HorWire* wire = addHorWire(scene(), 1300);
    addHorWireLabel(scene(), wire, 1300, 1300, "A");

    // (12.5, -12.5) gives (13, -12): the grid corner goes to (13, 0).
    expectNoModalDuring([this, &path] { scene()->insertKfbFile(path, QPointF(12.5, -12.5)); });

    ASSERT_EQ(scene()->elementItems().size(), 1);
    // The corner moves from (13, 26) to (13, 0), so x stays 39 and y becomes 78 - 26 = 52.
    EXPECT_EQ(scene()->elementItems()[0]->positionX(), 39);
    EXPECT_EQ(scene()->elementItems()[0]->positionY(), 52);
    // The result is a set, so the two labels count once; a renamed label would add a second text.
    EXPECT_EQ(scene()->wireLabelTexts(), QSet<QString>{"A"});
    EXPECT_EQ(recent().get(), (QStringList{path, "/elsewhere/old.kfb"}));
    EXPECT_TRUE(undoStack()->canUndo());
}

TEST_F(GraphicsSceneKfbInsertTest, UnreadableFileChangesNothing)
{
    QString const path = dir.filePath("broken.kfb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a diagram file");
    // Closing writes the buffered text to disk before the file is opened again for the insertion.
    file.close();
    // One path exists but holds no diagram, the other does not exist. Both must fail before the
    // scene, the history or the recent list is touched; the type of the exception is left open.
    for (QString const& p : {path, dir.filePath("missing.kfb")}) {
        EXPECT_ANY_THROW(scene()->insertKfbFile(p, QPointF(0, 0)));
        EXPECT_TRUE(scene()->components().isEmpty());
        EXPECT_FALSE(undoStack()->canUndo());
        EXPECT_EQ(recent().get(), QStringList{"/elsewhere/old.kfb"});
    }
}

} // namespace
