#pragma once

#include "items/BlockIdNumber.h"
#include "items/Element.h"
#include "items/HorWire.h"

#include <QString>

class GraphicsScene;

// Real items placed in a scene's collections as a user draws them, for the tests that write, read
// and edit whole diagrams; the scene owns them.

// An element of the type with the inputs, one output and the width 260, numbered and placed.
inline Element* addPlacedElement(GraphicsScene* scene, unsigned short type, int inputs, int x, int y,
                                 BlockIdNumber id)
{
    auto* e = new Element(type, inputs, 1, 260, scene);
    e->setIdNumber(id);
    e->setPosition(x, y);
    e->addToScene();
    return e;
}

// A terminal (register, constant or internal terminal) placed at (x, y).
template <class T>
T* addPlacedTerminal(GraphicsScene* scene, int x, int y)
{
    auto* t = new T(scene);
    t->setPosition(x, y);
    t->addToScene();
    return t;
}

// A register whose database id and value are the address, on the wire.
template <class T>
T* addPlacedRegister(GraphicsScene* scene, unsigned short address, int x, int y, HorWire* wire)
{
    T* r = addPlacedTerminal<T>(scene, x, y);
    r->setDbId(address);
    r->setValue(address);
    r->connect(wire);
    return r;
}

// An internal terminal of the composite pin of that name, on the wire.
template <class T>
T* addPlacedInternalPin(GraphicsScene* scene, QString const& name, int x, int y, HorWire* wire)
{
    T* pin = addPlacedTerminal<T>(scene, x, y);
    pin->setName(name);
    pin->connect(wire);
    return pin;
}
