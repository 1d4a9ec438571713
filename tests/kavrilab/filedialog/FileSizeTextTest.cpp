// The sizes of the file dialogs' list: counts of bytes in the plural form of the count, and the
// units of 1024 bytes with their thresholds, in Russian and English; no text where there is no size.

#include "CaseName.h"

#include "filedialog/FileSizeText.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr qint64 kb = 1024;
constexpr qint64 mb = kb * kb;
constexpr qint64 gb = kb * mb;
constexpr qint64 tb = kb * gb;

struct SizeCase {
    char const* name;
    QLocale::Language language;
    qint64 bytes;
    char const* text;
};

void PrintTo(SizeCase const& row, std::ostream* out)
{
    *out << row.name;
}

// Digit groups in Russian are parted by a no-break space.
SizeCase const sizeCases[] = {
    {"ru 0", QLocale::Russian, 0, "0 байт"},
    {"ru 1", QLocale::Russian, 1, "1 байт"},
    {"ru 2", QLocale::Russian, 2, "2 байта"},
    {"ru 3", QLocale::Russian, 3, "3 байта"},
    {"ru 4", QLocale::Russian, 4, "4 байта"},
    {"ru 5", QLocale::Russian, 5, "5 байт"},
    {"ru 10", QLocale::Russian, 10, "10 байт"},
    {"ru 11", QLocale::Russian, 11, "11 байт"},
    {"ru 12", QLocale::Russian, 12, "12 байт"},
    {"ru 13", QLocale::Russian, 13, "13 байт"},
    {"ru 14", QLocale::Russian, 14, "14 байт"},
    {"ru 15", QLocale::Russian, 15, "15 байт"},
    {"ru 21", QLocale::Russian, 21, "21 байт"},
    {"ru 22", QLocale::Russian, 22, "22 байта"},
    {"ru 24", QLocale::Russian, 24, "24 байта"},
    {"ru 25", QLocale::Russian, 25, "25 байт"},
    {"ru 101", QLocale::Russian, 101, "101 байт"},
    {"ru 111", QLocale::Russian, 111, "111 байт"},
    {"ru 112", QLocale::Russian, 112, "112 байт"},
    {"ru 122", QLocale::Russian, 122, "122 байта"},
    {"ru 1000", QLocale::Russian, 1000, "1\u00a0000 байт"},
    {"ru 1011", QLocale::Russian, 1011, "1\u00a0011 байт"},
    {"ru 1021", QLocale::Russian, 1021, "1\u00a0021 байт"},
    {"ru 1023", QLocale::Russian, 1023, "1\u00a0023 байта"},
    {"ru 1 KB", QLocale::Russian, kb, "1,00 КБ"},
    {"ru 120.56 KB", QLocale::Russian, 123453, "120,56 КБ"},
    {"ru below 1 MB", QLocale::Russian, mb - 1, "1\u00a0024,00 КБ"},
    {"ru 1 MB", QLocale::Russian, mb, "1,00 МБ"},
    {"ru 95.37 MB", QLocale::Russian, 100000000, "95,37 МБ"},
    {"ru 100 MB", QLocale::Russian, 100 * mb, "100,00 МБ"},
    {"ru below 1 GB", QLocale::Russian, gb - 1, "1\u00a0024,00 МБ"},
    {"ru 1 GB", QLocale::Russian, gb, "1,00 ГБ"},
    {"ru 1 TB", QLocale::Russian, tb, "1,00 ТБ"},
    {"ru largest", QLocale::Russian, 0x7fffffffffffffff, "8,00 ЭБ"},
    // What has no size, which Qt's model gives as -1, shows none, as a folder does.
    {"ru below zero", QLocale::Russian, -1, ""},
    {"en 0", QLocale::English, 0, "0 bytes"},
    {"en 1", QLocale::English, 1, "1 byte"},
    {"en 2", QLocale::English, 2, "2 bytes"},
    {"en 5", QLocale::English, 5, "5 bytes"},
    {"en 11", QLocale::English, 11, "11 bytes"},
    {"en 12", QLocale::English, 12, "12 bytes"},
    {"en 21", QLocale::English, 21, "21 bytes"},
    {"en 22", QLocale::English, 22, "22 bytes"},
    {"en 101", QLocale::English, 101, "101 bytes"},
    {"en 111", QLocale::English, 111, "111 bytes"},
    {"en 1000", QLocale::English, 1000, "1,000 bytes"},
    {"en 1023", QLocale::English, 1023, "1,023 bytes"},
    {"en 1 KB", QLocale::English, kb, "1.00 KB"},
    {"en 120.56 KB", QLocale::English, 123453, "120.56 KB"},
    {"en below 1 MB", QLocale::English, mb - 1, "1,024.00 KB"},
    {"en 1 MB", QLocale::English, mb, "1.00 MB"},
    {"en 100 MB", QLocale::English, 100 * mb, "100.00 MB"},
    {"en below 1 GB", QLocale::English, gb - 1, "1,024.00 MB"},
    {"en 1 GB", QLocale::English, gb, "1.00 GB"},
    {"en 1 TB", QLocale::English, tb, "1.00 TB"},
    {"en largest", QLocale::English, 0x7fffffffffffffff, "8.00 EB"},
    {"en below zero", QLocale::English, -1, ""},
    // Languages with no words of their own take the English ones, as the interface does, with
    // the digits of their locale.
    {"de 1", QLocale::German, 1, "1 byte"},
    {"de 1000", QLocale::German, 1000, "1.000 bytes"},
    {"de 1 KB", QLocale::German, kb, "1,00 KB"},
};

class FileSizeText : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FileSizeText, WritesTheCountInItsPluralFormOrInUnits)
{
    SizeCase const& row = GetParam();
    EXPECT_EQ(fileSizeText(row.bytes, QLocale(row.language)).toStdString(), row.text);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileSizeText, ::testing::ValuesIn(sizeCases), ByCaseName());

} // namespace
