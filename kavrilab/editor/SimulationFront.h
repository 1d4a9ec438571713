#pragma once

// What the editor asks of a diagram's simulation. The simulation manager answers for a diagram it
// can simulate; this plain front, for a diagram without one, never has a run.
class SimulationFront {
public:
    SimulationFront() = default;
    SimulationFront(SimulationFront const&) = delete;
    SimulationFront& operator=(SimulationFront const&) = delete;
    virtual ~SimulationFront();

    // True while a simulation run exists; a tracked read.
    virtual bool sim() const;
};
