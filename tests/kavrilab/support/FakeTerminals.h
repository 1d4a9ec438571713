/*
 * A comment label drawn as the fakes' rectangle; the inherited `clone` calls its `makeCopy`.
 */
#pragma once

#include "FakeComponent.h"

#include "items/CommentLabel.h"

class FakeCommentLabel : public FakeComponent<CommentLabel, FakeCommentLabel> {
public:
    using FakeComponent::FakeComponent;
    std::unique_ptr<FakeCommentLabel> makeCopy(GraphicsScene* scene) const;
};
