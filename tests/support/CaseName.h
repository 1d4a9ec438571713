#pragma once

#include <gtest/gtest.h>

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

// The running case as "Suite.Case", for failures reported after it has moved on.
inline std::string runningCaseName()
{
    auto const* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("no case");
}
