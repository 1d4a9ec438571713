#pragma once

#include "EnvironmentValues.h"

#include <map>
#include <string>
#include <vector>

// Points serial port numbers through their KXAPI_COM<n> variables for as long as the object lives,
// and gives every variable it touched back its value afterwards. A test program starts with every
// number the library's rule gives a path pointed at an absent path of its own home (TestHome), so
// a case reaches only the ports it points here, and a number it did not point opens nothing.
class RedirectedComPorts {
public:
    // Points each port at its path. A port given an empty path (a terminal that could not be made)
    // keeps the path it had, so that it never falls back to the rule.
    explicit RedirectedComPorts(std::map<unsigned, std::string> const& ports);
    // Lets the ports follow the library's rule to the machine's device paths, for a case that shows
    // or compares those paths and opens none of them.
    static RedirectedComPorts byTheRule(std::vector<unsigned> const& ports);

private:
    struct ByTheRule {};
    RedirectedComPorts(std::vector<unsigned> const& ports, ByTheRule);

    EnvironmentValues variables;
};
