#pragma once

#include "GraphicsItem.h"

#include "cells/ValueCell.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class AbstractSceneCommand;
class CloningMap;
class Diagram;
class GraphicsScene;
class SimManager;
class QAction;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;
class QMenu;

// An item that is a member of a diagram scene: it knows its scene through a cell, keeps its own
// selection flag (Qt's item selection is not used), and offers the operations through which the
// scene, the commands, the clipboard and the files handle every kind of item alike.
class AbstractComponent : public GraphicsItem {
public:
    AbstractComponent();
    ~AbstractComponent() override;

    // Files the item into its scene's collection of its kind, at the end, and into the graphics
    // scene.
    void addToScene();
    // The same at a place of the collection: where `removeFromScene` found the item, so that an
    // undo gives back the collection as it was. A place outside the collection appends.
    virtual void addToSceneAt(int place) = 0;
    // The reverse; the item keeps its scene pointer and all its state, so `addToSceneAt` restores
    // it. Tells the place the item had in its collection, -1 when it was not there.
    virtual int removeFromScene() = 0;
    virtual void setPosition(int x, int y) = 0;
    virtual void setSelectionState(bool on);
    virtual int positionX() const = 0;
    virtual int positionY() const = 0;
    virtual bool selectionState() const;
    // Where the item stood in its neighbours' link lists: one place for each link `unlinkIf` took
    // off, in the order it took them off.
    using LinkPlaces = QVector<int>;
    // Takes this item out of the link lists of the neighbours `pred` accepts, keeping its own
    // pointers to them, and tells where it stood in each list.
    virtual LinkPlaces unlinkIf(std::function<bool(AbstractComponent*)> const& pred);
    // With the same predicate, restores exactly those links: each at its place of `places`, the
    // last taken off first, so that every place means what it meant when the link was taken off
    // and the neighbours' lists come back as they were. A missing place appends.
    virtual void relinkIf(std::function<bool(AbstractComponent*)> const& pred, LinkPlaces const& places);
    // True when one of the texts the item shows contains `text`.
    virtual bool matchesText(QString const& text, Qt::CaseSensitivity cs) const = 0;
    // First pass of cloning: a copy for `scene`, not yet in its collections, whose links still
    // point at the originals; records the item (and its block pins) in `map`.
    virtual std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const = 0;
    // Second pass, on the copy: links to originals become links to their copies (null if not copied).
    virtual void mapPointers(CloningMap const& map) = 0;
    // MD5 of the persistent state; independent of memory addresses.
    virtual QByteArray hash() const = 0;
    // Begins a drag at the pointer's scene point: here a drag of the scene's selection, held by
    // the diagram until the button is released.
    virtual void startMove(QPoint const& scenePos);

    void setGraphicsScene(GraphicsScene* s);
    GraphicsScene* graphicsScene() const;
    Diagram* diagram() const;
    // Hands the command to the push of the item's scene; its exceptions pass through.
    void pushUndoCommand(std::unique_ptr<AbstractSceneCommand>&& command);
    bool isSceneEditable() const;
    SimManager* simManager() const;
    bool isSimulating() const;
    bool isDiagramIdle() const;

    // An entry of an item's context menu, run under the window's exception handling when
    // triggered; null (and nothing added) when the event belongs to no window.
    static QAction* addMenuAction(QGraphicsSceneEvent const* event, QMenu* menu, QString const& text,
                                  std::function<void()> const& action);
    // The group with which item menus end: a separator and the window's cut, copy and delete.
    void appendEditActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event);

    // Ctrl toggles this item; otherwise a press on an unselected item makes it the only selected
    // one, and a press on a selected item keeps the selection so that a group can be dragged.
    void selectOnPress(bool ctrl);
    void handleMousePress(QGraphicsSceneMouseEvent* event);
    // The press of an item without pins: `handleMousePress` while the diagram is idle, with its
    // exceptions handed to the window; otherwise the plain item handling.
    void handlePressWhileIdle(QGraphicsSceneMouseEvent* event);
    // The item's editing menu, filled by `fill`, while the diagram is idle; otherwise the event goes
    // on to the plain item handling.
    void showMenuWhileIdle(QGraphicsSceneContextMenuEvent* event, std::function<void(QMenu*)> const& fill);

    QColor itemColor() const;

    // Asks for a fixed 16-bit value in the notation of the simulator's values, starting from
    // `value`. True, with `value` replaced, only when the dialog is accepted with a value that
    // reads and fits in 16 bits; otherwise `value` is left as it was.
    bool dialogFixedValue(quint16& value, QGraphicsSceneEvent const* event) const;

private:
    // Named apart from QGraphicsItem::scene(), which they would hide.
    Cells::ValueCell<GraphicsScene*> sceneCell;
    Cells::ValueCell<bool> selectionCell;
};
