#pragma once

#include "CaseName.h"

#include <QLocale>

#include <string>
#include <tuple>

// The name generator of INSTANTIATE_TEST_SUITE_P for a table combined with the program's two
// languages: the row's name, then the language.
struct ByCaseNameAndLanguage {
    template <class Info>
    std::string operator()(Info const& info) const
    {
        return caseNameOf(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == QLocale::Russian ? "_Russian" : "_English");
    }
};
