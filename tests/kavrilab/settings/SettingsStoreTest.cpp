// The settings store: the "config" database of a version folder, loading and saving the
// settings, and on a first start the choice of the older version to import from.

#include "SettingsFolders.h"

#include "CaseName.h"
#include "ModalWatch.h"

#include "settings/ConfigDb.h"
#include "settings/Settings.h"
#include "settings/SettingsOld.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs statements on an SQLite file through a connection of the test's own.
void runSqliteOn(QString const& path, QStringList const& statements)
{
    // The counter gives each call a connection name of its own, settings-test-1 for the first,
    // because Qt keeps connections by name and adding a name already in use replaces the earlier
    // connection.
    static int counter = 0;
    QString const name = QStringLiteral("settings-test-%1").arg(++counter);
    {
        // The inner scope destroys the connection handle and the queries before removeDatabase
        // runs. Qt warns and leaves queries invalid when a connection is removed while something
        // still uses it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (QString const& statement : statements) {
            QSqlQuery query(db);
            // A statement that fails is reported with its text, and the ones after it still run.
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Returns the number of rows in Config, or -1 when the file can't be opened or the query fails. A
// missing table is thus told from an empty one, which gives 0.
int configRowCount(QString const& path)
{
    int count = -1;
    QString const name = QStringLiteral("settings-count");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Opened read-only, since SQLite would otherwise create a missing file and the check
        // itself would change the folder it looks at.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM Config")) && query.next())
                count = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

// Turns the outcome of an action into text, so that one comparison checks both that it threw and
// what it said. Only std::runtime_error is caught; another exception, such as std::logic_error,
// passes through to the test.
std::string failureOf(std::function<void()> const& action)
{
    try {
        action();
    } catch (std::runtime_error const& e) {
        return e.what();
    }
    return "no exception";
}

class SettingsStoreTest : public SettingsFolders {
protected:
    QString folderPath(QString const& folder) const { return configRoot() + QLatin1Char('/') + folder; }
    QString configPath(QString const& folder) const { return folderPath(folder) + QStringLiteral("/config"); }
    // Makes the folder alone, with no config in it. mkpath also creates missing parents and
    // succeeds when the folder is already there.
    void makeFolder(QString const& folder) const { ASSERT_TRUE(QDir().mkpath(folderPath(folder))); }
};

// Answers the next modal message box with `button`, keeping its title and text.
struct MessageBoxAnswer {
    QString title;
    QString text;

    // Has to be called before the code that opens the box, because a modal box holds up the test
    // until it is closed. The callback writes into this object, so the object must live until the
    // box has been answered.
    void answerNext(QMessageBox::StandardButton button)
    {
        answerNextModal([this, button](QWidget* modal) {
            // The cast gives null for a modal widget of another kind, and the assertion then
            // leaves the callback before the pointer is used.
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            // Title and text are copied before the click, since the click closes the box.
            title = box->windowTitle();
            text = box->text();
            box->button(button)->click();
        });
    }
};

QStringList messages;

// Qt takes a plain function as its message handler, which can't capture anything, so the lines go
// into a list outside the tests. The message type is ignored: a debug line counts as much as a
// warning.
void collectMessage(QtMsgType, QMessageLogContext const&, QString const& message)
{
    messages.append(message);
}

} // namespace

TEST_F(SettingsStoreTest, WritesAndReadsTheDocumentExactly)
{
    // The letter outside ASCII and the final newline would show a store that converts or trims the
    // text instead of keeping its bytes.
    QByteArray const first("{\"a\": \"\xd0\xb0\"}\n");
    writeConfigJson(QStringLiteral("2.5"), first);
    EXPECT_EQ(readConfigJson(QStringLiteral("2.5")), first);
    writeConfigJson(QStringLiteral("2.5"), QByteArray("{}"));
    EXPECT_EQ(readConfigJson(QStringLiteral("2.5")), QByteArray("{}"));
    // Two writes must leave one row: the second document replaces the first instead of being added
    // beside it.
    EXPECT_EQ(configRowCount(configPath(QStringLiteral("2.5"))), 1);
}

TEST_F(SettingsStoreTest, ReadsFoldersWhosePathsNeedEscaping)
{
    // In a file URI an unescaped '#' or '?' would end the path and %20 would turn into a space, so
    // each of them would lead to another folder. The space and the accented letter test the rest
    // of the path handling.
    QString const folder = QStringLiteral("a b#c?d%20e\u00e9");
    writeConfigJson(folder, "{}");
    EXPECT_EQ(readConfigJson(folder), QByteArray("{}"));
    // The root must hold exactly this one name, so a folder made under a shortened or escaped name
    // fails the test too.
    EXPECT_EQ(QDir(configRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{folder});
}

TEST_F(SettingsStoreTest, ReadingAMissingFolderCreatesNothing)
{
    // The reason in parentheses says that the folder is missing. When the folder is there without
    // its config, the same message ends with the reason for a missing file.
    EXPECT_EQ(failureOf([] { readConfigJson(QStringLiteral("9.9")); }),
        "failed to open config DB: " + configPath(QStringLiteral("9.9")).toStdString() + " (папка не существует)");
    EXPECT_FALSE(QDir(folderPath(QStringLiteral("9.9"))).exists());
}

TEST_F(SettingsStoreTest, ReadingAFolderWithoutConfigCreatesNoFile)
{
    makeFolder(QStringLiteral("2.4"));
    EXPECT_EQ(failureOf([] { readConfigJson(QStringLiteral("2.4")); }),
        "failed to open config DB: " + configPath(QStringLiteral("2.4")).toStdString() + " (файл не существует)");
    // Looking for settings must not leave an empty database behind, which a later start could take
    // for a stored one.
    EXPECT_FALSE(QFile::exists(configPath(QStringLiteral("2.4"))));
}

TEST_F(SettingsStoreTest, ReadingAConfigWithoutTableFails)
{
    makeFolder(QStringLiteral("2.4"));
    // A file of zero bytes is a valid, empty SQLite database. Opening it therefore succeeds, and
    // the failure comes from the SELECT, with the missing table as its reason.
    QFile empty(configPath(QStringLiteral("2.4")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(failureOf([] { readConfigJson(QStringLiteral("2.4")); }),
        "query failed: SELECT Value FROM Config; (" + configPath(QStringLiteral("2.4")).toStdString() +
            ": в базе данных нет таблицы Config)");
}

TEST_F(SettingsStoreTest, ReadingAnEmptyTableFails)
{
    makeFolder(QStringLiteral("2.4"));
    // Here the query itself succeeds but yields no row, which has a message of its own, apart from
    // that of a failed query.
    runSqliteOn(configPath(QStringLiteral("2.4")), {"CREATE TABLE Config (Value BLOB)"});
    EXPECT_EQ(failureOf([] { readConfigJson(QStringLiteral("2.4")); }),
        "no value in query: SELECT Value FROM Config; (" + configPath(QStringLiteral("2.4")).toStdString() +
            ": в таблице Config нет строки)");
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheStoredDocument)
{
    makeFolder(QStringLiteral("2.5"));
    // SQLite refuses DROP TABLE on a view, even with IF EXISTS, so the write fails on that
    // statement. The view still answers SELECT Value FROM Config, which lets readConfigJson show
    // afterwards that 'old' is still there.
    runSqliteOn(configPath(QStringLiteral("2.5")), {"CREATE TABLE OldData (Value BLOB)",
        "INSERT INTO OldData VALUES ('old')", "CREATE VIEW Config AS SELECT Value FROM OldData"});
    EXPECT_EQ(failureOf([] { writeConfigJson(QStringLiteral("2.5"), "new"); }),
        "query failed: DROP TABLE IF EXISTS 'Config'; (" + configPath(QStringLiteral("2.5")).toStdString() +
            ": use DROP VIEW to delete view Config)");
    EXPECT_EQ(readConfigJson(QStringLiteral("2.5")), QByteArray("old"));
}

TEST_F(SettingsStoreTest, FolderThatCannotBeMadeFails)
{
    ASSERT_TRUE(QDir().mkpath(configRoot()));
    // A plain file where the folder belongs makes the creation fail without any change of
    // permissions.
    QFile blocker(folderPath(QStringLiteral("2.5")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(failureOf([] { writeConfigJson(QStringLiteral("2.5"), "{}"); }),
        "failed to create dir path: " + folderPath(QStringLiteral("2.5")).toStdString() +
            " (по этому пути находится файл, а не папка)");
}

TEST_F(SettingsStoreTest, ExistsOnceTheFolderIsThere)
{
    // The store is made before the folder, so the second answer shows that exists() looks at the
    // disk at each of these calls. The folder alone is enough; no config is needed.
    SettingsStore const store(QStringLiteral("2.5"));
    EXPECT_FALSE(store.exists());
    makeFolder(QStringLiteral("2.5"));
    EXPECT_TRUE(store.exists());
}

TEST_F(SettingsStoreTest, DefaultStoreIsTheDatabaseVersion)
{
    // Tests that call settings.save() look for the result in the folder 2.5, so they depend on
    // this version as well.
    EXPECT_EQ(SettingsStore().folder(), QStringLiteral("2.5"));
}

TEST_F(SettingsStoreTest, LoadsTheStoredSettings)
{
    writeConfigJson(QStringLiteral("2.5"), R"({"Application":{"Locale":"ru"},"Diagram":{"InitialZoom":120}})");
    Settings settings;
    SettingsStore(QStringLiteral("2.5")).load(settings);
    EXPECT_EQ(settings.Application.Locale.get(), QStringLiteral("ru"));
    EXPECT_EQ(settings.Diagram.InitialZoom.get(), 120);
    EXPECT_TRUE(settings.Diagram.InitialZoom.present());
}

TEST_F(SettingsStoreTest, DamagedDocumentsLoadAsEmpty)
{
    // Four kinds of damage: valid JSON that is an array and no object, an object cut off in the
    // middle, no bytes at all, and text that is no JSON.
    for (QByteArray const& damaged : {QByteArray("[1, 2]"), QByteArray(R"({"Application":{"Locale")"),
             QByteArray(), QByteArray("not json")}) {
        writeConfigJson(QStringLiteral("2.5"), damaged);
        Settings settings;
        // A value is set beforehand so that the empty one after the load proves that the load
        // cleared it.
        settings.Application.Locale.set(QStringLiteral("en"));
        SettingsStore(QStringLiteral("2.5")).load(settings);
        EXPECT_TRUE(settings.Application.Locale.get().isEmpty()) << damaged.toStdString();
        EXPECT_TRUE(settings.document().isEmpty()) << damaged.toStdString();
    }
}

// Nothing stored to load is nothing to keep either: the save may write the settings as they are.
TEST_F(SettingsStoreTest, LoadWithoutAFileLeavesTheSettingsAlone)
{
    Settings settings;
    settings.Diagram.InitialZoom.set(150);
    // The folder is there without a config, so the store exists but has nothing to read. Unlike a
    // damaged document, this must not clear the settings: the zoom of 150 stays.
    makeFolder(QStringLiteral("2.5"));
    SettingsLoad const load = SettingsStore(QStringLiteral("2.5")).load(settings);
    EXPECT_EQ(load.outcome(), SettingsLoad::Outcome::Loaded);
    EXPECT_TRUE(load.maySave());
    EXPECT_EQ(settings.Diagram.InitialZoom.get(), 150);
    EXPECT_TRUE(settings.Diagram.InitialZoom.present());
}

namespace {

struct ImportCase {
    char const* name;
    // Version folders beside the program's; those marked true hold settings.
    std::vector<std::pair<char const*, bool>> folders;
    char const* programVersion;
    // The folder offered, or null when nothing is.
    char const* offered;
};

// GoogleTest prints a parameter through this function, so a failure shows the case's name instead
// of the raw bytes of the struct.
void PrintTo(ImportCase const& c, std::ostream* os)
{
    *os << c.name;
}

ImportCase const importCases[] = {
    {"newest older version", {{"2.3", true}, {"2.10", true}, {"3.0", true}, {"misc", true}}, "2.5", "2.3"},
    {"numbers compare as numbers", {{"2.4", true}, {"2.40", true}}, "2.5", "2.4"},
    {"minor numbers above nine", {{"1.9", true}, {"1.10", true}}, "2.0", "1.10"},
    {"no leading zeros", {{"2.05", true}, {"1.9", true}}, "2.5", "1.9"},
    {"unreadable newest is passed over", {{"2.4", false}, {"2.3", true}}, "2.5", "2.3"},
    {"no readable older version", {{"2.4", false}}, "2.5", nullptr},
    {"only newer versions", {{"2.6", true}, {"10.0", true}}, "2.5", nullptr},
    {"no folders at all", {}, "2.5", nullptr},
    {"program version that is no version", {{"2.3", true}}, "misc", nullptr},
};

class ImportChoice : public SettingsStoreTest, public ::testing::WithParamInterface<ImportCase> {};

} // namespace

TEST_P(ImportChoice, OffersTheNewestReadableOlderVersion)
{
    ImportCase const& c = GetParam();
    for (auto const& [folder, hasSettings] : c.folders) {
        // Each stored document names its own folder, so the JSON offered later shows which folder
        // it was read from. A folder marked false stays without a config.
        if (hasSettings)
            writeConfigJson(QString::fromLatin1(folder), QStringLiteral(R"({"from":"%1"})").arg(folder).toUtf8());
        else
            makeFolder(QString::fromLatin1(folder));
    }
    SettingsStore store(QString::fromLatin1(c.programVersion));
    EXPECT_EQ(store.findImport(), c.offered != nullptr);
    if (c.offered) {
        // Stops the test here when nothing is pending, before the pointer is used.
        ASSERT_NE(store.pendingImport(), nullptr);
        EXPECT_EQ(store.pendingImport()->sourceVersion, QString::fromLatin1(c.offered));
        EXPECT_EQ(store.pendingImport()->json, QStringLiteral(R"({"from":"%1"})").arg(c.offered).toUtf8());
    } else {
        EXPECT_EQ(store.pendingImport(), nullptr);
    }
    // The search must not create a config in the folders it passes over. Those that hold settings
    // are left out of the check, since they have one.
    for (auto const& [folder, hasSettings] : c.folders) {
        EXPECT_TRUE(hasSettings || !QFile::exists(configPath(QString::fromLatin1(folder)))) << folder;
    }
}

// GoogleTest allows only letters, digits and underscores in a test's name, while the case names
// contain spaces, so the suffix comes from ByCaseName.
INSTANTIATE_TEST_SUITE_P(Folders, ImportChoice, ::testing::ValuesIn(importCases), ByCaseName());

TEST_F(SettingsStoreTest, WithoutOlderVersionsTheOldIniIsOffered)
{
    ASSERT_TRUE(QDir().mkpath(oldDataFolder()));
    {
        // QSettings writes its changes to the file at the latest when it is destroyed, so the
        // scope ends before the store looks for the file.
        QSettings ini(SettingsOld::iniFilePath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/LOCALE"), QStringLiteral("en"));
    }
    SettingsStore store(QStringLiteral("2.5"));
    EXPECT_TRUE(store.findImport());
    ASSERT_NE(store.pendingImport(), nullptr);
    // An empty source version marks an import from the old INI file, where there is no version
    // folder to name. The JSON is already converted: Settings/LOCALE has become Locale under
    // Application.
    EXPECT_TRUE(store.pendingImport()->sourceVersion.isEmpty());
    EXPECT_EQ(store.pendingImport()->json, QByteArray(R"({"Application":{"Locale":"en"}})"));
}

TEST_F(SettingsStoreTest, AsksNothingWithoutAnImport)
{
    // No answer is arranged here, because no box may appear: with nothing pending, askImport
    // returns false at once.
    EXPECT_FALSE(SettingsStore(QStringLiteral("2.5")).askImport());
}

TEST_F(SettingsStoreTest, AsksWhetherToImportAnOlderVersion)
{
    writeConfigJson(QStringLiteral("2.3"), "{}");
    SettingsStore store(QStringLiteral("2.5"));
    // findImport has to come first, since it sets the pending import that askImport asks about.
    ASSERT_TRUE(store.findImport());
    MessageBoxAnswer answer;
    answer.answerNext(QMessageBox::Yes);
    EXPECT_TRUE(store.askImport());
    EXPECT_EQ(answer.title, QStringLiteral("Настройки"));
    EXPECT_EQ(answer.text, QStringLiteral("Импортировать настройки VazirLab 2.3?"));
    // The same store can be asked again after a Yes, so asking neither uses up the pending import
    // nor depends on the earlier answer.
    answer.answerNext(QMessageBox::No);
    EXPECT_FALSE(store.askImport());
}

TEST_F(SettingsStoreTest, AsksWhetherToImportThePreviousRelease)
{
    ASSERT_TRUE(QDir().mkpath(oldDataFolder()));
    // The temporary QSettings is destroyed at the end of this statement, which writes the file
    // before the store searches for it.
    QSettings(SettingsOld::iniFilePath(), QSettings::IniFormat).setValue(QStringLiteral("blockIconViewMode"), false);
    SettingsStore store(QStringLiteral("2.5"));
    ASSERT_TRUE(store.findImport());
    MessageBoxAnswer answer;
    answer.answerNext(QMessageBox::No);
    EXPECT_FALSE(store.askImport());
    EXPECT_EQ(answer.text, QStringLiteral("Импортировать настройки VazirLab предшествующей версии?"));
}

TEST_F(SettingsStoreTest, WrittenImportBecomesThisVersionsSettings)
{
    writeConfigJson(QStringLiteral("2.3"), R"({"Application":{"Locale":"en"},"Unknown":1})");
    SettingsStore store(QStringLiteral("2.5"));
    ASSERT_TRUE(store.findImport());
    store.writeImport();
    EXPECT_TRUE(store.exists());
    Settings settings;
    store.load(settings);
    EXPECT_EQ(settings.Application.Locale.get(), QStringLiteral("en"));
    // The import copies: the older version keeps its document byte for byte, including the key
    // Unknown.
    EXPECT_EQ(readConfigJson(QStringLiteral("2.3")), QByteArray(R"({"Application":{"Locale":"en"},"Unknown":1})"));
}

TEST_F(SettingsStoreTest, WritingWithoutAPendingImportFailsAndCreatesNothing)
{
    SettingsStore const store(QStringLiteral("2.5"));
    // failureOf doesn't fit here, as it catches only std::runtime_error. Writing without a
    // successful findImport is a mistake of the caller and is thrown as std::logic_error.
    try {
        store.writeImport();
        ADD_FAILURE() << "no exception";
    } catch (std::logic_error const& e) {
        EXPECT_STREQ(e.what(), "no pending import to write");
    }
    EXPECT_FALSE(store.exists());
}

TEST_F(SettingsStoreTest, SaveWritesThePresentSettingsIndented)
{
    Settings settings;
    settings.Application.Version.set(QStringLiteral("2.5"));
    settings.MainWindow.ToolBarsMovable.set(true);
    settings.save();
    // Only the two settings that were set are written; the others are left out instead of being
    // stored with default values. The indentation and the final newline are part of the expected
    // bytes.
    EXPECT_EQ(readConfigJson(QStringLiteral("2.5")),
        QByteArray("{\n    \"Application\": {\n        \"Version\": \"2.5\"\n    },\n"
                   "    \"MainWindow\": {\n        \"ToolBarsMovable\": true\n    }\n}\n"));
}

TEST_F(SettingsStoreTest, FirstStartEndsWithTheVersionFolder)
{
    // Goes through a first start with nothing to import: no folder, nothing found, no question,
    // and only the save creates the folder. The same store object then sees the folder and loads
    // from it.
    SettingsStore store;
    EXPECT_FALSE(store.exists());
    EXPECT_FALSE(store.findImport());
    EXPECT_FALSE(store.askImport());
    Settings settings;
    settings.Application.Version.set(store.folder());
    settings.save();
    EXPECT_TRUE(store.exists());
    EXPECT_EQ(configRowCount(configPath(QStringLiteral("2.5"))), 1);
    Settings reloaded;
    store.load(reloaded);
    EXPECT_EQ(reloaded.Application.Version.get(), QStringLiteral("2.5"));
}

TEST_F(SettingsStoreTest, SaveReportsAFailureInsteadOfThrowing)
{
    ASSERT_TRUE(QDir().mkpath(configRoot()));
    QFile blocker(folderPath(QStringLiteral("2.5")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Settings settings;
    settings.Application.Version.set(QStringLiteral("2.5"));
    messages.clear();
    QtMessageHandler const previous = qInstallMessageHandler(collectMessage);
    // Declared outside the macro, because EXPECT_NO_THROW puts its statement in a block of its own
    // and the result is needed below.
    SettingsSave saved;
    EXPECT_NO_THROW(saved = settings.save());
    // The earlier handler is put back before the checks, so that the list holds only what the save
    // wrote.
    qInstallMessageHandler(previous);
    EXPECT_EQ(messages, QStringList()) << "the caller tells it";
    // The text already ends with the path, so the parentheses hold only the reason, while
    // summary() puts the path in front of it.
    EXPECT_EQ(saved.line(), "failed to create dir path: " + folderPath(QStringLiteral("2.5")) +
                                " (по этому пути находится файл, а не папка)");
    EXPECT_FALSE(saved.written());
    EXPECT_EQ(saved.failure().summary(), folderPath(QStringLiteral("2.5")) + ": по этому пути находится файл, а не папка");
}

TEST_F(SettingsStoreTest, RemoveCurrentRemovesOnlyThisVersion)
{
    writeConfigJson(QStringLiteral("2.5"), "{}");
    writeConfigJson(QStringLiteral("2.4"), "{}");
    // Takes no version and removes the folder of the current one, 2.5, together with its config;
    // the folder beside it stays.
    SettingsStore::removeCurrent();
    EXPECT_FALSE(QDir(folderPath(QStringLiteral("2.5"))).exists());
    EXPECT_TRUE(QFile::exists(configPath(QStringLiteral("2.4"))));
}
