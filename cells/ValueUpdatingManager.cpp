/*
 * Parks objects by moving list nodes between each object's own list and two shared ones, so a
 * stored iterator stays valid wherever its node lies. A request emits one queued signal; the event
 * loop later delivers it to the pass, which drains the parked list from the front and sets aside
 * the objects that stay there.
 */
#include "ValueUpdatingManager.h"

#include "CellDependentData.h"

#include <cassert>

ValueUpdatingManager& ValueUpdatingManager::instance()
{
    static ValueUpdatingManager manager;
    return manager;
}

ValueUpdatingManager::ValueUpdatingManager()
{
    connect(this, &ValueUpdatingManager::signalUpdateAll, this, &ValueUpdatingManager::updateAll,
            Qt::QueuedConnection);
}

ValueUpdatingManager::~ValueUpdatingManager() = default;

void ValueUpdatingManager::requestUpdateAll()
{
    if (pending)
        return;
    pending = true;
    try {
        emit signalUpdateAll();
    } catch (...) {
        // No pass was posted: leaving `pending` set would block every later request.
        pending = false;
    }
}

void ValueUpdatingManager::schedule(CellDependentData* d)
{
    assert(!d->selfPointer.empty());
    requestUpdateAll();
    // Taken before the splice, while the node is still at home; afterwards it lets `release` take
    // the node out without a search.
    d->selfPosition = d->selfPointer.begin();
    parked.splice(parked.end(), d->selfPointer, d->selfPosition);
}

void ValueUpdatingManager::release(CellDependentData* d)
{
    if (!d->selfPointer.empty())
        return;
    // The source must be the list that really holds the node, which `heldBack` tells.
    d->selfPointer.splice(d->selfPointer.end(), d->heldBack ? heldBack : parked, d->selfPosition);
    d->heldBack = false;
}

void ValueUpdatingManager::moreWork(CellDependentData* d)
{
    if (d->heldBack)
        heldBackHasWork = true;
    else
        requestUpdateAll();
}

void ValueUpdatingManager::updateAll()
{
    while (!parked.empty()) {
        CellDependentData* d = parked.front();
        d->runQueued();
        // Still parked at the front: only failed actions are left in its queue.
        if (!parked.empty() && parked.front() == d) {
            d->heldBack = true;
            heldBack.splice(heldBack.end(), parked, parked.begin());
        }
    }
    for (CellDependentData* d : heldBack)
        d->heldBack = false;
    parked.splice(parked.end(), heldBack);
    // Cleared only after the loop, so requests made during the pass post nothing, but before the
    // check below, whose request would otherwise return at once.
    pending = false;
    if (heldBackHasWork) {
        heldBackHasWork = false;
        requestUpdateAll();
    }
}
