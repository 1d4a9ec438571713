#pragma once

#include "AbstractBlock.h"

#include <QString>

#include <memory>

class CompositeSide;

// A block that contains a sub-diagram. It owns the scene of its inside, which names it as its
// owner, so the scenes of one diagram form a tree; deleting the block deletes everything inside.
class Composite : public AbstractBlock {
public:
    // A new, empty inside for a block of the outer scene's diagram.
    explicit Composite(GraphicsScene* outer);
    Composite(GraphicsScene* outer, std::unique_ptr<GraphicsScene>&& inner);
    ~Composite() override;

    GraphicsScene* innerScene() const;

    // Tracked reads.
    virtual QString name() const = 0;
    // While locked, the inside cannot be edited.
    virtual bool isLocked() const = 0;
    // The sides of the block's own pins, for which the internal terminals inside stand. Named
    // apart from the block sides, which list the EN input among the inputs.
    virtual CompositeSide* compositeInputSide() const = 0;
    virtual CompositeSide* compositeOutputSide() const = 0;

private:
    std::unique_ptr<GraphicsScene> inner;
};
