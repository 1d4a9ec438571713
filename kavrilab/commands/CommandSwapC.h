#pragma once

#include "AbstractCommandSwap.h"

#include <functional>

// The undoable property change of one component: the function exchanges a captured value with the
// component's current one.
class CommandSwapC : public AbstractCommandSwap {
public:
    CommandSwapC(AbstractComponent* component, std::function<void()> const& exchange)
        : component(component)
        , exchange(exchange)
    {
    }

    void swap() override { exchange(); }
    QVector<AbstractComponent*> components() const override { return {component}; }

private:
    AbstractComponent* component;
    std::function<void()> exchange;
};
