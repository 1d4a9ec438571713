#pragma once

#include "AbstractWire.h"

#include <QVector>

class GraphicsNode;

// The vertical segment of a net: it joins horizontal wires and owns one junction dot per join.
class VerWire : public AbstractWire {
public:
    // The junction dots in the order of the joins; the scene adds and removes them with the wire.
    virtual QVector<GraphicsNode*> nodes() const = 0;
};
