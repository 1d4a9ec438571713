#include "TerminalTest.h"

#include "SqliteFixture.h"

#include "commands/MoveState.h"

#include "dialogs/ConstSelectingDialog.h"
#include "dialogs/RegisterConstantChooser.h"
#include "items/HorWire.h"
#include "items/InputAddress.h"
#include "items/OutputAddress.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>

namespace {

class AddressEditingTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        chooser = std::make_unique<RegisterConstantChooser>(diagram.get(), window.get(), database.get());
        window->chooser = chooser.get();
    }
    void TearDown() override
    {
        window->chooser = nullptr;
        chooser.reset();
        TerminalTest::TearDown();
    }

    void doubleClick(QGraphicsItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
        event.setWidget(window->view()->viewport());
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setModifiers(modifiers);
        event.setScenePos(item->scenePos() + QPointF(0, 40));
        item->scene()->sendEvent(item, &event);
        // The base handling presses the item again, which may begin a drag; no release follows.
        diagram->moveCommandHolder()->cancel();
    }

    std::unique_ptr<RegisterConstantChooser> chooser;
};

// Picks the record in the next chooser dialog and accepts it.
void chooseInNextDialog(unsigned int id, unsigned int* preselected = nullptr)
{
    answerNextModal([id, preselected](QWidget* modal) {
        auto* dialog = qobject_cast<ConstSelectingDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        if (preselected)
            *preselected = dialog->currentValue();
        dialog->selectValue(id);
        dialog->accept();
    });
}

TEST_F(AddressEditingTest, DoubleClickChoosesTheRegisterAsOneStep)
{
    auto* item = add<InputAddress>(130, 130);
    item->fillFromDb(11);
    unsigned int preselected = 0;
    chooseInNextDialog(10, &preselected);
    doubleClick(item);
    EXPECT_EQ(preselected, 11u);
    EXPECT_EQ(item->dbId(), 10u);
    EXPECT_EQ(item->value(), 100);
    EXPECT_EQ(item->shortNameEn(), QString("DI1"));
    undoStack()->undo();
    EXPECT_EQ(item->dbId(), 11u);
    EXPECT_EQ(item->value(), 200);
}

TEST_F(AddressEditingTest, ChoosingTheSameRegisterStillAddsAStep)
{
    auto* item = add<OutputAddress>(130, 130);
    item->fillFromDb(10);
    chooseInNextDialog(10);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    item->dialogChooseRegister(&event);
    EXPECT_TRUE(undoStack()->canUndo());
    EXPECT_EQ(item->dbId(), 10u);
}

TEST_F(AddressEditingTest, CancelledChooserChangesNothing)
{
    auto* item = add<InputAddress>(130, 130);
    rejectNextDialog();
    doubleClick(item);
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(item->dbId(), 0u);
}

TEST_F(AddressEditingTest, FailureInADoubleClickReachesTheWindow)
{
    Database broken(dir.filePath("missing.sqlite"), uniqueConnectionName());
    RegisterConstantChooser failing(diagram.get(), window.get(), &broken);
    window->chooser = &failing;
    auto* item = add<InputAddress>(130, 130);
    doubleClick(item);
    window->chooser = chooser.get();
    EXPECT_EQ(window->reportedErrors, QStringList{"database opening failed"});
    EXPECT_EQ(window->reportedContexts, QStringList{QString()});
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(AddressEditingTest, WithoutWindowNoChooserRuns)
{
    auto* item = add<InputAddress>(130, 130);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    item->dialogChooseRegister(&event);
    EXPECT_FALSE(undoStack()->canUndo());
}

struct MenuCase {
    char const* name;
    bool output;
    bool inComposite;
    bool locked;
    bool wired;
    QStringList own;
};

void PrintTo(MenuCase const& c, std::ostream* os)
{
    *os << c.name;
}

class AddressMenuTest : public TerminalTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(AddressMenuTest, EntriesFollowKindPlaceAndWire)
{
    MenuCase const& c = GetParam();
    auto* composite = addFake<FakeComposite>(scene(), 0, 0, QString("c"));
    composite->locked.set(c.locked);
    GraphicsScene* in = c.inComposite ? composite->innerScene() : scene();
    AddressItem* item = c.output ? static_cast<AddressItem*>(add<OutputAddress>(0, 0, in))
                                 : static_cast<AddressItem*>(add<InputAddress>(0, 0, in));
    if (c.wired)
        attachWire(item);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    QMenu common;
    item->appendEditActions(&common, &event);
    QMenu menu;
    item->fillEditingMenu(&menu, &event);
    EXPECT_EQ(entries(menu), c.own + entries(common));
}

QString const choose = "Выбрать из списка";
QString const addConstant = "Добавить константу";

INSTANTIATE_TEST_SUITE_P(
    States, AddressMenuTest,
    ::testing::Values(MenuCase{"input at top", false, false, false, false, {choose}},
                      MenuCase{"input with wire", false, false, false, true, {choose}},
                      MenuCase{"input in composite", false, true, false, false, {}},
                      MenuCase{"output at top", true, false, false, false, {choose, addConstant}},
                      MenuCase{"output with wire", true, false, false, true, {choose}},
                      MenuCase{"output in composite", true, true, false, false, {addConstant}},
                      MenuCase{"output in composite with wire", true, true, false, true, {}},
                      MenuCase{"output in locked composite", true, true, true, false, {}}));

TEST_F(AddressEditingTest, SimulationMenuOfATerminalWithoutWireShowsNothing)
{
    auto* item = add<InputAddress>(130, 130);
    simulation->running.set(true);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    event.setAccepted(true);
    scene()->sendEvent(item, &event);
    EXPECT_TRUE(event.isAccepted());
}

TEST_F(AddressEditingTest, DoubleClickDuringSimulationGoesToTheBaseHandler)
{
    auto* item = add<InputAddress>(130, 130);
    simulation->running.set(true);
    doubleClick(item);
    EXPECT_FALSE(undoStack()->canUndo());
}

struct LodCase {
    double scale;
    bool text;
    // Whether the body rectangle is filled outside the outline; not checked when empty.
    std::optional<bool> cornerFilled;
    // Whether the stub is a one-pixel line in the exact item colour; not checked when empty.
    std::optional<bool> thinStub;
};

void PrintTo(LodCase const& c, std::ostream* os)
{
    *os << "scale " << c.scale;
}

class AddressPaintTest : public TerminalTest, public ::testing::WithParamInterface<LodCase> {};

TEST_P(AddressPaintTest, DetailFollowsTheLevelOfDetail)
{
    LodCase const& c = GetParam();
    auto* item = add<OutputAddress>(0, 0);
    item->fillFromDb(10);
    attachWire(item);
    TextMeasures const m = measure("ВХ1");
    int const l = 13;
    QPoint const origin(20, 60);
    QImage const image = renderItem(item, c.scale, origin, QSize(200, 120));
    QRectF const textArea(l + m.p + 2, m.b + 3, m.tw - 2, m.th - 6);
    EXPECT_EQ(darkPixels(image, c.scale, origin, textArea) > 0, c.text);
    if (c.cornerFilled) {
        // Above the point, inside the body rectangle but outside the arrow.
        QPointF const corner = insideTopRight(item->bodyRect(), c.scale);
        EXPECT_EQ(pixelAt(image, c.scale, origin, corner) != QColor(Qt::white), *c.cornerFilled);
    }
    if (c.thinStub) {
        QRectF const stubArea(2, -2, 9, 4);
        EXPECT_EQ(pixelsOfColor(image, c.scale, origin, stubArea, QColor(15, 97, 58)) > 0, *c.thinStub);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, AddressPaintTest,
                         ::testing::Values(LodCase{1.0, true, false, {}}, LodCase{0.51, true, {}, false},
                                           LodCase{0.505, true, {}, true}, LodCase{0.36, true, {}, {}},
                                           LodCase{0.355, false, true, true}, LodCase{0.3, false, true, {}}));

} // namespace
