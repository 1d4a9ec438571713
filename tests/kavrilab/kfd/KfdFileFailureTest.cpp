// The failures of diagram file input and output name the file they failed on and the system's
// reason beside their fixed texts: a read-only file or folder, a folder that is gone, a size limit
// met while writing, a file that is missing, unreadable, no diagram or of an unknown version. The
// faults are real ones: permissions (which count here as for an ordinary user, also under root),
// the process's file size limit, and files written so.

#include "KfdTestContainer.h"

#include "CaseName.h"
#include "FileSizeLimit.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"

#include "kfd/KfdFileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Twice the 100 bytes that the size limit cases allow, so writing it must run into the limit.
QByteArray const failureTestBody(200, 'b');
QByteArray const failureTestOldFile("the old content, which must stay");

QByteArray failureTestContainer(int version)
{
    return kfdTestContainer(version, failureTestBody);
}

// What a case leaves in place while it runs: the permissions it set and the limit it imposed.
struct FailureScene {
    QString path;
    // Held here because they must outlast `arrange`. The test clears them early where it has to
    // look into the file or folder afterwards.
    std::vector<std::unique_ptr<ScopedPermissions>> permissions;
    std::unique_ptr<FileSizeLimit> limit;
    // The temporary folder the case points TMPDIR at; empty to leave it.
    QString temporaryFolder;
};

enum class Action { Read, Write, WriteTemporary };

struct KfdFailureCase {
    char const* name;
    // Prepares the folder and fills in the scene. An ASSERT that fails inside returns from this
    // function alone, and the test body then still goes on to the action.
    std::function<void(QDir const&, FailureScene&)> arrange;
    Action action;
    char const* what;
    FileFailure::Cause cause;
    // Whether the case needs permissions to refuse the program.
    bool permissions;
};

// Found by gtest through the argument's namespace, so that a failing case is printed by name
// rather than as the raw bytes of the row.
void PrintTo(KfdFailureCase const& row, std::ostream* out)
{
    *out << row.name;
}

// The file is closed on return, so permissions and limits set afterwards do not disturb its
// writing.
void putFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Call it once the files are in place: the permissions hold from here on and would refuse the
// case's own writing as well.
void keepPermissions(FailureScene& scene, QString const& path, QFile::Permissions permissions)
{
    scene.permissions.push_back(std::make_unique<ScopedPermissions>(path, permissions));
}

KfdFailureCase const kfdFailureCases[] = {
    {"WriteOverAReadOnlyFile",
     [](QDir const& dir, FailureScene& scene) {
         scene.path = dir.filePath(QStringLiteral("plant.kfd"));
         putFile(scene.path, failureTestOldFile);
         keepPermissions(scene, scene.path, ScopedPermissions::readOnly);
     },
     Action::Write, "kfd file IO error", FileFailure::Cause::ReadOnlyFile, true},
    {"WriteIntoAReadOnlyFolder",
     [](QDir const& dir, FailureScene& scene) {
         ASSERT_TRUE(dir.mkdir(QStringLiteral("locked")));
         scene.path = dir.filePath(QStringLiteral("locked/plant.kfd"));
         // The file keeps its ordinary permissions and the folder alone is locked, so the refusal
         // has to be put down to the folder, not to the file.
         putFile(scene.path, failureTestOldFile);
         keepPermissions(scene, dir.filePath(QStringLiteral("locked")), ScopedPermissions::readOnlyFolder);
     },
     Action::Write, "kfd file IO error", FileFailure::Cause::ReadOnlyFolder, true},
    {"WriteIntoAFolderThatIsGone",
     [](QDir const& dir, FailureScene& scene) {
         scene.path = dir.filePath(QStringLiteral("gone/plant.kfd"));
     },
     Action::Write, "kfd file IO error", FileFailure::Cause::NoSuchFolder, false},
    {"WriteOverAFolder",
     [](QDir const& dir, FailureScene& scene) {
         ASSERT_TRUE(dir.mkdir(QStringLiteral("plant.kfd")));
         scene.path = dir.filePath(QStringLiteral("plant.kfd"));
     },
     Action::Write, "kfd file IO error", FileFailure::Cause::IsAFolder, false},
    {"WriteBeyondTheFileSizeLimit",
     [](QDir const& dir, FailureScene& scene) {
         scene.path = dir.filePath(QStringLiteral("plant.kfd"));
         // Written before the limit is set, though its 32 bytes would fit. The new body of 200
         // bytes does not, so the save fails while writing and not on opening, as the expected
         // text shows.
         putFile(scene.path, failureTestOldFile);
         scene.limit = std::make_unique<FileSizeLimit>(100);
     },
     Action::Write, "failed to write kfd file", FileFailure::Cause::FileSizeLimit, false},
    {"ReadAMissingFile",
     [](QDir const& dir, FailureScene& scene) { scene.path = dir.filePath(QStringLiteral("plant.kfd")); },
     Action::Read, "failed to open kfd file for reading", FileFailure::Cause::NoSuchFile, false},
    {"ReadFromAFolderThatIsGone",
     [](QDir const& dir, FailureScene& scene) {
         scene.path = dir.filePath(QStringLiteral("gone/plant.kfd"));
     },
     Action::Read, "failed to open kfd file for reading", FileFailure::Cause::NoSuchFolder, false},
    {"ReadAnUnreadableFile",
     [](QDir const& dir, FailureScene& scene) {
         scene.path = dir.filePath(QStringLiteral("plant.kfd"));
         // A proper container of the accepted version, so nothing but the permissions can stand in
         // the way.
         putFile(scene.path, failureTestContainer(10));
         keepPermissions(scene, scene.path, ScopedPermissions::none);
     },
     Action::Read, "failed to open kfd file for reading", FileFailure::Cause::NotReadable, true},
    {"ReadAFileThatIsNoDiagram",
     [](QDir const& dir, FailureScene& scene) {
         scene.path = dir.filePath(QStringLiteral("notes.kfd"));
         putFile(scene.path, "some text, not a diagram\n");
     },
     Action::Read, "the file is not a kfd file", FileFailure::Cause::Unknown, false},
    {"ReadADamagedFile",
     [](QDir const& dir, FailureScene& scene) {
         scene.path = dir.filePath(QStringLiteral("plant.kfd"));
         QByteArray bytes = failureTestContainer(10);
         // Flips a single bit and keeps the size, so the file is still taken for a kfd file and
         // must be told apart as a corrupted one.
         bytes[40] = char(bytes.at(40) ^ 1);
         putFile(scene.path, bytes);
     },
     Action::Read, "kfd file is corrupted", FileFailure::Cause::Unknown, false},
    {"ReadAFileOfAnUnknownVersion",
     [](QDir const& dir, FailureScene& scene) {
         scene.path = dir.filePath(QStringLiteral("plant.kfd"));
         // Differs from a readable file in its version number alone.
         putFile(scene.path, failureTestContainer(11));
     },
     Action::Read, "unknown version of kfd file", FileFailure::Cause::Unknown, false},
    {"WriteATemporaryFileInAReadOnlyFolder",
     [](QDir const& dir, FailureScene& scene) {
         ASSERT_TRUE(dir.mkdir(QStringLiteral("temporary")));
         scene.temporaryFolder = dir.filePath(QStringLiteral("temporary"));
         keepPermissions(scene, scene.temporaryFolder, ScopedPermissions::readOnlyFolder);
     },
     Action::WriteTemporary, "failed to write temporary kfd file", FileFailure::Cause::UnusableTemporaryFolder,
     true},
    // TMPDIR naming no folder a file can go to is told with its value: Qt's own temporary file
    // would go to "/" and tell a failure there.
    {"WriteATemporaryFileWhereTmpdirNamesAFolderThatIsNotThere",
     [](QDir const& dir, FailureScene& scene) { scene.temporaryFolder = dir.filePath(QStringLiteral("gone")); },
     Action::WriteTemporary, "failed to write temporary kfd file", FileFailure::Cause::UnusableTemporaryFolder,
     false},
    {"WriteATemporaryFileWhereTmpdirNamesAFile",
     [](QDir const& dir, FailureScene& scene) {
         scene.temporaryFolder = dir.filePath(QStringLiteral("notes.txt"));
         putFile(scene.temporaryFolder, "some notes\n");
     },
     Action::WriteTemporary, "failed to write temporary kfd file", FileFailure::Cause::UnusableTemporaryFolder,
     false},
    {"WriteATemporaryFileBeyondTheFileSizeLimit",
     [](QDir const& dir, FailureScene& scene) {
         ASSERT_TRUE(dir.mkdir(QStringLiteral("temporary")));
         scene.temporaryFolder = dir.filePath(QStringLiteral("temporary"));
         // The folder itself can be used here, so the cause must be the limit met while writing
         // and not UnusableTemporaryFolder.
         scene.limit = std::make_unique<FileSizeLimit>(100);
     },
     Action::WriteTemporary, "failed to write temporary kfd file", FileFailure::Cause::FileSizeLimit, false},
};

// Points TMPDIR at a folder for as long as it lives.
class TemporaryFolderOfTheCase {
public:
    // An empty folder leaves the variable alone, both here and in the destructor, so cases that do
    // not concern TMPDIR run with the real one.
    explicit TemporaryFolderOfTheCase(QString const& folder)
        : _saved(qgetenv("TMPDIR"))
        , _set(!folder.isEmpty())
    {
        if (_set)
            qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderOfTheCase()
    {
        if (_set)
            qputenv("TMPDIR", _saved);
    }
    // A copy would put the old value back a second time, at a moment of its own.
    TemporaryFolderOfTheCase(TemporaryFolderOfTheCase const&) = delete;
    TemporaryFolderOfTheCase& operator=(TemporaryFolderOfTheCase const&) = delete;

private:
    QByteArray const _saved;
    bool const _set;
};

class KfdFileFailure : public ::testing::TestWithParam<KfdFailureCase> {
protected:
    // Made before a case changes TMPDIR, so it lies in the usual temporary folder. It outlives the
    // test's local scene, whose permissions are thus gone when the folder is removed.
    QTemporaryDir _dir{QDir::tempPath() + QStringLiteral("/kavr-kfd-failure-XXXXXX")};
};

TEST_P(KfdFileFailure, NamesTheFileAndTheReasonBesideItsOwnText)
{
    if (GetParam().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    FailureScene scene;
    GetParam().arrange(QDir(_dir.path()), scene);
    // Taken from the constant and not from the disk, as each Write case with a regular file at its
    // path put this content there. It stays empty where there is no such file, and the Read cases
    // do not use it.
    QByteArray const before = QFile::exists(scene.path) && QFileInfo(scene.path).isFile()
                                  ? QByteArray(failureTestOldFile)
                                  : QByteArray();

    std::string what;
    FileFailure failure;
    {
        // TMPDIR is changed for the action alone; the checks after the block run with the former
        // value again.
        TemporaryFolderOfTheCase const temporary(scene.temporaryFolder);
        try {
            switch (GetParam().action) {
            case Action::Read:
                KfdFileIO::read(scene.path, nullptr);
                break;
            case Action::Write:
                KfdFileIO::write(scene.path, failureTestBody);
                break;
            case Action::WriteTemporary:
                KfdFileIO::writeTemporary(failureTestBody);
                break;
            }
            ADD_FAILURE() << "no failure";
        } catch (std::exception const& e) {
            what = e.what();
            // Looks for the failure in the exception whatever its concrete type, and gives null
            // for one that carries none, which ends the test with that exception's text.
            auto const* carrier = dynamic_cast<FileFailureCarrier const*>(&e);
            ASSERT_NE(carrier, nullptr) << what;
            failure = carrier->fileFailure();
        }
        // Lifted before the checks, because the limit counts for the whole process and a test log
        // written to a file would meet it too. After an ASSERT that returns early, the scene's
        // destructor lifts it.
        scene.limit.reset();
    }

    EXPECT_EQ(what, GetParam().what);
    EXPECT_EQ(failure.cause(), GetParam().cause);
    if (GetParam().action == Action::WriteTemporary) {
        // The file made, or the name it was to have, in the temporary folder.
        EXPECT_EQ(QFileInfo(failure.path()).absolutePath(), scene.temporaryFolder);
        // Given back first, so that they cannot hinder the listing. Hidden files count too, since
        // a leftover may have a name beginning with a dot.
        scene.permissions.clear();
        EXPECT_EQ(QDir(scene.temporaryFolder).entryList(QDir::Files | QDir::Hidden), QStringList())
            << "no temporary file is left";
    } else {
        EXPECT_EQ(failure.path(), scene.path);
    }
    // Without an old file, as with the missing folder or the folder in the file's place, there is
    // nothing to compare. The permissions go first so that the file can be read.
    if (GetParam().action == Action::Write && !before.isEmpty()) {
        scene.permissions.clear();
        EXPECT_EQ(Kfd::readFile(scene.path), before) << "the file is as it was";
    }
}

// Each row becomes a test of its own. gtest wants the names of such tests to be unique and made of
// letters, digits and underscores, so a new row's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Failures, KfdFileFailure, ::testing::ValuesIn(kfdFailureCases), ByCaseName());

} // namespace
