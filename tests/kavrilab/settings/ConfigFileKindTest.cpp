// A "config" file, or a file SQLite opens beside it, that names no regular file: a named pipe, on
// which SQLite's open or its first read would wait for good, a socket, a link to the null device,
// which would take every save and keep none, a folder. The settings store refuses it before SQLite
// opens anything, with the file and what it is: a read, a load (which keeps the stored settings
// and does not let the save write), a write, and the import of a first start, which goes on to the
// next older version. What lies there stays as it was. Settings reached through a link to a
// regular file are read and written as any. Each case runs in a child with a bound, as a wait in
// an open would hold the test program.

#include "SettingsFolders.h"

#include "CaseName.h"
#include "FileKinds.h"
#include "ReportingChild.h"

#include "settings/ConfigDb.h"
#include "settings/ConfigDbError.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QByteArray const storedSettings(R"({"Diagram": {"InitialZoom": 120}})");

struct ConfigKindCase {
    char const* name;
    // Makes the "config" file of the version folder `folder`, and what lies beside it.
    bool (*make)(QString const& folder);
    // The file the refusal names, beside "config" ("" for itself); null where the store uses it.
    char const* refusedSuffix;
    char const* reason;
};

void PrintTo(ConfigKindCase const& row, std::ostream* out)
{
    *out << row.name;
}

QString configIn(QString const& folder)
{
    return folder + QStringLiteral("/config");
}

// Sound settings in the version folder `folder`, written as the store writes them.
bool writeSoundSettings(QString const& folder)
{
    try {
        writeConfigJson(QFileInfo(folder).fileName(), storedSettings);
        return true;
    } catch (ConfigDbError const&) {
        return false;
    }
}

ConfigKindCase const configKindCases[] = {
    {"ANamedPipe", [](QString const& folder) { return makeNamedPipe(configIn(folder)); }, "",
     "по этому пути находится именованный канал, а не файл"},
    {"ALinkToANamedPipe",
     [](QString const& folder) {
         return makeNamedPipe(folder + QStringLiteral("/pipe")) &&
                QFile::link(folder + QStringLiteral("/pipe"), configIn(folder));
     },
     "", "по этому пути находится именованный канал, а не файл"},
    {"ASocket", [](QString const& folder) { return makeSocket(configIn(folder)); }, "",
     "по этому пути находится сокет, а не файл"},
    {"ALinkToTheNullDevice", [](QString const& folder) { return makeLinkToTheNullDevice(configIn(folder)); },
     "", "по этому пути находится устройство, а не файл"},
    {"AFolder", [](QString const& folder) { return QDir().mkdir(configIn(folder)); }, "",
     "по этому пути находится папка"},
    {"ANamedPipeForItsJournal",
     [](QString const& folder) {
         return writeSoundSettings(folder) && makeNamedPipe(configIn(folder) + QStringLiteral("-journal"));
     },
     "-journal", "по этому пути находится именованный канал, а не файл"},
    {"ASocketForItsWriteAheadLog",
     [](QString const& folder) {
         return writeSoundSettings(folder) && makeSocket(configIn(folder) + QStringLiteral("-wal"));
     },
     "-wal", "по этому пути находится сокет, а не файл"},
    {"ALinkToSoundSettings",
     [](QString const& folder) {
         return writeSoundSettings(folder) &&
                QFile::rename(configIn(folder), folder + QStringLiteral("/real")) &&
                QFile::link(folder + QStringLiteral("/real"), configIn(folder));
     },
     nullptr, nullptr},
};

class ConfigFileKind : public SettingsFolders, public ::testing::WithParamInterface<ConfigKindCase> {
protected:
    QString folderOf(char const* version) const
    {
        return configRoot() + QLatin1Char('/') + QLatin1String(version);
    }
};

// A wait in an open is ended here, long before the test program's own bound.
constexpr int storeBoundMs = 30000;

// In the child, whatever reaches the debug stream, in its place in the report: the store itself
// writes nothing there.
void reportTheLine(QtMsgType, QMessageLogContext const&, QString const& message)
{
    ReportingChild::report(QStringLiteral("debug: ") + message);
}

// In the child: the read, the load with the line it has for the caller to write, the write and the
// import, each as the report tells it.
void useTheStore()
{
    qInstallMessageHandler(reportTheLine);
    try {
        ReportingChild::report(QStringLiteral("read: ") +
                               QString::fromUtf8(readConfigJson(QStringLiteral("2.5"))));
    } catch (ConfigDbError const& e) {
        ReportingChild::report(QStringLiteral("read refused: ") + e.fileFailure().summary());
    }
    Settings settings;
    settings.Diagram.InitialZoom.set(150);
    SettingsLoad const load = SettingsStore(QStringLiteral("2.5")).load(settings);
    if (!load.line().isEmpty())
        ReportingChild::report(QStringLiteral("line: settings error: ") + load.line());
    ReportingChild::report(
        QStringLiteral("load: zoom %1, %2")
            .arg(settings.Diagram.InitialZoom.get())
            .arg(load.maySave() ? QStringLiteral("may save") : QStringLiteral("must not save")));
    try {
        writeConfigJson(QStringLiteral("2.5"), storedSettings);
        ReportingChild::report(QStringLiteral("write: written"));
    } catch (ConfigDbError const& e) {
        ReportingChild::report(QStringLiteral("write refused: ") + e.fileFailure().summary());
    }
    // The first start of a newer version offers the newest older settings it can read.
    SettingsStore newer(QStringLiteral("2.6"));
    ReportingChild::report(QStringLiteral("import: ") + (newer.findImport()
                                                             ? newer.pendingImport()->sourceVersion
                                                             : QStringLiteral("none")));
}

TEST_P(ConfigFileKind, IsRefusedBeforeSqliteOpensIt)
{
    ConfigKindCase const& row = GetParam();
    QString const folder = folderOf("2.5");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(row.make(folder));
    // An older version's settings, which the import takes where it cannot use the newest.
    ASSERT_TRUE(QDir().mkpath(folderOf("2.3")));
    ASSERT_TRUE(writeSoundSettings(folderOf("2.3")));
    QStringList before = entriesBelow(folder);

    ReportingChild::Report const report = ReportingChild::run(useTheStore, storeBoundMs);

    ASSERT_EQ(report.trouble, "");
    QStringList expected;
    if (row.refusedSuffix) {
        QString const refused = configIn(folder) + QLatin1String(row.refusedSuffix) + QStringLiteral(": ") +
                                QString::fromUtf8(row.reason);
        QString const detail = *row.refusedSuffix ? refused : QString::fromUtf8(row.reason);
        expected << QStringLiteral("read refused: ") + refused
                 << QStringLiteral("line: settings error: failed to open config DB: %1 (%2)")
                        .arg(configIn(folder), detail)
                 << QStringLiteral("load: zoom 150, must not save")
                 << QStringLiteral("write refused: ") + refused << QStringLiteral("import: 2.3");
    } else {
        expected << QStringLiteral("read: ") + QString::fromUtf8(storedSettings)
                 << QStringLiteral("load: zoom 120, may save") << QStringLiteral("write: written")
                 << QStringLiteral("import: 2.5");
    }
    EXPECT_EQ(ReportingChild::text(report.lines), ReportingChild::text(expected));
    // Refused, nothing has changed; used, the settings are written into the file the link leads to,
    // and nothing else has changed.
    QStringList after = entriesBelow(folder);
    if (!row.refusedSuffix) {
        QRegularExpression const digest(QStringLiteral(": file [0-9a-f]+$"));
        after.replaceInStrings(digest, QStringLiteral(": file"));
        before.replaceInStrings(digest, QStringLiteral(": file"));
    }
    EXPECT_EQ(ReportingChild::text(after), ReportingChild::text(before));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConfigFileKind, ::testing::ValuesIn(configKindCases), ByCaseName());

} // namespace
