/*
 * Caches an item's bounding rectangle and ties both it and the painted picture to the cells they
 * were computed from. boundingRect() and paint() run the derived class's code tracked; a later
 * change of a cell read there leads to announceGeometryChange() or requestRepaint(). Both consult
 * geometryDirty, which boundingRect() clears.
 */
#include "GraphicsItem.h"

#include "editor/GraphicsScene.h"

GraphicsItem::GraphicsItem()
{
    repaintRecord = cellData.registerAction([this] { requestRepaint(); }, false);
    geometryAction.setFunction([this] { announceGeometryChange(); });
}

GraphicsItem::~GraphicsItem() = default;

QRectF GraphicsItem::boundingRect() const
{
    if (!geometryDirty)
        return cachedBoundingRect;
    // A new item starts dirty, so the first call computes the rectangle and records the cells it
    // read; until then changes go unannounced.
    geometryAction.runTracked([this] { cachedBoundingRect = calcBoundingRect(); });
    geometryDirty = false;
    return cachedBoundingRect;
}

void GraphicsItem::paint(QPainter* painter, QStyleOptionGraphicsItem const*, QWidget*)
{
    repaintRecord->cell.runTracked([this, painter] { paintContent(painter); });
}

CellDependentData::Record* GraphicsItem::registerAction(std::function<void()> const& action)
{
    return cellData.registerAction(action, true);
}

// The fonts are made once: items ask for them on every paint.
QFont GraphicsItem::smallFont()
{
    static QFont const font = [] {
        QFont f("Arial");
        f.setPixelSize(13);
        return f;
    }();
    return font;
}

QFont GraphicsItem::normalFont()
{
    static QFont const font = [] {
        QFont f("Arial");
        f.setPixelSize(16);
        return f;
    }();
    return font;
}

QFont GraphicsItem::boldFont()
{
    static QFont const font = [] {
        QFont f("Arial");
        f.setPixelSize(19);
        f.setWeight(QFont::Bold);
        return f;
    }();
    return font;
}

QColor GraphicsItem::drawingColor()
{
    return QColor(15, 97, 58);
}

EditorWindow* GraphicsItem::mainWindowOf(QGraphicsSceneEvent const* e)
{
    return GraphicsScene::mainWindowOf(e);
}

// Runs inside the invalidation walk of the changed cell, so it must not throw.
void GraphicsItem::announceGeometryChange()
{
    if (geometryDirty)
        return;
    // Qt may ask for boundingRect() during this call and must still get the old rectangle, so the
    // flag is set afterwards.
    prepareGeometryChange();
    geometryDirty = true;
}

void GraphicsItem::requestRepaint()
{
    // A pending geometry change makes Qt repaint anyway.
    if (geometryDirty)
        return;
    try {
        // A null rectangle means the whole item.
        update(QRectF());
    } catch (...) {
    }
}
