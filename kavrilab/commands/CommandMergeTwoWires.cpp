/*
 * Merges one wire into another by handing over its labels, partner links and pins. The absorbed
 * wire's own lists stay filled, so undo walks the same lists to hand everything back. Redo and
 * undo must alternate, since undo needs the places that the redo before it recorded.
 */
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
    // Both places are read first, because they can no longer be found once the wire has left the
    // scene and its partners.
    placesInPartners = absorbed->placesInPartners();
    placeInScene = absorbed->scenePlace();
    absorbed->removeFromScene();
    for (auto* label : absorbed->labels()) {
        label->setWire(kept);
        kept->addLabel(label);
    }
    for (Perpendicular* partner : perpendicularOf(absorbed)) {
        partner->removeWire(absorbed);
        // A partner already joined to the kept wire gets no second link; undo makes the same test,
        // so that older junction survives.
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
    QVector<Perpendicular*> const partners = perpendicularOf(absorbed);
    // In list order, so that a partner listed twice gets its first place back before its second.
    for (int i = 0; i < partners.size(); ++i) {
        if (!keptLinks.contains(partners[i]))
            partners[i]->unlinkWire(kept);
        // An entry without a recorded place falls back to -1.
        partners[i]->addWireAt(placesInPartners.value(i, -1), absorbed);
    }
    for (auto* label : absorbed->labels()) {
        kept->removeLabel(label);
        label->setWire(absorbed);
    }
    absorbed->addToSceneAt(placeInScene);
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

// The member bodies are visible only here, so the header's extern declarations depend on these two
// instantiations.
template class CommandMergeTwoWires<HorWire>;
template class CommandMergeTwoWires<VerWire>;
