// The parameters-text reader: accepted texts with the exact JSON they give, and malformed texts
// with the exact message they fail with.


#include "CaseName.h"

#include "settings/ParametersText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <stdexcept>
#include <cctype>
#include <string>

namespace {

// A text in the reader's input format and the JSON it must give. The texts are plain literals
// turned into QByteArray, so a zero byte inside one would cut it short.
struct ReadCase {
    char const* name;
    QByteArray text;
    char const* json;
};

void PrintTo(ReadCase const& c, std::ostream* os)
{
    *os << c.name;
}

// The rows show the format: a comment, one vertical tab, an optional line end, then lines of three
// fields parted by tabs. The first line of an index declares a parameter, and its third field is
// the kind: 0 for a number, anything else for a list. Later lines of that index add values to the
// list, so "3 Mode 1" opens list 3 and "3 Fast 2" gives it the value 2. Such lines may stand
// behind another parameter, and the result is ordered by index, not by line.
ReadCase const readCases[] = {
    {"separator only", "\v\n", R"({"Comment":"","Parameters":[]})"},
    {"text ending behind the vertical tab", "Описание\v", R"({"Comment":"Описание","Parameters":[]})"},
    {"two-line comment", "first\r\nsecond\v\n", R"({"Comment":"first\nsecond","Parameters":[]})"},
    {"number and list parameters",
        "Comment\v\n0\tSpeed\t0\n3\tMode\t1\n3\tSlow\t1\n3\tFast\t2\n",
        R"({"Comment":"Comment","Parameters":[{"Index":0,"Name":"Speed"},)"
        R"({"Index":3,"Name":"Mode","Values":[{"Name":"Slow","Value":1},{"Name":"Fast","Value":2}]}]})"},
    {"list without values", "\v\n2\tEmpty\t1\n", R"({"Comment":"","Parameters":[{"Index":2,"Name":"Empty","Values":[]}]})"},
    {"CR LF line ends", "\v\r\n1\tA\t0\r\n", R"({"Comment":"","Parameters":[{"Index":1,"Name":"A"}]})"},
    {"blanks around numbers and names kept", "\v\n 7 \t name \t 5 \n7\tv\t 65535\n",
        R"({"Comment":"","Parameters":[{"Index":7,"Name":" name ","Values":[{"Name":"v","Value":65535}]}]})"},
    {"parameters in ascending index", "\v\n5\tFive\t0\n2\tTwo\t0\n",
        R"({"Comment":"","Parameters":[{"Index":2,"Name":"Two"},{"Index":5,"Name":"Five"}]})"},
    {"value lines after another parameter", "\v\n3\tL\t1\n3\ta\t10\n4\tN\t0\n3\tb\t20\n",
        R"({"Comment":"","Parameters":[{"Index":3,"Name":"L","Values":[{"Name":"a","Value":10},{"Name":"b","Value":20}]},)"
        R"({"Index":4,"Name":"N"}]})"},
    {"index above 15 and any non-zero kind", "\v\n16\tBig\t7\n65535\tTop\t0\n",
        R"({"Comment":"","Parameters":[{"Index":16,"Name":"Big","Values":[]},{"Index":65535,"Name":"Top"}]})"},
    {"vertical tab without its line feed", "\v1\tA\t0\n", R"({"Comment":"","Parameters":[{"Index":1,"Name":"A"}]})"},
    {"two languages in the comment", "Рус\x07\nEng\v\n", "{\"Comment\":\"Рус\\u0007\\nEng\",\"Parameters\":[]}"},
};

// `message` is compared as a whole, so a changed wording in the reader needs the same change here.
struct FailureCase {
    char const* name;
    QByteArray text;
    char const* message;
};

void PrintTo(FailureCase const& c, std::ostream* os)
{
    *os << c.name;
}

FailureCase const failureCases[] = {
    {"empty text", "", "invalid count of \\v characters"},
    {"no vertical tab", "comment\n1\tA\t0\n", "invalid count of \\v characters"},
    {"two vertical tabs", "a\vb\v\n", "invalid count of \\v characters"},
    {"empty line between parameters", "\v\n1\tA\t0\n\n2\tB\t0\n", "invalid count of tab characters"},
    {"empty line behind the separator", "\v\n\n1\tA\t0\n", "invalid count of tab characters"},
    {"one tab only", "\v\n1\tA\n", "invalid count of tab characters"},
    {"three tabs", "\v\n1\tA\t0\tx\n", "invalid count of tab characters"},
    {"index one above 16 bits", "\v\n65536\tA\t0\n", "invalid uint16 number"},
    {"index above 16 bits", "\v\n70000\tA\t0\n", "invalid uint16 number"},
    {"kind one above 16 bits", "\v\n1\tA\t65536\n", "invalid uint16 number"},
    {"value one above 16 bits", "\v\n1\tL\t1\n1\tv\t65536\n", "invalid uint16 number"},
    {"negative value", "\v\n1\tL\t1\n1\tv\t-1\n", "invalid uint16 number"},
    {"empty value field", "\v\n1\tL\t1\n1\tv\t\n", "invalid uint16 number"},
    {"signed index", "\v\n+1\tA\t0\n", "invalid uint16 number"},
    {"value line for a number parameter", "\v\n1\tN\t0\n1\tv\t5\n", "inconsistent parameter type"},
    {"first offending line decides", "\v\n1\tN\t0\n1\tv\t5\n70000\tA\t0\n", "inconsistent parameter type"},
};

// Two empty fixtures, because a parameterized suite has one parameter type and the rows of the two
// tables differ in theirs.
class ParametersTextReading : public ::testing::TestWithParam<ReadCase> {};
class ParametersTextFailure : public ::testing::TestWithParam<FailureCase> {};

} // namespace

TEST_P(ParametersTextReading, GivesTheJsonForm)
{
    QJsonValue const parsed = Sfx::parseParametersText(GetParam().text);
    // Both sides pass through QJsonDocument, so the order of members and the spelling of escapes
    // in the table do not matter, while the order of array elements does. An expected text that
    // does not parse prints as an empty string and fails against any object.
    EXPECT_EQ(QJsonDocument(parsed.toObject()).toJson(QJsonDocument::Compact).toStdString(),
        QJsonDocument::fromJson(GetParam().json).toJson(QJsonDocument::Compact).toStdString());
}

TEST_P(ParametersTextFailure, ThrowsItsMessage)
{
    try {
        Sfx::parseParametersText(GetParam().text);
        // Reached when the reader accepts a malformed text. An exception of a type other than
        // std::runtime_error is not caught below and fails the test too.
        FAIL() << "no exception";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// The last argument names the instances. GoogleTest wants these names unique within a suite, so a
// new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Texts, ParametersTextReading, ::testing::ValuesIn(readCases),
    ByCaseName());
INSTANTIATE_TEST_SUITE_P(Texts, ParametersTextFailure, ::testing::ValuesIn(failureCases),
    ByCaseName());
