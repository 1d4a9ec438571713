/*
 * Collects the pins that want a label by walking scenes, components and pins from the diagram's
 * scene down. The vector owns the labels, and labelList hands out plain pointers that dangle once
 * clear or the destructor has run.
 */
#include "SimulatorNetLabels.h"

#include "SimulatorNetLabel.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/AbstractComponentWithPins.h"
#include "items/AbstractPin.h"

SimulatorNetLabels::SimulatorNetLabels(Diagram* diagram)
    : diagram(diagram)
{
}

SimulatorNetLabels::~SimulatorNetLabels()
{
    clear();
}

void SimulatorNetLabels::create()
{
    for (GraphicsScene const* scene : diagram->scene()->sceneTree()) {
        for (AbstractComponentWithPins* component : scene->componentsWithPins()) {
            for (AbstractPin* pin : component->pins()) {
                if (pin->hasSimulatorLabel())
                    labels.push_back(std::make_unique<SimulatorNetLabel>(pin));
            }
        }
    }
}

void SimulatorNetLabels::clear()
{
    // Reset by hand, front to back, because the standard leaves open the order in which a vector's
    // clear destroys its elements.
    for (std::unique_ptr<SimulatorNetLabel>& label : labels)
        label.reset();
    labels.clear();
}

std::vector<SimulatorNetLabel*> SimulatorNetLabels::labelList() const
{
    std::vector<SimulatorNetLabel*> list;
    list.reserve(labels.size());
    for (std::unique_ptr<SimulatorNetLabel> const& label : labels)
        list.push_back(label.get());
    return list;
}
