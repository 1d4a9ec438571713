/*
 * Sets up a palette list that cannot scroll and refits its fixed height whenever Qt updates its
 * geometry.
 */
#include "ElementBoxWidgetCategoryList.h"

#include <algorithm>

ElementBoxWidget::Category::List::List()
{
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    viewport()->setAcceptDrops(false);
    setDropIndicatorShown(true);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setSpacing(1);
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ElementBoxWidget::Category::List::updateGeometries()
{
    QListWidget::updateGeometries();
    // An empty list still gets height 1; contents 40 high, with no frame, give 40.
    setFixedHeight(std::max(contentsSize().height(), 1) + 2 * frameWidth());
}
