#pragma once

#include "device/Device.h"

#include <cstdint>
#include <vector>

// A list the device library writes into the caller's room and counts in full: asked with room for
// `usual` entries first, and again with the room it counted when that was too little. The caller
// holds the lock.
template <class T, class FillCall>
std::vector<T> libraryList(std::uint32_t usual, FillCall fill)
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
