/*
 * Keeps the list exactly as tall as its rows by setting the height anew each time the view updates
 * its geometry.
 */
#include "DialogDifferentCompositesListWidget.h"

#include <algorithm>

DialogDifferentComposites::ListWidget::ListWidget(QWidget* parent)
    : QListWidget(parent)
{
    setWordWrap(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    viewport()->setAcceptDrops(false);
    setSpacing(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void DialogDifferentComposites::ListWidget::updateGeometries()
{
    QListWidget::updateGeometries();
    // Counting at least one pixel of contents keeps the height positive for an empty list.
    setFixedHeight(std::max(1, contentsSize().height()) + 2 * frameWidth());
}
