#pragma once

#include "AbstractWireLabel.h"

class HorWireLabel : public AbstractWireLabel {};
