/*
 * Hands one component back and forth between the command and its scene, with a plain pointer that
 * names it in both states.
 */
#include "CommandCreateComponent.h"

#include "editor/SnapToGrid.h"
#include "items/AbstractComponent.h"

CommandCreateComponent::CommandCreateComponent(std::unique_ptr<AbstractComponent>&& component,
                                               QPointF const& position)
    : component(component.get())
    , owned(std::move(component))
{
    // The parameter hides the member and has already been moved from, so the member is named
    // explicitly.
    this->component->setPosition(snapToGrid(position.x()), snapToGrid(position.y()));
}

CommandCreateComponent::~CommandCreateComponent() = default;

void CommandCreateComponent::redo()
{
    component->addToScene();
    owned.release();
}

void CommandCreateComponent::undo()
{
    component->removeFromScene();
    owned.reset(component);
}

QVector<AbstractComponent*> CommandCreateComponent::components() const
{
    return {component};
}
