// A command run as a script runs it, the kavrilab program itself with no display: where its settings
// cannot be written at the end, or the stored ones cannot be read or used, the program
// tells it on its error stream in the system's language, with the file and the reason, shows no box
// (which nobody could close, so the run would never end), ends with the command's own code and leaves
// the stored file byte for byte as it was. Permissions count for the program as for an ordinary user,
// also under root.

#include "AppDiagrams.h"
#include "AppFolders.h"
#include "ProgramProcess.h"

#include "CaseName.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"

#include "settings/ConfigDb.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

struct ProgramSettingsCase {
    char const* name;
    char const* locale;
    // What the version folder's "config" file holds.
    QByteArray stored;
    // Whether the version folder is read-only while the command runs.
    bool readOnlyFolder;
    // The "settings error:" lines, %1 standing for the "config" file.
    QStringList lines;
};

void PrintTo(ProgramSettingsCase const& row, std::ostream* out)
{
    *out << row.name;
}

QByteArray const soundSettings(R"({"Diagram": {"InitialZoom": 120}})");

ProgramSettingsCase const programSettingsCases[] = {
    {"NotSavedInAReadOnlyFolderInRussian",
     "ru_RU.UTF-8",
     soundSettings,
     true,
     {QStringLiteral(
         "settings error: query failed: DROP TABLE IF EXISTS 'Config'; (%1: папка доступна только для "
         "чтения)")}},
    {"NotSavedInAReadOnlyFolderInEnglish",
     "en_US.UTF-8",
     soundSettings,
     true,
     {QStringLiteral(
         "settings error: query failed: DROP TABLE IF EXISTS 'Config'; (%1: the folder is read-only)")}},
    // A command leaves a file it cannot use for the next window start, which keeps it aside and tells
    // the user where.
    {"DamagedInAReadOnlyFolderInEnglish",
     "en_US.UTF-8",
     "these are no settings\n",
     true,
     {QStringLiteral("settings error: damaged config DB %1 - left in place for the window to keep aside"),
      QStringLiteral(
          "settings error: the stored settings could not be loaded, so they are kept and the settings of "
          "this run are not saved")}},
    {"DamagedInAWritableFolderInEnglish",
     "en_US.UTF-8",
     "these are no settings\n",
     false,
     {QStringLiteral("settings error: damaged config DB %1 - left in place for the window to keep aside"),
      QStringLiteral(
          "settings error: the stored settings could not be loaded, so they are kept and the settings of "
          "this run are not saved")}},
    {"SavedInAWritableFolder", "en_US.UTF-8", soundSettings, false, {}},
};

class ProgramSettings : public AppFolders, public ::testing::WithParamInterface<ProgramSettingsCase> {};

QByteArray storedBytesOf(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST_P(ProgramSettings, TellTheScriptAndKeepTheStoredFile)
{
    ProgramSettingsCase const& row = GetParam();
    if (row.readOnlyFolder && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    QString const diagram = AppDiagrams::saveAndGate(file(QStringLiteral("line.kfd")));
    // Where the program finds its settings under the run's own home.
    QString const folder = home() + QStringLiteral("/config/Vazir/VazirLab/2.5");
    QString const config = folder + QStringLiteral("/config");
    ASSERT_TRUE(QDir().mkpath(folder));
    if (row.stored.startsWith('{')) {
        // The test's own settings root is the home's too.
        ASSERT_EQ(settingsRoot() + QStringLiteral("/2.5"), folder);
        writeConfigJson(QStringLiteral("2.5"), row.stored);
    } else {
        QFile text(config);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        ASSERT_EQ(text.write(row.stored), row.stored.size());
    }
    QByteArray const before = storedBytesOf(config);

    ProgramResult result;
    {
        std::unique_ptr<ScopedPermissions> const readOnly =
            row.readOnlyFolder ? std::make_unique<ScopedPermissions>(folder, ScopedPermissions::readOnlyFolder)
                               : nullptr;
        result = ProgramProcess{home(), QString::fromLatin1(row.locale)}.run(
            {QStringLiteral("check-kfd"), diagram});
    }

    ASSERT_TRUE(result.finished) << "the command waited; it wrote:\n" << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.output().toStdString();
    QStringList settingsLines;
    for (QString const& line : QString::fromUtf8(result.standardError).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("settings error:")))
            settingsLines << line;
    }
    QStringList expected;
    for (QString line : row.lines)
        expected << line.replace(QStringLiteral("%1"), config);
    EXPECT_EQ(settingsLines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString())
        << result.output().toStdString();
    EXPECT_EQ(storedBytesOf(config) == before, !row.lines.isEmpty()) << "the stored file is kept exactly when not saved";
}

INSTANTIATE_TEST_SUITE_P(Commands, ProgramSettings, ::testing::ValuesIn(programSettingsCases), ByCaseName());

} // namespace
