// The diagram commands run as a script runs them, the kavrilab program itself: a failure of a file
// names the file and the system's reason, in the system's language, on the "main:" line of the
// error stream, beside the failure's own text, and changes nothing on disk. Permissions count for
// the program as for an ordinary user, also under root.

#include "AppDiagrams.h"
#include "AppFolders.h"
#include "ProgramProcess.h"

#include "CaseName.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

struct ProgramFailureScene {
    QStringList arguments;
    // The file the command fails on.
    QString failed;
    std::unique_ptr<ScopedPermissions> permissions;
};

struct ProgramFailureCase {
    char const* name;
    char const* locale;
    // Given the folder of the case and a correct diagram in it.
    std::function<void(QString const&, QString const&, ProgramFailureScene&)> arrange;
    // The line the program writes; %1 is the failed file.
    char const* line;
    bool permissions;
};

void PrintTo(ProgramFailureCase const& row, std::ostream* out)
{
    *out << row.name;
}

void mergeOntoAReadOnlyTarget(QString const& folder, QString const& input, ProgramFailureScene& scene)
{
    scene.failed = folder + QStringLiteral("/merged.kfd");
    QFile target(scene.failed);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("the merged diagram of yesterday");
    target.close();
    scene.permissions = std::make_unique<ScopedPermissions>(scene.failed, ScopedPermissions::readOnly);
    scene.arguments = QStringList{QStringLiteral("merge-kfd"), scene.failed, input, input};
}

ProgramFailureCase const programFailureCases[] = {
    {"MergeKfdOntoAReadOnlyTargetInEnglish", "en_US.UTF-8", mergeOntoAReadOnlyTarget,
     "main: kfd file IO error (%1: the file is read-only)", true},
    {"MergeKfdOntoAReadOnlyTargetInRussian", "ru_RU.UTF-8", mergeOntoAReadOnlyTarget,
     "main: kfd file IO error (%1: файл доступен только для чтения)", true},
    {"MergeKfdIntoAFolderThatIsGone", "en_US.UTF-8",
     [](QString const& folder, QString const& input, ProgramFailureScene& scene) {
         scene.failed = folder + QStringLiteral("/gone/merged.kfd");
         scene.arguments = QStringList{QStringLiteral("merge-kfd"), scene.failed, input};
     },
     "main: kfd file IO error (%1: the folder does not exist)", false},
    {"MergeKfdOfAMissingInput", "en_US.UTF-8",
     [](QString const& folder, QString const& input, ProgramFailureScene& scene) {
         scene.failed = folder + QStringLiteral("/missing.kfd");
         scene.arguments = QStringList{QStringLiteral("merge-kfd"), folder + QStringLiteral("/merged.kfd"),
                                       input, scene.failed};
     },
     "main: failed to open kfd file for reading (%1: the file does not exist)", false},
    {"CheckKfdOfAnUnreadableFile", "ru_RU.UTF-8",
     [](QString const&, QString const& input, ProgramFailureScene& scene) {
         scene.failed = input;
         scene.permissions = std::make_unique<ScopedPermissions>(input, ScopedPermissions::none);
         scene.arguments = QStringList{QStringLiteral("check-kfd"), input};
     },
     "main: failed to open kfd file for reading (%1: нет прав на чтение файла)", true},
    {"CheckKfdOfAFileThatIsNoDiagram", "en_US.UTF-8",
     [](QString const& folder, QString const&, ProgramFailureScene& scene) {
         scene.failed = folder + QStringLiteral("/notes.kfd");
         QFile notes(scene.failed);
         ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
         notes.write("some notes, not a diagram\n");
         scene.arguments = QStringList{QStringLiteral("check-kfd"), scene.failed};
     },
     "main: the file is not a kfd file (%1)", false},
};

class ProgramFileFailures : public AppFolders, public ::testing::WithParamInterface<ProgramFailureCase> {};

// The names of the files in `folder` with their bytes.
QStringList contentsOf(QString const& folder)
{
    QStringList entries;
    for (QString const& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(folder + QLatin1Char('/') + name);
        entries << name + QLatin1Char('=') +
                       QString::fromLatin1(file.open(QIODevice::ReadOnly) ? file.readAll().toHex()
                                                                          : "unreadable");
    }
    return entries;
}

TEST_P(ProgramFileFailures, NameTheFileAndTheReasonAndChangeNothing)
{
    if (GetParam().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    QString const folder = file(QStringLiteral("plant"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString const input = AppDiagrams::saveAndGate(folder + QStringLiteral("/line.kfd"));
    ProgramFailureScene scene;
    GetParam().arrange(folder, input, scene);
    QStringList const before = contentsOf(folder);

    ProgramResult const result =
        ProgramProcess{home(), QString::fromLatin1(GetParam().locale)}.run(scene.arguments);

    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 1);
    QString const line = QString::fromUtf8(GetParam().line).arg(scene.failed);
    EXPECT_TRUE(QString::fromUtf8(result.standardError).split(QLatin1Char('\n')).contains(line))
        << "expected: " << line.toStdString() << "\nwritten:\n"
        << result.output().toStdString();
    EXPECT_EQ(contentsOf(folder), before) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(Commands, ProgramFileFailures, ::testing::ValuesIn(programFailureCases),
                         ByCaseName());

} // namespace
