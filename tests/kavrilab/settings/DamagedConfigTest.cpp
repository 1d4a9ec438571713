// Loading a "config" file that holds no usable settings: a damaged file, or one whose document the
// settings cannot use, is kept under another name and the settings start afresh; a file without a
// document fails the load but lets the save write one; stored settings that cannot be read are never
// written over by the save.

#include "SettingsFolders.h"

#include "CaseName.h"

#include "JsonText.h"

#include "settings/ConfigDb.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

QStringList damagedConfigMessages;

void collectDamagedConfigMessage(QtMsgType, QMessageLogContext const&, QString const& message)
{
    damagedConfigMessages.append(message);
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

struct StoredConfigCase {
    char const* name;
    void (*makeConfig)(QString const& path);
    // The text of the load's exception, %1 standing for the file; null when the load goes through.
    char const* loadFailure;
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

// Files that hold no settings, which stay where they are.
StoredConfigCase const storedConfigCases[] = {
    {"empty file", makeEmptyFile, "query failed: SELECT Value FROM Config; (%1: no such table: Config)",
     nullptr},
    {"database without Config", makeDatabaseWithoutConfig,
     "query failed: SELECT Value FROM Config; (%1: no such table: Config)", nullptr},
    {"Config without a row", makeConfigWithoutRow, "no value in query: SELECT Value FROM Config; (%1)",
     nullptr},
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
class KeptConfigLoading : public StoredConfigLoading {};

std::string loadFailureOf(SettingsStore const& store, Settings& settings)
{
    try {
        store.load(settings);
    } catch (std::runtime_error const& e) {
        return e.what();
    }
    return "none";
}

// Holds the lock of a writer on an SQLite file, as another running program saving its settings
// would.
class ConfigWriteLock {
public:
    explicit ConfigWriteLock(QString const& path)
    {
        _db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        _db.setDatabaseName(path);
        EXPECT_TRUE(_db.open());
        EXPECT_TRUE(QSqlQuery(_db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    ~ConfigWriteLock()
    {
        QSqlQuery(_db).exec(QStringLiteral("ROLLBACK"));
        _db.close();
        _db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    ConfigWriteLock(ConfigWriteLock const&) = delete;
    ConfigWriteLock& operator=(ConfigWriteLock const&) = delete;

private:
    static constexpr char const* name = "damaged-config-lock";
    QSqlDatabase _db;
};

} // namespace

TEST_P(StoredConfigLoading, StartsAfreshOrFailsButLetsTheSaveWrite)
{
    StoredConfigCase const& c = GetParam();
    c.makeConfig(storedConfig());
    QByteArray const original = fileBytes(storedConfig());
    SettingsStore const store(QStringLiteral("2.5"));
    Settings settings;
    settings.Diagram.InitialZoom.set(150);

    EXPECT_EQ(loadFailureOf(store, settings),
              c.loadFailure ? QString::fromUtf8(c.loadFailure).arg(storedConfig()).toStdString() : "none");
    EXPECT_FALSE(settings.keepStoredSettings);
    if (c.keptAs) {
        QString const kept = versionFolder() + QLatin1Char('/') + QLatin1String(c.keptAs);
        EXPECT_EQ(fileBytes(kept), original);
        EXPECT_FALSE(QFile::exists(storedConfig()));
        EXPECT_EQ(damagedConfigMessages, QStringList{QStringLiteral("settings error: %1 kept as %2 - the "
                                                                    "settings start from their defaults")
                                                         .arg(QLatin1String(c.keptWhat), kept)});
        EXPECT_EQ(settings.Diagram.InitialZoom.get(), 75);
        EXPECT_FALSE(settings.Diagram.InitialZoom.present());
        EXPECT_EQ(settings.settingsKeptAs, kept);
    } else {
        EXPECT_EQ(fileBytes(storedConfig()), original);
        EXPECT_EQ(damagedConfigMessages, QStringList());
        EXPECT_EQ(settings.Diagram.InitialZoom.get(), 150);
        EXPECT_EQ(settings.settingsKeptAs, QString());
    }

    settings.Application.Version.set(QStringLiteral("2.5"));
    settings.save();
    std::string const saved = c.keptAs ? R"({"Application":{"Version":"2.5"}})"
                                       : R"({"Application":{"Version":"2.5"},"Diagram":{"InitialZoom":150}})";
    EXPECT_EQ(compactJson(QJsonDocument::fromJson(readConfigJson(QStringLiteral("2.5"))).object()), saved);
}

INSTANTIATE_TEST_SUITE_P(KeptFiles, StoredConfigLoading, ::testing::ValuesIn(keptConfigCases), ByCaseName());
INSTANTIATE_TEST_SUITE_P(Files, StoredConfigLoading, ::testing::ValuesIn(storedConfigCases), ByCaseName());

TEST_P(KeptConfigLoading, KeepsEveryEarlierCopy)
{
    StoredConfigCase const& c = GetParam();
    writeFileBytes(versionFolder() + QStringLiteral("/config.damaged"), "first");
    c.makeConfig(storedConfig());
    QByteArray const second = fileBytes(storedConfig());
    Settings settings;
    SettingsStore(QStringLiteral("2.5")).load(settings);
    EXPECT_EQ(fileBytes(versionFolder() + QStringLiteral("/config.damaged")), QByteArray("first"));
    EXPECT_EQ(fileBytes(versionFolder() + QStringLiteral("/config.damaged.2")), second);
    EXPECT_FALSE(QFile::exists(storedConfig()));
}

INSTANTIATE_TEST_SUITE_P(Files, KeptConfigLoading, ::testing::ValuesIn(keptConfigCases), ByCaseName());

// Where the file cannot be moved aside (here the name of the copy is taken by a link into a folder
// that is not there, which a rename may not replace and a copy cannot follow), the load fails with
// that reason, the file stays as it is, and the save of the run writes nothing over it.
TEST_P(KeptConfigLoading, AFileThatCannotBeMovedAsideIsKeptAsItIs)
{
    StoredConfigCase const& c = GetParam();
    c.makeConfig(storedConfig());
    QByteArray const original = fileBytes(storedConfig());
    ASSERT_TRUE(QFile::link(home() + QStringLiteral("/missing/config"),
                            versionFolder() + QStringLiteral("/config.damaged")));
    Settings settings;
    settings.Diagram.InitialZoom.set(150);

    EXPECT_EQ(loadFailureOf(SettingsStore(QStringLiteral("2.5")), settings),
              "failed to move config DB aside: " + storedConfig().toStdString());
    EXPECT_TRUE(settings.keepStoredSettings);
    EXPECT_EQ(settings.settingsKeptAs, QString());
    EXPECT_EQ(settings.Diagram.InitialZoom.get(), 150) << "the settings are left as they were";
    EXPECT_EQ(damagedConfigMessages, QStringList());
    EXPECT_EQ(fileBytes(storedConfig()), original);

    settings.Application.Version.set(QStringLiteral("2.5"));
    settings.save();
    EXPECT_EQ(fileBytes(storedConfig()), original);
    EXPECT_EQ(damagedConfigMessages,
              QStringList{"settings error: the stored settings could not be loaded, so they "
                          "are kept and the settings of this run are not saved"});
}

TEST_F(DamagedConfig, SettingsThatCouldNotBeReadAreNotWrittenOver)
{
    QByteArray const stored = R"({"Diagram":{"InitialZoom":120}})";
    writeConfigJson(QStringLiteral("2.5"), stored);
    SettingsStore const store(QStringLiteral("2.5"));
    Settings settings;
    {
        // The load waits for the lock as long as SQLite's busy timeout lets it, and then gives up.
        ConfigWriteLock const lock(storedConfig());
        EXPECT_EQ(loadFailureOf(store, settings), "query failed: SELECT Value FROM Config; (" +
                                                      storedConfig().toStdString() +
                                                      ": файл заблокирован другой программой)");
    }
    EXPECT_TRUE(settings.keepStoredSettings);

    settings.Application.Version.set(QStringLiteral("2.5"));
    settings.save();
    EXPECT_EQ(readConfigJson(QStringLiteral("2.5")), stored);
    EXPECT_EQ(damagedConfigMessages,
              QStringList{"settings error: the stored settings could not be loaded, so they "
                          "are kept and the settings of this run are not saved"});

    store.load(settings);
    EXPECT_FALSE(settings.keepStoredSettings);
    EXPECT_EQ(settings.Diagram.InitialZoom.get(), 120);
}
