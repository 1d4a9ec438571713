// A save of the settings that fails says so on the debug stream with the store's own text and, in
// parentheses, the file and the system's reason in the language in use: a database that another
// program holds locked, a read-only file or folder, a file size limit met while writing. The stored
// document stays as it was. Permissions count here as for an ordinary user, also under root.

#include "SettingsFolders.h"

#include "CaseName.h"
#include "FileSizeLimit.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"

#include "device/Database.h"
#include "settings/ConfigDb.h"
#include "settings/Language.h"
#include "settings/Settings.h"
#include "settings/Translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

QByteArray const storedDocument("{\"Stored\": true}");

// Holds the settings database of a version locked, as another running program does while it writes.
class LockingConnection {
public:
    explicit LockingConnection(QString const& file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        QSqlQuery lock(db);
        EXPECT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE;")));
    }
    ~LockingConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK;"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    LockingConnection(LockingConnection const&) = delete;
    LockingConnection& operator=(LockingConnection const&) = delete;

private:
    QString const name = QStringLiteral("settings-locker");
};

// What a case keeps in place while the settings are saved.
struct StoreScene {
    std::vector<std::unique_ptr<ScopedPermissions>> permissions;
    std::unique_ptr<LockingConnection> lock;
    std::unique_ptr<FileSizeLimit> limit;
};

struct StoreFailureCase {
    char const* name;
    // Given the version folder and the settings root.
    std::function<void(QString const&, QString const&, StoreScene&)> arrange;
    // The line on the debug stream in Russian and in English; %1 is the version folder, %2 the
    // settings root.
    char const* russian;
    char const* english;
    bool permissions;
};

void PrintTo(StoreFailureCase const& row, std::ostream* out)
{
    *out << row.name;
}

StoreFailureCase const storeFailureCases[] = {
    {"LockedByAnotherProgram",
     [](QString const& folder, QString const&, StoreScene& scene) {
         scene.lock = std::make_unique<LockingConnection>(folder + QStringLiteral("/config"));
     },
     "settings error: query failed: DROP TABLE IF EXISTS 'Config'; (%1/config: файл заблокирован другой "
     "программой)",
     "settings error: query failed: DROP TABLE IF EXISTS 'Config'; (%1/config: the file is locked by another "
     "program)",
     false},
    {"AReadOnlyFile",
     [](QString const& folder, QString const&, StoreScene& scene) {
         scene.permissions.push_back(std::make_unique<ScopedPermissions>(folder + QStringLiteral("/config"),
                                                                         ScopedPermissions::readOnly));
     },
     "settings error: query failed: DROP TABLE IF EXISTS 'Config'; (%1/config: файл доступен только для "
     "чтения)",
     "settings error: query failed: DROP TABLE IF EXISTS 'Config'; (%1/config: the file is read-only)", true},
    {"AReadOnlyFolder",
     [](QString const& folder, QString const&, StoreScene& scene) {
         scene.permissions.push_back(
             std::make_unique<ScopedPermissions>(folder, ScopedPermissions::readOnlyFolder));
     },
     "settings error: query failed: DROP TABLE IF EXISTS 'Config'; (%1/config: папка доступна только для "
     "чтения)",
     "settings error: query failed: DROP TABLE IF EXISTS 'Config'; (%1/config: the folder is read-only)",
     true},
    {"AReadOnlySettingsRoot",
     [](QString const& folder, QString const& root, StoreScene& scene) {
         ASSERT_TRUE(QDir(folder).removeRecursively());
         scene.permissions.push_back(
             std::make_unique<ScopedPermissions>(root, ScopedPermissions::readOnlyFolder));
     },
     "settings error: failed to create dir path: %1 (%2: папка доступна только для чтения)",
     "settings error: failed to create dir path: %1 (%2: the folder is read-only)", true},
    {"AFileSizeLimit",
     [](QString const&, QString const&, StoreScene& scene) {
         scene.limit = std::make_unique<FileSizeLimit>(0);
     },
     // SQLite tells no more than that its write failed.
     "settings error: query failed: DROP TABLE IF EXISTS 'Config'; (%1/config: disk I/O error)",
     "settings error: query failed: DROP TABLE IF EXISTS 'Config'; (%1/config: disk I/O error)", false},
};

QStringList debugLines;

void collectDebugLine(QtMsgType, QMessageLogContext const&, QString const& message)
{
    debugLines.append(message);
}

class SettingsStoreFailure
    : public SettingsFolders,
      public ::testing::WithParamInterface<std::tuple<StoreFailureCase, QLocale::Language>> {
protected:
    void SetUp() override
    {
        SettingsFolders::SetUp();
        settings.Application.Locale.set(std::get<1>(GetParam()) == QLocale::Russian ? QStringLiteral("ru")
                                                                                    : QStringLiteral("en"));
        translator.setSettings(&settings);
        translator.setLanguages({QLocale::Russian, QLocale::English});
        QCoreApplication::installTranslator(&translator);
    }

    void TearDown() override
    {
        QCoreApplication::removeTranslator(&translator);
        SettingsFolders::TearDown();
    }

    Settings settings;
    Translator translator;
};

TEST_P(SettingsStoreFailure, NamesTheFileAndTheReasonAndKeepsTheStoredSettings)
{
    StoreFailureCase const& row = std::get<0>(GetParam());
    if (row.permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    QString const version = Database::instance()->version().text;
    QString const folder = configRoot() + QLatin1Char('/') + version;
    writeConfigJson(version, storedDocument);

    debugLines.clear();
    {
        StoreScene scene;
        row.arrange(folder, configRoot(), scene);
        QtMessageHandler const previous = qInstallMessageHandler(collectDebugLine);
        settings.save();
        qInstallMessageHandler(previous);
    }

    char const* const expected = std::get<1>(GetParam()) == QLocale::Russian ? row.russian : row.english;
    QString const line = QString::fromUtf8(expected)
                             .replace(QStringLiteral("%1"), folder)
                             .replace(QStringLiteral("%2"), configRoot());
    EXPECT_EQ(debugLines, QStringList{line});
    if (QDir(folder).exists()) {
        EXPECT_EQ(readConfigJson(version), storedDocument);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, SettingsStoreFailure,
                         ::testing::Combine(::testing::ValuesIn(storeFailureCases),
                                            ::testing::Values(QLocale::Russian, QLocale::English)),
                         [](auto const& info) {
                             return caseNameOf(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == QLocale::Russian ? "_Russian" : "_English");
                         });

} // namespace
