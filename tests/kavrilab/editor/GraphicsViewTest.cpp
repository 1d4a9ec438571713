/*
 * Drives a GraphicsView with synthetic mouse and wheel events and direct calls, then reads back
 * its zoom, transform, scroll bars, shown scene and the application's override cursor. The fixture
 * builds the view, then a diagram that is given a pointer to it, and shows the diagram's scene at
 * 100 percent, so each test starts from the same state. Events go to the viewport and are handled
 * before the helper returns, so a check can follow at once. The override cursor belongs to the
 * whole application, so a pan left open by one test would still be visible to the next.
 */
#include "EventLoop.h"
#include "FakeItems.h"
#include "FakeSimulationFront.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "items/Composite.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shown view of 600 by 400 over a diagram whose top level, 5000 by 3000 units, is larger than the
// view at every zoom the tests use, so both scroll bars have room.
class GraphicsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The diagram gets a raw pointer to the view, so the view must exist first and, in
        // TearDown, outlive the diagram.
        view = std::make_unique<GraphicsView>(nullptr);
        diagram = std::make_unique<Diagram>(view.get(), std::make_unique<FakeSimulationFront>());
        diagram->scene()->setFrameWidth(5000);
        diagram->scene()->setFrameHeight(3000);
        view->showScene(diagram->scene());
        view->setZoom(1.0);
        view->resize(600, 400);
        view->show();
        pumpUpdatePass();
    }

    void TearDown() override
    {
        // A test may have destroyed the view itself, so it can be null here; resetting an empty
        // pointer again does nothing.
        if (view)
            view->setScene(nullptr);
        diagram.reset();
        view.reset();
        pumpUpdatePass();
    }

    void sendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // `held` is the button state after the event: a press of the middle button includes it, a
        // move during a drag repeats it, and the release passes Qt::NoButton.
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }

    void sendWheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        QPoint const at = view->viewport()->rect().center();
        // The pixel delta is left null and only the vertical angle delta is set; 120 is one notch
        // of an ordinary wheel, and a negative value turns it towards the user.
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    }

    QPoint scrollPosition() const
    {
        return {view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()};
    }

    std::unique_ptr<GraphicsView> view;
    std::unique_ptr<Diagram> diagram;
};

struct ZoomStepCase {
    int from;
    int zoomedIn;
    int zoomedOut;
};

TEST_F(GraphicsViewTest, ZoomStepsGoToTheNextMultipleOfTenWithinTheLimits)
{
    // A step goes to a multiple of ten instead of adding ten: 95 gives 100 or 90, and 14 gives 20
    // or 10. From 10 a step out stays at 10, and from 1000 a step in stays at 1000.
    for (ZoomStepCase const& c : {ZoomStepCase{95, 100, 90}, ZoomStepCase{100, 110, 90}, ZoomStepCase{10, 20, 10},
                                  ZoomStepCase{1000, 1000, 990}, ZoomStepCase{14, 20, 10}}) {
        view->setZoom(c.from / 100.0);
        view->zoomIn();
        EXPECT_EQ(view->zoomPercent(), c.zoomedIn) << "in from " << c.from;
        // zoomIn() has moved the zoom, so the starting value is set again before the step out.
        view->setZoom(c.from / 100.0);
        view->zoomOut();
        EXPECT_EQ(view->zoomPercent(), c.zoomedOut) << "out from " << c.from;
    }
}

TEST_F(GraphicsViewTest, ZoomPercentIsClampedAndAppliedToTheViewAndTheScene)
{
    struct Case {
        int asked;
        int shown;
    };
    // 5 and 9 rise to the lower limit of 10 and 2000 drops to the upper limit of 1000. The second
    // 150 asks for the zoom already in force, which must leave view and scene unchanged.
    for (Case const& c : {Case{5, 10}, Case{9, 10}, Case{2000, 1000}, Case{150, 150}, Case{150, 150}}) {
        view->setZoomPercent(c.asked);
        EXPECT_EQ(view->zoomPercent(), c.shown) << c.asked;
        EXPECT_DOUBLE_EQ(view->transform().m11(), c.shown / 100.0);
        EXPECT_DOUBLE_EQ(view->transform().m22(), c.shown / 100.0);
        EXPECT_DOUBLE_EQ(diagram->scene()->zoom(), c.shown / 100.0);
    }
}

TEST_F(GraphicsViewTest, ControlWheelZoomsAndAnyOtherWheelScrolls)
{
    sendWheel(120, Qt::ControlModifier);
    EXPECT_EQ(view->zoomPercent(), 110);
    // One notch back returns from 110 to 100, the second goes on to 90.
    sendWheel(-120, Qt::ControlModifier);
    sendWheel(-120, Qt::ControlModifier);
    EXPECT_EQ(view->zoomPercent(), 90);

    QPoint const before = scrollPosition();
    // Control together with Shift counts as another wheel: the zoom stays at 90 and a scroll bar
    // moves.
    sendWheel(-120, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view->zoomPercent(), 90);
    EXPECT_NE(scrollPosition(), before);
}

TEST_F(GraphicsViewTest, EachSceneReopensAtItsOwnZoomAndScrollPosition)
{
    Composite* composite = addComposite(diagram->scene(), 13, 13, "A");
    composite->innerScene()->setFrameWidth(5000);
    composite->innerScene()->setFrameHeight(3000);
    pumpUpdatePass();
    view->horizontalScrollBar()->setValue(40);

    view->showScene(composite->innerScene());
    // The zoom is set before the bars because scaling changes their ranges and values; set the
    // other way round, 300 and 250 might not survive.
    view->setZoomPercent(200);
    view->horizontalScrollBar()->setValue(300);
    view->verticalScrollBar()->setValue(250);
    view->showScene(diagram->scene());
    // The top level must come back at its own 100 percent and 40, not at the 200 and 300 just used
    // for the inner scene.
    EXPECT_EQ(view->zoomPercent(), 100);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 40);

    view->showScene(composite->innerScene());
    EXPECT_EQ(view->diagramScene(), composite->innerScene());
    EXPECT_EQ(view->zoomPercent(), 200);
    EXPECT_EQ(scrollPosition(), QPoint(300, 250));
}

TEST_F(GraphicsViewTest, MiddleButtonPansWithAClosedHand)
{
    view->horizontalScrollBar()->setValue(500);
    view->verticalScrollBar()->setValue(500);
    sendMouse(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton, Qt::MiddleButton);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);

    // The contents follow the pointer, so the bars move against it: 20 left and 30 up turn 500,
    // 500 into 520, 530. The next move, 10 right and 10 down, takes 10 off each.
    sendMouse(QEvent::MouseMove, {80, 70}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(scrollPosition(), QPoint(520, 530));
    sendMouse(QEvent::MouseMove, {90, 80}, Qt::NoButton, Qt::MiddleButton);
    EXPECT_EQ(scrollPosition(), QPoint(510, 520));

    sendMouse(QEvent::MouseButtonRelease, {90, 80}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // With the pan over, a long move without a button must leave the bars alone.
    sendMouse(QEvent::MouseMove, {0, 0}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(scrollPosition(), QPoint(510, 520));
}

TEST_F(GraphicsViewTest, APanWhoseReleaseWentElsewhereEndsOnTheFirstMove)
{
    view->horizontalScrollBar()->setValue(500);
    sendMouse(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton, Qt::MiddleButton);
    // The event reports no button held, which shows that the release was missed. The pan ends
    // without applying this move, so the bar stays at 500 instead of going to 550.
    sendMouse(QEvent::MouseMove, {50, 100}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 500);
}

TEST_F(GraphicsViewTest, ANewPanReplacesTheOneInProgressAndTheViewEndsItsOwn)
{
    // Override cursors form a stack. If the second press pushed another one without taking the
    // first off, ending a single pan would leave a closed hand behind.
    sendMouse(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton, Qt::MiddleButton);
    sendMouse(QEvent::MouseButtonPress, {120, 100}, Qt::MiddleButton, Qt::MiddleButton);
    // No release is sent: the view goes away in the middle of a pan and has to restore the cursor
    // itself.
    view->setScene(nullptr);
    diagram.reset();
    view.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(GraphicsViewTest, ViewAllFitsTheFrameWithItsMarginAndNeverZoomsAbove100)
{
    view->viewAll();
    // The margin rectangle is (-10, -10) 5020 by 3020; its centre (2500, 1500) lies 2510 and 1510
    // from the far edges.
    double const expected = std::min((view->viewport()->width() - 4) / 5020.0,
                                     (view->viewport()->height() - 4) / 3020.0);
    // The smaller ratio wins so that both directions fit. For a viewport of 600 by 400 the width
    // decides: 596 / 5020 is about 0.119, while 396 / 3020 is about 0.131.
    EXPECT_DOUBLE_EQ(view->zoom(), expected);

    // With its margin this frame is 120 by 120, which would fit at about 3.3 in a viewport 400
    // high, so the limit of 1.0 applies.
    diagram->scene()->setFrameWidth(100);
    diagram->scene()->setFrameHeight(100);
    view->viewAll();
    EXPECT_DOUBLE_EQ(view->zoom(), 1.0);
}

TEST_F(GraphicsViewTest, ViewAllTakesInContentsOutsideTheFrame)
{
    diagram->scene()->setFrameWidth(100);
    diagram->scene()->setFrameHeight(100);
    addComposite(diagram->scene(), 3900, 13, "Far");
    view->viewAll();
    EXPECT_LT(view->zoom(), 0.2);
    QRectF const far = diagram->scene()->itemsBoundingRect();
    // The fit is centred on the frame, at x = 50, so the farther side sets half of the width. The
    // left margin edge is 60 away, and the far item's right edge lies thousands of units off.
    double const halfWidth = std::max(std::abs(-10 - 50.0), std::abs(far.right() - 50.0));
    EXPECT_NEAR(view->zoom(), (view->viewport()->width() - 4) / (2 * halfWidth), 0.01);
}

TEST_F(GraphicsViewTest, EnsureVisibleScrollsOnlyWhenNothingIsInSight)
{
    QRectF const visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    QPoint const before = scrollPosition();
    // The second rectangle runs from 30 units left of the visible area to 10 units inside it. For
    // an area starting at x = 0 that is -30 to 10, and this strip is enough to prevent scrolling.
    view->ensureVisible(diagram->scene(), {QRectF(4000, 2500, 20, 20), visible.adjusted(-30, -30, 10 - visible.width(), 0)});
    EXPECT_EQ(scrollPosition(), before);

    view->ensureVisible(diagram->scene(), {QRectF(4000, 2500, 20, 20), QRectF(100, 2800, 20, 20)});
    QRectF const now = view->mapToScene(view->viewport()->rect()).boundingRect();
    EXPECT_TRUE(now.contains(QRectF(100, 2800, 20, 20))) << "the nearer of the two comes into sight";
}

TEST_F(GraphicsViewTest, EnsureVisibleShowsAnotherSceneWhenIdle)
{
    Composite* composite = addComposite(diagram->scene(), 13, 13, "A");
    // An empty list of rectangles still switches the scene.
    view->ensureVisible(composite->innerScene(), {});
    EXPECT_EQ(view->diagramScene(), composite->innerScene());
}

TEST_F(GraphicsViewTest, FitInViewKeepsTheZoomCellAndTheSceneInStep)
{
    // 2400 units across at most 600 pixels allow a horizontal scale of no more than 0.25, hence
    // the bound of 0.26 below.
    view->fitInView(QRectF(0, 0, 2400, 800));
    EXPECT_DOUBLE_EQ(view->zoom(), view->transform().m11());
    EXPECT_DOUBLE_EQ(diagram->scene()->zoom(), view->zoom());
    EXPECT_LT(view->zoom(), 0.26);
}

} // namespace

namespace {

// Replacing or closing the diagram destroys the level on view; the scroll bars that move as the
// view lets go must not write into it (ASan sees a write into the level being torn down).
TEST_F(GraphicsViewTest, ALevelDestroyedOnViewLeavesTheViewEmpty)
{
    // A bar away from its start has somewhere to move when the scene is taken away.
    view->horizontalScrollBar()->setValue(700);
    diagram->newFile(diagram->deviceType());
    pumpUpdatePass();
    EXPECT_EQ(view->diagramScene(), nullptr);
    EXPECT_EQ(view->scene(), nullptr);

    // The view stayed empty after newFile(), so the new level is shown explicitly before the
    // second case, in which the whole diagram goes.
    view->showScene(diagram->scene());
    diagram.reset();
    pumpUpdatePass();
    EXPECT_EQ(view->diagramScene(), nullptr);
}

} // namespace
