// Dropping element box items on a scene, with drags built from the box's own lists as Qt's item
// views build them.

#include "CaseName.h"
#include "ElementBoxFixture.h"

#include "commands/UndoStack.h"
#include "items/AbstractPinSide.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"
#include "kfd/KfdFileIO.h"
#include "settings/AsynchronousCursor.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// Keeps the favorite and recent file lists in a known state and sends drag events straight to a
// scene. A drop counts as coming from the box only if its source is the list the window holds as
// elementBox.
class GraphicsSceneDropTest : public ElementBoxFixture {
protected:
    void SetUp() override
    {
        ElementBoxFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The settings are one shared instance, so values left by other tests would otherwise show
        // up in the box.
        favorites().set(QStringList());
        // One old entry makes it visible whether a drop adds a path in front or leaves the list
        // alone.
        recent().set(QStringList{"/elsewhere/old.kfb"});
        // The box follows the settings in an update pass, so one has to run after each change
        // before its items are looked up.
        pumpUpdatePass();
    }

    void TearDown() override
    {
        // May point to a list on the test's stack that is already gone, so it is cleared before
        // the base class takes the window down.
        window->elementBox = nullptr;
        favorites().set(QStringList());
        recent().set(QStringList());
        ElementBoxFixture::TearDown();
    }

    // Returns the shared cell itself, so a set() through it changes the setting for the whole
    // process.
    static Settings::Cell<QStringList>& favorites()
    {
        return Settings::instance()->BlockBox.FavoriteKfbFilePaths;
    }
    static Settings::Cell<QStringList>& recent() { return Settings::instance()->BlockBox.RecentKfbFilePaths; }

    // The drag data the item's list hands out for it.
    static std::unique_ptr<QMimeData> dragDataOf(QListWidgetItem* item)
    {
        QListWidget* list = item->listWidget();
        // The model allocates the data and leaves it to the caller, hence the unique_ptr.
        return std::unique_ptr<QMimeData>(
            list->model()->mimeData({list->model()->index(list->row(item), 0)}));
    }

    // Sends a drag event of the type from the source over the scene; true when it was accepted.
    bool sendDrag(GraphicsScene* target, QEvent::Type type, QMimeData* data, QObject* source,
                  QPointF const& position, Qt::DropAction* action = nullptr)
    {
        QGraphicsSceneDragDropEvent event(type);
        event.setWidget(window->view()->viewport());
        // A null source stays null through the cast, which stands for a drag from outside the
        // program.
        event.setSource(qobject_cast<QWidget*>(source));
        event.setMimeData(data);
        event.setScenePos(position);
        event.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
        // A move is proposed on purpose: a copy read back afterwards shows that the scene itself
        // changed the action.
        event.setProposedAction(Qt::MoveAction);
        event.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(target, &event);
        if (action)
            *action = event.dropAction();
        // The verdict is read from the event, since the result of sendEvent is not the acceptance.
        return event.isAccepted();
    }

    // Drops the palette item at the position, as a drag from its own list.
    void dropItem(QListWidgetItem* item, QPointF const& position, GraphicsScene* target = nullptr)
    {
        ASSERT_TRUE(item);
        // Makes the item's own list the window's box, without which the scene would refuse the
        // drop.
        window->elementBox = item->listWidget();
        // The event does not own the data; it has to live until sendDrag returns.
        std::unique_ptr<QMimeData> data = dragDataOf(item);
        sendDrag(target ? target : scene(), QEvent::GraphicsSceneDrop, data.get(), item->listWidget(),
                 position);
    }

    // A selected constant that a drop must unselect.
    Constant* selectedConstant()
    {
        scene()->createConstant(QPointF(260, 260));
        // value(0) yields null for an empty list, so a failed creation is reported by the check
        // below and does not end in an index out of range.
        Constant* constant = scene()->constantItems().value(0);
        EXPECT_TRUE(constant && constant->selectionState());
        return constant;
    }

    QTemporaryDir dir;
};

struct PaletteDropCase {
    char const* name;
    char const* key;
    // -1 for the kinds that have no element type.
    int type;
    std::function<QVector<AbstractComponent*>(GraphicsScene const*)> created;
};

// Wraps one of the scene's typed getters so that the cases can share one signature. The items are
// copied one by one because a vector of derived pointers does not convert to a vector of base
// pointers.
template <class T>
std::function<QVector<AbstractComponent*>(GraphicsScene const*)>
dropTestItemsOf(QVector<T*> (GraphicsScene::*items)() const)
{
    return [items](GraphicsScene const* scene) {
        QVector<AbstractComponent*> result;
        for (T* item : (scene->*items)())
            result.append(item);
        return result;
    };
}

class PaletteDrop : public GraphicsSceneDropTest, public ::testing::WithParamInterface<PaletteDropCase> {};

TEST_P(PaletteDrop, CreatesTheItemOnTheGridPointNearTheDropInOneStep)
{
    PaletteDropCase const& c = GetParam();
    GraphicsScene* target = scene();
    // The pins of a composite exist only inside one, so these two are dropped on the inner scene,
    // which the box must show first to offer them.
    if (QString(c.key).startsWith("comp-")) {
        target = addComposite(scene(), 0, 0, "inner")->innerScene();
        showInBox(target);
    }
    dropItem(paletteItem(c.key, c.type), QPointF(20.4, 20.4), target);

    EXPECT_TRUE(window->reportedErrors.isEmpty());
    QVector<AbstractComponent*> const created = c.created(target);
    ASSERT_EQ(created.size(), 1);
    // 20.4 / 13 is about 1.57 and rounds to 2 steps, which is 26.
    EXPECT_EQ(created[0]->positionX(), 26);
    EXPECT_EQ(created[0]->positionY(), 26);
    EXPECT_EQ(target->components().size(), 1);
    // The inner composite was set up by the helper, and a single undo empties the target scene
    // again.
    undoStack()->undo();
    EXPECT_TRUE(target->components().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PaletteDrop,
    ::testing::Values(
        PaletteDropCase{"label", "label", -1, dropTestItemsOf(&GraphicsScene::commentLabelItems)},
        PaletteDropCase{"reg-in", "reg-in", -1, dropTestItemsOf(&GraphicsScene::inputAddressItems)},
        PaletteDropCase{"reg-out", "reg-out", -1, dropTestItemsOf(&GraphicsScene::outputAddressItems)},
        PaletteDropCase{"comp-in", "comp-in", -1, dropTestItemsOf(&GraphicsScene::internalInputItems)},
        PaletteDropCase{"comp-out", "comp-out", -1, dropTestItemsOf(&GraphicsScene::internalOutputItems)},
        PaletteDropCase{"const", "const", -1, dropTestItemsOf(&GraphicsScene::constantItems)},
        PaletteDropCase{"element", "element", 16, dropTestItemsOf(&GraphicsScene::elementItems)},
        PaletteDropCase{"composite", "composite", -1, dropTestItemsOf(&GraphicsScene::compositeItems)}),
    ByCaseName());

TEST_F(GraphicsSceneDropTest, DivisionElementTakesTheFirstFreeNumberAndClearsTheSelection)
{
    // Takes number 1, so the dropped element is expected to get 2.
    scene()->createElement(3, QPointF(0, 0));
    Constant* constant = selectedConstant();
    dropItem(paletteItem("element", 46), QPointF(130, 130));

    ASSERT_EQ(scene()->elementItems().size(), 2);
    Element* division = scene()->elementItems()[1];
    EXPECT_EQ(division->elementType(), 46);
    EXPECT_EQ(division->idNumber(), BlockIdNumber(2));
    // Type 46 has two outputs, unlike the single one of type 3, so the pins follow the dropped
    // type.
    EXPECT_EQ(division->outputSide()->pinCount(), 2);
    EXPECT_FALSE(constant->selectionState());
}

TEST_F(GraphicsSceneDropTest, BoxDragIsTakenAsACopyAndOtherDragsAreRefused)
{
    QListWidgetItem* item = paletteItem("const");
    window->elementBox = item->listWidget();
    std::unique_ptr<QMimeData> data = dragDataOf(item);
    // Another list, not known to the window as its box. Combined with the box's own data it shows
    // that the source decides, not the content.
    QListWidget elsewhere;
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(dir.filePath("a.kfd"))});

    // Starts as a value that neither the event nor the scene is expected to give, so the copy
    // action must have been written.
    Qt::DropAction action = Qt::IgnoreAction;
    EXPECT_TRUE(sendDrag(scene(), QEvent::GraphicsSceneDragEnter, data.get(), item->listWidget(), QPointF(),
                         &action));
    EXPECT_EQ(action, Qt::CopyAction);
    EXPECT_TRUE(
        sendDrag(scene(), QEvent::GraphicsSceneDragMove, data.get(), item->listWidget(), QPointF(), &action));
    EXPECT_EQ(action, Qt::CopyAction);

    EXPECT_FALSE(sendDrag(scene(), QEvent::GraphicsSceneDragEnter, data.get(), &elsewhere, QPointF()));
    EXPECT_FALSE(sendDrag(scene(), QEvent::GraphicsSceneDragEnter, &file, nullptr, QPointF()));
    // Sent without a preceding accepted enter, so the drop itself has to refuse the foreign
    // source.
    sendDrag(scene(), QEvent::GraphicsSceneDrop, data.get(), &elsewhere, QPointF());
    sendDrag(scene(), QEvent::GraphicsSceneDrop, &file, nullptr, QPointF());
    EXPECT_TRUE(scene()->components().isEmpty());
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(GraphicsSceneDropTest, DragIsRefusedWhileTheDiagramIsBusy)
{
    QListWidgetItem* item = paletteItem("const");
    window->elementBox = item->listWidget();
    std::unique_ptr<QMimeData> data = dragDataOf(item);
    // A running simulation makes the diagram busy; the same drag is accepted while it is idle, as
    // the test above shows.
    simulation->running.set(true);
    EXPECT_FALSE(
        sendDrag(scene(), QEvent::GraphicsSceneDragEnter, data.get(), item->listWidget(), QPointF()));
    // The drop is refused on its own account, even though the enter before it was already turned
    // down.
    sendDrag(scene(), QEvent::GraphicsSceneDrop, data.get(), item->listWidget(), QPointF());
    simulation->running.set(false);
    EXPECT_TRUE(scene()->components().isEmpty());
}

TEST_F(GraphicsSceneDropTest, UnknownKeyOnlyClearsTheSelection)
{
    Constant* constant = selectedConstant();
    QListWidget foreign;
    // The list given to the constructor takes the item in and deletes it later.
    auto* item = new QListWidgetItem("?", &foreign);
    item->setData(Qt::UserRole, QString("gadget"));
    dropItem(item, QPointF(130, 130));
    // The source is accepted, so the selection is cleared although the key then matches no kind.
    // The one component left is the constant.
    EXPECT_FALSE(constant->selectionState());
    EXPECT_EQ(scene()->components().size(), 1);
}

TEST_F(GraphicsSceneDropTest, FavoriteFileIsPastedAndRecordedAsRecent)
{
    Diagram block;
    addComposite(block.scene(), 39, 39, "Pump");
    QString const path = dir.filePath("pump.kfb");
    // A favorite is an ordinary diagram file; its composite is what the drop is expected to bring
    // in.
    KfdFileIO::write(path, block.toByteArray());
    favorites().set({path});
    pumpUpdatePass();

    // The cursor must be inactive before the drop, or the check after it would prove nothing.
    ASSERT_FALSE(AsynchronousCursor::isActive());
    dropItem(paletteItem("composite-favorite"), QPointF(130, 130));
    EXPECT_TRUE(window->reportedErrors.isEmpty());
    ASSERT_EQ(scene()->compositeItems().size(), 1);
    EXPECT_EQ(scene()->compositeItems()[0]->titleText(), "Pump");
    // The dropped path goes in front of the older entry.
    EXPECT_EQ(recent().get(), (QStringList{path, "/elsewhere/old.kfb"}));
    // The wait cursor shows until the event loop runs again.
    EXPECT_TRUE(AsynchronousCursor::isActive());
    // An assertion, because the next line dereferences the pointer.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    pumpUpdatePass();
    EXPECT_FALSE(AsynchronousCursor::isActive());
}

TEST_F(GraphicsSceneDropTest, FavoriteIndexBeyondTheListChangesOnlyTheSelection)
{
    favorites().set({dir.filePath("a.kfb"), dir.filePath("b.kfb")});
    pumpUpdatePass();
    QListWidgetItem* second = paletteItem("composite-favorite", 1);
    ASSERT_TRUE(second);
    // Fetched while the item still exists; the second update pass below may remove it.
    QListWidget* list = second->listWidget();
    window->elementBox = list;
    // The data is taken while the list has two entries, so it refers to index 1; the shortened
    // list then ends at index 0.
    std::unique_ptr<QMimeData> data = dragDataOf(second);
    favorites().set({dir.filePath("a.kfb")});
    pumpUpdatePass();
    // Created after the pass, so its selection can only be cleared by the drop.
    Constant* constant = selectedConstant();

    sendDrag(scene(), QEvent::GraphicsSceneDrop, data.get(), list, QPointF(130, 130));
    EXPECT_TRUE(window->reportedErrors.isEmpty());
    EXPECT_FALSE(constant->selectionState());
    EXPECT_EQ(scene()->components().size(), 1);
    EXPECT_FALSE(AsynchronousCursor::isActive());
}

TEST_F(GraphicsSceneDropTest, UnreadableFileIsReportedThroughTheWindow)
{
    // The file is never written, so reading it fails.
    favorites().set({dir.filePath("missing.kfb")});
    pumpUpdatePass();
    dropItem(paletteItem("composite-favorite"), QPointF(130, 130));
    ASSERT_EQ(window->reportedErrors.size(), 1);
    EXPECT_EQ(window->reportedContexts, QStringList{QString()});
    EXPECT_TRUE(scene()->components().isEmpty());
    // A file that could not be read is not recorded as recent.
    EXPECT_EQ(recent().get(), QStringList{"/elsewhere/old.kfb"});
}

} // namespace
