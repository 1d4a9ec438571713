/*
 * Makes the bare copy that `clone` then places, sizes and labels.
 */
#include "FakeTerminals.h"

std::unique_ptr<FakeCommentLabel> FakeCommentLabel::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeCommentLabel>(scene);
}
