#pragma once

#include "DialogDifferentComposites.h"

#include <QScrollArea>

class QLabel;
class QPixmap;

// The picture of the current composite. A click steps to the next composite, the middle button
// drags the picture, the wheel with Ctrl zooms; a picture is never shown larger than rendered.
class DialogDifferentComposites::ScrollArea : public QScrollArea {
public:
    // One step of the zoom buttons and of the wheel.
    static constexpr double zoomInFactor = 1.25;
    static constexpr double zoomOutFactor = 0.8;

    explicit ScrollArea(DialogDifferentComposites* dialog);

    void showPicture(QPixmap const& picture);
    // The scale becomes the smaller of scale times the factor and 1.
    void zoom(double factor);
    void resetZoom();
    double zoomScale() const { return scale; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fitLabel();

    DialogDifferentComposites* const dialog;
    QLabel* const label;
    double scale = 1.0;
    int dragOriginX = 0;
    int dragOriginY = 0;
};
