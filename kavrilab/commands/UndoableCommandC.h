/*
 * Forwards redo and undo to two stored functions and reports one component as what the step
 * touched, which is enough for a change that concerns a single component.
 */
#pragma once

#include "AbstractSceneCommand.h"

#include <functional>
#include <utility>

// A scene command of one component built from its redo and undo functions.
class UndoableCommandC : public AbstractSceneCommand {
public:
    UndoableCommandC(AbstractComponent* component, std::function<void()> redoFunction,
                     std::function<void()> undoFunction)
        : component(component)
        , redoFunction(std::move(redoFunction))
        , undoFunction(std::move(undoFunction))
    {
    }

    void redo() override { redoFunction(); }
    void undo() override { undoFunction(); }
    QVector<AbstractComponent*> components() const override { return {component}; }

private:
    // Not owned: deleting the command leaves the component alone.
    AbstractComponent* component;
    std::function<void()> redoFunction;
    std::function<void()> undoFunction;
};
