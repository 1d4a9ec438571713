/*
 * Records each variable's prior value before changing it, and undoes the records backwards on
 * destruction.
 */
#include "EnvironmentValues.h"

#include <cstdlib>

EnvironmentValues::~EnvironmentValues()
{
    // In reverse, so that a variable changed twice gets its first value back.
    for (auto entry = saved.rbegin(); entry != saved.rend(); ++entry) {
        auto const& [name, before] = *entry;
        if (before)
            setenv(name.c_str(), before->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

void EnvironmentValues::set(std::string const& name, std::optional<std::string> const& value)
{
    char const* const before = std::getenv(name.c_str());
    // Copied before the change, as setenv may invalidate getenv's pointer; an unset variable is
    // kept as none, distinct from an empty one.
    saved.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}
