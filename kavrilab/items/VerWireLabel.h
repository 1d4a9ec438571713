#pragma once

#include "AbstractWireLabel.h"

class VerWireLabel : public AbstractWireLabel {};
