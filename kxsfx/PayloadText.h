#pragma once

#include <optional>
#include <string>

namespace kxsfx {

// The parameters text of a payload split as the maker writes it: the comment up to the first
// vertical tab, then (behind the vertical tab and the one character after it) the parameter lines.
// Without a vertical tab the whole text is parameter lines and there is no comment.
struct PayloadText {
    std::optional<std::string> comment;
    std::string parameters;

    static PayloadText split(char const* text);

    // The description of one language: the Russian part before the first BEL, the English one
    // from the second character behind it; the whole comment when it has no BEL.
    std::string description(bool russian) const;
};

} // namespace kxsfx
