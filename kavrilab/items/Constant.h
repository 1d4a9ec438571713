#pragma once

#include "AbstractComponentWithPins.h"

// A terminal that feeds a net with a fixed value.
class Constant : public AbstractComponentWithPins {};
