// SQLite's account of a failed statement, read as the failure of its file: the result code, extended
// or primary, decides the cause, the error number SQLite kept of the failed call decides it where
// the code alone does not, and SQLite's own text stays the reason of a code of no known kind; and
// what the program finds missing in a database. No translator is installed: the texts are the
// source texts.

#include "CaseName.h"

#include "filefailure/SqliteFailure.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <ostream>

namespace {

struct ResultCase {
    char const* name;
    int resultCode;
    int systemError;
    SqliteFailure::Access access;
    // Whether the file is there when the failure is read.
    bool fileThere;
    FileFailure::Cause cause;
    char const* reason;
};

void PrintTo(ResultCase const& row, std::ostream* out)
{
    *out << row.name;
}

using Reading = SqliteFailure::Access;

class SqliteResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(SqliteResult, IsToldAsTheFailureOfTheFile)
{
    ResultCase const& row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const file = dir.filePath(QStringLiteral("config"));
    if (row.fileThere) {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("settings");
    }
    FileFailure const failure =
        SqliteFailure::ofResult(file, row.resultCode, row.systemError, QStringLiteral("SQLite's own text"), row.access);
    EXPECT_EQ(failure.path(), file);
    EXPECT_EQ(failure.cause(), row.cause);
    EXPECT_EQ(failure.reason().toStdString(), row.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SqliteResult,
    ::testing::Values(
        ResultCase{"Busy", SQLITE_BUSY, 0, Reading::Reading, true, FileFailure::Cause::Locked,
                   "файл заблокирован другой программой"},
        ResultCase{"ExtendedBusy", SQLITE_BUSY_SNAPSHOT, 0, Reading::Writing, true,
                   FileFailure::Cause::Locked, "файл заблокирован другой программой"},
        ResultCase{"SharedCacheLock", SQLITE_LOCKED, 0, Reading::Reading, true, FileFailure::Cause::Locked,
                   "файл заблокирован другой программой"},
        ResultCase{"Full", SQLITE_FULL, ENOSPC, Reading::Writing, true, FileFailure::Cause::NoSpace,
                   "на диске нет места"},
        ResultCase{"WriteErrorOfAFullDisk", SQLITE_IOERR_WRITE, ENOSPC, Reading::Writing, true,
                   FileFailure::Cause::NoSpace, "на диске нет места"},
        ResultCase{"WriteErrorOfAFailingDisk", SQLITE_IOERR_WRITE, EIO, Reading::Writing, true,
                   FileFailure::Cause::InputOutputError, "ошибка ввода-вывода"},
        ResultCase{"ReadErrorOfAFailingDisk", SQLITE_IOERR_READ, EIO, Reading::Reading, true,
                   FileFailure::Cause::InputOutputError, "ошибка ввода-вывода"},
        ResultCase{"ReadOnlyDisk", SQLITE_READONLY, EROFS, Reading::Writing, true,
                   FileFailure::Cause::ReadOnlyDisk, "диск доступен только для чтения"},
        ResultCase{"Corrupt", SQLITE_CORRUPT, 0, Reading::Reading, true, FileFailure::Cause::DamagedDatabase,
                   "файл повреждён или не является базой данных SQLite"},
        ResultCase{"CorruptIndex", SQLITE_CORRUPT_INDEX, 0, Reading::Reading, true,
                   FileFailure::Cause::DamagedDatabase, "файл повреждён или не является базой данных SQLite"},
        ResultCase{"NotADatabase", SQLITE_NOTADB, 0, Reading::Writing, true,
                   FileFailure::Cause::DamagedDatabase, "файл повреждён или не является базой данных SQLite"},
        ResultCase{"CannotOpenAFileThatIsGone", SQLITE_CANTOPEN, ENOENT, Reading::Reading, false,
                   FileFailure::Cause::NoSuchFile, "файл не существует"},
        ResultCase{"ACodeOfNoKnownKind", SQLITE_ERROR, 0, Reading::Reading, true, FileFailure::Cause::Unknown,
                   "SQLite's own text"}),
    ByCaseName());

// What the database lacks is the program's own finding, told as missing content.
struct ContentCase {
    char const* name;
    FileFailure failure;
    char const* summary;
};

void PrintTo(ContentCase const& row, std::ostream* out)
{
    *out << row.name;
}

class SqliteContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(SqliteContent, NamesWhatIsMissing)
{
    EXPECT_EQ(GetParam().failure.cause(), FileFailure::Cause::MissingContent);
    EXPECT_EQ(GetParam().failure.summary().toStdString(), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(
    Missing, SqliteContent,
    ::testing::Values(
        ContentCase{"ATable", SqliteFailure::noTable(QStringLiteral("/x/config"), QStringLiteral("Config")),
                    "/x/config: в базе данных нет таблицы Config"},
        ContentCase{"AColumn",
                    SqliteFailure::noColumn(QStringLiteral("/x/db"), QStringLiteral("targets"),
                                            QStringLiteral("KVX_version")),
                    "/x/db: в таблице targets нет столбца KVX_version"},
        ContentCase{"ARow", SqliteFailure::noRow(QStringLiteral("/x/config"), QStringLiteral("Config")),
                    "/x/config: в таблице Config нет строки"}),
    ByCaseName());

} // namespace
