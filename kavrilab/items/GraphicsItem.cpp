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

QFont GraphicsItem::smallFont()
{
    QFont font("Arial");
    font.setPixelSize(13);
    return font;
}

QFont GraphicsItem::normalFont()
{
    QFont font("Arial");
    font.setPixelSize(16);
    return font;
}

QFont GraphicsItem::boldFont()
{
    QFont font("Arial");
    font.setPixelSize(19);
    font.setWeight(QFont::Bold);
    return font;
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
    prepareGeometryChange();
    geometryDirty = true;
}

void GraphicsItem::requestRepaint()
{
    // A pending geometry change makes Qt repaint anyway.
    if (geometryDirty)
        return;
    try {
        update(QRectF());
    } catch (...) {
    }
}
