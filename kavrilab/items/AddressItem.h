#pragma once

#include "AbstractComponentWithPins.h"

// A terminal for a controller register: read by an `InputAddress`, written by an `OutputAddress`.
class AddressItem : public AbstractComponentWithPins {};
