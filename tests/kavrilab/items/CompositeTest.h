#pragma once

#include "BlockTest.h"

#include "items/Composite.h"

// Composite blocks of the tests: real composites with named pins, optionally with an EN input.
class CompositeTest : public BlockTest {
protected:
    Composite* composite(int x, int y, QString const& name, QStringList const& inputs = {},
                         QStringList const& outputs = {}, GraphicsScene* in = nullptr);
};
