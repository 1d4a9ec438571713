#pragma once

#include <cctype>
#include <string>

// GoogleTest parameter names from the readable names of table rows: every character that is not an
// ASCII letter or digit becomes '_', since GoogleTest accepts nothing else.
inline std::string caseNameOf(char const* readable)
{
    std::string name = readable;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for rows with a `name` member.
struct ByCaseName {
    template <class Info>
    std::string operator()(Info const& info) const
    {
        return caseNameOf(info.param.name);
    }
};
