#pragma once

#include <cstddef>
#include <functional>

namespace kxapi {

// Folds the hash of `value` into `seed`; the order of the folded values matters.
template <class T>
void hash_combine(std::size_t& seed, T const& value)
{
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

} // namespace kxapi
