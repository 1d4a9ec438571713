#include "AppFolders.h"

#include "FileKinds.h"
#include "FileMode.h"
#include "FileSizeLimit.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"
#include "SmallDisk.h"
#include "TestFiles.h"

#include "settings/GlobalResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <memory>

namespace {

class FileAssociation : public AppFolders {
protected:
    static QByteArray read(QString const& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void write(QString const& path, QByteArray const& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The entry's Exec key as a desktop reads it: the key's string escape ("\\" for a backslash)
    // first, then the quoted argument's ('"', '`', '$' and '\' after a backslash), a doubled '%'
    // as one; the program's path, with what follows the argument after a line feed.
    static QString execCommand(QByteArray const& entry)
    {
        int const start = entry.indexOf("\nExec=");
        if (start < 0)
            return QStringLiteral("(no Exec key)");
        int const end = entry.indexOf('\n', start + 1);
        QString value = QString::fromUtf8(entry.mid(start + 6, end - start - 6));
        value.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        if (!value.startsWith(QLatin1Char('"')))
            return QStringLiteral("(unquoted) ") + value;
        QString program;
        int i = 1;
        for (; i < value.size() && value[i] != QLatin1Char('"'); ++i) {
            if (value[i] == QLatin1Char('\\') && i + 1 < value.size())
                ++i;
            else if (value[i] == QLatin1Char('%') && i + 1 < value.size() && value[i + 1] == QLatin1Char('%'))
                ++i;
            program += value[i];
        }
        return program + QLatin1Char('\n') + value.mid(i + 1);
    }
    // Points the entry at another program.
    static void startAnotherProgram()
    {
        QByteArray entry = read(GlobalResources::desktopEntryPath());
        int const start = entry.indexOf("\nExec=");
        ASSERT_GE(start, 0);
        int const end = entry.indexOf('\n', start + 1);
        entry.replace(start, end - start, "\nExec=\"/elsewhere/kavrilab\" %f");
        write(GlobalResources::desktopEntryPath(), entry);
    }
};

TEST_F(FileAssociation, IsWrittenIntoTheUsersDataFolderAndReadBack)
{
    GlobalResources* resources = GlobalResources::instance();
    EXPECT_FALSE(resources->isFileAssociationSet());
    resources->setFileAssociation(true);
    EXPECT_TRUE(resources->isFileAssociationSet());

    EXPECT_EQ(GlobalResources::desktopEntryPath(),
              dataHome() + QStringLiteral("/applications/vazir-kavrilab.desktop"));
    EXPECT_EQ(GlobalResources::mimePackagePath(),
              dataHome() + QStringLiteral("/mime/packages/vazir-kfd.xml"));
    QByteArray const entry = read(GlobalResources::desktopEntryPath());
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-kfd;\n"));
    EXPECT_EQ(execCommand(entry), QCoreApplication::applicationFilePath() + QStringLiteral("\n %f"))
        << entry.toStdString();
    QByteArray const package = read(GlobalResources::mimePackagePath());
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-kfd\">"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.kfd\"/>"));
    // Composite-block files share the container's magic text, and a magic rule also claims files
    // without an extension: the type is claimed by the file name only.
    EXPECT_FALSE(package.contains("<magic")) << package.toStdString();
    EXPECT_EQ(package.count("<glob "), 1);
    EXPECT_EQ(GlobalResources::iconPath(),
              dataHome() + QStringLiteral("/icons/hicolor/64x64/apps/vazir-kavrilab.png"));
    EXPECT_TRUE(entry.contains("\nIcon=vazir-kavrilab\n"));
    EXPECT_FALSE(QImage(GlobalResources::iconPath()).isNull());

    resources->setFileAssociation(false);
    EXPECT_FALSE(resources->isFileAssociationSet());
    EXPECT_FALSE(QFile::exists(GlobalResources::desktopEntryPath()));
    EXPECT_FALSE(QFile::exists(GlobalResources::mimePackagePath()));
    EXPECT_FALSE(QFile::exists(GlobalResources::iconPath()));
}

TEST_F(FileAssociation, AnEntryForAnotherProgramCountsAsNotSetAndIsReplacedOnEnabling)
{
    GlobalResources* resources = GlobalResources::instance();
    resources->setFileAssociation(true);
    startAnotherProgram();
    EXPECT_FALSE(resources->isFileAssociationSet());

    // Disabling a partial association removes nothing.
    resources->setFileAssociation(false);
    EXPECT_TRUE(QFile::exists(GlobalResources::desktopEntryPath()));
    EXPECT_TRUE(QFile::exists(GlobalResources::mimePackagePath()));

    resources->setFileAssociation(true);
    EXPECT_TRUE(resources->isFileAssociationSet());
}

// Each of the three files written must be there as written: an icon changed or removed by someone
// else makes the association incomplete, and enabling writes it again.
TEST_F(FileAssociation, CountsAsSetOnlyWhileEveryFileWrittenIsUnchanged)
{
    GlobalResources* resources = GlobalResources::instance();
    for (QString const& path :
         {GlobalResources::desktopEntryPath(), GlobalResources::mimePackagePath(), GlobalResources::iconPath()}) {
        resources->setFileAssociation(true);
        ASSERT_TRUE(resources->isFileAssociationSet());
        QByteArray const written = read(path);
        write(path, written + "\n");
        EXPECT_FALSE(resources->isFileAssociationSet()) << "changed " << path.toStdString();
        ASSERT_TRUE(QFile::remove(path));
        EXPECT_FALSE(resources->isFileAssociationSet()) << "removed " << path.toStdString();
        resources->setFileAssociation(true);
        EXPECT_TRUE(resources->isFileAssociationSet());
        EXPECT_EQ(read(path), written);
    }
}

// The three files are written through the one safe save: a rewrite keeps the mode each file had,
// and on a full disk (a real one of the case's own where the machine allows it) every file stays
// byte for byte, with nothing left beside it.
TEST_F(FileAssociation, ARewriteKeepsTheModesAndAFullDiskTheOldFiles)
{
    QString const data = file(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(data));
    SmallDisk const disk(QFile::encodeName(data).toStdString(), 64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    QByteArray const savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    GlobalResources* resources = GlobalResources::instance();
    resources->setFileAssociation(true);
    QStringList const files{GlobalResources::desktopEntryPath(), GlobalResources::mimePackagePath(),
                            GlobalResources::iconPath()};
    startAnotherProgram();
    for (QString const& path : files)
        ASSERT_TRUE(setFileMode(path, 0600));
    resources->setFileAssociation(true);
    EXPECT_TRUE(resources->isFileAssociationSet());
    for (QString const& path : files)
        EXPECT_EQ(fileModeOf(path), 0600u) << path.toStdString();

    startAnotherProgram();
    ASSERT_TRUE(disk.fill());
    QList<QByteArray> before;
    for (QString const& path : files)
        before << read(path);
    EXPECT_THROW(resources->setFileAssociation(true), GlobalResources::ExceptionFileAssociation);
    EXPECT_FALSE(resources->isFileAssociationSet());
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(read(files[i]), before[i]) << files[i].toStdString();
    EXPECT_TRUE(folderContents(data).filter(QStringLiteral(".partial")).isEmpty());
    qputenv("XDG_DATA_HOME", savedData);
}

// A file of the association that cannot be written ends the change with the file and the reason,
// and the desktop's cache tools, which would leave broken caches of their own on a full disk, do
// not run after it. The tools are stand-ins on the PATH that note each run.
struct AssociationFailureRow {
    char const* name;
    // Done before enabling; gives the path the failure names, empty for none.
    QString (*arrange)(QString const& data, std::unique_ptr<FileSizeLimit>& limit);
    FileFailure::Cause cause;
};

void PrintTo(AssociationFailureRow const& row, std::ostream* os)
{
    *os << row.name;
}

class AssociationFailure : public FileAssociation,
                           public ::testing::WithParamInterface<AssociationFailureRow> {
protected:
    void SetUp() override
    {
        FileAssociation::SetUp();
        QString const tools = file(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(tools));
        for (char const* name : {"update-desktop-database", "update-mime-database"}) {
            QString const tool = tools + QLatin1Char('/') + QLatin1String(name);
            write(tool,
                  "#!/bin/sh\necho " + QByteArray(name) + " >> \"" + QFile::encodeName(file("ran")) + "\"\n");
            ASSERT_TRUE(setFileMode(tool, 0700));
        }
        savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools) + ':' + savedPath);
    }
    void TearDown() override
    {
        qputenv("PATH", savedPath);
        FileAssociation::TearDown();
    }

    QByteArray savedPath;
};

TEST_P(AssociationFailure, IsToldAndNoCacheToolRunsAfterIt)
{
    AssociationFailureRow const& row = GetParam();
    std::unique_ptr<FileSizeLimit> limit;
    QString const failed = row.arrange(dataHome(), limit);
    FileFailure told;
    try {
        GlobalResources::instance()->setFileAssociation(true);
    } catch (GlobalResources::ExceptionFileAssociation const& e) {
        told = e.fileFailure();
    }
    limit.reset();
    EXPECT_EQ(told.path(), failed);
    if (failed.isEmpty()) {
        EXPECT_TRUE(GlobalResources::instance()->isFileAssociationSet());
        EXPECT_EQ(read(file("ran")), QByteArray("update-desktop-database\nupdate-mime-database\n"));
        return;
    }
    EXPECT_EQ(told.cause(), row.cause) << told.reason().toStdString();
    EXPECT_FALSE(told.reason().isEmpty());
    EXPECT_FALSE(GlobalResources::instance()->isFileAssociationSet());
    EXPECT_FALSE(QFile::exists(file("ran"))) << read(file("ran")).toStdString();
    EXPECT_TRUE(folderContents(dataHome()).filter(QStringLiteral(".partial")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssociationFailure,
    ::testing::Values(
        AssociationFailureRow{"Written",
                              [](QString const&, std::unique_ptr<FileSizeLimit>&) { return QString(); },
                              FileFailure::Cause::Unknown},
        // As on a full disk: the first file, the icon, cannot be written.
        AssociationFailureRow{"BeyondTheFileSizeLimit",
                              [](QString const&, std::unique_ptr<FileSizeLimit>& limit) {
                                  limit = std::make_unique<FileSizeLimit>(16);
                                  return GlobalResources::iconPath();
                              },
                              FileFailure::Cause::FileSizeLimit},
        AssociationFailureRow{"EntryFolderIsAFile",
                              [](QString const& data, std::unique_ptr<FileSizeLimit>&) {
                                  QString const folder = data + QStringLiteral("/applications");
                                  QFile entries(folder);
                                  EXPECT_TRUE(QDir().mkpath(data) && entries.open(QIODevice::WriteOnly));
                                  return folder;
                              },
                              FileFailure::Cause::NotAFolder}),
    [](auto const& info) { return std::string(info.param.name); });

// Disabling stops at the first file that cannot be removed, and runs no cache tool after it.
TEST_F(AssociationFailure, AFileThatCannotBeRemovedIsTold)
{
    if (!OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    GlobalResources* const resources = GlobalResources::instance();
    resources->setFileAssociation(true);
    ASSERT_TRUE(resources->isFileAssociationSet());
    ASSERT_TRUE(QFile::remove(file("ran")));
    FileFailure told;
    {
        ScopedPermissions const readOnly(QFileInfo(GlobalResources::desktopEntryPath()).path(),
                                         ScopedPermissions::readOnlyFolder);
        try {
            resources->setFileAssociation(false);
        } catch (GlobalResources::ExceptionFileAssociation const& e) {
            told = e.fileFailure();
        }
    }
    EXPECT_EQ(told.path(), GlobalResources::desktopEntryPath());
    EXPECT_EQ(told.cause(), FileFailure::Cause::ReadOnlyFolder) << told.reason().toStdString();
    EXPECT_TRUE(resources->isFileAssociationSet());
    EXPECT_FALSE(QFile::exists(file("ran"))) << read(file("ran")).toStdString();
}

TEST_F(FileAssociation, TextFilesAreReadAsUtf8)
{
    GlobalResources* resources = GlobalResources::instance();
    write(file("ru.txt"), QStringLiteral("Пользовательское соглашение\n").toUtf8());
    EXPECT_EQ(resources->readTextFile(file("ru.txt")), QStringLiteral("Пользовательское соглашение\n"));
    write(file("bom.txt"), QByteArray("\xEF\xBB\xBF") + QStringLiteral("я").toUtf8());
    EXPECT_EQ(resources->readTextFile(file("bom.txt")), QStringLiteral("я"));
    EXPECT_TRUE(resources->readTextFile(file("missing.txt")).isEmpty());
}

// A text document that is no file reads as none, at once: a named pipe is not opened, where the
// reader would wait for a writer that never comes, and a socket or a device is not read.
TEST_F(FileAssociation, TextFilesThatAreNoFilesReadAsEmpty)
{
    GlobalResources* resources = GlobalResources::instance();
    ASSERT_TRUE(makeNamedPipe(file("pipe.txt")));
    ASSERT_TRUE(makeSocket(file("socket.txt")));
    ASSERT_TRUE(makeLinkToTheNullDevice(file("null.txt")));
    {
        NamedPipeReaderWatch const watch(file("pipe.txt"));
        EXPECT_TRUE(resources->readTextFile(file("pipe.txt")).isEmpty());
        EXPECT_FALSE(watch.hadAReader());
    }
    EXPECT_TRUE(resources->readTextFile(file("socket.txt")).isEmpty());
    EXPECT_TRUE(resources->readTextFile(file("null.txt")).isEmpty());
    write(file("linked.txt"), QByteArrayLiteral("text"));
    ASSERT_TRUE(QFile::link(file("linked.txt"), file("link.txt")));
    EXPECT_EQ(resources->readTextFile(file("link.txt")), QStringLiteral("text"));
}

} // namespace
