#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Environment variables set or removed for as long as the object lives; each gets back the value
// it had before the first change, also when it was changed twice.
class EnvironmentValues {
public:
    EnvironmentValues() = default;
    ~EnvironmentValues();
    EnvironmentValues(EnvironmentValues const&) = delete;
    EnvironmentValues& operator=(EnvironmentValues const&) = delete;

    // Sets the variable to `value`, or removes it for none.
    void set(std::string const& name, std::optional<std::string> const& value);

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
