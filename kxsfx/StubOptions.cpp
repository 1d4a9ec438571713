/*
 * Starts from the system language and lets the arguments override it in turn. The comparison is
 * exact, so "EN" is ignored, while "ru", "-f", "en" gives English in fast mode.
 */
#include "StubOptions.h"

namespace kxsfx {

StubOptions StubOptions::parse(QStringList const& arguments, bool systemIsRussian)
{
    StubOptions options;
    options.russian = systemIsRussian;
    for (QString const& argument : arguments) {
        if (argument == QLatin1String("en") || argument == QLatin1String("'en'"))
            options.russian = false;
        else if (argument == QLatin1String("ru") || argument == QLatin1String("'ru'"))
            options.russian = true;
        else if (argument == QLatin1String("-f") || argument == QLatin1String("'-f'"))
            options.fast = true;
    }
    return options;
}

} // namespace kxsfx
