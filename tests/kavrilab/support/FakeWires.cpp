#include "FakeWires.h"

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
