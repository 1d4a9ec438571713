#include "CommandMergeTwoWires.h"

#include "items/AbstractPin.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

#include <type_traits>

namespace {

QVector<VerWire*> perpendicularOf(HorWire* wire)
{
    return wire->verWires();
}

QVector<HorWire*> perpendicularOf(VerWire* wire)
{
    return wire->horWires();
}

} // namespace

template <class T>
CommandMergeTwoWires<T>::CommandMergeTwoWires(T* kept, T* absorbed)
    : kept(kept)
    , absorbed(absorbed)
    , keptLinks(perpendicularOf(kept))
{
}

template <class T>
CommandMergeTwoWires<T>::~CommandMergeTwoWires()
{
    if (!absorbedInScene)
        delete absorbed;
}

template <class T>
void CommandMergeTwoWires<T>::redo()
{
    absorbed->removeFromScene();
    for (auto* label : absorbed->labels()) {
        label->setWire(kept);
        kept->addLabel(label);
    }
    for (Perpendicular* partner : perpendicularOf(absorbed)) {
        partner->removeWire(absorbed);
        if (!keptLinks.contains(partner))
            partner->linkWire(kept);
    }
    movePinsToKept();
    absorbedInScene = false;
}

template <class T>
void CommandMergeTwoWires<T>::undo()
{
    movePinsBack();
    for (Perpendicular* partner : perpendicularOf(absorbed)) {
        if (!keptLinks.contains(partner))
            partner->unlinkWire(kept);
        partner->addWire(absorbed);
    }
    for (auto* label : absorbed->labels()) {
        kept->removeLabel(label);
        label->setWire(absorbed);
    }
    absorbed->addToScene();
    absorbedInScene = true;
}

// Only horizontal wires take pins. The absorbed wire keeps its pin list for the undo.
template <class T>
void CommandMergeTwoWires<T>::movePinsToKept()
{
    if constexpr (std::is_same_v<T, HorWire>) {
        for (AbstractPin* pin : absorbed->pins())
            pin->connect(kept);
    }
}

template <class T>
void CommandMergeTwoWires<T>::movePinsBack()
{
    if constexpr (std::is_same_v<T, HorWire>) {
        for (AbstractPin* pin : absorbed->pins()) {
            pin->detachFromWire();
            pin->setWire(absorbed);
        }
    }
}

template class CommandMergeTwoWires<HorWire>;
template class CommandMergeTwoWires<VerWire>;
