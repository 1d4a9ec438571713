#include "FakeTerminals.h"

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
