#pragma once

#include "AbstractComponent.h"
#include "CommentLabelProperties.h"

#include <QPainterPath>

#include <memory>

class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneEvent;
class QGraphicsSceneMouseEvent;
class QMenu;

// The free text of a diagram: lines of text in a box that may be outlined and filled. Its
// position is the top left corner of the box; dragging the box's bottom right corner resizes it.
// All its state lives in the cells of its implementation object, which also derives the layout,
// the colours and the paths from them.
class CommentLabel : public AbstractComponent {
public:
    class Impl;

    // For the scene, outside its comment collection until `addToScene`.
    explicit CommentLabel(GraphicsScene* scene);
    ~CommentLabel() override;

    enum { Type = QGraphicsItem::UserType + 16 };
    int type() const override;
    QPainterPath shape() const override;

    void addToSceneAt(int place) override;
    int removeFromScene() override;
    void setPosition(int x, int y) override;
    int positionX() const override;
    int positionY() const override;
    // Searches the text.
    bool matchesText(QString const& text, Qt::CaseSensitivity cs) const override;
    // Position, size and properties; the selection is not copied.
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override;
    // A comment links to no other item.
    void mapPointers(CloningMap const& map) override;
    QByteArray hash() const override;
    // A press on the resize corner starts a resize of the box; anywhere else a drag of the
    // selection.
    void startMove(QPoint const& scenePos) override;

    // Tracked reads.
    unsigned int width() const;
    unsigned int height() const;
    CommentLabelProperties properties() const;
    // Not undoable; equal values notify no one.
    void setWidth(unsigned int width);
    void setHeight(unsigned int height);
    void setProperties(CommentLabelProperties const& properties);

    // One undoable step; none when nothing changes. Switching the box on from none fits the box
    // to the text, and undo gives back the size it had.
    void undoableSetProperties(CommentLabelProperties const& properties);
    // The comment dialog, opened over the event's window; accepting it changes the properties, or
    // deletes the comment when it is left with no text and no box.
    void editProperties(QGraphicsSceneEvent const* event);
    // The context menu of an idle diagram: the own entries in an editable scene, then the edit
    // actions.
    void fillEditingMenu(QMenu* menu, QGraphicsSceneContextMenuEvent const* event);

    // The stored cells and what is derived from them.
    Impl const& impl() const;

protected:
    QRectF calcBoundingRect() const override;
    void paintContent(QPainter* painter) override;

    // While the diagram is not idle, these events get the plain item handling.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    std::unique_ptr<Impl> d;
};
