#pragma once

#include "device/Device.h"

#include <cstdint>
#include <vector>

// Reads what the device library writes into the caller's room and counts in full, such as the
// port numbers or the characters of a label: asks with room for `usual` entries first, and again
// with the room the library counted until everything fits. A failed call throws the device front's
// exception. The caller holds the lock.
template <class T, class FillCall>
std::vector<T> readUntilAllFit(std::uint32_t usual, FillCall fill)
{
    std::vector<T> entries;
    std::uint32_t count = usual;
    do {
        entries.resize(count);
        Device::checkError(fill(&count, entries.data(), static_cast<std::uint32_t>(entries.size())));
    } while (count > entries.size());
    entries.resize(count);
    return entries;
}
