#include "Composite.h"

#include "editor/GraphicsScene.h"

Composite::Composite(GraphicsScene* outer)
    : Composite(outer, std::make_unique<GraphicsScene>(outer->diagram()))
{
}

Composite::Composite(GraphicsScene* outer, std::unique_ptr<GraphicsScene>&& innerScene)
    : inner(std::move(innerScene))
{
    setGraphicsScene(outer);
    inner->setOwnerComposite(this);
}

Composite::~Composite() = default;

GraphicsScene* Composite::innerScene() const
{
    return inner.get();
}
