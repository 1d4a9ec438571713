#pragma once

#include "AbstractSceneCommand.h"

#include <QPointF>

#include <memory>

// Puts one new component into its scene at a grid point. The command owns the component while it
// is out of the scene: before the first redo and after an undo.
class CommandCreateComponent : public AbstractSceneCommand {
public:
    // Places the component at the position, each coordinate truncated and snapped to the grid.
    CommandCreateComponent(std::unique_ptr<AbstractComponent>&& component, QPointF const& position);
    ~CommandCreateComponent() override;

    void redo() override;
    void undo() override;
    QVector<AbstractComponent*> components() const override;

private:
    AbstractComponent* component;
    std::unique_ptr<AbstractComponent> owned;
};
