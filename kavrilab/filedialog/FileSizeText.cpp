#include "FileSizeText.h"

#include <array>
#include <cmath>

namespace {

enum PluralForm { one, few, many };

PluralForm russianForm(quint64 count)
{
    quint64 const last = count % 10;
    quint64 const lastTwo = count % 100;
    if (last == 1 && lastTwo != 11)
        return one;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return few;
    return many;
}

PluralForm englishForm(quint64 count)
{
    return count == 1 ? one : many;
}

// The words of a language for sizes: "byte" in each plural form, and the units of 1024 bytes to
// the power 1 to 6 (a qint64 holds less than 8 of the last).
struct SizeWords {
    PluralForm (*form)(quint64 count);
    std::array<char const*, 3> bytes;
    std::array<char const*, 6> units;
};

SizeWords const russianWords{russianForm, {"байт", "байта", "байт"}, {"КБ", "МБ", "ГБ", "ТБ", "ПБ", "ЭБ"}};
SizeWords const englishWords{englishForm, {"byte", "bytes", "bytes"}, {"KB", "MB", "GB", "TB", "PB", "EB"}};

} // namespace

QString fileSizeText(qint64 bytes, QLocale const& locale)
{
    if (bytes < 0)
        return QString();
    SizeWords const& words = locale.language() == QLocale::Russian ? russianWords : englishWords;
    quint64 const count = static_cast<quint64>(bytes);
    // The power of 1024 below the count: a tenth of the place of its highest bit.
    int power = 0;
    while (power < static_cast<int>(words.units.size()) && count >> (10 * (power + 1)) != 0)
        ++power;
    if (power == 0)
        return locale.toString(count) + QLatin1Char(' ') + QString::fromUtf8(words.bytes[words.form(count)]);
    double const amount = static_cast<double>(count) / std::pow(1024.0, power);
    return locale.toString(amount, 'f', 2) + QLatin1Char(' ') + QString::fromUtf8(words.units[power - 1]);
}
