#pragma once

#include "lgcykfd/model/List.h"

#include <QString>

namespace LegacyKfd {

class HorWire;
class HorWireLabel;
class VerWire;
class VerWireLabel;

// A subnet is a wire with every wire reached from it through joints, and the labels on them;
// labels of equal text do not join subnets. Every query walks afresh and gives its wires in the
// order the walk reached them, so the answers do not depend on where the items lie in memory.

List<HorWire*> subnetHorWires(HorWire* wire);
List<HorWire*> subnetHorWires(VerWire* wire);
List<VerWire*> subnetVerWires(HorWire* wire);
List<VerWire*> subnetVerWires(VerWire* wire);
// The labels of the subnet's horizontal (vertical) wires, wire by wire, each in its list order.
List<HorWireLabel*> subnetHorWireLabels(HorWire* wire);
List<HorWireLabel*> subnetHorWireLabels(VerWire* wire);
List<VerWireLabel*> subnetVerWireLabels(HorWire* wire);
List<VerWireLabel*> subnetVerWireLabels(VerWire* wire);

// The text of the first label of the first horizontal wire of the subnet that has labels, else of
// the first such vertical wire; a null text when no wire of the subnet has a label.
QString netName(HorWire* wire);
QString netName(VerWire* wire);

// Sets the selection of every wire and label of the subnet: the horizontal wires, the vertical
// wires, then their labels. A label stands for the subnet of its wire; one without a wire selects
// nothing.
void setSubnetSelected(HorWire* wire, bool selected);
void setSubnetSelected(VerWire* wire, bool selected);
void setSubnetSelected(HorWireLabel* label, bool selected);
void setSubnetSelected(VerWireLabel* label, bool selected);

// Some horizontal wire of the subnet carries a signal source: an element output, a constant or an
// input address.
bool subnetHasSource(HorWire* wire);
// The given wires do not all lie in the subnet of the first of them (horizontal ones first); false
// when both lists are empty.
bool spanSeveralSubnets(List<HorWire*> const& horWires, List<VerWire*> const& verWires);

} // namespace LegacyKfd
