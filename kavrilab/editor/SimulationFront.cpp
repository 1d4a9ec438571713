#include "SimulationFront.h"

SimulationFront::~SimulationFront() = default;

bool SimulationFront::sim() const
{
    return false;
}
