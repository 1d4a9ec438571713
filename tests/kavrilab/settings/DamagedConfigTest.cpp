// Loading a "config" file, and what the load returns for the start to hand on: a damaged file, or
// one whose document the settings cannot use, is kept under another name and the settings start
// afresh; a file without a document holds no settings, so the settings stay as they are and the save
// writes them there; stored settings that cannot be read, or a damaged file that cannot be moved
// aside, stay in place byte for byte, with the file and the reason, and the save must not write over
// them; a command leaves a file it cannot use for the next window start to keep aside. The next load
// meets only what the files hold then. What the load found comes back for the caller's
// "settings error:" line; the load itself writes nothing on the debug stream.

#include "SettingsFolders.h"

#include "CaseName.h"
#include "OrdinaryFileRights.h"
#include "PrivateFileSystem.h"
#include "ReportingChild.h"
#include "ScopedPermissions.h"
#include "SqliteWriteLock.h"

#include "JsonText.h"

#include "filefailure/PathDisplay.h"
#include "settings/ConfigDb.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

QStringList damagedConfigMessages;

void collectDamagedConfigMessage(QtMsgType, QMessageLogContext const&, QString const& message)
{
    damagedConfigMessages.append(message);
}

// The "settings error:" line the caller writes of what the load found, after whatever the load
// wrote on the debug stream itself.
QStringList linesOf(SettingsLoad const& load)
{
    QStringList lines = damagedConfigMessages;
    if (!load.line().isEmpty())
        lines << QStringLiteral("settings error: ") + load.line();
    return lines;
}

QByteArray fileBytes(QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("(no file)");
    return file.readAll();
}

void writeFileBytes(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Runs statements on a new SQLite file through a connection of the test's own.
void makeSqliteFile(QString const& path, QStringList const& statements)
{
    QString const name = QStringLiteral("damaged-config-maker");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (QString const& statement : statements)
            EXPECT_TRUE(QSqlQuery(db).exec(statement)) << statement.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void makeTextFile(QString const& path)
{
    writeFileBytes(path, "these are no settings\n");
}

// A database whose second page, the root of the table Config, is overwritten with bytes that are
// no page at all.
void makeMalformedDatabase(QString const& path)
{
    makeSqliteFile(path, {"PRAGMA page_size = 4096", "CREATE TABLE Config (Value BLOB)",
                          "INSERT INTO Config VALUES ('{}')"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.size(), 2 * 4096);
    ASSERT_TRUE(file.seek(4096));
    ASSERT_EQ(file.write(QByteArray(4096, '\xff')), 4096);
}

void makeEmptyFile(QString const& path)
{
    writeFileBytes(path, QByteArray());
}

void makeDatabaseWithoutConfig(QString const& path)
{
    makeSqliteFile(path, {"CREATE TABLE Other (Value BLOB)", "INSERT INTO Other VALUES ('kept')"});
}

void makeConfigWithoutRow(QString const& path)
{
    makeSqliteFile(path, {"CREATE TABLE Config (Value BLOB)"});
}

void makeDocumentCutShort(QString const& path)
{
    makeSqliteFile(path, {"CREATE TABLE Config (Value BLOB)",
                          R"(INSERT INTO Config VALUES ('{"Diagram": {"InitialZoom": 12'))"});
}

void makeDocumentThatIsNoObject(QString const& path)
{
    makeSqliteFile(path, {"CREATE TABLE Config (Value BLOB)",
                          R"(INSERT INTO Config VALUES ('[{"Diagram": {"InitialZoom": 120}}]'))"});
}

void makeConfigWithoutValue(QString const& path)
{
    makeSqliteFile(path, {"CREATE TABLE Config (Settings BLOB)",
                          R"(INSERT INTO Config VALUES ('{"Diagram": {"InitialZoom": 120}}'))"});
}

void makeSoundSettings(QString const& path)
{
    makeSqliteFile(path, {"CREATE TABLE Config (Value BLOB)",
                          R"(INSERT INTO Config VALUES ('{"Diagram": {"InitialZoom": 120}}'))"});
}

struct StoredConfigCase {
    char const* name;
    void (*makeConfig)(QString const& path);
    // The line the load writes, %1 standing for the file; null when it writes none.
    char const* line;
    // The name under which the file is kept; null when it stays where it is.
    char const* keptAs;
    // What the message calls the file kept.
    char const* keptWhat = "";
};

// Files the settings cannot use, which are kept aside.
StoredConfigCase const keptConfigCases[] = {
    {"text file", makeTextFile, nullptr, "config.damaged", "damaged config DB"},
    {"malformed database", makeMalformedDatabase, nullptr, "config.damaged", "damaged config DB"},
    {"document cut short", makeDocumentCutShort, nullptr, "config.damaged", "unusable settings document"},
    {"document that is no object", makeDocumentThatIsNoObject, nullptr, "config.damaged",
     "unusable settings document"},
    {"Config without Value", makeConfigWithoutValue, nullptr, "config.damaged", "unusable settings document"},
};

// Files that hold no settings, which stay where they are for the save to write into; and sound
// settings, which load.
StoredConfigCase const storedConfigCases[] = {
    {"empty file", makeEmptyFile, "settings error: query failed: SELECT Value FROM Config; (%1: в базе данных нет таблицы Config)",
     nullptr},
    {"database without Config", makeDatabaseWithoutConfig,
     "settings error: query failed: SELECT Value FROM Config; (%1: в базе данных нет таблицы Config)", nullptr},
    {"Config without a row", makeConfigWithoutRow,
     "settings error: no value in query: SELECT Value FROM Config; (%1: в таблице Config нет строки)", nullptr},
    {"sound settings", makeSoundSettings, nullptr, nullptr},
};

void PrintTo(StoredConfigCase const& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedConfig : public SettingsFolders {
protected:
    QString versionFolder() const { return configRoot() + QStringLiteral("/2.5"); }
    QString storedConfig() const { return versionFolder() + QStringLiteral("/config"); }
    void SetUp() override
    {
        SettingsFolders::SetUp();
        ASSERT_TRUE(QDir().mkpath(versionFolder()));
        damagedConfigMessages.clear();
        _previousHandler = qInstallMessageHandler(collectDamagedConfigMessage);
    }
    void TearDown() override
    {
        qInstallMessageHandler(_previousHandler);
        SettingsFolders::TearDown();
    }

private:
    QtMessageHandler _previousHandler = nullptr;
};

class StoredConfigLoading : public DamagedConfig, public ::testing::WithParamInterface<StoredConfigCase> {};
class KeptConfigLoading : public StoredConfigLoading {
protected:
    // The row's stored file, made; its bytes.
    QByteArray madeConfig() const
    {
        GetParam().makeConfig(storedConfig());
        return fileBytes(storedConfig());
    }
};

} // namespace

TEST_P(StoredConfigLoading, StartsAfreshOrLoadsAndLetsTheSaveWrite)
{
    StoredConfigCase const& c = GetParam();
    c.makeConfig(storedConfig());
    QByteArray const original = fileBytes(storedConfig());
    Settings settings;
    settings.Diagram.InitialZoom.set(150);

    SettingsLoad const load = SettingsStore(QStringLiteral("2.5")).load(settings);
    EXPECT_TRUE(load.maySave());
    EXPECT_EQ(load.failure().path(), QString());
    std::string saved;
    if (c.keptAs) {
        QString const kept = versionFolder() + QLatin1Char('/') + QLatin1String(c.keptAs);
        EXPECT_EQ(load.outcome(), SettingsLoad::Outcome::KeptAside);
        EXPECT_EQ(load.copyPath(), kept);
        EXPECT_EQ(fileBytes(kept), original);
        EXPECT_FALSE(QFile::exists(storedConfig()));
        EXPECT_EQ(linesOf(load), QStringList{QStringLiteral("settings error: %1 kept as %2 - the settings "
                                                            "start from their defaults")
                                                 .arg(QLatin1String(c.keptWhat), kept)});
        EXPECT_EQ(settings.Diagram.InitialZoom.get(), 75);
        EXPECT_FALSE(settings.Diagram.InitialZoom.present());
        saved = R"({"Application":{"Version":"2.5"}})";
    } else {
        EXPECT_EQ(load.outcome(), SettingsLoad::Outcome::Loaded);
        EXPECT_EQ(load.copyPath(), QString());
        EXPECT_EQ(fileBytes(storedConfig()), original);
        QStringList const lines =
            c.line ? QStringList{QString::fromUtf8(c.line).arg(storedConfig())} : QStringList();
        EXPECT_EQ(linesOf(load), lines);
        int const zoom = c.line ? 150 : 120;
        EXPECT_EQ(settings.Diagram.InitialZoom.get(), zoom);
        saved = R"({"Application":{"Version":"2.5"},"Diagram":{"InitialZoom":)" + std::to_string(zoom) + "}}";
    }
    EXPECT_EQ(load.notice().isEmpty(), !c.keptAs);

    settings.Application.Version.set(QStringLiteral("2.5"));
    EXPECT_TRUE(settings.save().written());
    EXPECT_EQ(compactJson(QJsonDocument::fromJson(readConfigJson(QStringLiteral("2.5"))).object()), saved);
}

INSTANTIATE_TEST_SUITE_P(KeptFiles, StoredConfigLoading, ::testing::ValuesIn(keptConfigCases), ByCaseName());
INSTANTIATE_TEST_SUITE_P(Files, StoredConfigLoading, ::testing::ValuesIn(storedConfigCases), ByCaseName());

// The box of the window start tells where the copy went as a box shows every path: a long name
// without a place for a line to break, here a settings folder in a home folder of 255 letters,
// gets places to break; the copy's path stays as it is.
TEST_F(DamagedConfig, TheNoticeShowsTheCopysPathWithPlacesToBreak)
{
    QString const longFolder = home() + QLatin1Char('/') + QString(255, QLatin1Char('n'));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(longFolder));
    QString const folder = configRoot() + QStringLiteral("/2.5");
    ASSERT_TRUE(folder.startsWith(longFolder + QLatin1Char('/'))) << folder.toStdString();
    ASSERT_TRUE(QDir().mkpath(folder));
    makeTextFile(folder + QStringLiteral("/config"));
    Settings settings;
    SettingsLoad const load = SettingsStore(QStringLiteral("2.5")).load(settings);
    QString const copy = folder + QStringLiteral("/config.damaged");
    ASSERT_EQ(load.copyPath(), copy);
    ASSERT_TRUE(PathDisplay::wrappable(copy).contains(PathDisplay::breakOpportunity));
    EXPECT_EQ(load.notice().toStdString(),
              QStringLiteral("Сохранённые настройки не удалось прочитать, поэтому программа "
                             "запущена с настройками по умолчанию. Файл с прежними настройками "
                             "сохранён как\n%1")
                  .arg(PathDisplay::wrappable(copy))
                  .toStdString());
}

TEST_P(KeptConfigLoading, KeepsEveryEarlierCopy)
{
    StoredConfigCase const& c = GetParam();
    writeFileBytes(versionFolder() + QStringLiteral("/config.damaged"), "first");
    c.makeConfig(storedConfig());
    QByteArray const second = fileBytes(storedConfig());
    Settings settings;
    EXPECT_EQ(SettingsStore(QStringLiteral("2.5")).load(settings).copyPath(),
              versionFolder() + QStringLiteral("/config.damaged.2"));
    EXPECT_EQ(fileBytes(versionFolder() + QStringLiteral("/config.damaged")), QByteArray("first"));
    EXPECT_EQ(fileBytes(versionFolder() + QStringLiteral("/config.damaged.2")), second);
    EXPECT_FALSE(QFile::exists(storedConfig()));
}

INSTANTIATE_TEST_SUITE_P(Files, KeptConfigLoading, ::testing::ValuesIn(keptConfigCases), ByCaseName());

// A command tells no user where a copy went, so it leaves the file, and the settings, as they are
// and writes none; the next window start keeps it aside and tells it.
TEST_P(KeptConfigLoading, ACommandLeavesItForTheWindow)
{
    QByteArray const original = madeConfig();
    Settings settings;
    settings.Diagram.InitialZoom.set(150);
    SettingsLoad const command =
        SettingsStore(QStringLiteral("2.5")).load(settings, SettingsStore::Unusable::LeftForTheWindow);
    EXPECT_EQ(command.outcome(), SettingsLoad::Outcome::LeftInPlace);
    EXPECT_FALSE(command.maySave());
    EXPECT_EQ(linesOf(command),
              QStringList{QStringLiteral("settings error: %1 %2 - left in place for the window to keep aside")
                              .arg(QLatin1String(GetParam().keptWhat), storedConfig())});
    EXPECT_EQ(fileBytes(storedConfig()), original);
    EXPECT_FALSE(QFile::exists(versionFolder() + QStringLiteral("/config.damaged")));
    EXPECT_EQ(settings.Diagram.InitialZoom.get(), 150);

    SettingsLoad const window = SettingsStore(QStringLiteral("2.5")).load(settings);
    EXPECT_EQ(window.outcome(), SettingsLoad::Outcome::KeptAside);
    EXPECT_EQ(fileBytes(versionFolder() + QStringLiteral("/config.damaged")), original);
    EXPECT_FALSE(window.notice().isEmpty());
}

namespace {

// What keeps the stored file from being read or moved aside while the load runs.
struct LoadScene {
    std::unique_ptr<SqliteWriteLock> lock;
    std::vector<std::unique_ptr<ScopedPermissions>> permissions;
};

struct LeftInPlaceCase {
    char const* name;
    void (*makeConfig)(QString const& path);
    // Whether the version folder lies on a read-only disk of the case's own.
    bool readOnlyDisk;
    // Given the version folder.
    std::function<void(QString const&, LoadScene&)> arrange;
    // What the load returns.
    SettingsLoad::Outcome outcome;
    // The line the load writes, %1 standing for the file.
    char const* line;
    // The reason of a failure, which the line ends with; null when the load goes through.
    char const* reason;
    // What the next load returns, once the cause has gone.
    SettingsLoad::Outcome next;
    bool permissions;
};

void PrintTo(LeftInPlaceCase const& c, std::ostream* os)
{
    *os << c.name;
}

LeftInPlaceCase const leftInPlaceCases[] = {
    // The load waits for the lock as long as SQLite's busy timeout lets it, and then gives up.
    {"LockedByAnotherProgram", makeSoundSettings, false,
     [](QString const& folder, LoadScene& scene) {
         scene.lock = std::make_unique<SqliteWriteLock>(folder + QStringLiteral("/config"));
     },
     SettingsLoad::Outcome::LeftInPlace,
     "settings error: query failed: SELECT Value FROM Config; (%1: файл заблокирован другой программой)",
     "файл заблокирован другой программой", SettingsLoad::Outcome::Loaded, false},
    {"AnUnreadableFile", makeSoundSettings, false,
     [](QString const& folder, LoadScene& scene) {
         scene.permissions.push_back(
             std::make_unique<ScopedPermissions>(folder + QStringLiteral("/config"), ScopedPermissions::none));
     },
     SettingsLoad::Outcome::LeftInPlace, "settings error: failed to open config DB: %1 (нет прав на чтение файла)",
     "нет прав на чтение файла", SettingsLoad::Outcome::Loaded, true},
    {"DamagedInAReadOnlyFolder", makeTextFile, false,
     [](QString const& folder, LoadScene& scene) {
         scene.permissions.push_back(std::make_unique<ScopedPermissions>(folder, ScopedPermissions::readOnlyFolder));
     },
     SettingsLoad::Outcome::LeftInPlace,
     "settings error: failed to move config DB aside: %1 (папка доступна только для чтения)",
     "папка доступна только для чтения", SettingsLoad::Outcome::KeptAside, true},
    // The disk stays read-only for the next load too.
    {"DamagedOnAReadOnlyDisk", makeTextFile, true, [](QString const&, LoadScene&) {},
     SettingsLoad::Outcome::LeftInPlace,
     "settings error: failed to move config DB aside: %1 (диск доступен только для чтения)",
     "диск доступен только для чтения", SettingsLoad::Outcome::LeftInPlace, false},
    // The copy's name is taken by a link into a folder that is not there, which a rename may not
    // replace and a copy cannot follow; nothing tells more.
    {"DamagedWithTheCopysNameTaken", makeTextFile, false,
     [](QString const& folder, LoadScene&) {
         ASSERT_TRUE(QFile::link(folder + QStringLiteral("/missing/config"), folder + QStringLiteral("/config.damaged")));
     },
     SettingsLoad::Outcome::LeftInPlace, "settings error: failed to move config DB aside: %1", "",
     SettingsLoad::Outcome::KeptAside, false},
    {"DamagedInAWritableFolder", makeTextFile, false, [](QString const&, LoadScene&) {},
     SettingsLoad::Outcome::KeptAside,
     "settings error: damaged config DB kept as %1.damaged - the settings start from their defaults", nullptr,
     SettingsLoad::Outcome::Loaded, false},
    {"SoundSettings", makeSoundSettings, false, [](QString const&, LoadScene&) {}, SettingsLoad::Outcome::Loaded,
     nullptr, nullptr, SettingsLoad::Outcome::Loaded, false},
};

char const* outcomeName(SettingsLoad::Outcome outcome)
{
    switch (outcome) {
    case SettingsLoad::Outcome::Loaded:
        return "Loaded";
    case SettingsLoad::Outcome::KeptAside:
        return "KeptAside";
    case SettingsLoad::Outcome::LeftInPlace:
        return "LeftInPlace";
    }
    return "?";
}

// In the child: the stored file on its disk, the cause in place, a load and what it returned, the
// stored file then, and the next load once the cause has gone.
void loadInTheScene(LeftInPlaceCase const& row, QString const& folder)
{
    QString const config = folder + QStringLiteral("/config");
    std::string const problem = PrivateFileSystem::place(
        folder, row.readOnlyDisk ? PrivateFileSystem::Disk::ReadOnly : PrivateFileSystem::Disk::Home,
        [&] { row.makeConfig(config); });
    if (!problem.empty())
        return ReportingChild::skip(problem);
    QByteArray const original = fileBytes(config);
    Settings settings;
    settings.Diagram.InitialZoom.set(150);
    {
        LoadScene scene;
        row.arrange(folder, scene);
        SettingsLoad const load = SettingsStore(QStringLiteral("2.5")).load(settings);
        ReportingChild::report(QStringLiteral("outcome: ") + QLatin1String(outcomeName(load.outcome())) +
               (load.maySave() ? QStringLiteral(", may save") : QStringLiteral(", must not save")));
        if (!load.failure().isNull())
            ReportingChild::report(QStringLiteral("failure: ") + load.failure().summary());
        for (QString const& line : linesOf(load))
            ReportingChild::report(QStringLiteral("line: ") + line);
    }
    ReportingChild::report(QStringLiteral("zoom: %1").arg(settings.Diagram.InitialZoom.get()));
    QString const copy = folder + QStringLiteral("/config.damaged");
    if (fileBytes(config) == original)
        ReportingChild::report(QStringLiteral("stored: as it was"));
    else if (fileBytes(copy) == original)
        ReportingChild::report(QStringLiteral("stored: kept aside"));
    else
        ReportingChild::report(QStringLiteral("stored: changed"));
    if (QFileInfo(copy).isSymLink())
        QFile::remove(copy);
    ReportingChild::report(QStringLiteral("next: ") +
           QLatin1String(outcomeName(SettingsStore(QStringLiteral("2.5")).load(settings).outcome())));
}

class LeftInPlaceLoading : public DamagedConfig, public ::testing::WithParamInterface<LeftInPlaceCase> {};

// A lock is waited for as long as SQLite's busy timeout in Qt's driver, five seconds.
constexpr int loadBoundMs = 60000;

} // namespace

TEST_P(LeftInPlaceLoading, KeepsTheStoredFileAsItIsAndTellsWhy)
{
    LeftInPlaceCase const& row = GetParam();
    if (row.permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    QString const folder = versionFolder();
    ReportingChild::Report const report = ReportingChild::run([&] { loadInTheScene(row, folder); }, loadBoundMs);
    ASSERT_EQ(report.trouble, "");
    if (!report.skipped.empty())
        GTEST_SKIP() << report.skipped;

    QString const config = folder + QStringLiteral("/config");
    bool const leftInPlace = row.outcome == SettingsLoad::Outcome::LeftInPlace;
    QStringList expected{QStringLiteral("outcome: ") + QLatin1String(outcomeName(row.outcome)) +
                         (leftInPlace ? QStringLiteral(", must not save") : QStringLiteral(", may save"))};
    if (row.reason)
        expected << QStringLiteral("failure: ") + config +
                        (*row.reason ? QStringLiteral(": ") + QString::fromUtf8(row.reason) : QString());
    if (row.line)
        expected << QStringLiteral("line: ") + QString::fromUtf8(row.line).arg(config);
    // Left in place, the settings are as they were; kept aside, at their defaults; loaded, as stored.
    expected << (leftInPlace ? QStringLiteral("zoom: 150")
                             : row.outcome == SettingsLoad::Outcome::KeptAside ? QStringLiteral("zoom: 75")
                                                                               : QStringLiteral("zoom: 120"))
             << (row.outcome == SettingsLoad::Outcome::KeptAside ? QStringLiteral("stored: kept aside")
                                                                 : QStringLiteral("stored: as it was"))
             << QStringLiteral("next: ") + QLatin1String(outcomeName(row.next));
    EXPECT_EQ(ReportingChild::text(report.lines), ReportingChild::text(expected));
}

INSTANTIATE_TEST_SUITE_P(Causes, LeftInPlaceLoading, ::testing::ValuesIn(leftInPlaceCases), ByCaseName());
