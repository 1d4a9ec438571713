#include "SubnetWires.h"

#include "items/HorWire.h"
#include "items/VerWire.h"

#include <QVector>

void SubnetWires::add(HorWire* wire)
{
    // A work list rather than recursion: a long chain of wires must not exhaust the stack.
    QVector<HorWire*> pending{wire};
    while (!pending.isEmpty()) {
        HorWire* h = pending.takeLast();
        if (!horWires.insert(h))
            continue;
        for (VerWire* v : h->verWires()) {
            if (!verWires.insert(v))
                continue;
            for (HorWire* other : v->joinedHorWires())
                pending.append(other);
        }
    }
}
