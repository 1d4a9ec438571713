#pragma once

#include "AbstractSceneCommand.h"

#include <memory>

class CompositeSide;

// Removes components from their scene and puts them back exactly as they were, links included,
// each at its old place in the scene's collection and in the lists of the survivors it joined. A
// wire that joined a deleted component to survivors stays and keeps its extent through a stub at
// the end that lost its link; a wire of no length left with at most one link goes with its labels.
// Also removes runs of pins of a composite side, keeping them for undo.
class CommandDelete : public AbstractSceneCommand {
public:
    class Impl;
    class ImplP;

    // The scene's selection.
    explicit CommandDelete(GraphicsScene* scene);
    explicit CommandDelete(AbstractComponent* component);
    // The last n pins of the side.
    CommandDelete(CompositeSide* side, int n);
    // The pin at index.
    CommandDelete(int index, CompositeSide* side);
    // `count` pins from index on.
    CommandDelete(CompositeSide* side, int count, int index);
    ~CommandDelete() override;

    void redo() override;
    void undo() override;
    // The deleted components in the order they were collected, without the wires (and their
    // labels) taken along because they would be left with at most one link.
    QVector<AbstractComponent*> components() const override;

private:
    std::unique_ptr<Impl> impl;
};
