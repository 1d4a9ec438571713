// The work-area size dialog: the size it shows, what typing and the arrows make of it, and what
// applying it pushes on the undo stack of the scene's diagram.

#include "dialogs/DialogSceneSize.h"

#include "CaseName.h"
#include "EditorTest.h"

#include "commands/UndoStack.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <vector>

namespace {

// Checks the dialog that edits the width and height of a scene's frame, starting from a frame of
// 2970 by 2100. The dialog is built on the scene and reads the sides from it; tests then set or
// type values into its spin boxes and press a button. The frame changes only when applyToScene is
// called, which runDialog does after an accepted run. The results are read from the scene's frame
// and from the undo stack, which starts each test with nothing to undo.
template <typename T>
T* sceneSizeChild(QWidget& dialog, char const* name)
{
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    // Names the missing widget in the failure, since several children share a type and the type
    // alone would not tell them apart.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// One key press with the text it types, as the keyboard delivers it.
struct SceneSizeKey {
    int key;
    QString text;
};

// Goes through the spin box's own key handling instead of setValue, so that the tests cover typing
// and stepping as the user meets them.
void typeIntoSpinBox(QSpinBox* spinBox, std::vector<SceneSizeKey> const& keys)
{
    // With the old value selected, the first digit replaces it: typing 150 over 2970 gives 150.
    // Without the selection the digits would be added to the old ones.
    spinBox->selectAll();
    for (SceneSizeKey const& k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
        QApplication::sendEvent(spinBox, &press);
        // A spin box can treat an arrow key as held until it is released, so the release ends each
        // step before the next key.
        QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text);
        QApplication::sendEvent(spinBox, &release);
    }
}

class DialogSceneSizeTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Set directly on the scene, not through a command, so the undo stack stays empty and a
        // later canUndo() tells only of the dialog.
        scene()->setFrameWidth(2970);
        scene()->setFrameHeight(2100);
    }

    // As the main window uses the dialog: run it and, when accepted, apply it.
    void runDialog(std::function<void(DialogSceneSize*)> const& answer)
    {
        DialogSceneSize dialog(scene(), window.get());
        // Has to be set up before exec(), which blocks in its own event loop until the dialog is
        // closed; the answer runs inside that loop.
        answerNextModal([answer](QWidget* modal) {
            auto* shown = dynamic_cast<DialogSceneSize*>(modal);
            if (!shown) {
                ADD_FAILURE() << "the modal widget is no scene-size dialog";
                // Closes the unexpected modal widget, so that it does not keep the test waiting
                // for an answer.
                modal->close();
                return;
            }
            answer(shown);
        });
        // After a cancel the entered values are dropped together with the dialog, and the scene is
        // not touched.
        if (dialog.exec() == QDialog::Accepted)
            dialog.applyToScene();
    }

    static void clickOk(QDialog* dialog)
    {
        sceneSizeChild<QDialogButtonBox>(*dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    }
};

TEST_F(DialogSceneSizeTest, ShowsTheFormAndTheWorkAreaSize)
{
    DialogSceneSize dialog(scene(), window.get());
    EXPECT_EQ(dialog.windowTitle(), QString("Размер рабочей области"));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(sceneSizeChild<QLabel>(dialog, "labelWidth")->text(), QString("Ширина:"));
    EXPECT_EQ(sceneSizeChild<QLabel>(dialog, "labelHeight")->text(), QString("Высота:"));
    for (char const* name : {"spinBoxWidth", "spinBoxHeight"}) {
        QSpinBox* spinBox = sceneSizeChild<QSpinBox>(dialog, name);
        EXPECT_EQ(spinBox->minimum(), 100) << name;
        EXPECT_EQ(spinBox->maximum(), 65535) << name;
        EXPECT_EQ(spinBox->singleStep(), 100) << name;
    }
    EXPECT_EQ(sceneSizeChild<QSpinBox>(dialog, "spinBoxWidth")->value(), 2970);
    EXPECT_EQ(sceneSizeChild<QSpinBox>(dialog, "spinBoxHeight")->value(), 2100);
    QDialogButtonBox* buttons = sceneSizeChild<QDialogButtonBox>(dialog, "buttonBox");
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

TEST_F(DialogSceneSizeTest, CanBeWidenedButNotHeightened)
{
    DialogSceneSize dialog(scene(), window.get());
    EXPECT_EQ(dialog.minimumHeight(), dialog.sizeHint().height());
    // Equal minimum and maximum fix the height at the size hint, while the width keeps Qt's
    // default upper limit, which means no limit.
    EXPECT_EQ(dialog.maximumHeight(), dialog.sizeHint().height());
    EXPECT_EQ(dialog.maximumWidth(), QWIDGETSIZE_MAX);
}

// Pairs a frame stored in the scene with the values the spin boxes should show. The sides are
// unsigned short, whose largest value on the usual platforms, 65535, is also the spin boxes'
// maximum.
struct SceneSizeShownCase {
    char const* name;
    unsigned short frameWidth;
    unsigned short frameHeight;
    int shownWidth;
    int shownHeight;
};

class DialogSceneSizeShown : public DialogSceneSizeTest,
                             public ::testing::WithParamInterface<SceneSizeShownCase> {};

TEST_P(DialogSceneSizeShown, ShowsTheSidesWithinTheOfferedRange)
{
    // The frame replaces the one from SetUp before the dialog is built. A side below the minimum
    // is shown as the minimum: 99 and 0 both appear as 100.
    scene()->setFrameWidth(GetParam().frameWidth);
    scene()->setFrameHeight(GetParam().frameHeight);
    DialogSceneSize dialog(scene(), window.get());
    EXPECT_EQ(sceneSizeChild<QSpinBox>(dialog, "spinBoxWidth")->value(), GetParam().shownWidth);
    EXPECT_EQ(sceneSizeChild<QSpinBox>(dialog, "spinBoxHeight")->value(), GetParam().shownHeight);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogSceneSizeShown,
                         ::testing::Values(SceneSizeShownCase{"A4 landscape", 2970, 2100, 2970, 2100},
                                           SceneSizeShownCase{"smallest offered", 100, 100, 100, 100},
                                           SceneSizeShownCase{"below the smallest", 99, 0, 100, 100},
                                           SceneSizeShownCase{"largest", 65535, 65535, 65535, 65535}),
                         ByCaseName());

TEST_F(DialogSceneSizeTest, UnchangedSizePushesNothing)
{
    runDialog([](DialogSceneSize* dialog) { clickOk(dialog); });
    // Accepting still calls applyToScene, so it is the comparison with the present frame that
    // keeps an empty step off the stack.
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
}

TEST_F(DialogSceneSizeTest, CancelChangesNothing)
{
    runDialog([](DialogSceneSize* dialog) {
        // A value unlike the present one, so that an applied cancel would show in the frame.
        sceneSizeChild<QSpinBox>(*dialog, "spinBoxWidth")->setValue(4000);
        sceneSizeChild<QDialogButtonBox>(*dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
}

// The keys go to the one spin box named here; the other side keeps its value from SetUp, which the
// expected frame therefore repeats.
struct SceneSizeTypingCase {
    char const* name;
    char const* spinBox;
    std::vector<SceneSizeKey> keys;
    QRect frame;
};

class DialogSceneSizeTyping : public DialogSceneSizeTest,
                              public ::testing::WithParamInterface<SceneSizeTypingCase> {};

TEST_P(DialogSceneSizeTyping, EnteredSizeBecomesTheFrameAsOneUndoStep)
{
    SceneSizeTypingCase const c = GetParam();
    runDialog([c](DialogSceneSize* dialog) {
        typeIntoSpinBox(sceneSizeChild<QSpinBox>(*dialog, c.spinBox), c.keys);
        clickOk(dialog);
    });
    EXPECT_EQ(scene()->frameRect(), c.frame);
    // One undo must restore the old frame and leave nothing more to undo, which proves that the
    // entry was pushed as a single step.
    undoStack()->undo();
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
    EXPECT_FALSE(undoStack()->canUndo());
}

SceneSizeKey const sceneSizeUp{Qt::Key_Up, QString()};
SceneSizeKey const sceneSizeDown{Qt::Key_Down, QString()};

// Takes decimal digits only, because the key code is counted up from Qt::Key_0: '5' gives
// Qt::Key_0 + 5, which is Qt::Key_5. The text goes along because the line edit inserts the text of
// the event.
std::vector<SceneSizeKey> sceneSizeDigits(char const* digits)
{
    std::vector<SceneSizeKey> keys;
    for (char const* d = digits; *d; ++d)
        keys.push_back({Qt::Key_0 + (*d - '0'), QString(QChar::fromLatin1(*d))});
    return keys;
}

// With "150" and the up arrow the step starts from the typed value and gives 250; it does not
// round to a multiple of 100.
std::vector<SceneSizeKey> sceneSizeDigitsThen(char const* digits, SceneSizeKey key)
{
    std::vector<SceneSizeKey> keys = sceneSizeDigits(digits);
    keys.push_back(key);
    return keys;
}

// The step of 100 belongs to the arrows: a typed side is taken as typed.
INSTANTIATE_TEST_SUITE_P(
    Entries, DialogSceneSizeTyping,
    ::testing::Values(SceneSizeTypingCase{"typed width off the step", "spinBoxWidth", sceneSizeDigits("150"),
                                          QRect(0, 0, 150, 2100)},
                      SceneSizeTypingCase{"typed width then arrow up", "spinBoxWidth",
                                          sceneSizeDigitsThen("150", sceneSizeUp), QRect(0, 0, 250, 2100)},
                      SceneSizeTypingCase{"arrow down on the height",
                                          "spinBoxHeight",
                                          {sceneSizeDown},
                                          QRect(0, 0, 2970, 2000)},
                      SceneSizeTypingCase{"typed largest height", "spinBoxHeight", sceneSizeDigits("65535"),
                                          QRect(0, 0, 2970, 65535)}),
    ByCaseName());

TEST_F(DialogSceneSizeTest, SizeTheContentsCannotFitIsTakenBack)
{
    // The element stands in the way of the wide frame, so applying 65535 has to fail while the
    // present frame still holds it.
    addFake<FakeElement>(scene(), -1300, 0);
    DialogSceneSize dialog(scene(), window.get());
    sceneSizeChild<QSpinBox>(dialog, "spinBoxWidth")->setValue(65535);
    // Called directly, without exec(), so the exception reaches this expectation without passing
    // through an event loop.
    EXPECT_THROW(dialog.applyToScene(), GraphicsScene::ExceptionGeometriesOutOfLimits);
    EXPECT_EQ(scene()->frameRect(), QRect(0, 0, 2970, 2100));
    EXPECT_FALSE(undoStack()->canUndo());
    // Undoing alone would leave the failed change ready for redo, so the empty redo side shows
    // that it was removed from the stack as well.
    EXPECT_FALSE(undoStack()->canRedo());
}

} // namespace
