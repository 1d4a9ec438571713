// A save of the settings that fails says so on the debug stream with the store's own text and, in
// parentheses, the file and the reason in the language in use, and returns the same file and
// reason for the window to tell; the stored file stays byte for byte as it was. What SQLite reports
// is told as the file's reason, never in SQLite's words: a lock (busy), a read-only file, folder or
// disk, a full disk, a file size limit (an I/O error), a damaged file and a file that is no
// database. The causes are real ones: another connection's lock, permissions (which count here as
// for an ordinary user, also under root), the process's file size limit, and a disk of the case's
// own that is full or read-only. Every case saves in a child of the test program, where such a disk
// can be mounted that no other process sees.

#include "SettingsFolders.h"

#include "CaseName.h"
#include "FileSizeLimit.h"
#include "OrdinaryFileRights.h"
#include "PrivateFileSystem.h"
#include "ReportingChild.h"
#include "ScopedPermissions.h"
#include "SqliteWriteLock.h"
#include "TestFiles.h"

#include "device/Database.h"
#include "settings/ConfigDb.h"
#include "settings/Settings.h"
#include "settings/Translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

QByteArray const storedDocument("{\"Stored\": true}");

using PrivateFileSystem::Disk;

// What a case keeps in place while the settings are saved.
struct StoreScene {
    QString folder;
    QString root;
    std::vector<std::unique_ptr<ScopedPermissions>> permissions;
    std::unique_ptr<SqliteWriteLock> lock;
    std::unique_ptr<FileSizeLimit> limit;
};

struct StoreFailureCase {
    char const* name;
    Disk disk;
    // Runs after the stored settings were written.
    std::function<void(StoreScene&)> arrange;
    // The store's text before the parentheses, the file and its reason in Russian and in English;
    // %1 is the version folder, %2 the settings root. No store text for a save that goes through.
    char const* storeText;
    char const* file;
    char const* russian;
    char const* english;
    bool permissions;
};

void PrintTo(StoreFailureCase const& row, std::ostream* out)
{
    *out << row.name;
}

// A database whose second page, the root of the table Config, is overwritten with bytes that are
// no page at all.
void damageTheDatabase(QString const& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GE(file.size(), 2 * 4096);
    ASSERT_TRUE(file.seek(4096));
    ASSERT_EQ(file.write(QByteArray(4096, '\xff')), 4096);
}

StoreFailureCase const storeFailureCases[] = {
    {"LockedByAnotherProgram", Disk::Home,
     [](StoreScene& scene) {
         scene.lock = std::make_unique<SqliteWriteLock>(scene.folder + QStringLiteral("/config"));
     },
     "query failed: DROP TABLE IF EXISTS 'Config';", "%1/config", "файл заблокирован другой программой",
     "the file is locked by another program", false},
    {"AReadOnlyFile", Disk::Home,
     [](StoreScene& scene) {
         scene.permissions.push_back(std::make_unique<ScopedPermissions>(scene.folder + QStringLiteral("/config"),
                                                                         ScopedPermissions::readOnly));
     },
     "query failed: DROP TABLE IF EXISTS 'Config';", "%1/config", "файл доступен только для чтения",
     "the file is read-only", true},
    {"AReadOnlyFolder", Disk::Home,
     [](StoreScene& scene) {
         scene.permissions.push_back(
             std::make_unique<ScopedPermissions>(scene.folder, ScopedPermissions::readOnlyFolder));
     },
     "query failed: DROP TABLE IF EXISTS 'Config';", "%1/config", "папка доступна только для чтения",
     "the folder is read-only", true},
    {"AReadOnlySettingsRoot", Disk::Home,
     [](StoreScene& scene) {
         ASSERT_TRUE(QDir(scene.folder).removeRecursively());
         scene.permissions.push_back(
             std::make_unique<ScopedPermissions>(scene.root, ScopedPermissions::readOnlyFolder));
     },
     "failed to create dir path: %1", "%2", "папка доступна только для чтения", "the folder is read-only", true},
    {"AReadOnlyDisk", Disk::ReadOnly, [](StoreScene&) {}, "query failed: DROP TABLE IF EXISTS 'Config';",
     "%1/config", "диск доступен только для чтения", "the disk is read-only", false},
    {"AFullDisk", Disk::Full, [](StoreScene&) {}, "query failed: DROP TABLE IF EXISTS 'Config';", "%1/config",
     "на диске нет места", "the disk is full", false},
    // SQLite reports an I/O error; the system's error number tells the cause.
    {"AFileSizeLimit", Disk::Home, [](StoreScene& scene) { scene.limit = std::make_unique<FileSizeLimit>(0); },
     "query failed: DROP TABLE IF EXISTS 'Config';", "%1/config", "файл превышает допустимый размер",
     "the file exceeds the size limit", false},
    {"ADamagedDatabase", Disk::Home,
     [](StoreScene& scene) {
         QString const config = scene.folder + QStringLiteral("/config");
         // A database of two pages: the schema and the table.
         writeConfigJson(QFileInfo(scene.folder).fileName(), QByteArray(1000, ' '));
         damageTheDatabase(config);
     },
     "query failed: DROP TABLE IF EXISTS 'Config';", "%1/config", "файл повреждён или не является базой данных SQLite",
     "the file is damaged or is not an SQLite database", false},
    {"NoDatabase", Disk::Home,
     [](StoreScene& scene) { writeTestFile(scene.folder + QStringLiteral("/config"), "these are no settings\n"); },
     "query failed: DROP TABLE IF EXISTS 'Config';", "%1/config", "файл повреждён или не является базой данных SQLite",
     "the file is damaged or is not an SQLite database", false},
    {"ASoundFile", Disk::Home, [](StoreScene&) {}, nullptr, nullptr, nullptr, nullptr, false},
};

QStringList debugLines;

void collectDebugLine(QtMsgType, QMessageLogContext const&, QString const& message)
{
    debugLines.append(message);
}

// In the child: puts the stored settings on the case's disk, arranges the fault, saves, and
// reports what the save wrote, the line it returned for the caller to tell, what else it returned
// and whether the stored file is as it was.
void saveInTheScene(StoreFailureCase const& row, Settings const& settings, QString const& version,
                    QString const& root)
{
    QString const folder = root + QLatin1Char('/') + version;
    QString const config = folder + QStringLiteral("/config");
    std::string const problem =
        PrivateFileSystem::place(folder, row.disk, [&version] { writeConfigJson(version, storedDocument); });
    if (!problem.empty())
        return ReportingChild::skip(problem);

    SettingsSave saved;
    QByteArray before;
    debugLines.clear();
    {
        StoreScene scene{folder, root, {}, nullptr, nullptr};
        row.arrange(scene);
        before = readTestFile(config);
        QtMessageHandler const previous = qInstallMessageHandler(collectDebugLine);
        saved = settings.save();
        qInstallMessageHandler(previous);
    }
    // The caller tells the failure: the save itself writes nothing on the debug stream.
    for (QString const& line : debugLines)
        ReportingChild::report(QStringLiteral("written on the debug stream: ") + line);
    if (!saved.line().isEmpty())
        ReportingChild::report(QStringLiteral("line: settings error: ") + saved.line());
    ReportingChild::report(saved.written() ? QStringLiteral("written")
                                           : QStringLiteral("failed: ") + saved.failure().summary());
    if (!QFile::exists(config))
        ReportingChild::report(QStringLiteral("stored: none"));
    else
        ReportingChild::report(readTestFile(config) == before ? QStringLiteral("stored: as it was")
                                                         : QStringLiteral("stored: changed"));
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

// A lock is waited for as long as SQLite's busy timeout in Qt's driver, five seconds.
constexpr int saveBoundMs = 60000;

TEST_P(SettingsStoreFailure, NamesTheFileAndTheReasonAndKeepsTheStoredSettings)
{
    StoreFailureCase const& row = std::get<0>(GetParam());
    if (row.permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    QString const version = Database::instance()->version().text;
    QString const root = configRoot();
    ReportingChild::Report const report =
        ReportingChild::run([&] { saveInTheScene(row, settings, version, root); }, saveBoundMs);
    ASSERT_EQ(report.trouble, "");
    if (!report.skipped.empty())
        GTEST_SKIP() << report.skipped;

    QString const folder = root + QLatin1Char('/') + version;
    QStringList expected;
    if (row.storeText) {
        char const* const reason = std::get<1>(GetParam()) == QLocale::Russian ? row.russian : row.english;
        QString summary = QString::fromUtf8(row.file) + QStringLiteral(": ") + QString::fromUtf8(reason);
        summary.replace(QStringLiteral("%1"), folder).replace(QStringLiteral("%2"), root);
        QString const text = QString::fromUtf8(row.storeText).replace(QStringLiteral("%1"), folder);
        expected << QStringLiteral("line: settings error: %1 (%2)").arg(text, summary)
                 << QStringLiteral("failed: ") + summary
                 << (QDir(folder).exists() ? QStringLiteral("stored: as it was") : QStringLiteral("stored: none"));
    } else {
        expected << QStringLiteral("written") << QStringLiteral("stored: changed");
    }
    EXPECT_EQ(ReportingChild::text(report.lines), ReportingChild::text(expected));
}

INSTANTIATE_TEST_SUITE_P(Failures, SettingsStoreFailure,
                         ::testing::Combine(::testing::ValuesIn(storeFailureCases),
                                            ::testing::Values(QLocale::Russian, QLocale::English)),
                         [](auto const& info) {
                             return caseNameOf(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == QLocale::Russian ? "_Russian" : "_English");
                         });

} // namespace
