// Finding the reason of a failed read or write: from the error number of a failed write, else from
// what the file and its folder show; and the lines and the one-line form that tell it. The files are
// real ones, with permissions that count here as for an ordinary user, also under root. No
// translator is installed: the texts are the source texts.

#include "CaseName.h"
#include "ChildRun.h"
#include "FileKinds.h"
#include "OrdinaryFileRights.h"
#include "PrivateFileSystem.h"
#include "ScopedPermissions.h"

#include "filefailure/FileFailure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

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

// A path that names no regular file, `plant.kfd` in the case's folder; made by `make`.
std::function<void(QDir const&, ProbeScene&)> probeKind(bool (*make)(QString const&))
{
    return [make](QDir const& dir, ProbeScene& scene) {
        scene.path = dir.filePath(QStringLiteral("plant.kfd"));
        ASSERT_TRUE(make(scene.path)) << scene.path.toStdString();
    };
}

// A link in the case's folder to what `arrange` made beside it.
std::function<void(QDir const&, ProbeScene&)>
probeLinkTo(std::function<void(QDir const&, ProbeScene&)> arrange)
{
    return [arrange](QDir const& dir, ProbeScene& scene) {
        ASSERT_TRUE(dir.mkdir(QStringLiteral("linked")));
        arrange(QDir(dir.filePath(QStringLiteral("linked"))), scene);
        QString const link = dir.filePath(QStringLiteral("link.kfd"));
        ASSERT_TRUE(QFile::link(scene.path, link));
        scene.path = link;
    };
}

using Cause = FileFailure::Cause;

ProbeCase const probeCases[] = {
    {"ReadingAMissingFile", probeMissingFile, false, 0, Cause::NoSuchFile, false},
    {"ReadingInAFolderThatIsGone", probeMissingFolder, false, 0, Cause::NoSuchFolder, false},
    {"ReadingAFolder", probeFolder, false, 0, Cause::IsAFolder, false},
    {"ReadingAnUnreadableFile", probeUnreadableFile, false, 0, Cause::NotReadable, true},
    {"ReadingAReadableFile", probeFile, false, 0, Cause::Unknown, false},
    {"ReadingALinkToAReadableFile", probeLinkTo(probeFile), false, 0, Cause::Unknown, false},
    {"ReadingANamedPipe", probeKind(makeNamedPipe), false, 0, Cause::IsANamedPipe, false},
    {"ReadingALinkToANamedPipe", probeLinkTo(probeKind(makeNamedPipe)), false, 0, Cause::IsANamedPipe, false},
    {"ReadingASocket", probeKind(makeSocket), false, 0, Cause::IsASocket, false},
    {"ReadingALinkToTheNullDevice", probeKind(makeLinkToTheNullDevice), false, 0, Cause::IsADevice, false},
    {"ReadingALinkToAFolder", probeLinkTo(probeFolder), false, 0, Cause::IsAFolder, false},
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
    {"ANameTooLong", probeMissingFile, true, ENAMETOOLONG, Cause::NameTooLong, false},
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

// A disk mounted read-only refuses every write with EROFS, whatever the permissions say: the
// reason told is the disk, for a file that is there and for a new one. The disk is a tmpfs that
// a child of the case mounts over a folder of the case's own, in a mount namespace of the child's
// own, so no other program sees it; where the system gives no program a namespace of its own,
// the case is skipped and says why.
struct DiskCase {
    char const* name;
    bool existing;
    bool readOnly;
    FileFailure::Cause cause;
};

void PrintTo(DiskCase const& row, std::ostream* out)
{
    *out << row.name;
}

// The exit code of a child that could not mount the disk; what it wrote says why.
constexpr int kNoDiskOfItsOwn = 77;

[[noreturn]] void noDiskOfItsOwn(std::string const& why)
{
    std::fprintf(stderr, "%s", why.c_str());
    std::fflush(stderr);
    _exit(kNoDiskOfItsOwn);
}

bool writeProcFile(char const* path, std::string const& text)
{
    int const fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool const written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// In the child: a namespace of users of its own, in which it is root and may make a private file
// system, also where the test runs as an ordinary user.
void enterUserNamespaceOfItsOwn()
{
    uid_t const uid = geteuid();
    gid_t const gid = getegid();
    if (unshare(CLONE_NEWUSER) != 0)
        noDiskOfItsOwn(std::string("unshare: ") + std::strerror(errno));
    if (!writeProcFile("/proc/self/setgroups", "deny") ||
        !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        noDiskOfItsOwn(std::string("id maps: ") + std::strerror(errno));
}

class FileFailureOnADisk : public ::testing::TestWithParam<DiskCase> {
protected:
    QTemporaryDir _dir{QDir::tempPath() + QStringLiteral("/kavr-disk-XXXXXX")};
};

TEST_P(FileFailureOnADisk, TellsAReadOnlyDisk)
{
    DiskCase const row = GetParam();
    ASSERT_TRUE(_dir.isValid());
    QString const path = _dir.filePath(QStringLiteral("plant.kfd"));
    ChildEnd const end = runInChild([&] {
        enterUserNamespaceOfItsOwn();
        std::string const noDisk = PrivateFileSystem::mount(_dir.path(), 64 * 1024);
        if (!noDisk.empty())
            noDiskOfItsOwn(noDisk);
        if (row.existing) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write("content") != 7)
                noDiskOfItsOwn(std::string("file: ") + std::strerror(errno));
        }
        std::string const notReadOnly = row.readOnly ? PrivateFileSystem::makeReadOnly(_dir.path()) : std::string();
        if (!notReadOnly.empty())
            noDiskOfItsOwn(notReadOnly);
        FileFailure const failure = FileFailure::ofWriting(path, 0, QStringLiteral("the device's text"));
        std::fprintf(stderr, "%d", static_cast<int>(failure.cause()));
    });
    if (end.exitCode == kNoDiskOfItsOwn) {
        std::string const noneHere = PrivateFileSystem::whyNoneHere();
        ASSERT_NE(noneHere, "") << "no disk of the case's own, though the machine grants one: " << end.standardError;
        GTEST_SKIP() << "no disk of the case's own: " << end.standardError << " (" << noneHere << ")";
    }
    ASSERT_TRUE(end.inTime);
    ASSERT_EQ(end.exitCode, 0) << end.standardError;
    EXPECT_EQ(end.standardError, std::to_string(static_cast<int>(row.cause)));
}

INSTANTIATE_TEST_SUITE_P(Disks, FileFailureOnADisk,
                         ::testing::Values(DiskCase{"AFileOnAReadOnlyDisk", true, true, Cause::ReadOnlyDisk},
                                           DiskCase{"ANewFileOnAReadOnlyDisk", false, true, Cause::ReadOnlyDisk},
                                           DiskCase{"AFileOnAWritableDisk", true, false, Cause::Unknown},
                                           DiskCase{"ANewFileOnAWritableDisk", false, false, Cause::Unknown}),
                         ByCaseName());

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
    ::testing::Values(
        TextCase{"AKnownCause",
                 FileFailure(plant, Cause::ReadOnlyFile, QStringLiteral("Permission denied")),
                 {QStringLiteral("Файл: /plant/line 1.kfd"),
                  QStringLiteral("Причина: файл доступен только для чтения.")},
                 QStringLiteral("/plant/line 1.kfd: файл доступен только для чтения")},
        TextCase{"TheSystemsTextWhenTheCauseIsUnknown",
                 FileFailure(plant, Cause::Unknown, QStringLiteral("disk I/O error.")),
                 {QStringLiteral("Файл: /plant/line 1.kfd"), QStringLiteral("Причина: disk I/O error.")},
                 QStringLiteral("/plant/line 1.kfd: disk I/O error")},
        TextCase{"WhatIsMissingInADatabase",
                 FileFailure(plant, Cause::MissingContent, QStringLiteral("no table targets")),
                 {QStringLiteral("Файл: /plant/line 1.kfd"), QStringLiteral("Причина: no table targets.")},
                 QStringLiteral("/plant/line 1.kfd: no table targets")},
        TextCase{"OnlyTheFileWhenNothingIsKnown",
                 FileFailure(plant, Cause::Unknown),
                 {QStringLiteral("Файл: /plant/line 1.kfd")},
                 plant},
        TextCase{"NothingForAFailureOfNoFile", FileFailure(), {}, QString()}),
    ByCaseName());

// A save cut on its in-place road (its process killed while it wrote into the file) left the old
// content in a copy beside the file: every failure of that file, read or written, names the copy;
// a copy a living save holds is no leftover, and a file with none beside it names none.
TEST(FileFailureKeptCopy, IsNamedByEveryFailureOfTheFile)
{
    QTemporaryDir const dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("plant.kfd"));
    QString const other = dir.filePath(QStringLiteral("other.kfd"));
    for (QString const& file : {path, other})
        ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    pid_t const gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    QString const copy = dir.filePath(QStringLiteral("plant.kfd.%1.0.old").arg(gone));
    QString const living = dir.filePath(QStringLiteral("other.kfd.%1.0.old").arg(getppid()));
    for (QString const& file : {copy, living}) {
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("the old diagram");
    }
    QString const line = QStringLiteral("Прежнее содержимое файла сохранено здесь: ") + copy;

    FileFailure const read = FileFailure::ofReading(path);
    EXPECT_EQ(read.cause(), Cause::Empty);
    EXPECT_EQ(read.keptCopy(), copy);
    EXPECT_EQ(read.lines(FileFailure::Shown::AsText),
              (QStringList{QStringLiteral("Файл: ") + path, QStringLiteral("Причина: файл пуст."), line}));
    EXPECT_EQ(read.summary(), path + QStringLiteral(": файл пуст; ") + line);
    EXPECT_EQ(FileFailure::ofWriting(path, ENOSPC, QString()).keptCopy(), copy);
    EXPECT_EQ(FileFailure().at(path).keptCopy(), copy);

    EXPECT_EQ(FileFailure::ofReading(other).keptCopy(), QString());
    EXPECT_EQ(
        FileFailure::ofWriting(other, ENOSPC, QString()).lines(FileFailure::Shown::AsText),
        (QStringList{QStringLiteral("Файл: ") + other, QStringLiteral("Причина: на диске нет места.")}));
}

// Every cause has a text of its own, but those whose text says what is missing or unusable.
TEST(FileFailureReasons, DifferForEveryCause)
{
    QStringList reasons;
    for (Cause cause :
         {Cause::NoSuchFile, Cause::NoSuchFolder, Cause::IsAFolder, Cause::IsANamedPipe, Cause::IsASocket,
          Cause::IsADevice, Cause::NotAFolder, Cause::NotReadable, Cause::ReadOnlyFile, Cause::ReadOnlyFolder,
          Cause::ReadOnlyDisk, Cause::NoSpace, Cause::FileSizeLimit, Cause::Locked, Cause::Empty,
          Cause::NameTooLong, Cause::InputOutputError, Cause::DamagedDatabase}) {
        QString const reason = FileFailure(plant, cause, QStringLiteral("the system's text")).reason();
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_FALSE(reasons.contains(reason)) << reason.toStdString();
        reasons << reason;
    }
    EXPECT_FALSE(reasons.contains(QStringLiteral("the system's text")));
    for (Cause cause : {Cause::MissingContent, Cause::UnusableValue, Cause::UnfinishedChange})
        EXPECT_EQ(FileFailure(plant, cause, QStringLiteral("what")).reason(), QStringLiteral("what"));
}

} // namespace
