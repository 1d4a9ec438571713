/*
 * Turns the payload's parameter lines into rows in one pass over the text. Each line is cut into
 * three fields, its numbers are read by leadingNumber, and its id is compared with that of the
 * line before: a new id opens a row, a repeated one adds an entry to the row opened last. Since
 * only neighbouring lines are compared, an id that comes back later opens a second row.
 */
#include "ParameterTable.h"

#include <algorithm>

namespace kxsfx {

namespace {

// The leading decimal digits of a field (no sign, no blanks); 0 without any.
std::uint32_t leadingNumber(std::string const& field)
{
    // The callers cut the field to 9 characters first, so the result is at most 999999999 and
    // cannot overflow 32 bits.
    std::uint32_t number = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number;
}

std::string cut(std::string const& text, std::size_t size)
{
    return text.size() > size ? text.substr(0, size) : text;
}

} // namespace

ParameterTable ParameterTable::parse(std::string const& parameterLines)
{
    ParameterTable table;
    bool havePrevious = false;
    std::uint32_t previousId = 0;
    std::size_t lineStart = 0;
    // After the last line lineStart is one past the size, which ends the loop; a final newline
    // only yields one more empty line, which is skipped.
    while (lineStart <= parameterLines.size()) {
        std::size_t lineEnd = parameterLines.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = parameterLines.size();
        std::string const line = parameterLines.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.empty())
            continue;
        std::size_t const firstTab = line.find('\t');
        std::size_t const secondTab =
            firstTab == std::string::npos ? firstTab : line.find('\t', firstTab + 1);
        if (secondTab == std::string::npos)
            return {};
        std::uint32_t const id = leadingNumber(cut(line.substr(0, firstTab), kNumberField));
        std::string const name = cut(line.substr(firstTab + 1, secondTab - firstTab - 1), kNameField);
        std::uint32_t const value =
            std::min<std::uint32_t>(leadingNumber(cut(line.substr(secondTab + 1), kNumberField)), 0xFFFF);
        // The opening line's value only chooses the kind of row and is not kept as an entry: "3,
        // Mode, 1" then "3, Slow, 10" gives list row 3 with the single entry Slow = 10.
        if (!havePrevious || id != previousId) {
            if (table.rows.size() == kMaxRows)
                break;
            Row row;
            row.id = id;
            row.label = name;
            row.isList = value == 1;
            table.rows.push_back(row);
            table.largestId = std::max(table.largestId, static_cast<unsigned>(id));
            havePrevious = true;
            previousId = id;
            continue;
        }
        table.rows.back().entries.push_back(Entry{name, static_cast<std::uint16_t>(value)});
    }
    return table;
}

} // namespace kxsfx
