// Finding the reason of a failed read or write: from the error number of a failed write, else from
// what the file and its folder show; and the lines and the one-line form that tell it. The files are
// real ones, with permissions that count here as for an ordinary user, also under root. No
// translator is installed: the texts are the source texts.

#include "CaseName.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"

#include "filefailure/FileFailure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>

namespace {

struct ProbeScene {
    QString path;
    std::unique_ptr<ScopedPermissions> permissions;
};

struct ProbeCase {
    char const* name;
    std::function<void(QDir const&, ProbeScene&)> arrange;
    bool writing;
    int error;
    FileFailure::Cause cause;
    bool permissions;
};

void PrintTo(ProbeCase const& row, std::ostream* out)
{
    *out << row.name;
}

void probeFile(QDir const& dir, ProbeScene& scene)
{
    scene.path = dir.filePath(QStringLiteral("plant.kfd"));
    QFile file(scene.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
}

void probeEmptyFile(QDir const& dir, ProbeScene& scene)
{
    scene.path = dir.filePath(QStringLiteral("plant.kfd"));
    QFile file(scene.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

void probeMissingFile(QDir const& dir, ProbeScene& scene)
{
    scene.path = dir.filePath(QStringLiteral("plant.kfd"));
}

void probeMissingFolder(QDir const& dir, ProbeScene& scene)
{
    scene.path = dir.filePath(QStringLiteral("gone/plant.kfd"));
}

void probeFolder(QDir const& dir, ProbeScene& scene)
{
    ASSERT_TRUE(dir.mkdir(QStringLiteral("plant.kfd")));
    scene.path = dir.filePath(QStringLiteral("plant.kfd"));
}

void probeReadOnlyFile(QDir const& dir, ProbeScene& scene)
{
    probeFile(dir, scene);
    scene.permissions = std::make_unique<ScopedPermissions>(scene.path, ScopedPermissions::readOnly);
}

void probeUnreadableFile(QDir const& dir, ProbeScene& scene)
{
    probeFile(dir, scene);
    scene.permissions = std::make_unique<ScopedPermissions>(scene.path, ScopedPermissions::none);
}

void probeFileInReadOnlyFolder(QDir const& dir, ProbeScene& scene)
{
    ASSERT_TRUE(dir.mkdir(QStringLiteral("locked")));
    scene.path = dir.filePath(QStringLiteral("locked/plant.kfd"));
    scene.permissions = std::make_unique<ScopedPermissions>(dir.filePath(QStringLiteral("locked")),
                                                            ScopedPermissions::readOnlyFolder);
}

using Cause = FileFailure::Cause;

ProbeCase const probeCases[] = {
    {"ReadingAMissingFile", probeMissingFile, false, 0, Cause::NoSuchFile, false},
    {"ReadingInAFolderThatIsGone", probeMissingFolder, false, 0, Cause::NoSuchFolder, false},
    {"ReadingAFolder", probeFolder, false, 0, Cause::IsAFolder, false},
    {"ReadingAnUnreadableFile", probeUnreadableFile, false, 0, Cause::NotReadable, true},
    {"ReadingAReadableFile", probeFile, false, 0, Cause::Unknown, false},
    {"ReadingAnEmptyFile", probeEmptyFile, false, 0, Cause::Empty, false},
    // Nothing in it, but the rights to read it are what keeps it closed.
    {"ReadingAnEmptyUnreadableFile",
     [](QDir const& dir, ProbeScene& scene) {
         probeEmptyFile(dir, scene);
         scene.permissions = std::make_unique<ScopedPermissions>(scene.path, ScopedPermissions::none);
     },
     false, 0, Cause::NotReadable, true},
    {"WritingAReadOnlyFile", probeReadOnlyFile, true, 0, Cause::ReadOnlyFile, true},
    {"WritingInAReadOnlyFolder", probeFileInReadOnlyFolder, true, 0, Cause::ReadOnlyFolder, true},
    {"WritingInAFolderThatIsGone", probeMissingFolder, true, 0, Cause::NoSuchFolder, false},
    {"WritingAFolder", probeFolder, true, 0, Cause::IsAFolder, false},
    {"WritingAWritableFile", probeFile, true, 0, Cause::Unknown, false},
    {"WritingAMissingFileInAWritableFolder", probeMissingFile, true, 0, Cause::Unknown, false},
    {"AFullDisk", probeFile, true, ENOSPC, Cause::NoSpace, false},
    {"AFullQuota", probeFile, true, EDQUOT, Cause::NoSpace, false},
    {"AFileSizeLimit", probeFile, true, EFBIG, Cause::FileSizeLimit, false},
    {"AReadOnlyDisk", probeFile, true, EROFS, Cause::ReadOnlyDisk, false},
    // The error number of the failed call tells more than the file does now.
    {"AFileSizeLimitOnAReadOnlyFile", probeReadOnlyFile, true, EFBIG, Cause::FileSizeLimit, true},
    // An error number that tells nothing by itself leaves the question to the file.
    {"AnInterruptedWriteOfAReadOnlyFile", probeReadOnlyFile, true, EINTR, Cause::ReadOnlyFile, true},
};

class FileFailureProbe : public ::testing::TestWithParam<ProbeCase> {
protected:
    QTemporaryDir _dir{QDir::tempPath() + QStringLiteral("/kavr-probe-XXXXXX")};
};

TEST_P(FileFailureProbe, FindsTheCause)
{
    if (GetParam().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    ProbeScene scene;
    GetParam().arrange(QDir(_dir.path()), scene);
    FileFailure const failure =
        GetParam().writing
            ? FileFailure::ofWriting(scene.path, GetParam().error, QStringLiteral("the device's text"))
            : FileFailure::ofReading(scene.path);
    EXPECT_EQ(failure.cause(), GetParam().cause);
    EXPECT_EQ(failure.path(), scene.path);
}

INSTANTIATE_TEST_SUITE_P(Causes, FileFailureProbe, ::testing::ValuesIn(probeCases), ByCaseName());

struct TextCase {
    char const* name;
    FileFailure failure;
    QStringList lines;
    QString summary;
};

void PrintTo(TextCase const& row, std::ostream* out)
{
    *out << row.name;
}

class FileFailureText : public ::testing::TestWithParam<TextCase> {};

TEST_P(FileFailureText, NamesTheFileAndTheReason)
{
    EXPECT_EQ(GetParam().failure.lines(), GetParam().lines);
    EXPECT_EQ(GetParam().failure.summary(), GetParam().summary);
}

QString const plant = QStringLiteral("/plant/line 1.kfd");

INSTANTIATE_TEST_SUITE_P(
    Texts, FileFailureText,
    ::testing::Values(TextCase{"AKnownCause",
                               FileFailure(plant, Cause::ReadOnlyFile, QStringLiteral("Permission denied")),
                               {QStringLiteral("Файл: /plant/line 1.kfd"),
                                QStringLiteral("Причина: файл доступен только для чтения.")},
                               QStringLiteral("/plant/line 1.kfd: файл доступен только для чтения")},
                      TextCase{"TheSystemsTextWhenTheCauseIsUnknown",
                               FileFailure(plant, Cause::Unknown, QStringLiteral("disk I/O error.")),
                               {QStringLiteral("Файл: /plant/line 1.kfd"),
                                QStringLiteral("Причина: disk I/O error.")},
                               QStringLiteral("/plant/line 1.kfd: disk I/O error")},
                      TextCase{"OnlyTheFileWhenNothingIsKnown",
                               FileFailure(plant, Cause::Unknown),
                               {QStringLiteral("Файл: /plant/line 1.kfd")},
                               plant},
                      TextCase{"NothingForAFailureOfNoFile", FileFailure(), {}, QString()}),
    ByCaseName());

// Every cause has a text of its own.
TEST(FileFailureReasons, DifferForEveryCause)
{
    QStringList reasons;
    for (Cause cause : {Cause::NoSuchFile, Cause::NoSuchFolder, Cause::IsAFolder, Cause::NotAFolder,
                        Cause::NotReadable, Cause::ReadOnlyFile, Cause::ReadOnlyFolder, Cause::ReadOnlyDisk,
                        Cause::NoSpace, Cause::FileSizeLimit, Cause::Locked, Cause::Empty}) {
        QString const reason = FileFailure(plant, cause, QStringLiteral("the system's text")).reason();
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_FALSE(reasons.contains(reason)) << reason.toStdString();
        reasons << reason;
    }
    EXPECT_FALSE(reasons.contains(QStringLiteral("the system's text")));
}

} // namespace
