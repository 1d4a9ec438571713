// The target database on small databases made here: a missing file, missing keys and columns, text
// where numbers belong, out-of-range values, odd column names, duplicates and caching.

#include "SqliteFixture.h"

#include "CaseName.h"

#include "device/Database.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>

#include <sqlite3.h>

namespace {

// Runs Database on throwaway files filled statement by statement, so that each fault or limit can
// be set up exactly. The file is written first, then a Database opens it under a connection name
// of its own, and the test reads through the public calls. The parameterised cases pair SQL with
// one read and the exception it has to raise; the tests after them cover damage, limits, name
// matching and caching. Loaded results are kept by the Database, so in tests that alter the file
// afterwards it matters which results were read before the change.
QString const targetsTable = QStringLiteral("CREATE TABLE targets (id, Name_ru, Name_en, KVX_version, RecNum, Img)");
// Like the other tables here, this one declares no column types, so SQLite stores each value as
// written. Text put where a number belongs stays text and reaches the conversion under test.
QString const keyvalueTable = QStringLiteral("CREATE TABLE keyvalue (key, value)");
QString const docsTable
    = QStringLiteral("CREATE TABLE docs (Name_ru, Path_ru, Class_ru, Name_en, Path_en, Class_en, RecNum)");
// One table holds several kinds of rows, told apart by IsGroup and IsAddress: 0 and 0 is a
// constant, 0 and 1 a register, 1 and 1 a register group. Value is the value of a constant but the
// address of a register.
QString const target5Table = QStringLiteral(
    "CREATE TABLE target5 (ID, ParentID, IsGroup, IsAddress, Name_ru, Name_en, ShortName_ru, "
    "ShortName_en, Value, RO, BIT, PERM, RecNum)");

// GoogleTest builds a new fixture object for each test, so every test starts with an empty
// directory of its own.
class DatabaseFiles : public ::testing::Test {
protected:
    QString path() const { return _dir.filePath(QStringLiteral("main.sqlite")); }

    // Fills the file before the Database is built on it. The returned reference belongs to the
    // fixture and holds until the next make() or the end of the test. A second call would add to
    // the same file, and the new object would exist briefly beside the old one, which the unique
    // connection name allows.
    Database& make(QStringList const& statements)
    {
        runSqlite(path(), statements);
        _database = std::make_unique<Database>(path(), uniqueConnectionName());
        return *_database;
    }

    // Changes the file behind the open database, as another program could.
    void change(QStringList const& statements) { runSqlite(path(), statements); }

    // Declared before _database and so destroyed after it: the connection is gone before the
    // directory with its file is removed.
    QTemporaryDir _dir{QDir::tempPath() + QStringLiteral("/kavr-db-XXXXXX")};
    std::unique_ptr<Database> _database;
};

// Tells which exception a case must raise. Base means Database::Exception itself and not one of
// the more specific types.
enum class Failure { Base, Query, Conversion };

struct BrokenCase {
    char const* name;
    QStringList statements;
    // Holds either one of the named read functions or a lambda, whichever the case needs.
    std::function<void(Database&)> use;
    Failure failure;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as BrokenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(BrokenCase const& c, std::ostream* os)
{
    *os << c.name;
}

void readVersion(Database& db)
{
    db.version();
}
void readTargets(Database& db)
{
    db.targets(QLocale::English);
}
// Target 5 here and in the two functions below matches the name target5 in target5Table; the two
// have to change together.
void readConstants(Database& db)
{
    db.table(5, QLocale::English).constants();
}
void readRegisters(Database& db)
{
    db.table(5, QLocale::English).registers();
}
void readRegisterGroups(Database& db)
{
    db.table(5, QLocale::English).registerGroups();
}

// The values are pasted in as SQL text, so callers write their own quotes and keep to the column
// order id, Name_ru, Name_en, KVX_version, RecNum, Img.
QString targetRow(QString const& values)
{
    return QStringLiteral("INSERT INTO targets VALUES (%1)").arg(values);
}
QString target5Row(QString const& values)
{
    return QStringLiteral("INSERT INTO target5 VALUES (%1)").arg(values);
}

// Range cases mostly sit one step past a limit, such as 65536 for a 16-bit id or 4294967296 for a
// 32-bit ID, with the rest of the row valid so that only that value can fail. The table is built
// from the strings above during static initialisation, which runs from top to bottom within a
// file, so those strings must stay defined before it.
BrokenCase const brokenCases[] = {
    {"version key missing", {keyvalueTable, "INSERT INTO keyvalue VALUES ('kl_version_major', 2)"}, readVersion,
        Failure::Base},
    {"no keyvalue table", {targetsTable}, readVersion, Failure::Query},
    {"languages without a targets table", {keyvalueTable}, [](Database& db) { db.languages(); },
        Failure::Query},
    {"version is text", {keyvalueTable, "INSERT INTO keyvalue VALUES ('kl_version_major', 'two')",
                            "INSERT INTO keyvalue VALUES ('kl_version_minor', 5)"},
        readVersion, Failure::Conversion},
    {"version above int", {keyvalueTable, "INSERT INTO keyvalue VALUES ('kl_version_major', 2147483648)",
                              "INSERT INTO keyvalue VALUES ('kl_version_minor', 5)"},
        readVersion, Failure::Conversion},
    {"target RecNum is text", {targetsTable, targetRow("1, 'А', 'A', 1, 'first', X''")}, readTargets,
        Failure::Conversion},
    {"target RecNum is a huge real", {targetsTable, targetRow("1, 'А', 'A', 1, 1e30, X''")}, readTargets,
        Failure::Conversion},
    {"target id negative", {targetsTable, targetRow("-1, 'А', 'A', 1, 1, X''")}, readTargets, Failure::Conversion},
    {"target id above 16 bits", {targetsTable, targetRow("65536, 'А', 'A', 1, 1, X''")}, readTargets,
        Failure::Conversion},
    {"KVX_version above 16 bits", {targetsTable, targetRow("1, 'А', 'A', 65536, 1, X''")}, readTargets,
        Failure::Conversion},
    {"targets without an English column", {"CREATE TABLE targets (id, Name_ru, KVX_version, RecNum, Img)"},
        readTargets, Failure::Query},
    {"constant value above 16 bits", {target5Table, target5Row("1, 0, 0, 0, 'к', 'c', 'к', 'c', 70000, 0, 0, 0, 1")},
        readConstants, Failure::Conversion},
    {"constant ID above 32 bits",
        {target5Table, target5Row("4294967296, 0, 0, 0, 'к', 'c', 'к', 'c', 1, 0, 0, 0, 1")}, readConstants,
        Failure::Conversion},
    {"constant value is text", {target5Table, target5Row("1, 0, 0, 0, 'к', 'c', 'к', 'c', 'ten', 0, 0, 0, 1")},
        readConstants, Failure::Conversion},
    {"register address above 16 bits",
        {target5Table, target5Row("1, 0, 0, 1, 'р', 'r', 'р', 'r', 70000, 0, 0, 0, 1")}, readRegisters,
        Failure::Conversion},
    {"register ID negative", {target5Table, target5Row("-1, 0, 0, 1, 'р', 'r', 'р', 'r', 1, 0, 0, 0, 1")},
        readRegisters, Failure::Conversion},
    {"register RecNum negative", {target5Table, target5Row("1, 0, 0, 1, 'р', 'r', 'р', 'r', 1, 0, 0, 0, -5")},
        readRegisters, Failure::Conversion},
    {"group ParentID is text", {target5Table, target5Row("1, 'root', 1, 1, 'г', 'g', NULL, NULL, NULL, NULL, NULL, NULL, 1")},
        readRegisterGroups, Failure::Conversion},
    {"target table without ShortName_en",
        {"CREATE TABLE target5 (ID, ParentID, IsGroup, IsAddress, Name_ru, Name_en, ShortName_ru, Value, RO, BIT, "
         "PERM, RecNum)"},
        readConstants, Failure::Query},
    {"docs without Class_en", {"CREATE TABLE docs (Name_ru, Path_ru, Class_ru, Name_en, Path_en, RecNum)"},
        [](Database& db) { db.documents(QLocale::English); }, Failure::Query},
    {"a language without a two-letter code", {targetsTable}, [](Database& db) { db.targets(QLocale::C); },
        Failure::Query},
};

// DatabaseFiles already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenDatabase : public DatabaseFiles, public ::testing::WithParamInterface<BrokenCase> {};

} // namespace

TEST_P(BrokenDatabase, ThrowsItsException)
{
    BrokenCase const& c = GetParam();
    Database& db = make(c.statements);
    // The specific handlers have to come before the one for Database::Exception, which would
    // otherwise take their exceptions as well.
    try {
        c.use(db);
        // FAIL records the failure and returns from the test; it throws nothing that the handlers
        // below could catch.
        FAIL() << "no exception";
    } catch (Database::ExceptionQueryFailed const& e) {
        EXPECT_EQ(c.failure, Failure::Query);
        EXPECT_STREQ(e.what(), "database query failed");
    } catch (Database::ExceptionIntConversionFailed const& e) {
        EXPECT_EQ(c.failure, Failure::Conversion);
        EXPECT_STREQ(e.what(), "database int conversion failed");
    } catch (Database::Exception const& e) {
        EXPECT_EQ(c.failure, Failure::Base);
        // The text tells the plain exception from a more specific one that has no handler of its
        // own here, such as a failed opening.
        EXPECT_STREQ(e.what(), "database error");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenDatabase, ::testing::ValuesIn(brokenCases), ByCaseName());

TEST_F(DatabaseFiles, MissingFileFailsToOpenOnceThenEveryQueryFails)
{
    // The Database is built directly and not with make(), which would create the file.
    // Construction itself doesn't report the missing file; the first read does.
    QString const missing = _dir.filePath(QStringLiteral("missing.sqlite"));
    Database db(missing, uniqueConnectionName());
    try {
        db.version();
        FAIL() << "no exception";
    } catch (Database::ExceptionOpeningFailed const& e) {
        EXPECT_STREQ(e.what(), "database opening failed");
    }
    // Opening is reported as failed just once. From then on each read fails as a query on a
    // connection that isn't open.
    EXPECT_THROW(db.version(), Database::ExceptionQueryFailed);
    EXPECT_THROW(db.targets(QLocale::English), Database::ExceptionQueryFailed);
    // No read of a file that is not there passes for an empty answer.
    EXPECT_THROW(db.languages(), Database::ExceptionQueryFailed);
    EXPECT_THROW(db.hasTargetTable(2), Database::ExceptionQueryFailed);
    EXPECT_THROW(db.table(2, QLocale::English).constants(), Database::ExceptionQueryFailed);
    // SQLite can create a file that it is asked to open, so this checks that neither the opening
    // nor the failed reads left one behind.
    EXPECT_FALSE(QFile::exists(missing));
}

// A file that SQLite does not take for a database opens, and then every read fails: none gives an
// empty list of languages, targets, tables or registers in place of the failure.
TEST_F(DatabaseFiles, AFileThatIsNoDatabaseFailsEveryRead)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 18 characters repeated 256 times make 4608 bytes, more than the 100-byte header that SQLite
    // looks at. The file must not be empty, since SQLite takes a file of zero length for a valid
    // database without tables.
    file.write(QByteArray("no database here. ").repeated(256));
    // Closing writes out the buffered bytes before the Database reads the file.
    file.close();
    Database db(path(), uniqueConnectionName());
    EXPECT_THROW(db.languages(), Database::ExceptionQueryFailed);
    EXPECT_THROW(db.hasTable(QStringLiteral("targets")), Database::ExceptionQueryFailed);
    EXPECT_THROW(db.hasTargetTable(2), Database::ExceptionQueryFailed);
    EXPECT_THROW(db.table(2, QLocale::English).registers(), Database::ExceptionQueryFailed);
    EXPECT_THROW(db.table(2, QLocale::English).registerGroups(), Database::ExceptionQueryFailed);
    EXPECT_THROW(db.version(), Database::ExceptionQueryFailed);
}

// A table whose rows fill many pages, the last of which is overwritten: SQLite gives the rows of the
// first pages and then fails. Every read that scans the table throws with SQLite's code of the
// damage, none gives the rows it got so far for the whole table.
TEST_F(DatabaseFiles, AReadThatMeetsADamagedPageAfterItsFirstRowsFails)
{
    // The page size takes effect only if it is set before the first table is created. The offsets
    // computed below rely on 4096.
    QStringList statements{QStringLiteral("PRAGMA page_size = 4096"), targetsTable, keyvalueTable};
    // Each row carries two names of 100 characters, so 200 rows need more than 40000 bytes and
    // fill more than the eight pages asked for below. Both marks of the same number are replaced
    // by one arg, which puts the id into id and RecNum alike.
    for (int id = 1; id <= 200; ++id)
        statements << targetRow(QStringLiteral("%1, '%2', '%2', 1, %1, X''").arg(id).arg(QString(100, 'n')));
    statements << QStringLiteral("INSERT INTO keyvalue VALUES ('kl_version_major', 2)")
               << QStringLiteral("INSERT INTO keyvalue VALUES ('kl_version_minor', 5)");
    runSqlite(path(), statements);
    // The sound file reads whole.
    {
        // The block ends this connection before the file is overwritten. The damaged file is then
        // read by a new object, as this one has already loaded its targets.
        Database sound(path(), uniqueConnectionName());
        ASSERT_EQ(sound.targets(QLocale::English).size(), 200);
        ASSERT_EQ(sound.query(QStringLiteral("SELECT id FROM targets;")).size(), 200);
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    qint64 const pages = file.size() / 4096;
    ASSERT_GT(pages, 8);
    // The one page of the keyvalue table came before the rows of the targets: the last is theirs.
    ASSERT_TRUE(file.seek((pages - 1) * 4096));
    // A page filled with 0xff doesn't start with a valid page type, so SQLite reports damage as
    // soon as the scan gets there.
    ASSERT_EQ(file.write(QByteArray(4096, '\xff')), 4096);
    file.close();

    Database db(path(), uniqueConnectionName());
    for (auto const& read : std::initializer_list<std::function<void()>>{
             [&db] { db.targets(QLocale::English); },
             [&db] { db.query(QStringLiteral("SELECT id FROM targets;")); }, [&db] { db.languages(); }}) {
        try {
            read();
            // ADD_FAILURE lets the loop go on, so one read that wrongly succeeds doesn't hide the
            // result of the others.
            ADD_FAILURE() << "the read gave the rows before the damage as the whole table";
        } catch (Database::ExceptionQueryFailed const& e) {
            // SQLite keeps the primary code in the low byte of an extended one, so the mask
            // accepts every kind of damage: 779 & 0xff is 11, which is SQLITE_CORRUPT.
            EXPECT_EQ(e.sqliteCode() & 0xff, SQLITE_CORRUPT) << e.sqliteText().toStdString();
        }
    }
    // What lies on sound pages still reads.
    EXPECT_EQ(db.version().text, QStringLiteral("2.5"));
}

TEST_F(DatabaseFiles, ReadsValuesAtTheirLimits)
{
    // Each number sits on the edge of its range, apart from the minor version, which is text that
    // reads as a number and is accepted. NULL is accepted for the image and, in a constant row,
    // for RO, BIT and PERM.
    Database& db = make({keyvalueTable, "INSERT INTO keyvalue VALUES ('kl_version_major', -2147483648)",
        "INSERT INTO keyvalue VALUES ('kl_version_minor', '7')", targetsTable,
        targetRow("65535, 'А', 'A', 65535, 9223372036854775807, NULL"), target5Table,
        target5Row("4294967295, 4294967295, 0, 0, 'к', 'c', 'к', 'c', 65535, NULL, NULL, NULL, 4294967295")});
    Database::Version const version = db.version();
    // Written as a subtraction because 2147483648 doesn't fit an int, so its negated literal would
    // have a wider type.
    EXPECT_EQ(version.major, -2147483647 - 1);
    EXPECT_EQ(version.minor, 7);
    EXPECT_EQ(version.text, QStringLiteral("-2147483648.7"));
    Database::Target const target = db.targets(QLocale::English).value(65535);
    EXPECT_EQ(target.id, 65535);
    EXPECT_EQ(target.kvxVersion, 65535);
    // The RecNum of a target goes up to the signed 64-bit limit, while that of a constant, checked
    // below, is an unsigned 32-bit number.
    EXPECT_EQ(target.recNum, 9223372036854775807LL);
    EXPECT_TRUE(target.image.isNull());
    DbConstant const constant = db.table(5, QLocale::English).constants().value(4294967295u);
    EXPECT_EQ(constant.id, 4294967295u);
    EXPECT_EQ(constant.parentId, 4294967295u);
    EXPECT_EQ(constant.value, 65535);
    EXPECT_EQ(constant.recNum, 4294967295u);
}

TEST_F(DatabaseFiles, ListsOnlyLanguagesWithNames)
{
    // A language counts only if some target has a name in it. Here the English column exists but
    // holds an empty string and a NULL, and neither is a name.
    Database& db = make({targetsTable, targetRow("1, 'А', '', 1, 1, NULL"), targetRow("2, 'Б', NULL, 1, 2, NULL")});
    EXPECT_EQ(db.languages(), QList<QLocale::Language>{QLocale::Russian});
}

TEST_F(DatabaseFiles, ReadsLanguagesFromOddlyWrittenColumns)
{
    // The prefix matches in any case, so the first two columns count. The others drop out:
    // Name_rus has three letters after the prefix, Name_ has none, zz is no language, and Name_de
    // is German but holds an empty name.
    Database& db = make({"CREATE TABLE targets (id, \"NAME_ru\", \"nAmE_en\", \"Name_rus\", \"Name_\", \"Name_zz\", "
                         "\"Name_de\", KVX_version, RecNum, Img)",
        "INSERT INTO targets VALUES (1, 'А', 'A', 'x', 'x', 'x', '', 1, 1, NULL)"});
    EXPECT_EQ(db.languages(), (QList<QLocale::Language>{QLocale::Russian, QLocale::English}));
    // The per-language query names the column as Name_en; SQLite matches it regardless of case.
    EXPECT_EQ(db.targets(QLocale::English).value(1).name, QStringLiteral("A"));
}

TEST_F(DatabaseFiles, TargetWithoutANameInALanguageIsAbsentThere)
{
    Database& db = make({targetsTable, targetRow("1, 'А', '', 1, 1, NULL"), targetRow("2, 'Б', NULL, 1, 2, NULL"),
        targetRow("3, 'В', 'C', 1, 3, NULL")});
    // The empty name of target 1 and the NULL of target 2 both leave the target out, so just 3
    // remains. In Russian all three have names.
    EXPECT_EQ(db.targets(QLocale::English).keys(), QList<unsigned short>{3});
    EXPECT_EQ(db.targets(QLocale::Russian).size(), 3);
}

TEST_F(DatabaseFiles, LaterRowsWithTheSameIdWin)
{
    // The second row of each id comes later both by insertion and by RecNum, so the expected
    // result is the same whichever of the two orders the read follows.
    Database& db = make({targetsTable, targetRow("4, 'Первый', 'First', 1, 1, NULL"),
        targetRow("4, 'Второй', 'Second', 2, 2, NULL"), target5Table,
        target5Row("9, 0, 0, 0, 'к1', 'c1', 'к1', 'c1', 1, NULL, NULL, NULL, 1"),
        target5Row("9, 0, 0, 0, 'к2', 'c2', 'к2', 'c2', 2, NULL, NULL, NULL, 2")});
    QHash<unsigned short, Database::Target> const targets = db.targets(QLocale::English);
    ASSERT_EQ(targets.size(), 1);
    EXPECT_EQ(targets.value(4).name, QStringLiteral("Second"));
    EXPECT_EQ(targets.value(4).kvxVersion, 2);
    QHash<unsigned int, DbConstant> const constants = db.table(5, QLocale::English).constants();
    ASSERT_EQ(constants.size(), 1);
    EXPECT_EQ(constants.value(9).value, 2);
}

TEST_F(DatabaseFiles, ImageThatIsNoImageIsNull)
{
    // Four bytes of no image format and an empty blob both give a null image. Unlike a bad number,
    // a bad image raises no exception.
    Database& db = make({targetsTable, targetRow("1, 'А', 'A', 1, 1, X'01020304'"), targetRow("2, 'Б', 'B', 1, 2, X''")});
    EXPECT_TRUE(db.targets(QLocale::English).value(1).image.isNull());
    EXPECT_TRUE(db.targets(QLocale::English).value(2).image.isNull());
}

TEST_F(DatabaseFiles, AgreementIsTheFirstDocumentOfClassEulaExactly)
{
    // The row with RecNum 10 is inserted last, so taking the first document means sorting by
    // RecNum. In Russian that row wins; in English its class is the lower-case eula, which doesn't
    // match, and the search goes on to the row with RecNum 20.
    Database& db = make({docsTable, "INSERT INTO docs VALUES ('С', 'ru/b.txt', 'EULA', 'A', 'en/b.txt', 'EULA', 20)",
        "INSERT INTO docs VALUES ('С', 'ru/a.txt', 'EULA', 'A', 'en/a.txt', 'eula', 10)"});
    EXPECT_EQ(db.eulaPath(QLocale::Russian), QStringLiteral("ru/a.txt"));
    EXPECT_EQ(db.eulaPath(QLocale::English), QStringLiteral("en/b.txt"));
    QList<Database::Document> const documents = db.documents(QLocale::English);
    ASSERT_EQ(documents.size(), 2);
    // The document list keeps the entry that the agreement search passed over, in first place and
    // with its class spelled as stored.
    EXPECT_EQ(documents[0].documentClass, QStringLiteral("eula"));
}

TEST_F(DatabaseFiles, NoAgreementGivesANullPath)
{
    Database& db = make({docsTable, "INSERT INTO docs VALUES ('С', 'ru/a.txt', 'Eula', '', '', '', 10)"});
    // A null string, which differs from an empty one in Qt, says that no agreement was found.
    // Neither Eula in Russian nor the empty class in English matches.
    EXPECT_TRUE(db.eulaPath(QLocale::Russian).isNull());
    EXPECT_TRUE(db.eulaPath(QLocale::English).isNull());
}

TEST_F(DatabaseFiles, AViewIsNoTargetTable)
{
    Database& db = make({target5Table, target5Row("1, 0, 0, 0, 'к', 'c', 'к', 'c', 1, NULL, NULL, NULL, 1"),
        "CREATE VIEW target9 AS SELECT * FROM target5"});
    EXPECT_TRUE(db.hasTargetTable(5));
    EXPECT_FALSE(db.hasTargetTable(9));
    // Selecting from the view would give one constant. The result is empty because a name that
    // isn't a table is treated like a missing target table.
    EXPECT_TRUE(db.table(9, QLocale::English).constants().isEmpty());
}

TEST_F(DatabaseFiles, ATableNamedInOtherLettersIsNoTargetTable)
{
    Database& db = make({"CREATE TABLE Target7 (ID)", targetsTable});
    // SQLite itself ignores case in table names, so a query on target7 would find this table. The
    // check for existence is stricter and compares the exact spelling.
    EXPECT_FALSE(db.hasTargetTable(7));
    EXPECT_TRUE(db.hasTable(QStringLiteral("targets")));
    EXPECT_FALSE(db.hasTable(QStringLiteral("Targets")));
}

TEST_F(DatabaseFiles, EntriesWithoutANameInTheLanguageAreLeftOut)
{
    // The first row is a group with an empty English name, the second a register with NULL there,
    // and only the third is named in both languages. English therefore shows one register and no
    // group, Russian two registers and one group.
    Database& db = make({target5Table, target5Row("1, 0, 1, 1, 'г', '', NULL, NULL, NULL, NULL, NULL, NULL, 1"),
        target5Row("2, 0, 0, 1, 'р', NULL, 'р', 'r', 1024, 1, 0, 0, 1"),
        target5Row("3, 0, 0, 1, 'р3', 'r3', 'р3', 'r3', 1025, 0, 1, 1, 2")});
    Database::Table const& english = db.table(5, QLocale::English);
    EXPECT_TRUE(english.registerGroups().isEmpty());
    EXPECT_EQ(english.registers().keys(), QList<unsigned int>{3});
    DbRegister const reg = english.registers().value(3);
    EXPECT_FALSE(reg.readOnly);
    EXPECT_TRUE(reg.bit);
    EXPECT_TRUE(reg.perm);
    Database::Table const& russian = db.table(5, QLocale::Russian);
    EXPECT_EQ(russian.registerGroups().size(), 1);
    EXPECT_EQ(russian.registers().size(), 2);
}

TEST_F(DatabaseFiles, MissingTargetTableIsCachedAsEmpty)
{
    Database& db = make({targetsTable});
    Database::Table const& english = db.table(5, QLocale::English);
    EXPECT_TRUE(english.constants().isEmpty());
    change({target5Table, target5Row("1, 0, 0, 0, 'к', 'c', 'к', 'c', 1, NULL, NULL, NULL, 1")});
    // The check for existence sees the new table at once, but the English Table has already loaded
    // its constants as empty and keeps them. The Russian one is first read after the change and
    // finds the row.
    EXPECT_TRUE(db.hasTargetTable(5));
    EXPECT_TRUE(english.constants().isEmpty());
    EXPECT_EQ(db.table(5, QLocale::Russian).constants().size(), 1);
}

TEST_F(DatabaseFiles, ResultsAreKeptOnceLoaded)
{
    Database& db = make({keyvalueTable, "INSERT INTO keyvalue VALUES ('kl_version_major', 2)",
        "INSERT INTO keyvalue VALUES ('kl_version_minor', 5)", targetsTable, targetRow("1, 'А', 'A', 1, 1, NULL")});
    EXPECT_EQ(db.version().text, QStringLiteral("2.5"));
    EXPECT_EQ(db.languages().size(), 2);
    EXPECT_EQ(db.targets(QLocale::English).size(), 1);
    // The change comes after version, languages and the English targets were loaded, so those
    // three must stay as they were.
    change({"UPDATE keyvalue SET value = 9", "DELETE FROM targets"});
    EXPECT_EQ(db.version().text, QStringLiteral("2.5"));
    EXPECT_EQ(db.languages().size(), 2);
    EXPECT_EQ(db.targets(QLocale::English).size(), 1);
    // Targets are kept for each language separately. Russian wasn't read before the deletion, so
    // this read goes to the file and finds no rows.
    EXPECT_TRUE(db.targets(QLocale::Russian).isEmpty());
}

TEST_F(DatabaseFiles, LoadThatFailedIsRunAgain)
{
    Database& db = make({keyvalueTable, "INSERT INTO keyvalue VALUES ('kl_version_major', 'x')",
        "INSERT INTO keyvalue VALUES ('kl_version_minor', 5)", targetsTable, targetRow("1, 'А', 'A', 1, 'x', NULL")});
    EXPECT_THROW(db.version(), Database::ExceptionIntConversionFailed);
    EXPECT_THROW(db.targets(QLocale::English), Database::ExceptionIntConversionFailed);
    // Nothing is kept from a failed load, so once the two bad values are mended the same object
    // reads them successfully, without being built anew.
    change({"UPDATE keyvalue SET value = 3 WHERE key = 'kl_version_major'", "UPDATE targets SET RecNum = 1"});
    EXPECT_EQ(db.version().text, QStringLiteral("3.5"));
    EXPECT_EQ(db.targets(QLocale::English).value(1).recNum, 1);
}

TEST_F(DatabaseFiles, NeverWritesTheFile)
{
    Database& db = make({targetsTable});
    // The statement is valid SQL with a value for each of the six columns, so it is refused
    // because it writes and not because of its form.
    EXPECT_THROW(db.query(QStringLiteral("INSERT INTO targets VALUES (1, 'А', 'A', 1, 1, NULL)")),
        Database::ExceptionQueryFailed);
    EXPECT_TRUE(db.query(QStringLiteral("SELECT * FROM targets")).isEmpty());
}

TEST_F(DatabaseFiles, QueryValueNeedsARow)
{
    Database& db = make({targetsTable});
    // A result without rows has no value to return, so it raises an exception and doesn't pass for
    // a NULL.
    EXPECT_THROW(db.queryValue(QStringLiteral("SELECT id FROM targets")), Database::Exception);
    // With several columns the first one is taken and the rest are ignored.
    EXPECT_EQ(db.queryValue(QStringLiteral("SELECT 7, 8")).toInt(), 7);
    QList<QList<QVariant>> const rows = db.query(QStringLiteral("SELECT 7, 'x' UNION ALL SELECT 9, NULL"));
    ASSERT_EQ(rows.size(), 2);
    // SQLite integers arrive as 64-bit values, hence qlonglong in the expected row. A NULL comes
    // as a null QVariant that still takes its place, so the second row also has two entries.
    EXPECT_EQ(rows[0], (QList<QVariant>{qlonglong(7), QStringLiteral("x")}));
    ASSERT_EQ(rows[1].size(), 2);
    EXPECT_EQ(rows[1][0], QVariant(qlonglong(9)));
    EXPECT_TRUE(rows[1][1].isNull());
}

TEST_F(DatabaseFiles, ConnectionGoesWithTheObject)
{
    QString const name = uniqueConnectionName();
    runSqlite(path(), {targetsTable});
    {
        Database db(path(), name);
        // A read is made first so that the connection is in use when its name is looked up.
        db.languages();
        EXPECT_TRUE(QSqlDatabase::contains(name));
    }
    // Qt keeps connections in a registry under their names, so the destructor has to remove the
    // entry; otherwise it would outlive the object.
    EXPECT_FALSE(QSqlDatabase::contains(name));
}
