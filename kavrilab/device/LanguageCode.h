#pragma once

#include <QLocale>
#include <QString>

// The two-letter code of a language ("ru", "en"): the first two characters of its locale name. It
// is how the target database names its per-language columns and how the settings store a language.
QString languageCode(QLocale::Language language);
