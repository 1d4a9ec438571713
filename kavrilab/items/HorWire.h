#pragma once

#include "AbstractWire.h"

// The horizontal segment of a net, the only kind of wire that takes pins.
class HorWire : public AbstractWire {};
