// The block-conflict dialog: its form, the pictures and the veil it shows for a group of composites,
// the rows with their paths, stepping and zooming on the picture, and the way back into the editor.

#include "dialogs/DialogDifferentComposites.h"
#include "dialogs/DialogDifferentCompositesScrollArea.h"

#include "CaseName.h"
#include "EditorTest.h"

#include "items/Composite.h"
#include "items/ItemRects.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>
#include <ostream>
#include <vector>

namespace {

// Three composites named "Насос" with the same pins: the first holds an element inside, the other
// two are empty; their work areas are 400 by 300, 300 by 350 and 200 by 200.
class DialogDifferentCompositesTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The base class has to be set up first, since the view and the window passed here come
        // from it.
        dialog = std::make_unique<DialogDifferentComposites>(window->view(), window.get());
        first = pump(scene(), 0, 0, BlockIdNumber(1));
        second = pump(scene(), 520, 260, BlockIdNumber(2));
        third = pump(scene(), 1040, 0, BlockIdNumber(3));
        // The first work area is the wider one and the second the taller one. Their union, 400 by
        // 350, is therefore equal to neither, and a picture sized after a single composite would
        // be noticed.
        first->innerScene()->setFrameWidth(400);
        first->innerScene()->setFrameHeight(300);
        second->innerScene()->setFrameWidth(300);
        second->innerScene()->setFrameHeight(350);
        // The only element inside any of the three, and so the content in which the first differs
        // from the others.
        addFake<FakeElement>(first->innerScene(), 130, 130);
        pumpUpdatePass();
    }

    void TearDown() override
    {
        // The dialog was built with the view and the window, so it is deleted before the base
        // class takes its own part down.
        dialog.reset();
        EditorTest::TearDown();
    }

    // The default name and the fixed pins "a" and "y" make every block from here agree with the
    // others in name and pins, unless a test passes another name or changes the pins afterwards.
    // `in` may be the inner scene of another composite, which is how the nested cases are built.
    static Composite* pump(GraphicsScene* in, int x, int y, BlockIdNumber id, QString const& name = "Насос")
    {
        Composite* c = addComposite(in, x, y, name, id);
        setPinNames(c->inputSide(), {"a"});
        setPinNames(c->outputSide(), {"y"});
        // Small work areas keep the pictures small.
        c->innerScene()->setFrameWidth(200);
        c->innerScene()->setFrameHeight(200);
        return c;
    }

    QListWidget* list() const { return dialog->findChild<QListWidget*>(); }
    QCheckBox* differences() const { return dialog->findChild<QCheckBox*>(); }
    DialogDifferentComposites::ScrollArea* area() const
    {
        return dialog->findChild<DialogDifferentComposites::ScrollArea*>();
    }
    // The picture is the widget the scroll area scrolls, so its size follows the zoom.
    QLabel* pictureLabel() const { return qobject_cast<QLabel*>(area()->widget()); }
    // Returned by value, so a picture kept by a test stays as it was when the dialog shows another
    // one.
    QPixmap shown() const { return pictureLabel()->pixmap(Qt::ReturnByValue); }
    QToolButton* zoomButton(char const* name) const { return dialog->findChild<QToolButton*>(name); }

    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts.append(list()->item(i)->text());
        return texts;
    }

    // `button` is the one that caused the event and `held` the ones down after it: a release
    // passes Qt::NoButton as `held`, and a move passes it as `button`. A scroll area gets its
    // mouse events through the viewport, so that is the target.
    void mouse(QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::MouseButtons held) const
    {
        QMouseEvent event(type, at, area()->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(area()->viewport(), &event);
    }
    void click(Qt::MouseButton button) const
    {
        mouse(QEvent::MouseButtonPress, button, {5, 5}, button);
        mouse(QEvent::MouseButtonRelease, button, {5, 5}, Qt::NoButton);
    }
    // `delta` is the vertical angle of the turn; the pixel distance stays empty. One notch of an
    // ordinary wheel is 120, and positive values turn it away from the user.
    void wheel(int delta, Qt::KeyboardModifiers modifiers) const
    {
        QPoint const at(5, 5);
        QWheelEvent event(at, area()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area()->viewport(), &event);
    }

    std::unique_ptr<DialogDifferentComposites> dialog;
    Composite* first = nullptr;
    Composite* second = nullptr;
    Composite* third = nullptr;
};

// Every pixel of the picture with the veil is the plain one darkened by black at alpha 63.
bool conflictIsVeiled(QRgb veiled, QRgb plain)
{
    // An opaque 255 becomes 255 * 192 / 255 = 192, and 100 becomes 75.
    auto darkened = [](int c) { return c * (255 - 63) / 255; };
    // One step of tolerance per channel, because the painting may round differently from the
    // integer division above.
    auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    return near(qRed(veiled), darkened(qRed(plain))) && near(qGreen(veiled), darkened(qGreen(plain))) &&
           near(qBlue(veiled), darkened(qBlue(plain)));
}

// The area cut out of a picture of the scene around it, one unit to one pixel on white: what the
// dialog shows when it pictures that area.
QImage conflictScenePicture(GraphicsScene* scene, QRect const& area)
{
    // The margin lets items that cross the border be drawn whole before the cut. An area of 400 by
    // 350 is drawn as 440 by 390, and the copy starting at (20, 20) removes the margin again.
    QRect const around = area.adjusted(-20, -20, 20, 20);
    QImage image(around.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the white has to be painted before the scene.
    image.fill(Qt::white);
    QPainter painter(&image);
    scene->render(&painter, QRectF(image.rect()), QRectF(around));
    // Ends the painting before the image is read.
    painter.end();
    return image.copy(QRect(QPoint(20, 20), area.size()));
}

TEST_F(DialogDifferentCompositesTest, ShowsTheFormWithItsTranslatedTexts)
{
    pumpUpdatePass();
    EXPECT_EQ(dialog->windowTitle(), QString("Конфликт блоков"));
    EXPECT_EQ(differences()->text(), QString("Показать отличия"));
    // The picture is a QLabel too, but it sits inside the scroll area; searching only the direct
    // children leaves it out.
    auto* caption = dialog->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QString("Блоки с одинаковым именем, но разным содержимым."));
    EXPECT_TRUE(caption->wordWrap());
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The dialog is used beside the editor, so it must not block the window.
    EXPECT_FALSE(dialog->isModal());
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Close);
    ASSERT_NE(zoomButton("zoomIn"), nullptr);
    ASSERT_NE(zoomButton("zoomOut"), nullptr);
    EXPECT_EQ(list()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(list()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(list()->wordWrap());
    EXPECT_EQ(list()->spacing(), 1);
    EXPECT_FALSE(list()->viewport()->acceptDrops());

    dialog->showComposites({first, second});
    dialog->show();
    // Shown with a group first, so that the check below sees the button hide a dialog that was
    // really visible.
    buttons->button(QDialogButtonBox::Close)->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DialogDifferentCompositesTest, ComparesTheInsidesWhenThePinsAgree)
{
    dialog->showComposites({first, second});
    // The dialog switches the comparison on by itself when the pins agree; the test has not
    // touched the box.
    EXPECT_TRUE(differences()->isChecked());
    EXPECT_TRUE(differences()->isEnabled());
    EXPECT_EQ(list()->currentRow(), 0);
    // The union of both work areas.
    QPixmap const veiled = shown();
    // Widths 400 and 300, heights 300 and 350: the larger of each.
    ASSERT_EQ(veiled.size(), QSize(400, 350));
    EXPECT_EQ(pictureLabel()->size(), QSize(400, 350));

    differences()->setChecked(false);
    QImage const plainImage = shown().toImage();
    // The expected picture is made in its own pixel format and converted to that of the shown one,
    // so that only the pixels are compared.
    EXPECT_EQ(plainImage, conflictScenePicture(first->innerScene(), QRect(0, 0, 400, 350))
                              .convertToFormat(plainImage.format()));
    QImage const veiledImage = veiled.toImage();
    // Far from the element and from the frames, which differ in size, the veil darkens; on the
    // element it is clear.
    EXPECT_TRUE(conflictIsVeiled(veiledImage.pixel(230, 75), plainImage.pixel(230, 75)));
    QRect const element =
        boundingRectWithChildren(first->innerScene()->elementItems().first()).toAlignedRect();
    // Exact equality and no tolerance: where the two composites differ, the veil must leave the
    // pixel untouched.
    EXPECT_EQ(veiledImage.pixel(element.center()), plainImage.pixel(element.center()));
}

TEST_F(DialogDifferentCompositesTest, IdenticalPicturesAreVeiledEverywhere)
{
    // The background shows each work area's frame.
    third->innerScene()->setFrameWidth(300);
    // Brought to the size of the second one. With different frames the pictures would differ along
    // the frame lines and stay clear there.
    third->innerScene()->setFrameHeight(350);
    dialog->showComposites({second, third});
    QImage const veiled = shown().toImage();
    differences()->setChecked(false);
    QImage const plain = shown().toImage();
    ASSERT_EQ(veiled.size(), QSize(300, 350));
    for (int y = 0; y < veiled.height(); ++y) {
        // All 300 * 350 = 105000 pixels are checked; ASSERT ends the test at the first bad one
        // instead of reporting thousands.
        for (int x = 0; x < veiled.width(); ++x)
            ASSERT_TRUE(conflictIsVeiled(veiled.pixel(x, y), plain.pixel(x, y))) << "at " << x << ", " << y;
    }
}

TEST_F(DialogDifferentCompositesTest, ShowsTheBlocksThemselvesWhenThePinsDiffer)
{
    // One more input on the second block makes the pins differ, and then the dialog pictures the
    // blocks as they stand in the scene, with no comparison of the insides on offer.
    setPinNames(second->inputSide(), {"a", "b"});
    pumpUpdatePass();
    dialog->showComposites({first, second});
    EXPECT_FALSE(differences()->isChecked());
    EXPECT_FALSE(differences()->isEnabled());

    QRect const ownFirst = boundingRectWithChildren(first).toAlignedRect();
    QRect const ownSecond = boundingRectWithChildren(second).toAlignedRect();
    // Each block's rectangle is moved to its own origin before the two are united. Both pictures
    // thus get the same size and place the block at the same spot, so stepping between them does
    // not make it jump.
    QRect const common = ownFirst.translated(-first->positionX(), -first->positionY()) |
                         ownSecond.translated(-second->positionX(), -second->positionY());
    // With equal sizes the union would not differ from either block, and the check of the picture
    // size would say little.
    ASSERT_NE(ownFirst.size(), ownSecond.size());
    ASSERT_EQ(shown().size(), common.size());
    QImage const firstShown = shown().toImage();
    EXPECT_EQ(firstShown,
              conflictScenePicture(scene(), common.translated(first->positionX(), first->positionY()))
                  .convertToFormat(firstShown.format()));
    click(Qt::LeftButton);
    QImage const secondShown = shown().toImage();
    EXPECT_EQ(secondShown,
              conflictScenePicture(scene(), common.translated(second->positionX(), second->positionY()))
                  .convertToFormat(secondShown.format()));
}

TEST_F(DialogDifferentCompositesTest, ARowNamesThePathFromTheOutermostComposite)
{
    Composite* outer = pump(scene(), 0, 520, BlockIdNumber(7), "Внешний");
    Composite* middle = pump(outer->innerScene(), 0, 0, BlockIdNumber(8), "Средний");
    Composite* nested = pump(middle->innerScene(), 0, 0, BlockIdNumber(9));
    pumpUpdatePass();
    dialog->showComposites({first, nested});
    // A composite in the top scene has no outer levels, so its row is just its own name.
    EXPECT_EQ(rows(), QStringList({"Насос", "Внешний > Средний > Насос"}));
}

TEST_F(DialogDifferentCompositesTest, DoubleClickedRowIsSelectedAndShownInTheView)
{
    Composite* outer = pump(scene(), 0, 520, BlockIdNumber(7), "Внешний");
    Composite* nested = pump(outer->innerScene(), 260, 130, BlockIdNumber(9));
    Composite* neighbour = pump(outer->innerScene(), 780, 130, BlockIdNumber(10), "Сосед");
    pumpUpdatePass();
    // Selected beforehand to show that the double click replaces the old selection and does not
    // add to it.
    neighbour->setSelectionState(true);
    dialog->showComposites({first, nested});
    // Drops requests recorded up to here, so the one counted below comes from the double click.
    window->view()->visibilityRequests.clear();

    list()->setCurrentRow(1);
    emit list()->itemDoubleClicked(list()->item(1));
    ASSERT_EQ(window->view()->visibilityRequests.size(), 1u);
    // The request names the scene the block sits in, which is the inside of the outer composite
    // and not the top scene.
    EXPECT_EQ(window->view()->visibilityRequests[0].first, outer->innerScene());
    EXPECT_EQ(window->view()->visibilityRequests[0].second,
              QVector<QRectF>{boundingRectWithChildren(nested)});
    EXPECT_TRUE(nested->selectionState());
    EXPECT_FALSE(neighbour->selectionState());
}

TEST_F(DialogDifferentCompositesTest, ARemovedCompositeIsShownWhereItWas)
{
    Composite* outer = pump(scene(), 0, 520, BlockIdNumber(7), "Внешний");
    Composite* nested = pump(outer->innerScene(), 260, 130, BlockIdNumber(9));
    pumpUpdatePass();
    dialog->showComposites({first, nested});
    // Taken before the removal, while the composite still has its place in the scene.
    QRectF const where = boundingRectWithChildren(nested);
    window->view()->visibilityRequests.clear();
    nested->removeFromScene();
    // Out of the scene the composite needs another owner; this one deletes it when the test ends,
    // after the dialog has been asked about it.
    std::unique_ptr<Composite> const removed(nested);
    pumpUpdatePass();

    list()->setCurrentRow(1);
    emit list()->itemDoubleClicked(list()->item(1));
    ASSERT_EQ(window->view()->visibilityRequests.size(), 1u);
    EXPECT_EQ(window->view()->visibilityRequests[0].first, outer->innerScene());
    // The outer composite still exists, so its inner scene can be found and the remembered place
    // shown, although the block itself is gone.
    EXPECT_EQ(window->view()->visibilityRequests[0].second, QVector<QRectF>{where});
}

TEST_F(DialogDifferentCompositesTest, APathThatLeadsNowhereShowsNothing)
{
    Composite* outer = pump(scene(), 0, 520, BlockIdNumber(7), "Внешний");
    Composite* nested = pump(outer->innerScene(), 260, 130, BlockIdNumber(9));
    pumpUpdatePass();
    dialog->showComposites({first, nested});
    window->view()->visibilityRequests.clear();
    // Removes the first step of the path. The nested block goes with it, so unlike the case above
    // there is no scene left in which to show the place, and no request may be made.
    outer->removeFromScene();
    std::unique_ptr<Composite> const removed(outer);
    pumpUpdatePass();

    list()->setCurrentRow(1);
    emit list()->itemDoubleClicked(list()->item(1));
    EXPECT_TRUE(window->view()->visibilityRequests.empty());
}

TEST_F(DialogDifferentCompositesTest, AClickOnThePictureStepsToTheNextCompositeAndWraps)
{
    dialog->showComposites({first, second, third});
    click(Qt::LeftButton);
    EXPECT_EQ(list()->currentRow(), 1);
    click(Qt::RightButton);
    EXPECT_EQ(list()->currentRow(), 1);
    // The row goes 0, 1 with the first click, stays at 1 for the right button, then goes to 2 and,
    // from the last row, back to 0.
    click(Qt::LeftButton);
    click(Qt::LeftButton);
    EXPECT_EQ(list()->currentRow(), 0);
    // A double click steps for its press and again for itself.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, {5, 5}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5}, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, {5, 5}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5}, Qt::NoButton);
    // From row 0 the first press gives 1 and the double click event gives 2; the releases do not
    // step.
    EXPECT_EQ(list()->currentRow(), 2);
}

TEST_F(DialogDifferentCompositesTest, ChoosingARowShowsItsPicture)
{
    dialog->showComposites({first, second});
    differences()->setChecked(false);
    QImage const firstShown = shown().toImage();
    list()->setCurrentRow(1);
    QImage const secondShown = shown().toImage();
    // Although the second work area is 300 by 350, it is pictured over the union of both, so
    // pictures of one group keep the same size.
    EXPECT_EQ(secondShown, conflictScenePicture(second->innerScene(), QRect(0, 0, 400, 350))
                               .convertToFormat(secondShown.format()));
    EXPECT_NE(firstShown, secondShown);
}

TEST_F(DialogDifferentCompositesTest, TheMiddleButtonDragsThePicture)
{
    // Made small enough that the 400 by 350 picture does not fit and there is something to scroll.
    dialog->resize(300, 400);
    dialog->showComposites({first, second});
    dialog->show();
    pumpUpdatePass();
    // The drag needs 40 and 30 units of room; with less the scroll bars would stop early and the
    // values below could not be reached.
    ASSERT_GT(area()->horizontalScrollBar()->maximum(), 40);
    ASSERT_GT(area()->verticalScrollBar()->maximum(), 30);
    mouse(QEvent::MouseButtonPress, Qt::MiddleButton, {100, 100}, Qt::MiddleButton);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    mouse(QEvent::MouseMove, Qt::NoButton, {60, 70}, Qt::MiddleButton);
    // The picture follows the hand: moving from (100, 100) to (60, 70) is 40 left and 30 up, so
    // the scroll bars rise from 0 to 40 and 30.
    EXPECT_EQ(area()->horizontalScrollBar()->value(), 40);
    EXPECT_EQ(area()->verticalScrollBar()->value(), 30);
    mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, {60, 70}, Qt::NoButton);
    // An override cursor holds for the whole application, so the release has to take it back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DialogDifferentCompositesTest, TheListShowsEveryRowWithoutScrolling)
{
    dialog->showComposites({first, second, third});
    dialog->show();
    pumpUpdatePass();
    int const heightOfThree = list()->height();
    // The scroll bars of the list are always off, so a row outside the viewport could not be
    // reached with them; the last row must lie fully inside.
    EXPECT_TRUE(list()->viewport()->rect().contains(list()->visualItemRect(list()->item(2))));
    Composite* fourth = pump(scene(), 0, 1040, BlockIdNumber(4));
    Composite* fifth = pump(scene(), 520, 1040, BlockIdNumber(5));
    pumpUpdatePass();
    dialog->showComposites({first, second, third, fourth, fifth});
    pumpUpdatePass();
    // The same dialog is given a longer group, so the height has to be worked out anew for each
    // group and not once.
    EXPECT_GT(list()->height(), heightOfThree);
    EXPECT_TRUE(list()->viewport()->rect().contains(list()->visualItemRect(list()->item(4))));
}

TEST_F(DialogDifferentCompositesTest, ShowingANewGroupResetsZoomAndCurrentRow)
{
    dialog->showComposites({first, second, third});
    zoomButton("zoomOut")->click();
    click(Qt::LeftButton);
    // Makes sure both the zoom and the row have left their starting values, or the reset below
    // would pass unnoticed.
    ASSERT_DOUBLE_EQ(area()->zoomScale(), 0.8);
    ASSERT_EQ(list()->currentRow(), 1);
    dialog->showComposites({second, third});
    EXPECT_DOUBLE_EQ(area()->zoomScale(), 1.0);
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(list()->count(), 2);
    // The union of 300 by 350 and 200 by 200 at scale 1, with nothing left of the first group's
    // 400.
    EXPECT_EQ(pictureLabel()->size(), QSize(300, 350));
}

// One action of the user on the zoom; the test turns each into a button click or a single wheel
// notch.
enum class ConflictZoomStep {
    ButtonIn,
    ButtonOut,
    WheelUpWithCtrl,
    WheelDownWithCtrl,
    WheelDownWithCtrlShift,
    WheelDown
};

struct ConflictZoomCase {
    char const* name;
    std::vector<ConflictZoomStep> steps;
    double scale;
};

// gtest finds this by the argument's namespace and prints the case by its name and not as raw
// bytes.
void PrintTo(ConflictZoomCase const& c, std::ostream* out)
{
    *out << c.name;
}

class DialogDifferentCompositesZoom : public DialogDifferentCompositesTest,
                                      public ::testing::WithParamInterface<ConflictZoomCase> {};

TEST_P(DialogDifferentCompositesZoom, NeverShowsThePictureLargerThanRendered)
{
    dialog->showComposites({first, second});
    for (ConflictZoomStep const step : GetParam().steps) {
        switch (step) {
        case ConflictZoomStep::ButtonIn:
            zoomButton("zoomIn")->click();
            break;
        case ConflictZoomStep::ButtonOut:
            zoomButton("zoomOut")->click();
            break;
        case ConflictZoomStep::WheelUpWithCtrl:
            wheel(120, Qt::ControlModifier);
            break;
        case ConflictZoomStep::WheelDownWithCtrl:
            wheel(-120, Qt::ControlModifier);
            break;
        case ConflictZoomStep::WheelDownWithCtrlShift:
            // Shift together with Ctrl must not count as Ctrl alone: the notch scrolls and the
            // scale stays.
            wheel(-120, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case ConflictZoomStep::WheelDown:
            wheel(-120, Qt::NoModifier);
            break;
        }
    }
    EXPECT_DOUBLE_EQ(area()->zoomScale(), GetParam().scale);
    // The label is resized with the scale: 0.8 gives 320 by 280 and 0.64 gives 256 by 224.
    EXPECT_EQ(pictureLabel()->size(), QSize(qRound(400 * GetParam().scale), qRound(350 * GetParam().scale)));
}

using ConflictZ = ConflictZoomStep;
// Each step out multiplies the scale by 0.8, and each step in undoes one. Two out give 0.64; three
// in from there go to 0.8, then 1.0, and the third is held at 1.0. With Ctrl the wheel takes the
// same steps, so down, down, up ends at 0.8.
INSTANTIATE_TEST_SUITE_P(
    Steps, DialogDifferentCompositesZoom,
    ::testing::Values(ConflictZoomCase{"in from full size", {ConflictZ::ButtonIn}, 1.0},
                      ConflictZoomCase{"out once", {ConflictZ::ButtonOut}, 0.8},
                      ConflictZoomCase{"out twice", {ConflictZ::ButtonOut, ConflictZ::ButtonOut}, 0.64},
                      ConflictZoomCase{"out twice in three times",
                                       {ConflictZ::ButtonOut, ConflictZ::ButtonOut, ConflictZ::ButtonIn,
                                        ConflictZ::ButtonIn, ConflictZ::ButtonIn},
                                       1.0},
                      ConflictZoomCase{"wheel with Ctrl",
                                       {ConflictZ::WheelDownWithCtrl, ConflictZ::WheelDownWithCtrl,
                                        ConflictZ::WheelUpWithCtrl},
                                       0.8},
                      ConflictZoomCase{
                          "wheel with Ctrl and Shift scrolls", {ConflictZ::WheelDownWithCtrlShift}, 1.0},
                      ConflictZoomCase{"wheel alone scrolls", {ConflictZ::WheelDown}, 1.0}),
    ByCaseName());

} // namespace
