// The program started beside a target database whose damage SQLite finds: an index that disagrees
// with its table, which SQLite's quick check of the pages passes and through which the version's
// read finds no row, the other key's row, or a row that is not there; and damage the quick check
// finds, an index page overwritten, a file cut at a page. Whatever was asked (the window on a
// first start or on an account with settings, "--version", "--help", "check-kfd"), the start ends
// with the message that the file is damaged, never with a guess from what a read did not find, and
// writes nothing. The same file with its index rebuilt starts the commands.

#include "ProgramFolderStart.h"

#include "SqliteFixture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// SQLite's checks of a file: the quick one of its pages, and the full one, which also holds every
// index against its table.
bool passesCheck(QString const& path, char const* pragma)
{
    QString const name = uniqueConnectionName();
    bool passes = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery check(db);
            passes = check.exec(QString::fromLatin1(pragma)) && check.next() &&
                     check.value(0).toString() == QLatin1String("ok") && !check.next();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return passes;
}

// The shipped database with `change` made to its bytes, as the file `path`.
bool writeChanged(QString const& path, void (*change)(QByteArray& bytes))
{
    QByteArray bytes = soundTargetDatabase();
    change(bytes);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

constexpr int pageSize = 4096;

// The page of the index of the keyvalue table's keys: its one page, the third of the file (the
// shipped file makes it right after the table's).
QByteArray keyIndexPage(QByteArray const& bytes)
{
    return bytes.mid(2 * pageSize, pageSize);
}

void putKeyIndexPage(QByteArray& bytes, QByteArray const& page)
{
    bytes.replace(2 * pageSize, pageSize, page);
}

char const majorKey[] = "kl_version_major";
char const minorKey[] = "kl_version_minor";

// Sets the byte at `offset` from the start of the major version's key in the key index to `value`.
void setIndexByteOfMajorKey(QByteArray& bytes, int offset, char value)
{
    QByteArray page = keyIndexPage(bytes);
    page[page.indexOf(majorKey) + offset] = value;
    putKeyIndexPage(bytes, page);
}

struct DamageCase {
    char const* name;
    void (*change)(QByteArray& bytes);
    // Whether SQLite's quick check passes the damage.
    bool quickCheckPasses;
};

void PrintTo(DamageCase const& row, std::ostream* out)
{
    *out << row.name;
}

DamageCase const damages[] = {
    // The index names the major version's row under another key: the version's read finds none.
    {"AnIndexEntryOfAnotherKey", [](QByteArray& bytes) { setIndexByteOfMajorKey(bytes, 15, 'z'); }, true},
    // Each key leads to the other's row, in the order of the keys: the version reads 5.2.
    {"IndexEntriesOfEachOthersRows",
     [](QByteArray& bytes) {
         QByteArray page = keyIndexPage(bytes);
         int const major = page.indexOf(majorKey);
         int const minor = page.indexOf(minorKey);
         page.replace(major, 16, minorKey).replace(minor, 16, majorKey);
         // The two cells' places in the page, swapped as their keys were.
         QByteArray const places = page.mid(8, 4);
         page.replace(8, 4, places.mid(2, 2) + places.left(2));
         putKeyIndexPage(bytes, page);
     },
     true},
    // The major version's key leads to a row 0, which the table does not have.
    // The record's type of its row number, the last byte of its header, just before the key: 9 is
    // the constant 1, 8 the constant 0.
    {"AnIndexEntryOfNoRow", [](QByteArray& bytes) { setIndexByteOfMajorKey(bytes, -1, 8); }, true},
    {"AnIndexPageOverwritten",
     [](QByteArray& bytes) { putKeyIndexPage(bytes, QByteArray(pageSize, '\xff')); }, false},
    {"CutAtItsLastPage", [](QByteArray& bytes) { bytes.chop(pageSize); }, false},
};

class DamagedIndexStart : public ProgramFolderStart,
                          public ::testing::WithParamInterface<std::tuple<DamageCase, StartRun>> {
protected:
    void place(DamageCase const& row)
    {
        ASSERT_TRUE(writeChanged(databasePath(), row.change));
        ASSERT_EQ(passesCheck(databasePath(), "PRAGMA quick_check;"), row.quickCheckPasses);
    }
};

TEST_P(DamagedIndexStart, EndsWithTheDamageSqliteFinds)
{
    place(std::get<0>(GetParam()));
    ASSERT_FALSE(passesCheck(databasePath(), "PRAGMA integrity_check;"));
    expectRefused(std::get<1>(GetParam()), databasePath(),
                  QStringLiteral("the file is damaged or is not an SQLite database"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedIndexStart,
                         ::testing::Combine(::testing::ValuesIn(damages),
                                            ::testing::ValuesIn(windowAndCommandRuns)),
                         ByRowAndRunName());

class RebuiltIndexStart : public DamagedIndexStart {};

TEST_P(RebuiltIndexStart, RunsTheCommand)
{
    place(std::get<0>(GetParam()));
    runSqlite(databasePath(), {QStringLiteral("REINDEX")});
    ASSERT_TRUE(passesCheck(databasePath(), "PRAGMA integrity_check;"));
    expectCommandRuns(std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rebuilt, RebuiltIndexStart,
                         ::testing::Combine(::testing::Values(damages[0], damages[1]),
                                            ::testing::ValuesIn(commandRuns)),
                         ByRowAndRunName());

} // namespace
