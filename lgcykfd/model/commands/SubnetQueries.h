#pragma once

#include "lgcykfd/model/List.h"

#include <QString>

namespace LegacyKfd {

class HorWire;
class VerWire;

// A subnet is a wire with every wire reached from it through joints, and the labels on them;
// labels of equal text do not join subnets. Every query walks afresh and gives its wires in the
// order the walk reached them, so the answers do not depend on where the items lie in memory.

List<HorWire*> subnetHorWires(HorWire* wire);
List<HorWire*> subnetHorWires(VerWire* wire);
List<VerWire*> subnetVerWires(HorWire* wire);
List<VerWire*> subnetVerWires(VerWire* wire);

// The text of the first label of the first horizontal wire of the subnet that has labels, else of
// the first such vertical wire; a null text when no wire of the subnet has a label.
QString netName(HorWire* wire);
QString netName(VerWire* wire);

// Sets the selection of every wire and label of the subnet.
void setSubnetSelected(HorWire* wire, bool selected);

} // namespace LegacyKfd
