#pragma once

#include "AbstractComponentWithPins.h"

// A terminal inside a composite block that stands for one of the block's pins.
class InternalPinItem : public AbstractComponentWithPins {};
