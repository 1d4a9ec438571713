// SQLite's account of a failed statement, read as the failure of its file: the result code, extended
// or primary, decides the cause, the error number SQLite kept of the failed call decides it where
// the code alone does not, and SQLite's own text stays the reason of a code of no known kind; what
// the program finds missing in a database; and the paths SQLite must not open, as they name no
// regular file. No translator is installed: the texts are the source texts.

#include "CaseName.h"
#include "FileKinds.h"

#include "filefailure/SqliteFailure.h"

#include <QDir>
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

// A database file, or a file SQLite opens beside it, that names no regular file keeps SQLite out
// before it opens anything: the failure names that path and what it is.
struct KindCase {
    char const* name;
    // Makes what lies at `database` and beside it; false when it could not be made.
    bool (*make)(QString const& database);
    // The path the failure names, beside the database; null when SQLite may open the file.
    char const* failedSuffix;
    FileFailure::Cause cause;
};

void PrintTo(KindCase const& row, std::ostream* out)
{
    *out << row.name;
}

bool makeRegularFile(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("a database") == 10;
}

KindCase const kindCases[] = {
    {"ARegularFile", makeRegularFile, nullptr, FileFailure::Cause::Unknown},
    {"NothingThere", [](QString const&) { return true; }, nullptr, FileFailure::Cause::Unknown},
    {"ALinkToARegularFile",
     [](QString const& database) {
         return makeRegularFile(database + QStringLiteral(".real")) &&
                QFile::link(database + QStringLiteral(".real"), database);
     },
     nullptr, FileFailure::Cause::Unknown},
    {"ANamedPipe", makeNamedPipe, "", FileFailure::Cause::IsANamedPipe},
    {"ALinkToANamedPipe",
     [](QString const& database) {
         return makeNamedPipe(database + QStringLiteral(".pipe")) &&
                QFile::link(database + QStringLiteral(".pipe"), database);
     },
     "", FileFailure::Cause::IsANamedPipe},
    {"ASocket", makeSocket, "", FileFailure::Cause::IsASocket},
    {"ALinkToTheNullDevice", makeLinkToTheNullDevice, "", FileFailure::Cause::IsADevice},
    {"AFolder", [](QString const& database) { return QDir().mkdir(database); }, "",
     FileFailure::Cause::IsAFolder},
    {"ANamedPipeForItsJournal",
     [](QString const& database) {
         return makeRegularFile(database) && makeNamedPipe(database + "-journal");
     },
     "-journal", FileFailure::Cause::IsANamedPipe},
    {"ASocketForItsWriteAheadLog",
     [](QString const& database) { return makeRegularFile(database) && makeSocket(database + "-wal"); },
     "-wal", FileFailure::Cause::IsASocket},
    {"AFolderForTheIndexOfItsLog",
     [](QString const& database) { return makeRegularFile(database) && QDir().mkdir(database + "-shm"); },
     "-shm", FileFailure::Cause::IsAFolder},
};

class SqliteFileKind : public ::testing::TestWithParam<KindCase> {
protected:
    QTemporaryDir _dir{QDir::tempPath() + QStringLiteral("/kavr-kind-XXXXXX")};
};

TEST_P(SqliteFileKind, KeepsSqliteFromWhatIsNoRegularFile)
{
    KindCase const& row = GetParam();
    ASSERT_TRUE(_dir.isValid());
    QString const database = _dir.filePath(QStringLiteral("main.sqlite"));
    ASSERT_TRUE(row.make(database));

    FileFailure const failure = SqliteFailure::ofFileKinds(database);

    if (!row.failedSuffix) {
        EXPECT_TRUE(failure.isNull()) << failure.summary().toStdString();
        return;
    }
    EXPECT_EQ(failure.path(), database + QLatin1String(row.failedSuffix));
    EXPECT_EQ(failure.cause(), row.cause);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteFileKind, ::testing::ValuesIn(kindCases), ByCaseName());

} // namespace
