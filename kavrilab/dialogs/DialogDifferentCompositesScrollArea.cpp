/*
 * Shows one pixmap in a label that the scroll area scrolls, and turns mouse input into stepping,
 * dragging and zooming. The scale outlives a change of picture: showPicture and zoom both end in
 * fitLabel, which computes the label's size from the pixmap's own size, so repeated zooming adds
 * up no rounding errors. A drag keeps its origin from the middle press until the moves that use
 * it.
 */
#include "DialogDifferentCompositesScrollArea.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

DialogDifferentComposites::ScrollArea::ScrollArea(DialogDifferentComposites* dialog)
    : QScrollArea(dialog)
    , dialog(dialog)
    , label(new QLabel)
{
    // The label stretches the pixmap to its own size; without this, resizing the label in fitLabel
    // would not zoom the picture.
    label->setScaledContents(true);
    setWidget(label);
}

void DialogDifferentComposites::ScrollArea::showPicture(QPixmap const& picture)
{
    label->setPixmap(picture);
    fitLabel();
}

void DialogDifferentComposites::ScrollArea::zoom(double factor)
{
    // The cap holds at full size: 0.8 times 1.25 gives 1, while 0.9 times 1.25 would be 1.125 and
    // becomes 1.
    scale = std::min(scale * factor, 1.0);
    // Without a picture only the scale changes, and the next showPicture applies it.
    if (!label->pixmap(Qt::ReturnByValue).isNull())
        fitLabel();
}

void DialogDifferentComposites::ScrollArea::resetZoom()
{
    scale = 1.0;
    label->adjustSize();
}

void DialogDifferentComposites::ScrollArea::fitLabel()
{
    QSize const size = label->pixmap(Qt::ReturnByValue).size();
    label->resize(qRound(size.width() * scale), qRound(size.height() * scale));
}

void DialogDifferentComposites::ScrollArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dialog->stepToNext();
    } else if (event->button() == Qt::MiddleButton) {
        // The origin is the grabbed point in picture coordinates. A press at x 100 with the bar at
        // 40 stores 140; moving to x 90 then sets the bar to 50, so the picture follows the
        // pointer.
        dragOriginX = event->pos().x() + horizontalScrollBar()->value();
        dragOriginY = event->pos().y() + verticalScrollBar()->value();
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    } else {
        QScrollArea::mousePressEvent(event);
    }
}

void DialogDifferentComposites::ScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    // Override cursors form a stack, so this must undo exactly the one that the middle press
    // pushed.
    if (event->button() == Qt::MiddleButton)
        QApplication::restoreOverrideCursor();
    else
        QScrollArea::mouseReleaseEvent(event);
}

void DialogDifferentComposites::ScrollArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press of a double click has stepped once already; the double click steps again.
    if (event->button() == Qt::LeftButton)
        dialog->stepToNext();
    else
        QScrollArea::mouseDoubleClickEvent(event);
}

void DialogDifferentComposites::ScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    // The test is for equality, so the drag pauses while another button is held as well.
    if (event->buttons() == Qt::MiddleButton) {
        horizontalScrollBar()->setValue(dragOriginX - event->pos().x());
        verticalScrollBar()->setValue(dragOriginY - event->pos().y());
    } else {
        QScrollArea::mouseMoveEvent(event);
    }
}

void DialogDifferentComposites::ScrollArea::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() != Qt::ControlModifier) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // Only the sign counts: an event zooms by one step however large its delta, and a purely
    // horizontal one does nothing.
    int const delta = event->angleDelta().y();
    if (delta > 0)
        zoom(zoomInFactor);
    else if (delta < 0)
        zoom(zoomOutFactor);
}
