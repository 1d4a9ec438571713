#pragma once

#include "FakeComponent.h"

#include "items/CommentLabel.h"
#include "items/Constant.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"

class FakeConstant : public FakeComponentWithPins<Constant, FakeConstant> {
public:
    using FakeComponentWithPins::FakeComponentWithPins;
    std::unique_ptr<FakeConstant> makeCopy(GraphicsScene* scene) const;
};

class FakeInputAddress : public FakeComponentWithPins<InputAddress, FakeInputAddress> {
public:
    using FakeComponentWithPins::FakeComponentWithPins;
    std::unique_ptr<FakeInputAddress> makeCopy(GraphicsScene* scene) const;
};

class FakeOutputAddress : public FakeComponentWithPins<OutputAddress, FakeOutputAddress> {
public:
    using FakeComponentWithPins::FakeComponentWithPins;
    std::unique_ptr<FakeOutputAddress> makeCopy(GraphicsScene* scene) const;
};

class FakeInternalInput : public FakeComponentWithPins<InternalInput, FakeInternalInput> {
public:
    using FakeComponentWithPins::FakeComponentWithPins;
    std::unique_ptr<FakeInternalInput> makeCopy(GraphicsScene* scene) const;
};

class FakeInternalOutput : public FakeComponentWithPins<InternalOutput, FakeInternalOutput> {
public:
    using FakeComponentWithPins::FakeComponentWithPins;
    std::unique_ptr<FakeInternalOutput> makeCopy(GraphicsScene* scene) const;
};

class FakeCommentLabel : public FakeComponent<CommentLabel, FakeCommentLabel> {
public:
    using FakeComponent::FakeComponent;
    std::unique_ptr<FakeCommentLabel> makeCopy(GraphicsScene* scene) const;
};
