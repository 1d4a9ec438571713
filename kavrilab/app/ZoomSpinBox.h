#pragma once

#include <QSpinBox>

class GraphicsView;

// The zoom field of the view tool bar: its arrows zoom the view by the view's own steps, and the
// field then shows the zoom the view really has.
class ZoomSpinBox : public QSpinBox {
public:
    ZoomSpinBox(GraphicsView* view, QWidget* parent);

    void stepBy(int steps) override;

private:
    GraphicsView* const _view;
};
