// The number conversions of query values: exact range limits, text numbers, real numbers and
// values that are no numbers at all.

#include "device/Database.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

namespace {

// Passes QVariant values to the three integer conversions of Database and checks either the number
// that comes out or the exception. Each row of the case table names a rule, convert() turns the
// rule into the matching call, and the parameterised test runs once for each row. Results are
// widened to qint64, which holds the full range of all three types, so one column of expected
// values serves them all.
enum Rule { U32, U16, I32 };

struct ConversionCase {
    char const* name;
    QVariant value;
    Rule rule;
    bool converts;
    // Read only when converts is true; the failing rows put 0 here as a filler.
    qint64 expected;
};

void PrintTo(ConversionCase const& c, std::ostream* os)
{
    *os << c.name;
}

qint64 convert(QVariant const& value, Rule rule)
{
    switch (rule) {
    case U32:
        return Database::toUInt(value);
    case U16:
        return Database::toUShort(value);
    case I32:
        return Database::toInt(value);
    }
    // The switch returns for each of the three rules, so this line only gives the function an end
    // with a value.
    return 0;
}

// Defined above the case table because that table copies these values while it is initialised.
double const infinity = std::numeric_limits<double>::infinity();
double const notANumber = std::numeric_limits<double>::quiet_NaN();

// Limits come in pairs, the last value accepted and the first one refused, such as 65535 and
// 65536. The huge reals have to be refused before any cast, since casting a double that is out of
// range to an integer is undefined. Not a number compares false with both limits, so a check that
// only looks for values below or above them would miss it.
ConversionCase const conversionCases[] = {
    {"U32 zero", QVariant(qlonglong(0)), U32, true, 0},
    {"U32 largest", QVariant(qlonglong(4294967295LL)), U32, true, 4294967295LL},
    {"U32 above largest", QVariant(qlonglong(4294967296LL)), U32, false, 0},
    {"U32 negative", QVariant(qlonglong(-1)), U32, false, 0},
    {"U32 negative real", QVariant(-1.0), U32, false, 0},
    {"U16 largest", QVariant(qlonglong(65535)), U16, true, 65535},
    {"U16 above largest", QVariant(qlonglong(65536)), U16, false, 0},
    {"U16 negative", QVariant(qlonglong(-1)), U16, false, 0},
    {"U16 text number", QVariant(QStringLiteral("1234")), U16, true, 1234},
    {"U16 text", QVariant(QStringLiteral("abc")), U16, false, 0},
    {"U16 empty text", QVariant(QString()), U16, false, 0},
    {"U16 integral real", QVariant(5.0), U16, true, 5},
    {"U16 null", QVariant(), U16, false, 0},
    {"I32 smallest", QVariant(qlonglong(-2147483648LL)), I32, true, -2147483648LL},
    {"I32 below smallest", QVariant(qlonglong(-2147483649LL)), I32, false, 0},
    {"I32 largest", QVariant(qlonglong(2147483647LL)), I32, true, 2147483647LL},
    {"I32 above largest", QVariant(qlonglong(2147483648LL)), I32, false, 0},
    {"I32 text", QVariant(QStringLiteral("two")), I32, false, 0},
    {"I32 huge real", QVariant(1e300), I32, false, 0},
    {"U32 huge real", QVariant(1e30), U32, false, 0},
    {"U32 infinite real", QVariant(infinity), U32, false, 0},
    {"I32 not a number", QVariant(notANumber), I32, false, 0},
};

class DatabaseConversion : public ::testing::TestWithParam<ConversionCase> {};

} // namespace

TEST_P(DatabaseConversion, ConvertsOrThrows)
{
    ConversionCase const& c = GetParam();
    if (c.converts) {
        EXPECT_EQ(convert(c.value, c.rule), c.expected);
        return;
    }
    // Catching the exception by hand, where EXPECT_THROW would check just its type, allows its
    // text to be compared too.
    try {
        convert(c.value, c.rule);
        FAIL() << "no exception";
    } catch (Database::ExceptionIntConversionFailed const& e) {
        EXPECT_STREQ(e.what(), "database int conversion failed");
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, DatabaseConversion, ::testing::ValuesIn(conversionCases),
    ByCaseName());
