#pragma once

#include "AbstractUndoableCommand.h"

#include <QRectF>
#include <QVector>

#include <cstdint>
#include <optional>

class AbstractComponent;
class GraphicsScene;

// The unit the undo stack stores: a command that names the scene and the components it changes, so
// that every push, undo and redo can show and select them.
class AbstractSceneCommand : public AbstractUndoableCommand {
public:
    AbstractSceneCommand();

    // Performs the command for the first time; false when nothing changed, and then the command
    // is not stored.
    virtual bool execute();
    // The scene of the first component, null when there is none.
    virtual GraphicsScene* scene() const;
    // The rectangles of the components with their children, in scene coordinates.
    virtual QVector<QRectF> changedRects() const;
    // Asked again at every undo and redo, so a command may name items it created or removed.
    virtual QVector<AbstractComponent*> components() const = 0;
    // Asked right after the first execution: rectangles, in scene coordinates, that together with
    // the level's contents before it cover the contents after it. None when the command cannot
    // tell; the scene then measures every component for its geometry limit.
    virtual std::optional<QVector<QRectF>> reachedRects() const;

    // Asks the scene's view to bring the changed rectangles into sight.
    void ensureChangesVisible();
    // Makes the command's components the scene's selection.
    void selectComponents();

    // Distinct for every command made in this run, never reused; a position in an undo history
    // can be remembered by it without keeping the command alive.
    std::uint64_t serialNumber() const { return serial; }

private:
    std::uint64_t serial;
};
