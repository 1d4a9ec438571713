// The window's writers of whole files, Save, Save As and the picture export, through the window's
// own code: names up to the system's limit in both scripts are saved over with nothing left beside
// them, the mode of the replaced file stays, a full disk keeps the old file byte for byte with its
// mode and tells the file and the reason, and a name past the limit is refused with the reason.
// The full disk is a real one where the machine allows it.

#include "AppDiagrams.h"
#include "EventLoop.h"
#include "TranslatedWindowTest.h"
#include "WindowActions.h"

#include "FileFaults.h"
#include "FileKinds.h"
#include "FileMode.h"
#include "LongNames.h"
#include "ModalWatch.h"
#include "TestFiles.h"

#include "app/MainWindowFileLogic.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "filefailure/PathDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <ostream>

namespace {

enum class WindowWriter { Save, SaveAs, Picture };

char const* windowWriterName(WindowWriter writer)
{
    switch (writer) {
    case WindowWriter::Save:
        return "Save";
    case WindowWriter::SaveAs:
        return "SaveAs";
    case WindowWriter::Picture:
        return "Picture";
    }
    return "";
}

ino_t inodeOf(QString const& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

mode_t kindOf(QString const& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

class WindowSafeSave : public TranslatedWindowTest, public ::testing::WithParamInterface<WindowWriter> {
protected:
    void SetUp() override
    {
        TranslatedWindowTest::SetUp();
        openWindow(QLocale::English);
        // Save As refuses an empty diagram; Save opens one of its own.
        if (GetParam() != WindowWriter::Save) {
            AppDiagrams::addAndGate(*window->diagram());
            pumpUpdatePass();
        }
    }

    // The file the writer replaces in `folder`: a diagram, the one the window has open for Save,
    // or a picture.
    QString placeOldFile(QString const& folder, QString const& name)
    {
        QString const path = folder + QLatin1Char('/') + name;
        switch (GetParam()) {
        case WindowWriter::Save:
            AppDiagrams::saveAndGate(path);
            EXPECT_TRUE(window->fileLogic()->openPath(path));
            // A change for the save to write: the diagram emptied.
            window->diagram()->scene()->selectAll();
            window->diagram()->scene()->deleteSelection();
            pumpUpdatePass();
            EXPECT_TRUE(window->diagram()->isModified());
            break;
        case WindowWriter::SaveAs:
            AppDiagrams::saveAndGate(path, 2);
            break;
        case WindowWriter::Picture:
            writeTestFile(path, pictureBytes(Qt::blue));
            break;
        }
        return path;
    }

    // Runs the writer onto `path`, answering the file dialog of Save As.
    void run(QString const& path)
    {
        switch (GetParam()) {
        case WindowWriter::Save:
            WindowActions::trigger(*window, "actionSave");
            break;
        case WindowWriter::SaveAs:
            answerNextModal([path](QWidget* modal) { chooseReplacingInFileDialog(modal, path); },
                            [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
            WindowActions::trigger(*window, "actionSaveAs");
            break;
        case WindowWriter::Picture:
            window->exportToPng(path);
            break;
        }
        pumpUpdatePass();
    }

    // Runs the writer, which is to show no box.
    void write(QString const& path)
    {
        expectNoModalDuring([&] { run(path); },
                            [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
    }

    // Runs the writer, which is to fail; the text of its box.
    QString fail(QString const& path)
    {
        Answer<QString> const box = answerNextMessageBox(QMessageBox::Ok);
        run(path);
        return box->value();
    }

    QString suffix() const { return GetParam() == WindowWriter::Picture ? ".png" : ".kfd"; }
};

TEST_P(WindowSafeSave, LongNamesAreSavedOverWithNothingBesideThem)
{
    int row = 0;
    for (int bytes = 250; bytes <= 255; ++bytes) {
        for (bool const cyrillic : {false, true}) {
            SCOPED_TRACE(testing::Message() << bytes << (cyrillic ? " bytes of Cyrillic" : " bytes of Latin"));
            QString const folder = file(QStringLiteral("row%1").arg(row++));
            ASSERT_TRUE(QDir().mkpath(folder));
            QString const name = longNameOfBytes(bytes, cyrillic, suffix().toLatin1().constData());
            ASSERT_EQ(QFile::encodeName(name).size(), bytes);
            QString const path = placeOldFile(folder, name);
            ino_t const old = inodeOf(path);
            write(path);
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
            EXPECT_NE(inodeOf(path), old) << "the file is written anew, beside the old one";
        }
    }
}

TEST_P(WindowSafeSave, TheModeOfTheReplacedFileStays)
{
    int row = 0;
    for (mode_t const mode : {0600, 0700, 0644, 0755}) {
        QString const folder = file(QStringLiteral("mode%1").arg(row++));
        ASSERT_TRUE(QDir().mkpath(folder));
        QString const path = placeOldFile(folder, QStringLiteral("plant") + suffix());
        ASSERT_TRUE(setFileMode(path, mode));
        ino_t const old = inodeOf(path);
        write(path);
        EXPECT_NE(inodeOf(path), old);
        EXPECT_EQ(fileModeOf(path), mode) << std::oct << mode;
    }
}

// A save of the same target killed between its last two steps left its whole file beside the
// target (named as the kill leaves it: the program's tests plant the kill itself); the next save
// from the window removes it, and leaves what is the user's.
TEST_P(WindowSafeSave, TheNextSaveClearsWhatAKilledSaveLeft)
{
    pid_t const gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    QString const folder = file(QStringLiteral("plant"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString const name = QStringLiteral("plant") + suffix();
    QString const path = placeOldFile(folder, name);
    QString const left = QStringLiteral("%1.%2.0.partial").arg(name).arg(gone);
    QString const users = name + QStringLiteral(".backup");
    writeTestFile(folder + QLatin1Char('/') + left, "the whole file of a killed save");
    writeTestFile(folder + QLatin1Char('/') + users, "the user's copy");
    write(path);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{name, users}));
}

TEST_P(WindowSafeSave, AFullDiskKeepsTheOldFileWholeWithItsMode)
{
    FileFaults faults;
    QString const disk = faults.smallDisk(home());
    if (disk.isEmpty())
        GTEST_SKIP() << faults.whyNoDisk();
    QString const path = placeOldFile(disk, QStringLiteral("plant") + suffix());
    ASSERT_TRUE(setFileMode(path, 0640));
    ASSERT_TRUE(faults.disk->fill());
    QStringList const before = folderContents(disk);
    QString const shown = fail(path);
    if (GetParam() == WindowWriter::Picture)
        EXPECT_EQ(shown,
                  QStringLiteral("Failed to save screenshot.\nAn error occurred while writing to file:\n%1\n"
                                 "Reason: the disk is full.")
                      .arg(PathDisplay::wrappable(path)));
    else
        EXPECT_EQ(shown, QStringLiteral("Failed to save file.\nFile: %1\nReason: the disk is full.")
                             .arg(PathDisplay::wrappable(path)));
    EXPECT_EQ(folderContents(disk), before) << "the old file stays, and nothing beside it";
    EXPECT_EQ(fileModeOf(path), 0640u);
}

// A path that names no regular file is never replaced: the box tells what it is, and it stays.
// Each writer meets one kind (a window that failed to save asks before it opens the next file).
TEST_P(WindowSafeSave, WhatIsNoFileIsRefusedAndToldForWhatItIs)
{
    struct Kind {
        char const* name;
        bool (*make)(QString const&);
        // What the path names, as lstat sees it.
        mode_t kind;
        char const* reason;
    };
    Kind const kinds[] = {
        {"pipe", makeNamedPipe, S_IFIFO, "this path is a named pipe, not a file"},
        {"socket", makeSocket, S_IFSOCK, "this path is a socket, not a file"},
        {"device", makeLinkToTheNullDevice, S_IFLNK, "this path is a device, not a file"},
    };
    Kind const& kind = kinds[static_cast<int>(GetParam())];
    QString const folder = file(QString::fromLatin1(kind.name));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString const path = placeOldFile(folder, QStringLiteral("plant") + suffix());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(kind.make(path));
    std::unique_ptr<NamedPipeReaderWatch> const watch =
        kind.make == makeNamedPipe ? std::make_unique<NamedPipeReaderWatch>(path) : nullptr;
    QStringList const before = folderContents(folder);
    // Save sees the file it opened changed on disk, and the user goes on.
    if (GetParam() == WindowWriter::Save)
        answerNextModal(
            [](QWidget* modal) { static_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click(); },
            [](QWidget* modal) {
                auto const* box = qobject_cast<QMessageBox*>(modal);
                return box && box->button(QMessageBox::Yes);
            });
    Answer<QString> const box = answerNextModal(
        [](QWidget* modal) {
            auto* const failed = static_cast<QMessageBox*>(modal);
            QString const text = failed->text();
            failed->button(QMessageBox::Ok)->click();
            return text;
        },
        [](QWidget* modal) {
            auto const* failed = qobject_cast<QMessageBox*>(modal);
            return failed && failed->button(QMessageBox::Ok);
        });
    run(path);
    QString const shown = box->value();
    QString const told =
        QStringLiteral("%1\nReason: %2.").arg(PathDisplay::wrappable(path), QLatin1String(kind.reason));
    if (GetParam() == WindowWriter::Picture)
        EXPECT_EQ(shown.section(QLatin1Char('\n'), 1),
                  QStringLiteral("An error occurred while writing to file:\n") + told);
    else
        EXPECT_EQ(shown, QStringLiteral("Failed to save file.\nFile: ") + told);
    EXPECT_EQ(folderContents(folder), before) << "nothing is beside it";
    EXPECT_EQ(kindOf(path), kind.kind) << "it stays what it was";
}

// A save cut on its in-place road left the old content in a copy beside the file; a save that
// fails then names that copy in its box, and keeps it.
TEST_P(WindowSafeSave, AFailureNamesTheCopyACutSaveLeft)
{
    FileFaults faults;
    QString const disk = faults.smallDisk(home());
    if (disk.isEmpty())
        GTEST_SKIP() << faults.whyNoDisk();
    pid_t const gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    QString const name = QStringLiteral("plant") + suffix();
    QString const path = placeOldFile(disk, name);
    QString const copy = disk + QStringLiteral("/%1.%2.0.old").arg(name).arg(gone);
    writeTestFile(copy, "the old content");
    ASSERT_TRUE(faults.disk->fill());
    QStringList const before = folderContents(disk);
    QString const shown = fail(path);
    QString const told =
        QStringLiteral("%1\nReason: the disk is full.\nThe file's old content is kept here: %2")
            .arg(PathDisplay::wrappable(path), PathDisplay::wrappable(copy));
    if (GetParam() == WindowWriter::Picture)
        EXPECT_EQ(shown.section(QLatin1Char('\n'), 1),
                  QStringLiteral("An error occurred while writing to file:\n") + told);
    else
        EXPECT_EQ(shown, QStringLiteral("Failed to save file.\nFile: ") + told);
    EXPECT_EQ(folderContents(disk), before);
}

INSTANTIATE_TEST_SUITE_P(Writers, WindowSafeSave,
                         ::testing::Values(WindowWriter::Save, WindowWriter::SaveAs, WindowWriter::Picture),
                         [](auto const& info) { return std::string(windowWriterName(info.param)); });

// One byte past the limit the system refuses the name: the box tells so in the window's language.
struct BeyondTheLimitRow {
    WindowWriter writer;
    QLocale::Language language;
    char const* box;
};

void PrintTo(BeyondTheLimitRow const& row, std::ostream* out)
{
    *out << windowWriterName(row.writer) << (row.language == QLocale::Russian ? " in Russian" : " in English");
}

class WindowNameBeyondTheLimit : public TranslatedWindowTest,
                                 public ::testing::WithParamInterface<BeyondTheLimitRow> {};

TEST_P(WindowNameBeyondTheLimit, IsRefusedWithTheReason)
{
    openWindow(GetParam().language);
    AppDiagrams::addAndGate(*window->diagram());
    pumpUpdatePass();
    QString const folder = file(QStringLiteral("plant"));
    ASSERT_TRUE(QDir().mkpath(folder));
    bool const picture = GetParam().writer == WindowWriter::Picture;
    QString const path =
        folder + QLatin1Char('/') + QString(126, QChar(0x44F)) + (picture ? QStringLiteral(".png") : QStringLiteral(".kfd"));
    Answer<QString> const box = answerNextMessageBox(QMessageBox::Ok);
    if (picture) {
        window->exportToPng(path);
    } else {
        answerNextModal([path](QWidget* modal) { chooseInFileDialog(modal, path); },
                        [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
        WindowActions::trigger(*window, "actionSaveAs");
    }
    pumpUpdatePass();
    EXPECT_EQ(box->value().toStdString(),
              QString::fromUtf8(GetParam().box).arg(PathDisplay::wrappable(path)).toStdString());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, WindowNameBeyondTheLimit,
    ::testing::Values(
        BeyondTheLimitRow{WindowWriter::SaveAs, QLocale::Russian,
                          "Не удалось сохранить файл.\nФайл: %1\nПричина: имя файла длиннее, чем допускает система."},
        BeyondTheLimitRow{WindowWriter::SaveAs, QLocale::English,
                          "Failed to save file.\nFile: %1\nReason: the file name is longer than the system allows."},
        BeyondTheLimitRow{WindowWriter::Picture, QLocale::Russian,
                          "Не удалось сохранить скриншот.\nВозникла ошибка при записи в файл:\n%1\n"
                          "Причина: имя файла длиннее, чем допускает система."},
        BeyondTheLimitRow{WindowWriter::Picture, QLocale::English,
                          "Failed to save screenshot.\nAn error occurred while writing to file:\n%1\n"
                          "Reason: the file name is longer than the system allows."}),
    [](auto const& info) {
        return std::string(windowWriterName(info.param.writer)) +
               (info.param.language == QLocale::Russian ? "_Russian" : "_English");
    });

} // namespace
