// The sides of a composite block: pin holders, default names, the names hash, and the pins dialog
// whose edits land on the diagram as one undo step.

#include "CompositeTest.h"

#include "CaseName.h"

#include "commands/CommandCreateComponent.h"
#include "commands/CommandMove.h"
#include "commands/UndoStack.h"
#include "dialogs/DialogCompositePins.h"
#include "items/AbstractPinHolder.h"
#include "items/InternalInput.h"
#include "settings/Settings.h"

#include <QDialogButtonBox>
#include <QGraphicsSceneContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <ostream>

namespace {

using CompositeSideTest = CompositeTest;

QStringList namesOf(CompositeSide const* side)
{
    QStringList names;
    for (AbstractCompositePin* pin : side->compositePins())
        names.append(pin->AbstractCompositePin::name());
    return names;
}

TEST_F(CompositeSideTest, NewPinsAreNumberedOnFromTheSideAndAvoidTakenNames)
{
    Composite* c = composite(0, 0, "c", {"a", "Вход 4", "Вход 4_1"});
    std::unique_ptr<AbstractPinHolder> holder = c->inputSide()->createPins(2);
    QVector<AbstractCompositePin*> const made = holder->pins();
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0]->name(), QString("Вход 3"));
    EXPECT_EQ(made[1]->name(), QString("Вход 4_2"));
    EXPECT_EQ(namesOf(c->inputSide()), (QStringList{"a", "Вход 4", "Вход 4_1"}));
    std::unique_ptr<AbstractPinHolder> outputs = c->outputSide()->createPins(1);
    EXPECT_EQ(outputs->pins()[0]->name(), QString("Выход 0"));
}

TEST_F(CompositeSideTest, AHolderOfNoPinsChangesNothingButStillNotifies)
{
    Composite* c = composite(0, 0, "c", {"a"});
    int reads = 0;
    Cells::FormulaCell<int> count([c, &reads] {
        ++reads;
        return c->inputSide()->compositePinCount();
    });
    EXPECT_EQ(count.get(), 1);
    std::unique_ptr<AbstractPinHolder> holder = c->inputSide()->createPins(0);
    EXPECT_TRUE(holder->pins().isEmpty());
    holder->insert(0);
    EXPECT_EQ(count.get(), 1);
    EXPECT_EQ(reads, 2);
}

TEST_F(CompositeSideTest, InsertingAndRemovingAtOnePlaceRestoresListAndHolder)
{
    Composite* c = composite(0, 0, "c", {"a", "b", "d"});
    std::unique_ptr<AbstractPinHolder> holder = c->inputSide()->createPins(2);
    QVector<AbstractCompositePin*> const held = holder->pins();
    holder->insert(1);
    EXPECT_EQ(namesOf(c->inputSide()), (QStringList{"a", "Вход 3", "Вход 4", "b", "d"}));
    EXPECT_EQ(holder->pins(), (QVector<AbstractCompositePin*>{nullptr, nullptr}));
    holder->remove(1);
    EXPECT_EQ(namesOf(c->inputSide()), (QStringList{"a", "b", "d"}));
    EXPECT_EQ(holder->pins(), held);

    std::unique_ptr<AbstractPinHolder> empty = c->inputSide()->createHolder(2);
    QVector<AbstractCompositePin*> const last = {c->inputSide()->typedPins()[1], c->inputSide()->typedPins()[2]};
    empty->removeAtEnd();
    EXPECT_EQ(namesOf(c->inputSide()), QStringList{"a"});
    EXPECT_EQ(empty->pins(), last);
    // Destroying the holder deletes exactly the two pins it holds (the sanitizer watches).
    empty.reset();
    EXPECT_EQ(namesOf(c->inputSide()), QStringList{"a"});
}

// The pins dialog driven as a user would: each step clicks a button of the dialog after making a
// row current; a step that opens the name dialog types its text there and confirms.
struct PinsDialogStep {
    int row;
    char const* button;
    QString typed;
};

void driveNextPinsDialog(std::vector<PinsDialogStep> steps, QString const& choose)
{
    answerNextModal([steps, choose](QWidget* modal) {
        auto* dialog = dynamic_cast<DialogCompositePins*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>("listWidget");
        for (PinsDialogStep const& step : steps) {
            list->setCurrentRow(step.row);
            if (!step.typed.isNull()) {
                answerNextModal([typed = step.typed](QWidget* nameDialog) {
                    nameDialog->findChild<QLineEdit*>()->setText(typed);
                    nameDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                });
            }
            dialog->findChild<QPushButton*>(step.button)->click();
        }
        list->setCurrentItem(list->findItems(choose, Qt::MatchExactly).value(0));
        dialog->accept();
    });
}

// A composite with the inputs a, b, c and an internal input named "a" inside; the caller's command
// creates an internal input of the chosen name.
class PinsDialogTest : public CompositeTest {
protected:
    void SetUp() override
    {
        CompositeTest::SetUp();
        block = composite(0, 0, "c", {"a", "b", "c"}, {"x"});
        inner = new InternalInput(block->innerScene());
        inner->setName("a");
        inner->setPosition(0, 0);
        inner->addToScene();
        event.setWidget(window->view()->viewport());
    }

    void choose(QString const& title = QString("Задать внешний вход"))
    {
        CompositeSide::CommandFactory make = [this](QString const& name) -> std::unique_ptr<AbstractSceneCommand> {
            chosen = name;
            auto terminal = std::make_unique<InternalInput>(block->innerScene());
            terminal->setName(name);
            return std::make_unique<CommandCreateComponent>(std::move(terminal), QPointF(260, 260));
        };
        block->inputSide()->dialogSelectPin(make, block, &event, title, QString("b"));
    }

    QStringList insideNames() const
    {
        QStringList names;
        for (InternalInput* item : block->innerScene()->internalInputItems())
            names.append(item->name());
        return names;
    }

    Composite* block = nullptr;
    InternalInput* inner = nullptr;
    QString chosen;
    QGraphicsSceneContextMenuEvent event{QEvent::GraphicsSceneContextMenu};
};

TEST_F(PinsDialogTest, AcceptedWithoutEditsPushesOnlyTheCallersCommand)
{
    auto const seen = chooseInNextPinsDialog("b");
    choose();
    EXPECT_EQ(seen->value().title, QString("Задать внешний вход"));
    EXPECT_EQ(seen->value().current, QString("b"));
    EXPECT_EQ(chosen, QString("b"));
    EXPECT_EQ(insideNames(), (QStringList{"a", "b"}));
    undoStack()->undo();
    EXPECT_EQ(insideNames(), QStringList{"a"});
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(PinsDialogTest, ARejectedDialogChangesAndStoresNothing)
{
    rejectNextDialog();
    choose();
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_FALSE(Settings::instance()->DialogBlockPins.Geometry.present());
    EXPECT_TRUE(chosen.isNull());
}

// Add, rename, remove, up, down: the whole log and the caller's command are one undo step.
TEST_F(PinsDialogTest, TheEditLogIsOneUndoStep)
{
    driveNextPinsDialog({{0, "buttonAppend", "x1"},
                         {0, "buttonEdit", "A"},
                         {1, "buttonRemove", QString()},
                         {2, "buttonUp", QString()},
                         {0, "buttonDown", QString()}},
                        "c");
    choose();
    EXPECT_EQ(namesOf(block->inputSide()), (QStringList{"x1", "A", "c"}));
    EXPECT_EQ(insideNames(), (QStringList{"A", "c"}));
    EXPECT_EQ(chosen, QString("c"));
    EXPECT_TRUE(Settings::instance()->DialogBlockPins.Geometry.present());
    undoStack()->undo();
    EXPECT_EQ(namesOf(block->inputSide()), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(insideNames(), QStringList{"a"});
    EXPECT_FALSE(undoStack()->canUndo());
    undoStack()->redo();
    EXPECT_EQ(namesOf(block->inputSide()), (QStringList{"x1", "A", "c"}));
    EXPECT_EQ(insideNames(), (QStringList{"A", "c"}));
}

// Collects what is written to the Qt debug stream while it lives (the offscreen platform warns
// of what it cannot do, on its own stream).
class PinsDialogMessages {
public:
    PinsDialogMessages()
    {
        lines().clear();
        previous = qInstallMessageHandler([](QtMsgType type, QMessageLogContext const&, QString const& text) {
            if (type == QtDebugMsg)
                lines().append(text);
        });
    }
    ~PinsDialogMessages() { qInstallMessageHandler(previous); }
    PinsDialogMessages(PinsDialogMessages const&) = delete;
    PinsDialogMessages& operator=(PinsDialogMessages const&) = delete;

    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    QtMessageHandler previous;
};

// Adding, undoing and redoing a pin writes nothing to the debug stream.
TEST_F(PinsDialogTest, AnAddedPinComesBackNamedAtItsPlace)
{
    PinsDialogMessages const messages;
    driveNextPinsDialog({{0, "buttonAppend", "X"}}, "X");
    choose();
    EXPECT_EQ(namesOf(block->inputSide()), (QStringList{"a", "b", "c", "X"}));
    undoStack()->undo();
    EXPECT_EQ(namesOf(block->inputSide()), (QStringList{"a", "b", "c"}));
    undoStack()->redo();
    EXPECT_EQ(namesOf(block->inputSide()), (QStringList{"a", "b", "c", "X"}));
    EXPECT_EQ(PinsDialogMessages::lines().join('\n').toStdString(), "");
}

TEST_F(PinsDialogTest, AnAddedPinMovedUpIsDraggedOnePlaceHigher)
{
    driveNextPinsDialog({{0, "buttonAppend", "X"}, {3, "buttonUp", QString()}}, "X");
    choose();
    EXPECT_EQ(namesOf(block->inputSide()), (QStringList{"a", "b", "X", "c"}));
    EXPECT_EQ(block->inputSide()->typedPins()[2]->pinY(), 65 + 2 * 26);
}

// The edits are pins, which make the block taller: the scene's size limit applies to them as it
// does to every edit.
TEST_F(PinsDialogTest, TheSizeLimitCoversTheDialogsEdits)
{
    block->setPosition(0, 65377);
    ASSERT_TRUE(scene()->isWithinGeometryLimits());
    driveNextPinsDialog({{0, "buttonAppend", "p"}, {0, "buttonAppend", "q"}, {0, "buttonAppend", "r"}}, "a");
    EXPECT_THROW(choose(), GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_EQ(namesOf(block->inputSide()), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(insideNames(), QStringList{"a"});
    EXPECT_FALSE(undoStack()->canUndo());
}

// Pins make a composite taller, and a level is at most 65535 units high: pins that take the block
// exactly to the level's last row are added, one pin more is refused and changes nothing.
struct PinsToTheEdgeCase {
    char const* name;
    // The pins that reach the level's last row, and the pins added.
    int reaching;
    int added;
    bool accepted;
};

void PrintTo(PinsToTheEdgeCase const& row, std::ostream* os)
{
    *os << row.name;
}

class PinsToTheLevelsEdge : public CompositeTest, public ::testing::WithParamInterface<PinsToTheEdgeCase> {};

TEST_P(PinsToTheLevelsEdge, AreAddedUpToTheLastRow)
{
    PinsToTheEdgeCase const& row = GetParam();
    Composite* block = composite(0, 0, "c", {"a", "b", "c"}, {"x"});
    // The level: the frame from (0, 0) and the items.
    auto const level = [this] { return scene()->contentsRect() | scene()->frameRect(); };
    int const bottomAtTheTop = scene()->contentsRect().bottom();
    block->setPosition(0, GraphicsScene::largestLevelSize - 1 - bottomAtTheTop - AbstractBlock::pinPitch() * row.reaching);
    ASSERT_EQ(level().top(), 0);
    ASSERT_TRUE(scene()->isWithinGeometryLimits());

    auto const add = [&] { block->pushUndoCommand(CommandMove::insertPins(block->inputSide(), 3, row.added)); };
    if (row.accepted) {
        ASSERT_NO_THROW(add());
        EXPECT_EQ(block->inputSide()->compositePinCount(), 3 + row.added);
        EXPECT_EQ(level().height(), GraphicsScene::largestLevelSize - AbstractBlock::pinPitch() * (row.reaching - row.added));
        EXPECT_TRUE(undoStack()->canUndo());
    } else {
        EXPECT_THROW(add(), GraphicsScene::ExceptionGeometriesOutOfLimits);
        EXPECT_EQ(namesOf(block->inputSide()), (QStringList{"a", "b", "c"}));
        EXPECT_FALSE(undoStack()->canUndo());
    }
}

INSTANTIATE_TEST_SUITE_P(Pins, PinsToTheLevelsEdge,
                         ::testing::Values(PinsToTheEdgeCase{"OneShortOfTheEdge", 5, 4, true},
                                           PinsToTheEdgeCase{"ToTheEdge", 5, 5, true},
                                           PinsToTheEdgeCase{"OnePinBeyondTheEdge", 5, 6, false},
                                           PinsToTheEdgeCase{"OnePinToTheEdge", 1, 1, true},
                                           PinsToTheEdgeCase{"OnePinBeyondTheEdgeAlone", 0, 1, false}),
                         ByCaseName());

// A scene shown by no window still has its diagram's settings.
TEST_F(PinsDialogTest, WorksWithoutAWindow)
{
    event.setWidget(nullptr);
    chooseInNextPinsDialog("a");
    choose();
    EXPECT_EQ(chosen, QString("a"));
    EXPECT_TRUE(Settings::instance()->DialogBlockPins.Geometry.present());
}

} // namespace
