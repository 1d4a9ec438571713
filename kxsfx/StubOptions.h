#pragma once

#include <QStringList>

namespace kxsfx {

// The stub's command line: "en" or "'en'" for English, "ru" or "'ru'" for Russian (the later one
// wins), "-f" or "'-f'" for fast mode; anything else is ignored.
struct StubOptions {
    bool russian = false;
    bool fast = false;

    // `arguments` without the program name; `systemIsRussian` decides without a language argument.
    static StubOptions parse(QStringList const& arguments, bool systemIsRussian);
};

} // namespace kxsfx
