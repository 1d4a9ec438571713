#pragma once

#include "KfdBody.h"

#include <string>
#include <vector>

namespace kxapi::test {

struct Seed {
    std::string name;
    Bytes bytes;
};

// The fixture diagram files.
std::vector<Seed> fixture_seeds();

// The fixtures, each truncated at every length and with one bit flipped at every byte (bit
// position i mod 8 at byte i).
std::vector<Seed> seed_corpus();

} // namespace kxapi::test
