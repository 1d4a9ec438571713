/*
 * Turns each step of the field into one zoom step of the view, then reads the resulting percentage
 * back.
 */
#include "ZoomSpinBox.h"

#include "editor/GraphicsView.h"

#include <QLineEdit>

ZoomSpinBox::ZoomSpinBox(GraphicsView* view, QWidget* parent)
    : QSpinBox(parent)
    , _view(view)
{
}

void ZoomSpinBox::stepBy(int steps)
{
    if (!_view) {
        QAbstractSpinBox::stepBy(steps);
        return;
    }
    for (int i = 0; i < steps; ++i)
        _view->zoomIn();
    // For -2 the loop above does not run and this one zooms out twice.
    for (int i = 0; i > steps; --i)
        _view->zoomOut();
    setValue(_view->zoomPercent());
    selectAll();
}
