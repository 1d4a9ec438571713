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

std::unique_ptr<FakeConstant> FakeConstant::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeConstant>(scene);
}

std::unique_ptr<FakeInputAddress> FakeInputAddress::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeInputAddress>(scene);
}

std::unique_ptr<FakeOutputAddress> FakeOutputAddress::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeOutputAddress>(scene);
}

std::unique_ptr<FakeInternalInput> FakeInternalInput::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeInternalInput>(scene);
}

std::unique_ptr<FakeInternalOutput> FakeInternalOutput::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeInternalOutput>(scene);
}

std::unique_ptr<FakeCommentLabel> FakeCommentLabel::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeCommentLabel>(scene);
}

std::unique_ptr<FakeHorWire> FakeHorWire::makeCopy(GraphicsScene* scene) const
{
    auto copy = std::make_unique<FakeHorWire>(scene);
    copy->links.set(links.get());
    copy->labelList.set(labelList.get());
    return copy;
}

std::unique_ptr<FakeVerWire> FakeVerWire::makeCopy(GraphicsScene* scene) const
{
    auto copy = std::make_unique<FakeVerWire>(scene);
    copy->links.set(links.get());
    copy->labelList.set(labelList.get());
    return copy;
}

QVector<GraphicsNode*> FakeVerWire::nodes() const
{
    QVector<GraphicsNode*> result;
    for (auto const& node : ownedNodes)
        result.append(node.get());
    return result;
}

void FakeVerWire::join(FakeHorWire* h)
{
    links.modify([h](QVector<AbstractWire*>& l) { l.append(h); });
    h->links.modify([this](QVector<AbstractWire*>& l) { l.append(this); });
    ownedNodes.push_back(std::make_unique<FakeNode>());
}

std::unique_ptr<FakeHorWireLabel> FakeHorWireLabel::makeCopy(GraphicsScene* scene) const
{
    auto copy = std::make_unique<FakeHorWireLabel>(scene);
    copy->labelText.set(text());
    return copy;
}

std::unique_ptr<FakeVerWireLabel> FakeVerWireLabel::makeCopy(GraphicsScene* scene) const
{
    auto copy = std::make_unique<FakeVerWireLabel>(scene);
    copy->labelText.set(text());
    return copy;
}
