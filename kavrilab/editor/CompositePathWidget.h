#pragma once

#include "cells/CellDependentData.h"

#include <QWidget>

#include <vector>

class GraphicsScene;
class GraphicsView;
class QLabel;

// The one-line bar above the view that shows which composite block's inside is on view: "home" for
// the top level, then the names of the composites leading down to the shown one, the shown one in
// bold. Clicking "home" or an outer name shows that level. Hidden while the top level is shown;
// when the row is wider than the bar, the outer levels give way to an ellipsis.
class CompositePathWidget : public QWidget {
    Q_OBJECT

public:
    // The bar follows the scene `view` shows.
    CompositePathWidget(GraphicsView* view, QWidget* parent);
    ~CompositePathWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void updateCursors();
    void layOutLabels();
    // The number of levels, innermost first, that the row shows.
    std::size_t fittingLevelCount() const;
    bool isNavigationAllowed() const;
    QLabel* newLabel();

    GraphicsView* const view;
    CellDependentData actions;
    QLabel* homeLabel;
    QLabel* ellipsisLabel;
    std::vector<QLabel*> separatorLabels;
    // Innermost first: element 0 names the composite whose inside is shown.
    std::vector<QLabel*> nameLabels;
    int rowHeight = 0;
    int rowWidth = 0;
    CellDependentData::Record* cursorAction = nullptr;
};
