/*
 * Splits the text at its first vertical tab, and the comment in front of it at its first BEL. Both
 * cuts use behindSeparator, so the two separators drop the character behind them in the same way.
 */
#include "PayloadText.h"

namespace kxsfx {

namespace {

// What follows a separator and the one character behind it; empty when nothing does.
std::string behindSeparator(std::string const& text, std::size_t separator)
{
    // In "ab\v\ncd" the separator is at 2, so the rest starts at 4 and is "cd".
    std::size_t const from = separator + 2;
    return from < text.size() ? text.substr(from) : std::string();
}

} // namespace

PayloadText PayloadText::split(char const* text)
{
    std::string const whole = text ? text : "";
    PayloadText result;
    std::size_t const tab = whole.find('\v');
    if (tab == std::string::npos) {
        result.parameters = whole;
        return result;
    }
    result.comment = whole.substr(0, tab);
    result.parameters = behindSeparator(whole, tab);
    return result;
}

std::string PayloadText::description(bool russian) const
{
    // Without a vertical tab there is no comment, which gives an empty description.
    if (!comment)
        return {};
    std::size_t const bell = comment->find('\a');
    if (bell == std::string::npos)
        return *comment;
    return russian ? comment->substr(0, bell) : behindSeparator(*comment, bell);
}

} // namespace kxsfx
