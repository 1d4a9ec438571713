#pragma once

#include <string>

namespace kxapi {

// "[a, b, c]" with each element written by `text`.
template <class Range, class Text>
std::string list_text(Range const& range, Text text)
{
    std::string result = "[";
    bool first = true;
    for (auto const& element : range) {
        if (!first)
            result += ", ";
        result += text(element);
        first = false;
    }
    return result + "]";
}

} // namespace kxapi
