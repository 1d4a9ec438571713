/*
 * Derives what a command shows and selects from its component list, skipping null entries;
 * subclasses override the answers that the list cannot give.
 */
#include "AbstractSceneCommand.h"

#include "editor/GraphicsScene.h"
#include "items/AbstractComponent.h"
#include "items/ItemRects.h"

namespace {

// Commands are made on the GUI thread only.
std::uint64_t lastSerial = 0;

} // namespace

// The counter is raised before it is read, so the first command gets 1 and none gets 0.
AbstractSceneCommand::AbstractSceneCommand()
    : serial(++lastSerial)
{
}

// Reports a change unconditionally; a command that may turn out to change nothing has to override
// this.
bool AbstractSceneCommand::execute()
{
    redo();
    return true;
}

GraphicsScene* AbstractSceneCommand::scene() const
{
    for (AbstractComponent const* c : components()) {
        if (c)
            return c->graphicsScene();
    }
    return nullptr;
}

QVector<QRectF> AbstractSceneCommand::changedRects() const
{
    QVector<QRectF> rects;
    for (AbstractComponent const* c : components()) {
        if (c)
            rects.append(boundingRectWithChildren(c));
    }
    return rects;
}

std::optional<QVector<QRectF>> AbstractSceneCommand::reachedRects() const
{
    return std::nullopt;
}

void AbstractSceneCommand::ensureChangesVisible()
{
    if (GraphicsScene* s = scene())
        s->updateView(changedRects());
}

void AbstractSceneCommand::selectComponents()
{
    GraphicsScene* s = scene();
    if (!s)
        return;
    // The old selection is cleared first, or it would stay selected beside the command's
    // components.
    s->unselectAll();
    for (AbstractComponent* c : components()) {
        if (c)
            c->setSelectionState(true);
    }
}
