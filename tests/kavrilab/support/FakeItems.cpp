#include "FakeItems.h"

FakeElement::FakeElement(GraphicsScene* scene, BlockIdNumber id)
    : FakeBlock(scene, static_cast<unsigned short>(3), 0, 0, 260, scene)
{
    number.set(id);
}

std::unique_ptr<FakeElement> FakeElement::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeElement>(scene, idNumber());
}

FakeComposite::FakeComposite(GraphicsScene* outer, QString const& name, BlockIdNumber id)
    : FakeBlock(outer, outer)
    , nameCell(name)
{
    number.set(id);
}

std::unique_ptr<FakeComposite> FakeComposite::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeComposite>(scene, name(), idNumber());
}
