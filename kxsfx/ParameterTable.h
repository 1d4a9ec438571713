#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kxsfx {

// The parameter rows an uploader offers, read from the parameter lines of its payload: lines of
// "id <tab> name <tab> value". A line whose id differs from the line before starts a row (a list
// row when its value is 1, a number row otherwise); the following lines of the same id are the
// row's named values.
//
// The lines are outside input: fields are cut to the stub's field sizes (id and value 9
// characters, name 254 bytes), numbers are read from their leading digits, values above 65535 are
// taken as 65535 rather than wrapped, and rows stop at 16.
struct ParameterTable {
    static constexpr std::size_t kMaxRows = 16;
    static constexpr std::size_t kNumberField = 9;
    static constexpr std::size_t kNameField = 254;

    struct Entry {
        std::string text;
        std::uint16_t value = 0;
    };
    struct Row {
        unsigned id = 0;
        std::string label;
        bool isList = false;
        std::vector<Entry> entries;
    };

    std::vector<Row> rows;
    // The largest id of any row, in full: an id above 15 makes every upload fail.
    unsigned largestId = 0;

    // A line without its two tabs makes the whole part count as empty.
    static ParameterTable parse(std::string const& parameterLines);
};

} // namespace kxsfx
