/*
 * Chains the read sets of nested evaluations through `_outer`, per thread. Sets must be destroyed
 * in reverse order of construction, as scoped locals are.
 */
#include "lgcykfd/model/cells/ReadSet.h"

namespace LegacyKfd {
namespace Cells {

namespace {

thread_local ReadSet* currentLegacyReadSet = nullptr;

} // namespace

ReadSet::ReadSet()
    : _outer(currentLegacyReadSet)
{
    currentLegacyReadSet = this;
}

ReadSet::~ReadSet()
{
    currentLegacyReadSet = _outer;
}

ReadSet* ReadSet::current()
{
    return currentLegacyReadSet;
}

} // namespace Cells
} // namespace LegacyKfd
