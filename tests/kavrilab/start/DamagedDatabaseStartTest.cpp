// The program started beside a target database it cannot use: a file that is no database, one cut
// short or overwritten in part, an empty one, one without its table of targets, without any
// language or without the program version, and a folder in its place. Whatever was asked (the
// window or a command), the start ends at once with one message on standard error that names the
// file and what is wrong with it, exit code 1, and nothing written: no settings, and the database
// as it was.

#include "AppFolders.h"
#include "ProgramProcess.h"

#include "CaseName.h"
#include "SqliteFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace {

QByteArray bytesOf(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

void writeBytes(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The sound database supplied beside the test program.
QByteArray soundDatabase()
{
    return bytesOf(QCoreApplication::applicationDirPath() + QStringLiteral("/main.sqlite"));
}

// The sound database changed by `statements`.
void changedDatabase(QString const& path, QStringList const& statements)
{
    writeBytes(path, soundDatabase());
    runSqlite(path, statements);
}

struct DatabaseCase {
    char const* name;
    void (*make)(QString const& path);
    // What the message says is wrong.
    char const* reason;
};

void PrintTo(DatabaseCase const& row, std::ostream* out)
{
    *out << row.name;
}

char const* const damaged = "the file is damaged or is not an SQLite database";

DatabaseCase const databaseCases[] = {
    {"GarbageBytes",
     [](QString const& path) { writeBytes(path, QByteArray("no database here. ").repeated(256)); }, damaged},
    {"CutShort",
     [](QString const& path) {
         QByteArray const sound = soundDatabase();
         writeBytes(path, sound.left(sound.size() / 2));
     },
     damaged},
    // A page of the target tables: the targets, the languages and the version still read.
    {"LastPageOverwritten",
     [](QString const& path) {
         QByteArray bytes = soundDatabase();
         ASSERT_GT(bytes.size(), 4 * 4096);
         bytes.replace(bytes.size() - 4096, 4096, QByteArray(4096, '\xff'));
         writeBytes(path, bytes);
     },
     damaged},
    {"EmptyFile", [](QString const& path) { writeBytes(path, QByteArray()); }, "it has no table targets"},
    {"TargetsMissing", [](QString const& path) { changedDatabase(path, {"DROP TABLE targets"}); },
     "it has no table targets"},
    {"NoLanguage",
     [](QString const& path) { changedDatabase(path, {"UPDATE targets SET Name_ru = '', Name_en = ''"}); },
     "its table targets names no target in any language"},
    {"NoVersion", [](QString const& path) { changedDatabase(path, {"DELETE FROM keyvalue"}); },
     "its table keyvalue holds no program version"},
    {"FolderInItsPlace", [](QString const& path) { ASSERT_TRUE(QDir().mkpath(path)); },
     "the file cannot be read"},
};

struct RunCase {
    char const* name;
    QStringList arguments;
};

void PrintTo(RunCase const& row, std::ostream* out)
{
    *out << row.name;
}

RunCase const runCases[] = {
    {"Window", {}},
    {"CheckKfd", {"check-kfd", "a.kfd"}},
};

class DamagedDatabaseStart : public AppFolders,
                             public ::testing::WithParamInterface<std::tuple<DatabaseCase, RunCase>> {};

TEST_P(DamagedDatabaseStart, EndsWithAMessageNamingTheFileAndWritesNothing)
{
    DatabaseCase const& database = std::get<0>(GetParam());
    ProgramProcess process{home()};
    process.program = ProgramProcess::copyProgramTo(file(QStringLiteral("program")));
    ASSERT_FALSE(process.program.isEmpty());
    QString const path = QFileInfo(process.program).canonicalPath() + QStringLiteral("/main.sqlite");
    database.make(path);
    QByteArray const before = bytesOf(path);

    ProgramResult const result = process.run(std::get<1>(GetParam()).arguments);

    ASSERT_TRUE(result.finished) << "the start waited; it wrote:\n" << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput.toStdString(), "");
    EXPECT_EQ(QString::fromUtf8(result.standardError).toStdString(),
              QStringLiteral("The program cannot start without its target database.\n%1: %2.\n")
                  .arg(path, QString::fromLatin1(database.reason))
                  .toStdString());
    EXPECT_EQ(QDir(home() + QStringLiteral("/config")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(bytesOf(path), before);
}

INSTANTIATE_TEST_SUITE_P(Databases, DamagedDatabaseStart,
                         ::testing::Combine(::testing::ValuesIn(databaseCases),
                                            ::testing::ValuesIn(runCases)),
                         [](auto const& info) {
                             return caseNameOf(std::get<0>(info.param).name) + "_" +
                                    caseNameOf(std::get<1>(info.param).name);
                         });

} // namespace
