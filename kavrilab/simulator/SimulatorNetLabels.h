#pragma once

#include <memory>
#include <vector>

class Diagram;
class SimulatorNetLabel;

// The value labels of one diagram while the simulator is on: one for every pin that shows one, in
// every scene. The simulation manager fills the list when a run starts and empties it, before the
// run goes, when it ends; nothing else creates or deletes value labels. A label hangs on its pin's
// wire, so the list is emptied before any wire goes.
class SimulatorNetLabels {
public:
    explicit SimulatorNetLabels(Diagram* diagram);
    ~SimulatorNetLabels();
    SimulatorNetLabels(SimulatorNetLabels const&) = delete;
    SimulatorNetLabels& operator=(SimulatorNetLabels const&) = delete;

    // Appends a label for every pin that shows one; does not empty the list first.
    void create();
    // Deletes the labels from the first to the last.
    void clear();
    // In creation order.
    std::vector<SimulatorNetLabel*> labelList() const;

private:
    Diagram* const diagram;
    std::vector<std::unique_ptr<SimulatorNetLabel>> labels;
};
