/*
 * Cuts a locale name down to its language part: "ru_RU" gives "ru".
 */
#include "LanguageCode.h"

QString languageCode(QLocale::Language language)
{
    return QLocale(language, QLocale::AnyCountry).name().left(2);
}
