#include "AppFolders.h"

#include "FileKinds.h"
#include "FileMode.h"
#include "SmallDisk.h"
#include "TestFiles.h"

#include "settings/GlobalResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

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
    resources->setFileAssociation(true);
    EXPECT_FALSE(resources->isFileAssociationSet());
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(read(files[i]), before[i]) << files[i].toStdString();
    // The desktop's cache tools write there too; of the saves, nothing is left.
    EXPECT_TRUE(folderContents(data).filter(QStringLiteral(".partial")).isEmpty());
    qputenv("XDG_DATA_HOME", savedData);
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
