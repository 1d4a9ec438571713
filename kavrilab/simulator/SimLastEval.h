#pragma once

class AbstractBlock;
class GraphicsScene;
class QGraphicsItem;

// The element where the last step or run stopped, as the diagram shows it: the scene it is
// evaluated in, the item that stands for it and the block a breakpoint names. Any may be null.
struct SimLastEval {
    GraphicsScene* scene = nullptr;
    QGraphicsItem* item = nullptr;
    AbstractBlock const* block = nullptr;

    bool operator==(SimLastEval const& other) const
    {
        return scene == other.scene && item == other.item && block == other.block;
    }
    bool operator!=(SimLastEval const& other) const { return !(*this == other); }
};
