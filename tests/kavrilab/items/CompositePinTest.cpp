// The pins of composite blocks: renaming with the internal terminals of the old name, the menu
// entries per place on the side and per lock, the count dialog, default names, the pin hash, and
// the EN pin.

#include "CompositeTest.h"

#include "CaseName.h"

#include "commands/UndoStack.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QGraphicsSceneContextMenuEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture for pins of one composite: a context menu event bound to the view, a maker of inner
// terminals and a reader of the pin's menu. The parameterised suites below derive from it and
// share these helpers.
class CompositePinTest : public CompositeTest {
protected:
    void SetUp() override
    {
        CompositeTest::SetUp();
        event.setWidget(window->view()->viewport());
    }

    // Sets up the terminal with the plain setters and not the undoable ones, so a test's own edit
    // is what its undo takes back. Terminal is InternalInput or InternalOutput, and several may
    // carry the same name.
    template <class Terminal>
    Terminal* inside(Composite* c, QString const& name)
    {
        auto* item = new Terminal(c->innerScene());
        item->setName(name);
        item->setPosition(0, 0);
        item->addToScene();
        return item;
    }

    // Returns the texts of the entries the pin adds for editing its side; an empty list means that
    // it offers none.
    QStringList pinMenu(AbstractCompositePin* pin)
    {
        QMenu menu;
        pin->appendCompositeEditingActions(&menu, &event);
        return entries(menu);
    }

    // A member, because pins get its address while filling a menu: it outlives each menu built in
    // a test body.
    QGraphicsSceneContextMenuEvent event{QEvent::GraphicsSceneContextMenu};
};

// The inner scene holds two inputs named as the pin, one input of another name and an output of
// the same name. Renaming an input pin has to reach both matching inputs and leave the output
// alone, although the block has an output pin "A" too.
TEST_F(CompositePinTest, RenamingTakesTheTerminalsOfTheOldNameAlongInOneStep)
{
    Composite* c = composite(0, 0, "c", {"A"}, {"A"});
    InternalInput* first = inside<InternalInput>(c, "A");
    InternalInput* second = inside<InternalInput>(c, "A");
    InternalInput* other = inside<InternalInput>(c, "C");
    InternalOutput* output = inside<InternalOutput>(c, "A");
    AbstractCompositePin* pin = c->inputSide()->typedPins()[0];
    EXPECT_TRUE(pin->undoableSetText("B"));
    EXPECT_EQ(pin->name(), QString("B"));
    EXPECT_EQ(first->name(), QString("B"));
    EXPECT_EQ(second->name(), QString("B"));
    EXPECT_EQ(other->name(), QString("C"));
    EXPECT_EQ(output->name(), QString("A"));
    // One undo must bring back the pin and both terminals; separate commands would leave some of
    // them at "B".
    undoStack()->undo();
    EXPECT_EQ(pin->name(), QString("A"));
    EXPECT_EQ(first->name(), QString("A"));
    EXPECT_EQ(second->name(), QString("A"));
    undoStack()->redo();
    EXPECT_EQ(second->name(), QString("B"));
    EXPECT_FALSE(undoStack()->canRedo());
}

// The result tells whether a step was pushed: false for an empty name and for the name the pin
// already has. The empty stack at the end also relies on composite() pushing nothing while it
// builds the block.
TEST_F(CompositePinTest, AnEmptyOrUnchangedNamePushesNothing)
{
    Composite* c = composite(0, 0, "c", {"A"});
    AbstractCompositePin* pin = c->inputSide()->typedPins()[0];
    EXPECT_FALSE(pin->undoableSetText(QString()));
    EXPECT_FALSE(pin->undoableSetText("A"));
    EXPECT_FALSE(undoStack()->canUndo());
}

// The output flag picks the side under test; message is the exact text of the refusal expected
// there.
struct PinNameClashCase {
    char const* name;
    bool output;
    char const* message;
};

class CompositePinNameClash : public CompositePinTest, public ::testing::WithParamInterface<PinNameClashCase> {};

// The name dialog refuses a name the side has, the pin's own included, and stays open.
TEST_P(CompositePinNameClash, TheRenameDialogRefusesANameOfTheSide)
{
    Composite* c = composite(0, 0, "c", {"a"}, {"x"});
    // The cast gives both branches one pointer type, since the typed pins of the two sides are of
    // different classes.
    AbstractCompositePin* pin = GetParam().output ? static_cast<AbstractCompositePin*>(c->outputSide()->typedPins()[0])
                                                  : c->inputSide()->typedPins()[0];
    // Has to be queued before dialogText, which blocks until the dialog closes; the handler runs
    // while it is open. The message box opens inside the first click on OK, so its answer is
    // queued before that click in turn.
    auto const rename = answerNextModal([](QWidget* dialog) {
        Answer<QString> refusal = answerNextMessageBox(QMessageBox::Ok);
        // The text is still the pin's present name, "a" or "x", so the first OK already clashes
        // without any typing.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(dialog->isVisible());
        // Spaces at the ends are dropped and inner runs shrink to one: "  new   name " becomes
        // "new name".
        dialog->findChild<QLineEdit*>()->setText("  new   name ");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return std::make_pair(dialog->windowTitle(), refusal);
    });
    pin->dialogText(&event);
    // The answers are read only once the dialog is known to have opened; the refusal is itself a
    // pending answer, hence the second value() below.
    ASSERT_TRUE(rename->came());
    EXPECT_EQ(rename->value().second->value(), QString(GetParam().message));
    EXPECT_EQ(rename->value().first, GetParam().output ? QString("Переименовать выход") : QString("Переименовать вход"));
    EXPECT_EQ(pin->name(), QString("new name"));
}

INSTANTIATE_TEST_SUITE_P(Sides, CompositePinNameClash,
                         ::testing::Values(PinNameClashCase{"Input", false, "Вход с таким именем уже существует."},
                                           PinNameClashCase{"Output", true, "Выход с таким именем уже существует."}),
                         ByCaseName());

// The side gets the given number of pins, and index picks the one whose menu is read. A
// countMaximum of 0 means that the menu has no entry for removing several, so the count dialog is
// not tried.
struct PinMenuPlaceCase {
    char const* name;
    bool output;
    int pins;
    int index;
    QStringList entries;
    int countMaximum;
};

class CompositePinMenuPlace : public CompositePinTest, public ::testing::WithParamInterface<PinMenuPlaceCase> {};

// Fills one side with p0, p1 and so on and leaves the other empty, compares the menu, then removes
// two pins through the count dialog where the case allows it.
TEST_P(CompositePinMenuPlace, RemovalGoesAsFarAsTheSideMayShrink)
{
    PinMenuPlaceCase const& c = GetParam();
    QStringList names;
    for (int i = 0; i < c.pins; ++i)
        names.append(QString("p%1").arg(i));
    Composite* block = c.output ? composite(0, 0, "c", {}, names) : composite(0, 0, "c", names, {});
    CompositeSide* side = c.output ? static_cast<CompositeSide*>(block->outputSide()) : block->inputSide();
    AbstractCompositePin* pin = side->compositePins()[c.index];
    EXPECT_EQ(pinMenu(pin), c.entries);
    if (c.countMaximum == 0)
        return;
    // The range and the first value of the count dialog.
    auto const asked = answerNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        EXPECT_NE(dialog, nullptr);
        // On a wrong dialog the empty vector makes the comparison below fail instead of
        // dereferencing null.
        if (!dialog)
            return QVector<int>();
        // Accepted untouched, so the preset count of 2 is what gets removed: five inputs become
        // three.
        dialog->accept();
        return QVector<int>{dialog->intMinimum(), dialog->intMaximum(), dialog->intValue()};
    });
    // Called directly and not through the menu entry: the upper bound is the caller's argument,
    // and the test checks that the dialog adopts it along with a minimum of 1.
    pin->dialogRemovePins(&event, "t", c.countMaximum);
    EXPECT_EQ(asked->value(), QVector<int>({1, c.countMaximum, 2}));
    EXPECT_EQ(side->compositePinCount(), c.pins - 2);
}

// The bound counts the pin itself and those below it: the third of five inputs gives 5 - 2 = 3.
// One output has to stay, so the first of three outputs gives 2 and not 3, and a sole output
// cannot be removed at all, while a sole input can. With a bound of 1 the entry for several is
// absent.
INSTANTIATE_TEST_SUITE_P(
    Places, CompositePinMenuPlace,
    ::testing::Values(
        PinMenuPlaceCase{"OnlyOutput", true, 1, 0, {"Переименовать выход"}, 0},
        PinMenuPlaceCase{"OnlyInput", false, 1, 0, {"Переименовать вход", "Удалить один вход"}, 0},
        PinMenuPlaceCase{"FirstOfThreeOutputs",
                         true,
                         3,
                         0,
                         {"Переименовать выход", "Удалить один выход", "Удалить несколько выходов ниже..."},
                         2},
        PinMenuPlaceCase{"ThirdOfFiveInputs",
                         false,
                         5,
                         2,
                         {"Переименовать вход", "Удалить один вход", "Удалить несколько входов ниже..."},
                         3},
        PinMenuPlaceCase{"LastOfFiveInputs", false, 5, 4, {"Переименовать вход", "Удалить один вход"}, 0}),
    ByCaseName());

// The block sits in the inner scene of another composite, so its own lock and the outer one can be
// tried separately.
TEST_F(CompositePinTest, ALockedAreaOffersNoPinEditing)
{
    Composite* outer = composite(0, 0, "outer");
    Composite* block = composite(0, 0, "c", {"a", "b"}, {}, outer->innerScene());
    AbstractCompositePin* pin = block->inputSide()->typedPins()[0];
    // Entries must exist before locking, or the empty menus below would prove nothing.
    ASSERT_FALSE(pinMenu(pin).isEmpty());
    block->setLocked(true);
    EXPECT_TRUE(pinMenu(pin).isEmpty());
    // Unlocked itself but inside a locked composite: its pins belong to the locked area.
    block->setLocked(false);
    outer->setLocked(true);
    EXPECT_TRUE(pinMenu(pin).isEmpty());
    // The pin's general actions vanish as well, not only those that edit the side.
    QMenu actions;
    pin->appendActions(&actions, &event);
    EXPECT_TRUE(actions.isEmpty());
}

// The EN pin lies 26 units, one pin pitch, above the first ordinary input, which stays at 65.
TEST_F(CompositePinTest, TheEnPinIsAnInputWithoutSideEditing)
{
    Composite* c = composite(0, 0, "c", {"a"});
    c->addPinEn();
    Composite::SideIn::PinEn* en = c->pinEn();
    EXPECT_EQ(en->pinY(), 39);
    EXPECT_EQ(c->inputSide()->typedPins()[0]->pinY(), 65);
    EXPECT_TRUE(pinMenu(en).isEmpty());
    EXPECT_EQ(en->name(), QString("EN"));
    // The qualified call bypasses the EN pin's own name() and reads the base class's, which holds
    // a default name.
    EXPECT_EQ(en->AbstractCompositePin::name(), QString("Вход 0"));
    QMenu actions;
    en->appendActions(&actions, &event);
    EXPECT_TRUE(entries(actions).contains("Инвертировать"));
}

struct DefaultNameCase {
    char const* name;
    QStringList taken;
    char const* expected;
};

class CompositePinDefaultName : public CompositePinTest, public ::testing::WithParamInterface<DefaultNameCase> {};

// The number in the name is the argument 3, not the pin's place, which is 0 here. With "Вход 3"
// and "Вход 3_1" taken, the suffix counts on to "Вход 3_2".
TEST_P(CompositePinDefaultName, TakesTheFirstFreeSuffix)
{
    Composite* c = composite(0, 0, "c", {"a"});
    AbstractCompositePin* pin = c->inputSide()->typedPins()[0];
    QSet<QString> taken;
    for (QString const& t : GetParam().taken)
        taken.insert(t);
    pin->assignDefaultName(3, taken);
    EXPECT_EQ(pin->name(), QString(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Names, CompositePinDefaultName,
                         ::testing::Values(DefaultNameCase{"Free", {}, "Вход 3"},
                                           DefaultNameCase{"Taken", {"Вход 3"}, "Вход 3_1"},
                                           DefaultNameCase{"TakenTwice", {"Вход 3", "Вход 3_1"}, "Вход 3_2"}),
                         ByCaseName());

// The hash is the MD5 of one byte for the inversion, 0 or 1, followed by the name: "a" is 0x61,
// "b" is 0x62. Inversion and name change one after the other, so each is shown to affect the
// result.
TEST_F(CompositePinTest, PinHashCoversInversionAndName)
{
    Composite* c = composite(0, 0, "c", {"a"});
    AbstractCompositePin* pin = c->inputSide()->typedPins()[0];
    // The explicit length of 2 is needed because the data starts with a zero byte, which would
    // otherwise end the string at once.
    EXPECT_EQ(pin->pinHash(), QCryptographicHash::hash(QByteArray("\x00\x61", 2), QCryptographicHash::Md5));
    pin->setInverted(true);
    EXPECT_EQ(pin->pinHash(), QCryptographicHash::hash(QByteArray("\x01\x61", 2), QCryptographicHash::Md5));
    pin->setName("b");
    EXPECT_EQ(pin->pinHash(), QCryptographicHash::hash(QByteArray("\x01\x62", 2), QCryptographicHash::Md5));
}

// Takes the middle pin, so undo must restore its place as well as the pin itself: "d" moves up to
// index 1 and then gives way to "b" again.
TEST_F(CompositePinTest, RemovingOnePinIsUndoable)
{
    Composite* c = composite(0, 0, "c", {"a", "b", "d"});
    c->inputSide()->typedPins()[1]->undoableRemove();
    EXPECT_EQ(c->inputSide()->compositePinCount(), 2);
    EXPECT_EQ(c->inputSide()->typedPins()[1]->name(), QString("d"));
    undoStack()->undo();
    EXPECT_EQ(c->inputSide()->typedPins()[1]->name(), QString("b"));
}

} // namespace
