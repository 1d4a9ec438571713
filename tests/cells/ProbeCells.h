#pragma once

// Cells whose internals a test can see: a source that exposes its dependents list, and a
// dependent that logs its invalidations and tracks with the library's own protocol.
#include "cells/AbstractCell.h"
#include "cells/DepList.h"
#include "cells/Tracking.h"

#include <functional>
#include <string>
#include <vector>

class ProbeSource : public Cells::AbstractCell {
public:
    ~ProbeSource() override { invalidateDependents(); }
    void read() { Cells::registerRead(this); }
    void change() { invalidateDependents(); }
    void invalidate() noexcept override { invalidateDependents(); }

    // The dependents as the invalidation walk sees them, head first.
    std::vector<Cells::AbstractCell*> walk() const
    {
        std::vector<Cells::AbstractCell*> seen;
        Cells::DepList::Node* const* field = &dependents.head;
        for (Cells::DepList::Node* n = *field; n; field = &n->next, n = n->next)
            seen.push_back(Cells::DepList::dependentOf(n, field));
        return seen;
    }
};

class ProbeDependent : public Cells::AbstractCell {
public:
    explicit ProbeDependent(std::string name, std::vector<std::string>* log = nullptr)
        : name(std::move(name))
        , log(log)
    {
    }
    ~ProbeDependent() override { Cells::DepList::dropAll(links, this); }

    void track(std::function<void()> const& f) { Cells::runTracked(this, links, f); }

    void invalidate() noexcept override
    {
        Cells::DepList::dropAll(links, this);
        if (log)
            log->push_back(name);
    }

    std::string name;
    std::vector<std::string>* log;
    std::vector<Cells::DepList::Link> links;
};
