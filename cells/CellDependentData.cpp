/*
 * Defers and batches the work that cell changes cause. A change reaches a record's cell, whose
 * function puts the record in the queue; the first entry announces this object to the manager, and
 * runQueued later drains the queue. A tracked run links the cell again, which arms it for the next
 * change.
 */
#include "CellDependentData.h"

#include "ValueUpdatingManager.h"

#include "diagnostics/DiagnosticLines.h"

#include <QDebug>

#include <exception>

CellDependentData::CellDependentData()
{
    selfPointer.push_back(this);
}

CellDependentData::~CellDependentData()
{
    ValueUpdatingManager::instance().release(this);
    for (auto& record : _records) {
        record->action = nullptr;
        record.reset();
    }
}

CellDependentData::Record* CellDependentData::registerAction(std::function<void()> const& action,
                                                             bool tracking)
{
    auto record = std::make_unique<Record>();
    Record* r = record.get();
    // The raw pointer stays good when `_records` grows: only the owning pointers move, not the
    // heap record.
    r->cell.setFunction([this, r] { enqueue(r); });
    r->action = action;
    r->tracking = tracking;
    _queue.reserve(_records.size() + 1);
    _records.push_back(std::move(record));
    enqueue(r);
    return r;
}

void CellDependentData::enqueue(Record* record)
{
    if (record->queued)
        return;
    // During a pass the queue is not cleared until the end, so records queued by running actions
    // take the moreWork branch.
    if (_queue.empty())
        ValueUpdatingManager::instance().schedule(this);
    else
        ValueUpdatingManager::instance().moreWork(this);
    record->queued = true;
    _queue.push_back(record);
}

void CellDependentData::run(Record* record)
{
    if (record->tracking)
        record->cell.runTracked(record->action);
    else
        record->action();
}

void CellDependentData::runQueued()
{
    std::vector<Record*> failed;
    // `_queue` may grow while actions run, so it is indexed afresh for every entry.
    for (std::size_t i = 0; i < _queue.size(); ++i) {
        Record* record = _queue[i];
        // Cleared before the run so that the record can queue again: with [A, B], if B changes
        // what A read, the queue becomes [A, B, A] and A runs again at index 2.
        record->queued = false;
        try {
            run(record);
        } catch (std::exception const& e) {
            qCDebug(diagnosticLines) << "CellDependentData: action failed:" << e.what();
            failed.push_back(record);
        } catch (...) {
            qCDebug(diagnosticLines) << "CellDependentData: action failed: non-std exception";
            failed.push_back(record);
        }
    }
    _queue.clear();
    for (Record* record : failed) {
        // A failed run may have queued its record again already.
        if (!record->queued) {
            // A record that failed twice in this pass is in `failed` twice; setting the flag keeps
            // it to one entry.
            record->queued = true;
            _queue.push_back(record);
        }
    }
    if (_queue.empty())
        ValueUpdatingManager::instance().release(this);
}
