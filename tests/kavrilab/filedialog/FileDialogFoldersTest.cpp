// The program's file dialogs beside names that are not UTF-8 text. Qt 5 decodes a file name as
// UTF-8 text and would take a relative path in a working folder of such a name under another name:
// there the dialogs open in the home folder. Qt also leaves names that are not text out of every
// listing, so the dialogs never show them, and nothing can be chosen by a name Qt changed.

#include "EventLoop.h"
#include "ModalWatch.h"

#include "filedialog/FileDialog.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr int listLoadMs = 10000;

// What a shown dialog offered: its folder, the file it proposed and the names its list showed.
struct Offered {
    QString folder;
    QString file;
    QStringList listed;
};

// Keeps what the dialog offered, its list once it shows `rows` names, and cancels it.
Offered offeredAndCancelled(QWidget* modal, int rows)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    Offered offered;
    if (!dialog)
        return offered;
    offered.folder = dialog->directory().absolutePath();
    offered.file = dialog->selectedFiles().value(0);
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    QAbstractItemModel const* files = list->model();
    // The list is filled by a thread of Qt's; a name it would add late has time to come.
    EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(list->rootIndex()) >= rows; }, listLoadMs));
    QTest::qWait(200);
    for (int row = 0; row < files->rowCount(list->rootIndex()); ++row)
        offered.listed << files->index(row, 0, list->rootIndex()).data().toString();
    offered.listed.sort();
    chooseInFileDialog(modal, QString());
    return offered;
}

// A folder of the case's own holding the folder "w\xFF", whose name is not text, with files and a
// folder of names that are text and are not; the case runs in the folder it names.
class DialogBesideNamesThatAreNoText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        char saved[PATH_MAX];
        ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
        workingFolder = saved;
        bytes = QFile::encodeName(root.path()) + "/w\xff";
        ASSERT_EQ(mkdir(bytes.constData(), 0700), 0);
        for (char const* name : {"/a.kfd", "/b\xfe.kfd", "/Схема.kfd"})
            ASSERT_TRUE(touch(bytes + name));
        ASSERT_EQ(mkdir((bytes + "/s\xfd").constData(), 0700), 0);
        ASSERT_EQ(mkdir((bytes + "/папка").constData(), 0700), 0);
    }

    void TearDown() override
    {
        ASSERT_EQ(chdir(workingFolder.constData()), 0);
        for (char const* name : {"/a.kfd", "/b\xfe.kfd", "/Схема.kfd"})
            unlink((bytes + name).constData());
        for (char const* name : {"/s\xfd", "/папка", ""})
            rmdir((bytes + name).constData());
    }

    static bool touch(QByteArray const& path)
    {
        int const fd = open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        return fd >= 0 && close(fd) == 0;
    }

    QTemporaryDir root;
    QByteArray workingFolder;
    QByteArray bytes;
};

TEST_F(DialogBesideNamesThatAreNoText, OpensInTheHomeFolderForARelativeStart)
{
    ASSERT_EQ(chdir(bytes.constData()), 0);
    auto const opened = answerNextModal([](QWidget* modal) { return offeredAndCancelled(modal, 0); });
    EXPECT_EQ(FileDialog::openFileName(nullptr, QStringLiteral("open"), QString(), QString()), QString());
    EXPECT_EQ(opened->value().folder, QDir::homePath());

    auto const saved = answerNextModal([](QWidget* modal) { return offeredAndCancelled(modal, 0); });
    EXPECT_EQ(FileDialog::saveFileName(nullptr, QStringLiteral("save"), QStringLiteral("Безымянный.kfd"),
                                       QString()),
              QString());
    EXPECT_EQ(saved->value().folder, QDir::homePath());
    EXPECT_EQ(saved->value().file, QDir::home().filePath(QStringLiteral("Безымянный.kfd")));
}

// Where the working folder's name is text, however it is written, a relative start stays in it.
TEST_F(DialogBesideNamesThatAreNoText, OpensInAWorkingFolderOfATextName)
{
    QString const cyrillic = root.filePath(QStringLiteral("рабочая папка"));
    ASSERT_TRUE(QDir().mkpath(cyrillic));
    ASSERT_EQ(chdir(QFile::encodeName(cyrillic).constData()), 0);
    auto const saved = answerNextModal([](QWidget* modal) { return offeredAndCancelled(modal, 0); });
    EXPECT_EQ(FileDialog::saveFileName(nullptr, QStringLiteral("save"), QStringLiteral("Безымянный.kfd"),
                                       QString()),
              QString());
    EXPECT_EQ(saved->value().folder, cyrillic);
    EXPECT_EQ(saved->value().file, cyrillic + QStringLiteral("/Безымянный.kfd"));
    ASSERT_TRUE(QDir(cyrillic).removeRecursively());
}

// Qt lists the text names of a folder only: the dialog shows no folder whose name is not text,
// and so reaches none, and of a folder's files and folders it shows those whose names are text.
TEST_F(DialogBesideNamesThatAreNoText, ListsTheNamesThatAreText)
{
    QDir const parent(root.path());
    QStringList const folders = parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(folders, QStringList()) << "Qt 5 lists no name that is not text";
    QString const textFolder = root.filePath(QStringLiteral("t"));
    ASSERT_TRUE(QDir().mkpath(textFolder));
    for (char const* name : {"/a.kfd", "/b\xfe.kfd", "/Схема.kfd"})
        ASSERT_TRUE(touch(QFile::encodeName(textFolder) + name));
    ASSERT_EQ(mkdir((QFile::encodeName(textFolder) + "/s\xfd").constData(), 0700), 0);
    auto const listed = answerNextModal([](QWidget* modal) { return offeredAndCancelled(modal, 2); });
    EXPECT_EQ(FileDialog::openFileName(nullptr, QStringLiteral("open"), textFolder, QString()), QString());
    EXPECT_EQ(listed->value().listed, (QStringList{QStringLiteral("a.kfd"), QStringLiteral("Схема.kfd")}));
    unlink((QFile::encodeName(textFolder) + "/b\xfe.kfd").constData());
    rmdir((QFile::encodeName(textFolder) + "/s\xfd").constData());
    ASSERT_TRUE(QDir(textFolder).removeRecursively());
}

} // namespace
