#pragma once

#include "ActionCell.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <vector>

// The part that items, widgets, dialogs and windows embed to keep their state or view in step
// with cells: registered actions run once soon after registration and again after every change
// of a cell their last run read, always deferred to the next update pass of the event loop.
class CellDependentData {
public:
    struct Record {
        // Its function queues the record; linked to what the action (or the owner) read.
        Cells::ActionCell cell;
        std::function<void()> action;
        // True: every run is tracked, so a change of what it read queues it again.
        bool tracking = true;
        // True while the record waits in its owner's queue; queueing it again is then a no-op.
        bool queued = false;
    };

    CellDependentData();
    CellDependentData(CellDependentData const&) = delete;
    CellDependentData& operator=(CellDependentData const&) = delete;
    // Queued runs are dropped.
    ~CellDependentData();

    // The first run is in the next update pass, never during the call. The record stays valid
    // while this object lives; an owner may link its `cell` itself (ActionCell::runTracked) to
    // what one of its own computations reads.
    Record* registerAction(std::function<void()> const& action, bool tracking = true);

    void enqueue(Record* record);

    bool hasQueuedActions() const { return !_queue.empty(); }

    // Runs the queue in order, including records queued while it runs. An action that throws is
    // reported on the debug stream and stays queued for the next pass; the others go on.
    void runQueued();

private:
    friend class ValueUpdatingManager;

    void run(Record* record);

    // One node pointing at this object: here while idle, spliced into the manager's list while
    // waiting for a pass.
    std::list<CellDependentData*> selfPointer;
    std::list<CellDependentData*>::iterator selfPosition;
    // The self node is in the manager's list of objects held back to the next pass.
    bool heldBack = false;
    std::vector<std::unique_ptr<Record>> _records;
    // The records waiting to run, in the order they were queued. Its capacity grows with the
    // records, so queueing during a pass does not allocate in the common case, and a record
    // queued again after it ran in the same pass can never be stored past the end.
    std::vector<Record*> _queue;
};
