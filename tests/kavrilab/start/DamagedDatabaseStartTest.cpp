// The program started beside a target database it cannot use: a file that is no database, one cut
// short or overwritten in part, an empty one, one without a table, a column or a value the program
// reads, one another program holds locked, one whose journal or write-ahead log waits for a writer,
// a folder in its place, a file that is not there or may not be read. Whatever was asked (a first
// start, the window on an account with settings, a command), the start ends at once with one
// message on standard error that names the file and what is wrong with it, exit code 1, and nothing
// written: no settings, and the database and what lies beside it as they were. A database the
// program can read starts the commands, also one in write-ahead-log mode in a folder the user may
// not write, one beside an empty journal, one whose tables are named in other letter cases, and
// one without the register table of a target. Permissions count for the program as
// for an ordinary user, also under root.

#include "AppDiagrams.h"
#include "AppFolders.h"
#include "DatabaseStartRefusal.h"
#include "ProgramProcess.h"

#include "CaseName.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"
#include "SqliteFixture.h"
#include "TestFiles.h"

#include "start/CommandLine.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The sound database supplied beside the test program.
QByteArray soundDatabase()
{
    return readTestFile(QCoreApplication::applicationDirPath() + QStringLiteral("/main.sqlite"));
}

// Another program's transaction that holds the whole file: the sqlite3 tool in BEGIN EXCLUSIVE,
// until this is destroyed (or the test ends, which ends the tool's input).
class ExclusiveTransaction {
public:
    explicit ExclusiveTransaction(QString const& path)
    {
        _tool.start(QStringLiteral(KAVR_SQLITE3), {path});
        EXPECT_TRUE(_tool.waitForStarted(toolWaitMs));
        _tool.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
        while (!_tool.canReadLine() && _tool.waitForReadyRead(toolWaitMs)) {
        }
        EXPECT_EQ(_tool.readLine(), QByteArray("held\n")) << _tool.readAllStandardError().toStdString();
    }
    ~ExclusiveTransaction()
    {
        _tool.closeWriteChannel();
        if (!_tool.waitForFinished(toolWaitMs))
            _tool.kill();
        _tool.waitForFinished(toolWaitMs);
    }
    ExclusiveTransaction(ExclusiveTransaction const&) = delete;
    ExclusiveTransaction& operator=(ExclusiveTransaction const&) = delete;

private:
    static constexpr int toolWaitMs = 30000;
    QProcess _tool;
};

// Where the program runs: its folder, its database there, and what a state keeps in force until
// the run has ended (the rights of a file or folder, another program's lock).
struct DatabaseScene {
    QString folder;
    QString path;
    QString scratch;
    std::vector<std::shared_ptr<void>> held;
};

void soundCopy(DatabaseScene& scene)
{
    writeTestFile(scene.path, soundDatabase());
}

void changedDatabase(DatabaseScene& scene, QStringList const& statements)
{
    soundCopy(scene);
    runSqlite(scene.path, statements);
}

void readOnlyFolder(DatabaseScene& scene)
{
    scene.held.push_back(std::make_shared<ScopedPermissions>(scene.folder, ScopedPermissions::readOnlyFolder));
}

void writeAheadLogged(DatabaseScene& scene)
{
    changedDatabase(scene, {"PRAGMA journal_mode = WAL"});
    ASSERT_FALSE(QFile::exists(scene.path + "-wal")) << "the last connection ends the log";
}

// An empty file beside the database, with the suffix `suffix` to its name, in a folder the program
// may not write.
void emptyFileBesideInAReadOnlyFolder(DatabaseScene& scene, char const* suffix)
{
    writeTestFile(scene.path + QString::fromLatin1(suffix), QByteArray());
    readOnlyFolder(scene);
}

// The statements that give the table `table` the name `name`, which differs in letter case only:
// through another name, as SQLite takes no new name that differs only in letter case.
QStringList renamedInAnotherCase(QString const& table, QString const& name)
{
    return {QStringLiteral("ALTER TABLE %1 RENAME TO renamed").arg(table),
            QStringLiteral("ALTER TABLE renamed RENAME TO %1").arg(name)};
}

// A write-ahead log that holds a change no checkpoint has copied into the file yet, as a writer
// ended in the middle leaves it (without the shared-memory file, which a reader would have to make).
void writeAheadLogWithAChange(DatabaseScene& scene)
{
    writeAheadLogged(scene);
    QString const name = uniqueConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(scene.path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE targets SET RecNum = RecNum + 1")));
        ASSERT_TRUE(QFile::copy(scene.path + "-wal", scene.scratch));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    ASSERT_TRUE(QFile::rename(scene.scratch, scene.path + "-wal"));
    ASSERT_GT(QFileInfo(scene.path + "-wal").size(), 0);
    ASSERT_FALSE(QFile::exists(scene.path + "-shm"));
}

// The file and its journal as a writer left them when it ended in the middle of a change: pages of
// the change already in the file, the old ones in the journal, which makes the journal hot.
void hotJournal(DatabaseScene& scene)
{
    writeTestFile(scene.scratch, soundDatabase());
    QString const name = uniqueConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(scene.scratch);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // A cache of one page spills the change into the file before the transaction ends.
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA cache_size = 1")));
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN")));
        for (int target : {1, 2, 3, 7, 10, 17})
            ASSERT_TRUE(query.exec(QStringLiteral("UPDATE target%1 SET Name_en = Name_en || ' (changed)'").arg(target)));
        ASSERT_GT(QFileInfo(scene.scratch + "-journal").size(), 0);
        ASSERT_NE(readTestFile(scene.scratch), soundDatabase()) << "the change has reached the file";
        ASSERT_TRUE(QFile::copy(scene.scratch, scene.path));
        ASSERT_TRUE(QFile::copy(scene.scratch + "-journal", scene.path + "-journal"));
        ASSERT_TRUE(query.exec(QStringLiteral("ROLLBACK")));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

struct DatabaseCase {
    char const* name;
    void (*make)(DatabaseScene& scene);
    // What the message says is wrong.
    char const* reason;
    // Whether the state needs permissions to refuse the program.
    bool permissions;
};

void PrintTo(DatabaseCase const& row, std::ostream* out)
{
    *out << row.name;
}

char const* const damaged = "the file is damaged or is not an SQLite database";

DatabaseCase const refusedDatabases[] = {
    {"GarbageBytes",
     [](DatabaseScene& scene) { writeTestFile(scene.path, QByteArray("no database here. ").repeated(256)); },
     damaged, false},
    {"CutShort",
     [](DatabaseScene& scene) {
         QByteArray const sound = soundDatabase();
         writeTestFile(scene.path, sound.left(sound.size() / 2));
     },
     damaged, false},
    // A page of the target tables: the targets, the languages and the version still read.
    {"LastPageOverwritten",
     [](DatabaseScene& scene) {
         QByteArray bytes = soundDatabase();
         ASSERT_GT(bytes.size(), 4 * 4096);
         bytes.replace(bytes.size() - 4096, 4096, QByteArray(4096, '\xff'));
         writeTestFile(scene.path, bytes);
     },
     damaged, false},
    {"EmptyFile", [](DatabaseScene& scene) { writeTestFile(scene.path, QByteArray()); },
     "the database has no table targets", false},
    {"TargetsMissing", [](DatabaseScene& scene) { changedDatabase(scene, {"DROP TABLE targets"}); },
     "the database has no table targets", false},
    {"NoLanguage", [](DatabaseScene& scene) { changedDatabase(scene, {"UPDATE targets SET Name_ru = '', Name_en = ''"}); },
     "the table targets names no target in any language", false},
    {"KeyvalueMissing", [](DatabaseScene& scene) { changedDatabase(scene, {"DROP TABLE keyvalue"}); },
     "the database has no table keyvalue", false},
    {"NoVersion", [](DatabaseScene& scene) { changedDatabase(scene, {"DELETE FROM keyvalue"}); },
     "the table keyvalue holds no program version", false},
    {"VersionIsText",
     [](DatabaseScene& scene) { changedDatabase(scene, {"UPDATE keyvalue SET value = 'two' WHERE key = 'kl_version_major'"}); },
     "the column value of the table keyvalue holds a value that is not a number in the allowed range", false},
    {"TargetIdIsText", [](DatabaseScene& scene) { changedDatabase(scene, {"UPDATE targets SET id = 'two' WHERE id = 2"}); },
     "the column id of the table targets holds a value that is not a number in the allowed range", false},
    {"TargetIdIsAHugeReal", [](DatabaseScene& scene) { changedDatabase(scene, {"UPDATE targets SET id = 1e300 WHERE id = 2"}); },
     "the column id of the table targets holds a value that is not a number in the allowed range", false},
    // Read by no start check before; the target's own table is then read under its new id.
    {"TargetIdAbove16Bits",
     [](DatabaseScene& scene) { changedDatabase(scene, {"UPDATE targets SET id = 65536 WHERE id = 13"}); },
     "the column id of the table targets holds a value that is not a number in the allowed range", false},
    {"KvxVersionIsNegative",
     [](DatabaseScene& scene) { changedDatabase(scene, {"UPDATE targets SET KVX_version = -1 WHERE id = 7"}); },
     "the column KVX_version of the table targets holds a value that is not a number in the allowed range", false},
    {"DocsMissing", [](DatabaseScene& scene) { changedDatabase(scene, {"DROP TABLE docs"}); },
     "the database has no table docs", false},
    {"RegisterAddressAbove16Bits",
     [](DatabaseScene& scene) { changedDatabase(scene, {"UPDATE target10 SET Value = 70000 WHERE ID = 520"}); },
     "the column Value of the table target10 holds a value that is not a number in the allowed range", false},
    {"GroupParentIsText",
     [](DatabaseScene& scene) { changedDatabase(scene, {"UPDATE target3 SET ParentID = 'root' WHERE ID = 2"}); },
     "the column ParentID of the table target3 holds a value that is not a number in the allowed range", false},
    // No target row names it, but a diagram of device type 5 reads it.
    {"TableOfNoTargetBroken",
     [](DatabaseScene& scene) { changedDatabase(scene, {"CREATE TABLE target5 AS SELECT * FROM target2", "UPDATE target5 SET ID = -1 WHERE ID = 101"}); },
     "the column ID of the table target5 holds a value that is not a number in the allowed range", false},
    {"FolderInItsPlace", [](DatabaseScene& scene) { ASSERT_TRUE(QDir().mkpath(scene.path)); }, "this path is a folder",
     false},
    {"NotThere", [](DatabaseScene&) {}, "the file does not exist", false},
    {"Unreadable",
     [](DatabaseScene& scene) {
         soundCopy(scene);
         scene.held.push_back(std::make_shared<ScopedPermissions>(scene.path, ScopedPermissions::none));
     },
     "no permission to read the file", true},
    // Sound, but another program holds it: a user told so waits, and replaces nothing.
    {"LockedByAnotherProgram",
     [](DatabaseScene& scene) {
         soundCopy(scene);
         scene.held.push_back(std::make_shared<ExclusiveTransaction>(scene.path));
     },
     "the file is locked by another program", false},
    // Reading the file as it is would read half a change; rolling it back would write.
    {"HotJournalInAReadOnlyFolder",
     [](DatabaseScene& scene) {
         hotJournal(scene);
         readOnlyFolder(scene);
     },
     "the journal main.sqlite-journal beside the file holds an unfinished change of another program, which "
     "this program cannot roll back, as it only reads the file",
     true},
    {"WriteAheadLogWithAChangeInAReadOnlyFolder",
     [](DatabaseScene& scene) {
         writeAheadLogWithAChange(scene);
         readOnlyFolder(scene);
     },
     "the changes in the write-ahead log main.sqlite-wal beside the file cannot be read without the right to "
     "write in its folder",
     true},
    // An empty journal holds no change to roll back, which SQLite knows: what keeps the reader out
    // is the log.
    {"WriteAheadLogWithAChangeAndAnEmptyJournalInAReadOnlyFolder",
     [](DatabaseScene& scene) {
         writeAheadLogWithAChange(scene);
         emptyFileBesideInAReadOnlyFolder(scene, "-journal");
     },
     "the changes in the write-ahead log main.sqlite-wal beside the file cannot be read without the right to "
     "write in its folder",
     true},
    // SQLite's statements find a table by its name in any letter case: the table is there, and
    // told by the name the program reads it by.
    {"ColumnMissingFromTargetsInCapitals",
     [](DatabaseScene& scene) {
         changedDatabase(scene, renamedInAnotherCase("targets", "TARGETS") +
                                    QStringList{"ALTER TABLE TARGETS RENAME COLUMN KVX_version TO Gone_KVX_version"});
     },
     "the table targets has no column KVX_version", false},
};

struct RunCase {
    char const* name;
    // Whether this version's settings are there before the run.
    bool settings;
    QStringList arguments;
};

void PrintTo(RunCase const& row, std::ostream* out)
{
    *out << row.name;
}

// "check-kfd" is given a correct diagram, the one argument in the home.
QString const goodDiagram = QStringLiteral("<good diagram>");

RunCase const runCases[] = {
    {"FirstStart", false, {}},
    {"Window", true, {}},
    {"CheckKfd", true, {"check-kfd", goodDiagram}},
    {"Help", false, {"--help"}},
};

// Every file below `folder` with its content, the program's own copy by its name only; none for a
// folder that is not there.
QMap<QString, QByteArray> filesWithContentBelow(QString const& folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator files(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QString const path = files.next();
        QFileInfo const info(path);
        bool const own = info.fileName() == QLatin1String("kavrilab");
        contents.insert(path, info.isDir() || own ? QByteArray() : readTestFile(path));
    }
    return contents;
}

class DatabaseStart : public AppFolders {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        _process.home = home();
        // With the characters that a path must escape where SQLite takes it as an address.
        _process.program = ProgramProcess::copyProgramTo(file(QStringLiteral("program folder #2 ?%41 ё")));
        ASSERT_FALSE(_process.program.isEmpty());
        _scene.folder = QFileInfo(_process.program).canonicalPath();
        _scene.path = _scene.folder + QStringLiteral("/main.sqlite");
        _scene.scratch = file(QStringLiteral("scratch.sqlite"));
    }

    void TearDown() override
    {
        _scene.held.clear();
        AppFolders::TearDown();
    }

    // The arguments of the run, with the correct diagram in place of its marker.
    QStringList argumentsOf(RunCase const& run) const
    {
        QStringList arguments = run.arguments;
        for (QString& argument : arguments) {
            if (argument == goodDiagram)
                argument = AppDiagrams::saveAndGate(file(QStringLiteral("good.kfd")));
        }
        return arguments;
    }

    void arrangeSettings(RunCase const& run)
    {
        if (!run.settings)
            return;
        Settings::instance()->save();
        ASSERT_TRUE(SettingsStore().exists());
    }

    // The start with a state that must end it: exit code 1, the message alone on standard error,
    // and everything on disk as it was.
    void expectRefused(RunCase const& run, QString const& reason)
    {
        QStringList const arguments = argumentsOf(run);
        arrangeSettings(run);
        QMap<QString, QByteArray> const before = writable();

        ProgramResult const result = _process.run(arguments);

        expectDatabaseStartRefusal(result, _scene.path, reason);
        EXPECT_EQ(writable(), before);
    }

    // What a run could change: the settings, and the database's folder (looked at while the state
    // is in force, so that a file kept from the test is kept from this look too).
    QMap<QString, QByteArray> writable() const
    {
        QMap<QString, QByteArray> contents = filesWithContentBelow(home() + QStringLiteral("/config"));
        contents.insert(filesWithContentBelow(_scene.folder));
        return contents;
    }

    ProgramProcess _process{QString()};
    DatabaseScene _scene;
};

class RefusedDatabaseStart : public DatabaseStart,
                             public ::testing::WithParamInterface<std::tuple<DatabaseCase, RunCase>> {};

TEST_P(RefusedDatabaseStart, EndsWithAMessageNamingTheFileAndWritesNothing)
{
    DatabaseCase const& database = std::get<0>(GetParam());
    if (database.permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    database.make(_scene);
    if (HasFatalFailure())
        return;
    expectRefused(std::get<1>(GetParam()), QString::fromUtf8(database.reason));
}

template <typename Row>
std::string databaseRunName(::testing::TestParamInfo<std::tuple<Row, RunCase>> const& info)
{
    return caseNameOf(std::get<0>(info.param).name) + "_" + caseNameOf(std::get<1>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(Databases, RefusedDatabaseStart,
                         ::testing::Combine(::testing::ValuesIn(refusedDatabases), ::testing::ValuesIn(runCases)),
                         databaseRunName<DatabaseCase>);

// A column that a read of the program names, renamed away.
struct NeededColumnCase {
    char const* table;
    char const* column;
};

void PrintTo(NeededColumnCase const& row, std::ostream* out)
{
    *out << row.table << "_" << row.column;
}

NeededColumnCase const neededColumns[] = {
    {"keyvalue", "key"},         {"keyvalue", "value"},         {"targets", "id"},
    {"targets", "KVX_version"},  {"targets", "RecNum"},         {"targets", "Img"},
    {"docs", "Name_ru"},         {"docs", "Path_ru"},           {"docs", "Class_ru"},
    {"docs", "Name_en"},         {"docs", "Path_en"},           {"docs", "Class_en"},
    {"docs", "RecNum"},          {"target2", "ID"},             {"target2", "ParentID"},
    {"target2", "IsGroup"},      {"target2", "IsAddress"},      {"target2", "Name_ru"},
    {"target2", "Name_en"},      {"target2", "ShortName_ru"},   {"target2", "ShortName_en"},
    {"target2", "Value"},        {"target2", "RO"},             {"target2", "BIT"},
    {"target2", "PERM"},         {"target2", "RecNum"},
};

class MissingColumnStart : public DatabaseStart,
                           public ::testing::WithParamInterface<std::tuple<NeededColumnCase, RunCase>> {};

TEST_P(MissingColumnStart, EndsWithAMessageNamingTheTableAndTheColumn)
{
    NeededColumnCase const& column = std::get<0>(GetParam());
    changedDatabase(_scene, {QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO Gone_%2").arg(column.table, column.column)});
    expectRefused(std::get<1>(GetParam()),
                  QStringLiteral("the table %1 has no column %2").arg(column.table, column.column));
}

INSTANTIATE_TEST_SUITE_P(Columns, MissingColumnStart,
                         ::testing::Combine(::testing::ValuesIn(neededColumns), ::testing::ValuesIn(runCases)),
                         [](auto const& info) {
                             NeededColumnCase const& column = std::get<0>(info.param);
                             return caseNameOf(column.table) + "_" + caseNameOf(column.column) + "_" +
                                    caseNameOf(std::get<1>(info.param).name);
                         });

// A database the program reads: the commands run, and nothing beside the database is made.
DatabaseCase const acceptedDatabases[] = {
    {"Shipped", soundCopy, "", false},
    {"ShippedInAReadOnlyFolder",
     [](DatabaseScene& scene) {
         soundCopy(scene);
         readOnlyFolder(scene);
     },
     "", true},
    {"WithoutTheRegisterTableOfATarget", [](DatabaseScene& scene) { changedDatabase(scene, {"DROP TABLE target2"}); }, "",
     false},
    // Nothing of a target's name in one language: that language is not offered, and not read.
    {"WithoutTheRussianNames", [](DatabaseScene& scene) { changedDatabase(scene, {"UPDATE targets SET Name_ru = ''"}); }, "",
     false},
    // The file alone holds the whole database, which SQLite reads as an unchangeable file.
    {"WriteAheadLogInAReadOnlyFolder",
     [](DatabaseScene& scene) {
         writeAheadLogged(scene);
         readOnlyFolder(scene);
     },
     "", true},
    {"WriteAheadLogWithAnEmptyLogInAReadOnlyFolder",
     [](DatabaseScene& scene) {
         writeAheadLogged(scene);
         emptyFileBesideInAReadOnlyFolder(scene, "-wal");
     },
     "", true},
    // A journal of no bytes, as a writer that ended before its first write leaves it, is no
    // unfinished change: SQLite reads the file without writing.
    {"EmptyJournalInAReadOnlyFolder",
     [](DatabaseScene& scene) {
         soundCopy(scene);
         emptyFileBesideInAReadOnlyFolder(scene, "-journal");
     },
     "", true},
    // Found by SQLite's statements in any letter case.
    {"TablesNamedInCapitals",
     [](DatabaseScene& scene) {
         changedDatabase(scene, renamedInAnotherCase("targets", "TARGETS") + renamedInAnotherCase("keyvalue", "KeyValue") +
                                    renamedInAnotherCase("docs", "Docs"));
     },
     "", false},
    // A target's table is found by its name in the program's letter case only: to a diagram this
    // target has no registers, and the start reads the table no more than the diagram does.
    {"BrokenTableOfATargetInCapitals",
     [](DatabaseScene& scene) {
         changedDatabase(scene, renamedInAnotherCase("target10", "TARGET10") +
                                    QStringList{"UPDATE TARGET10 SET Value = 70000 WHERE ID = 520"});
     },
     "", false},
};

struct DatabaseCommandCase {
    char const* name;
    QStringList arguments;
    // What the command writes on standard output.
    std::string output;
};

void PrintTo(DatabaseCommandCase const& row, std::ostream* out)
{
    *out << row.name;
}

DatabaseCommandCase const databaseCommandCases[] = {
    {"CheckKfd", {"check-kfd", goodDiagram}, ""},
    {"Help", {"--help"}, commandLineUsage},
};

class AcceptedDatabaseStart : public DatabaseStart,
                              public ::testing::WithParamInterface<std::tuple<DatabaseCase, DatabaseCommandCase>> {};

TEST_P(AcceptedDatabaseStart, RunsTheCommand)
{
    DatabaseCase const& database = std::get<0>(GetParam());
    if (database.permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    database.make(_scene);
    if (HasFatalFailure())
        return;
    DatabaseCommandCase const& command = std::get<1>(GetParam());
    QStringList const arguments = argumentsOf(RunCase{command.name, false, command.arguments});
    QMap<QString, QByteArray> const before = writable();

    ProgramResult const result = _process.run(arguments);

    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.output().toStdString();
    EXPECT_EQ(result.standardOutput.toStdString(), command.output);
    EXPECT_EQ(result.standardError.toStdString(), "");
    EXPECT_EQ(writable(), before);
}

INSTANTIATE_TEST_SUITE_P(Databases, AcceptedDatabaseStart,
                         ::testing::Combine(::testing::ValuesIn(acceptedDatabases), ::testing::ValuesIn(databaseCommandCases)),
                         [](auto const& info) {
                             return caseNameOf(std::get<0>(info.param).name) + "_" +
                                    caseNameOf(std::get<1>(info.param).name);
                         });

} // namespace
