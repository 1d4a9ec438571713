/*
 * Shows one scene at a time and keeps its zoom and scroll position in that scene. Zoom changes end
 * in setZoom, which updates the zoom cell, the view's transform and the shown scene; scroll bar
 * changes reach the scene through the connected slots. Because those slots write to whichever
 * scene shownScene holds, the order of steps in showScene and forgetScene matters. Middle-button
 * events drive a pan, and Ctrl with the wheel zooms; other mouse and wheel events go on to
 * QGraphicsView.
 */
#include "GraphicsView.h"

#include "GraphicsScene.h"

#include "items/GridHelpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Scrolling can leave stale strips where items were only partly repainted; a full repaint shortly
// after the scroll bars settle removes them.
constexpr int viewRepaintDelayMs = 100;
// The viewport border that a view-all zoom leaves free, in pixels.
constexpr int viewAllViewportInset = 4;
// Used for both directions; QGraphicsView takes these margins in viewport pixels, whatever the
// zoom.
constexpr int viewEnsureVisibleMargin = 50;

} // namespace

// A middle-button pan in progress. It shows the closed hand for as long as it lives.
class GraphicsView::Pan {
public:
    explicit Pan(QPoint at)
        : last(at)
    {
        // Qt keeps override cursors on a stack, so each one set must be restored exactly once; the
        // destructor does it.
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    }
    ~Pan() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and take another override off the stack.
    Pan(Pan const&) = delete;
    Pan& operator=(Pan const&) = delete;

    // The viewport position up to which the scrolling has followed the pointer.
    QPoint last;
};

GraphicsView::GraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
    // Keeps the scene point under the pointer in place when the zoom changes, which moves the
    // scroll bars too.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GraphicsView::scheduleRepaint);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &GraphicsView::scheduleRepaint);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GraphicsView::storeHorizontalScroll);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &GraphicsView::storeVerticalScroll);
}

// Defined here, where Pan is a complete type, as the unique_ptr needs for deleting it.
GraphicsView::~GraphicsView() = default;

GraphicsScene* GraphicsView::diagramScene() const
{
    return shownScene.get();
}

double GraphicsView::zoom() const
{
    return zoomFactor.get();
}

int GraphicsView::zoomPercent() const
{
    // Rounded rather than truncated: 100 * 0.29 is slightly below 29 in floating point and would
    // come out as 28.
    return static_cast<int>(std::lround(100 * zoomFactor.get()));
}

void GraphicsView::setZoom(double factor)
{
    zoomFactor.set(factor);
    if (transform().m11() != factor || transform().m22() != factor)
        setTransform(QTransform::fromScale(factor, factor));
    if (GraphicsScene* scene = shownScene.get())
        scene->setZoom(factor);
}

void GraphicsView::setZoomPercent(int percent)
{
    // Factors from viewAll() or fitInView() may lie between whole percents: 0.304 counts as 30,
    // and asking for 30 leaves it at 0.304.
    if (percent == zoomPercent())
        return;
    setZoom(percent <= 9 ? 0.1 : std::min(percent, 1000) / 100.0);
}

void GraphicsView::zoomIn()
{
    // Goes to the next multiple of 10 above: both 30 and 34 become 40.
    setZoomPercent(floorToStep(zoomPercent(), 10) + 10);
}

void GraphicsView::zoomOut()
{
    // Goes to the next multiple of 10 below: 34 and 40 both become 30. At 10 the request for 0 is
    // clamped back to 10.
    setZoomPercent(ceilToStep(zoomPercent(), 10) - 10);
}

void GraphicsView::viewAll()
{
    GraphicsScene* scene = shownScene.get();
    if (!scene)
        return;
    // The frame with its margin, and everything that lies outside it too.
    QRect const frame = scene->marginRect();
    QRect const all = frame.united(scene->fullRect());
    int const availableWidth = viewport()->width() - viewAllViewportInset;
    int const availableHeight = viewport()->height() - viewAllViewportInset;
    // A viewport no larger than the inset would give a zero or negative factor.
    if (availableWidth <= 0 || availableHeight <= 0)
        return;
    // In 64 bits: contents may reach the ends of int's range.
    qint64 const ox = frame.left() + frame.width() / 2;
    qint64 const oy = frame.top() + frame.height() / 2;
    // The greater distance from the frame's centre to either side, so that all fits in a view
    // centred on the frame. QRect's right() is the last column inside, hence the + 1. With the
    // centre at 500 and contents from 0 to 1499, hx is 1000, and 1000 free pixels give the factor
    // 0.5.
    qint64 const hx = std::max(std::abs(all.left() - ox), std::abs(qint64(all.right()) + 1 - ox));
    qint64 const hy = std::max(std::abs(all.top() - oy), std::abs(qint64(all.bottom()) + 1 - oy));
    double const factor = std::min({availableWidth / (2.0 * hx), availableHeight / (2.0 * hy), 1.0});
    // Not setZoomPercent(), whose lower limit of 10 percent could cut off a large diagram.
    setZoom(factor);
}

void GraphicsView::showScene(GraphicsScene* scene)
{
    // Switching scenes moves the scroll bars, which would overwrite the stored positions.
    double const storedZoom = scene->zoom();
    int const storedHorizontal = scene->horizontalScroll();
    int const storedVertical = scene->verticalScroll();
    // Set before setScene(), so that scroll changes caused by the switch are not stored in the
    // scene being left.
    shownScene.set(scene);
    setScene(scene);
    setZoom(storedZoom);
    // After the zoom, which changes the range of the scroll bars; a value set earlier could be
    // clamped to the old range.
    horizontalScrollBar()->setValue(storedHorizontal);
    verticalScrollBar()->setValue(storedVertical);
}

void GraphicsView::forgetScene(GraphicsScene* scene)
{
    if (shownScene.get() != scene)
        return;
    // Cleared first, so that scroll changes during setScene() find no scene to write to.
    shownScene.set(nullptr);
    setScene(nullptr);
}

void GraphicsView::fitInView(QRectF const& rect)
{
    QGraphicsView::fitInView(rect, Qt::KeepAspectRatio);
    // The base call changes the transform alone; this carries its scale over to the zoom cell and
    // the scene. The kept aspect ratio makes m11 valid for both axes.
    setZoom(transform().m11());
}

void GraphicsView::ensureVisible(GraphicsScene* scene, QVector<QRectF> const& rects)
{
    GraphicsScene* const shown = shownScene.get();
    if (scene != shown) {
        // A drag in the shown scene must not lose its scene, so the request is dropped altogether.
        if (shown && !shown->noDragInProgress())
            return;
        showScene(scene);
    }
    if (rects.isEmpty())
        return;
    QRectF const visible = mapToScene(viewport()->rect()).boundingRect();
    // One rectangle partly in sight is enough; the view then stays where it is.
    if (std::any_of(rects.begin(), rects.end(), [&](QRectF const& r) { return r.intersects(visible); }))
        return;
    QPointF const centre = visible.center();
    auto const distance = [&](QRectF const& r) {
        QPointF const d = r.center() - centre;
        // The squared distance orders the rectangles just as the distance does, without a root.
        return d.x() * d.x() + d.y() * d.y();
    };
    auto const nearest = std::min_element(rects.begin(), rects.end(), [&](QRectF const& a, QRectF const& b) {
        return distance(a) < distance(b);
    });
    QGraphicsView::ensureVisible(nearest->adjusted(-1, -1, 1, 1), viewEnsureVisibleMargin,
                                 viewEnsureVisibleMargin);
}

void GraphicsView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        // The old pan ends first, so its cursor is off the stack before the new one goes on.
        pan.reset();
        pan = std::make_unique<Pan>(event->pos());
        return;
    }
    // A press of another button ends the pan and is then handled as usual.
    pan.reset();
    QGraphicsView::mousePressEvent(event);
}

void GraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    if (!pan) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    // The button may have been released outside the view, where no release reached us.
    if (!(event->buttons() & Qt::MiddleButton)) {
        pan.reset();
        return;
    }
    QPoint const delta = event->pos() - pan->last;
    QScrollBar* horizontal = horizontalScrollBar();
    // Contents follow the pointer: 10 pixels to the right lower the value by 10, or raise it by 10
    // in a right-to-left layout, where the bar runs the other way.
    horizontal->setValue(isRightToLeft() ? horizontal->value() + delta.x() : horizontal->value() - delta.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
    pan->last = event->pos();
}

void GraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        pan.reset();
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void GraphicsView::wheelEvent(QWheelEvent* event)
{
    // An exact comparison, so Ctrl together with Shift still goes to the base class.
    if (event->modifiers() != Qt::ControlModifier) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    int const delta = event->angleDelta().y();
    // One step per event, however large the delta is.
    if (delta > 0)
        zoomIn();
    else if (delta < 0)
        zoomOut();
    event->accept();
}

void GraphicsView::scheduleRepaint()
{
    // Each scroll change starts its own timer, so the last repaint comes after the last change.
    // With this as context, Qt drops the call if the view is gone by then; the scene is read when
    // the timer fires, not now.
    QTimer::singleShot(viewRepaintDelayMs, this, [this] {
        if (GraphicsScene* scene = shownScene.get())
            scene->invalidate(scene->sceneRect(), QGraphicsScene::AllLayers);
    });
}

void GraphicsView::storeHorizontalScroll(int value)
{
    if (GraphicsScene* scene = shownScene.get())
        scene->setHorizontalScroll(value);
}

void GraphicsView::storeVerticalScroll(int value)
{
    if (GraphicsScene* scene = shownScene.get())
        scene->setVerticalScroll(value);
}
