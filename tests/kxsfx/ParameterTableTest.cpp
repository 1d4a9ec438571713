// The stub's reading of its parameters text: the split into comment and parameter lines, the
// description of each language, the rows the lines give, and the command line.

#include "ParameterTable.h"
#include "PayloadText.h"
#include "StubOptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace {

using kxsfx::ParameterTable;
using kxsfx::PayloadText;

// A row as "id:L|N label [text=value ...]" (L list, N number).
std::string rowsOf(ParameterTable const& table)
{
    // Entries are printed for number rows too, so one that wrongly gained values would show up in
    // the comparison. An empty table gives an empty string.
    std::ostringstream out;
    for (ParameterTable::Row const& row : table.rows) {
        out << row.id << (row.isList ? ":L " : ":N ") << row.label;
        for (ParameterTable::Entry const& entry : row.entries)
            out << " " << entry.text << "=" << entry.value;
        out << ";";
    }
    return out.str();
}

// lines is the input; rows, in the form rowsOf prints, and largestId are what must come out. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct LinesRow {
    char const* name;
    std::string lines;
    std::string rows;
    unsigned largestId;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(LinesRow const& row, std::ostream* os)
{
    *os << row.name;
}

class ParameterLines : public ::testing::TestWithParam<LinesRow> {};

TEST_P(ParameterLines, GiveTheirRows)
{
    ParameterTable const table = ParameterTable::parse(GetParam().lines);
    EXPECT_EQ(rowsOf(table), GetParam().rows);
    EXPECT_EQ(table.largestId, GetParam().largestId);
}

// Ids 0 to 16, one row more than the table keeps, so the last one must be dropped and largestId
// must stay 15.
std::string seventeenRows()
{
    std::string lines;
    for (int id = 0; id < 17; ++id)
        lines += std::to_string(id) + "\tP" + std::to_string(id) + "\t0\n";
    return lines;
}

// A row opens with id, label and 1 for a list or 0 for a number; lines repeating a list's id add
// its entries. An id that returns after another row opens a new one, as 0, 1, 0 shows. One
// malformed line discards even the good rows before it. Ids are cut to nine digits and labels to
// 254 characters; the value 70000 is held at 65535, and -3 reads as 0.
INSTANTIATE_TEST_SUITE_P(Cases, ParameterLines, ::testing::Values(
    LinesRow{"Empty", "", "", 0},
    LinesRow{"ListWithTwoValues", "3\tMode\t1\n3\tSlow\t10\n3\tFast\t20\n", "3:L Mode Slow=10 Fast=20;", 3},
    LinesRow{"SingleNumber", "5\tSpeed\t0\n", "5:N Speed;", 5},
    LinesRow{"IdsZeroOneZeroGiveThreeRows", "0\tA\t0\n1\tB\t0\n0\tC\t0\n", "0:N A;1:N B;0:N C;", 1},
    LinesRow{"EmptyLinesAndCarriageReturnsAreHarmless", "\n2\tA\t1\r\n\n2\tx\t7\r\n", "2:L A x=7;", 2},
    LinesRow{"ALineWithoutTwoTabsEmptiesTheTable", "0\tA\t0\n1\tB\n", "", 0},
    LinesRow{"IdAboveFifteenIsKeptInFull", "256\tBig\t0\n", "256:N Big;", 256},
    LinesRow{"ValuesAboveSixteenBitsStopAtTheTop", "1\tL\t1\n1\tv\t70000\n", "1:L L v=65535;", 1},
    LinesRow{"NumbersFromTheirLeadingDigits", "7x\tA\t1\n7\tv\t-3\n", "7:L A v=0;", 7},
    LinesRow{"LongFieldsAreCut", "1234567890123\t" + std::string(300, 'n') + "\t0\n",
             "123456789:N " + std::string(254, 'n') + ";", 123456789},
    LinesRow{"RowsStopAtSixteen", seventeenRows(),
             "0:N P0;1:N P1;2:N P2;3:N P3;4:N P4;5:N P5;6:N P6;7:N P7;8:N P8;9:N P9;10:N P10;11:N P11;"
             "12:N P12;13:N P13;14:N P14;15:N P15;", 15}),
    [](auto const& info) { return std::string(info.param.name); });

// hasComment tells an empty comment from none at all: the cases Empty and SeparatorOnly differ in
// nothing else that is expected.
struct TextRow {
    char const* name;
    char const* text;
    bool hasComment;
    char const* russian;
    char const* english;
    char const* parameters;
};

void PrintTo(TextRow const& row, std::ostream* os)
{
    *os << row.name;
}

class PayloadTextSplit : public ::testing::TestWithParam<TextRow> {};

TEST_P(PayloadTextSplit, GivesCommentDescriptionsAndLines)
{
    PayloadText const text = PayloadText::split(GetParam().text);
    EXPECT_EQ(text.comment.has_value(), GetParam().hasComment);
    EXPECT_EQ(text.description(true), GetParam().russian);
    EXPECT_EQ(text.description(false), GetParam().english);
    EXPECT_EQ(text.parameters, GetParam().parameters);
}

// The vertical tab ends the comment, and a line feed right behind it is dropped. A bell parts
// Russian from English and takes the next character with it, so a bell before "XHello" gives
// "Hello", and before CR LF it leaves the line feed. Without a bell both languages get the whole
// comment; with a bell at the end English is empty.
INSTANTIATE_TEST_SUITE_P(Cases, PayloadTextSplit, ::testing::Values(
    TextRow{"Empty", "", false, "", "", ""},
    TextRow{"NoVerticalTab", "0\tA\t0\n", false, "", "", "0\tA\t0\n"},
    TextRow{"SeparatorOnly", "\v\n", true, "", "", ""},
    TextRow{"NothingBehindTheVerticalTab", "C\v", true, "C", "C", ""},
    TextRow{"OneLanguage", "Hello\r\nworld\v\n1\tA\t0\n", true, "Hello\r\nworld", "Hello\r\nworld", "1\tA\t0\n"},
    TextRow{"TwoLanguages", "Привет\aXHello\v\n", true, "Привет", "Hello", ""},
    TextRow{"BellCarriageReturnLineFeed", "R\a\r\nE\v\n", true, "R", "\nE", ""},
    TextRow{"BellAtTheEnd", "R\a\v\n", true, "R", "", ""}),
    [](auto const& info) { return std::string(info.param.name); });

// systemRussian is an input, the language used when no argument chooses one; russian and fast are
// the expected results.
struct OptionsRow {
    char const* name;
    QStringList arguments;
    bool systemRussian;
    bool russian;
    bool fast;
};

void PrintTo(OptionsRow const& row, std::ostream* os)
{
    *os << row.name;
}

class StubCommandLine : public ::testing::TestWithParam<OptionsRow> {};

TEST_P(StubCommandLine, ChoosesLanguageAndMode)
{
    kxsfx::StubOptions const options = kxsfx::StubOptions::parse(GetParam().arguments, GetParam().systemRussian);
    EXPECT_EQ(options.russian, GetParam().russian);
    EXPECT_EQ(options.fast, GetParam().fast);
}

// The later language argument wins, and single quotes around an argument are accepted. The last
// case starts from Russian so that a wrongly accepted "EN" would change the result.
INSTANTIATE_TEST_SUITE_P(Cases, StubCommandLine, ::testing::Values(
    OptionsRow{"NothingKeepsTheSystemLanguage", {}, true, true, false},
    OptionsRow{"RuThenEnGivesEnglish", {"ru", "en"}, true, false, false},
    OptionsRow{"QuotedForms", {"'ru'", "'-f'"}, false, true, true},
    OptionsRow{"FastAloneKeepsTheLanguage", {"-f"}, false, false, true},
    OptionsRow{"OthersAreIgnored", {"--fast", "EN", "x"}, true, true, false}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
