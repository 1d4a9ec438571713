// The file logic of the main window as the user reaches it: opening another diagram from the
// recent-file list in each state of the open one (clean, modified, saved elsewhere, changed on
// disk), and recent files that vanished or cannot be read.
#include "AppDiagrams.h"
#include "AppFolders.h"
#include "EventLoop.h"
#include "WindowActions.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "filefailure/PathDisplay.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <ostream>

namespace {

// Drives a real MainWindow through its recent-file actions and judges the result by the open
// diagram, the message box text and the bytes on disk. The fixture writes two small diagrams,
// opens the first in the window and keeps its contents as the baseline. Each test then changes the
// diagram or a file, looks up the entry for a path and triggers it. Where a box or dialog is
// expected, its answer is arranged before the trigger.
QString const changedOnDiskQuestion = QStringLiteral("Файл в файловой системе был изменен с момента открытия "
                                                     "или последнего сохранения диаграммы.\nПродолжить?");
// Compared whole with the text of the box, so wording and line break must match the window's
// exactly.
QString const saveQuestion = QStringLiteral("Диаграмма была изменена.\nВы хотите сохранить изменения?");

class FileLogicTest : public AppFolders {
protected:
    // The order matters: both files must exist and the second must be in the settings before the
    // window opens the first. Every test starts with the AND gate diagram open and unmodified.
    void SetUp() override
    {
        AppFolders::SetUp();
        Settings::instance()->Diagram.StartupDeviceType.set(AppDiagrams::simulatorTarget);
        first = file(QStringLiteral("first.kfd"));
        second = file(QStringLiteral("second.kfd"));
        writeDiagram(first, [](Diagram& diagram) { AppDiagrams::addAndGate(diagram); });
        writeDiagram(second, [](Diagram& diagram) { AppDiagrams::addTiedLoop(diagram); });
        // The second file is listed first, so that opening the first puts it on top.
        Settings::instance()->addRecentKfdFile(second);
        window = std::make_unique<MainWindow>(Settings::instance(), nullptr);
        ASSERT_TRUE(window->fileLogic()->openPath(first));
        pumpUpdatePass();
        firstContents = contentsOf(first);
    }

    void TearDown() override
    {
        // The window is destroyed before the base fixture undoes what it set up.
        window.reset();
        AppFolders::TearDown();
    }

    static void writeDiagram(QString const& path, std::function<void(Diagram&)> const& draw)
    {
        Diagram diagram;
        draw(diagram);
        diagram.saveAs(path);
    }

    static QByteArray contentsOf(QString const& path)
    {
        QFile read(path);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A failed open gives an empty array.
        EXPECT_TRUE(read.open(QIODevice::ReadOnly)) << path.toStdString();
        return read.readAll();
    }

    // The recent-file entry of `path` in the File menu.
    QAction* recentEntry(QString const& path) const
    {
        // The position in the stored list serves as the index into the window's actions, so both
        // must have the same order. A path no longer listed gives null.
        QStringList const paths = Settings::instance()->MainWindow.RecentKfdFilePaths.get();
        int const index = paths.indexOf(path);
        return index < 0 ? nullptr : window->recentFileActions().at(index);
    }

    // Deletes everything in the scene, so a modified diagram is also an empty one; later checks
    // use this to tell it from the diagram on disk.
    void modify()
    {
        window->diagram()->scene()->selectAll();
        window->diagram()->scene()->deleteSelection();
        pumpUpdatePass();
        ASSERT_TRUE(window->diagram()->isModified());
    }

    static void touch(QString const& path)
    {
        // ReadWrite does not truncate, so only the time changes, and setFileTime needs an open
        // file. A time 60 seconds ahead differs from the recorded one even where file times are
        // coarse.
        QFile touched(path);
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }

    std::unique_ptr<MainWindow> window;
    QString first;
    QString second;
    QByteArray firstContents;
};

enum class OpenState { Clean, Modified, ChangedOnDisk };

// One row of the table: the state before the click, the button pressed, whether the second file
// ends up open, and whether the first file then holds the emptied diagram.
struct OpenCase {
    char const* name;
    OpenState state;
    QMessageBox::StandardButton answer; // NoButton: no question expected
    bool opened;
    bool firstSaved;
};

// Lets GoogleTest print the row's name instead of its raw bytes.
void PrintTo(OpenCase const& c, std::ostream* os)
{
    *os << c.name;
}

class OpeningFromTheRecentList : public FileLogicTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpeningFromTheRecentList, AsksFirstAndLosesNothing)
{
    OpenCase const& c = GetParam();
    if (c.state == OpenState::Modified)
        modify();
    if (c.state == OpenState::ChangedOnDisk) {
        touch(first);
        firstContents = contentsOf(first);
    }
    // Without an expected question nothing is arranged, and the fresh Answered still holds an
    // empty string for the comparison below.
    Answer<QString> const asked =
        c.answer != QMessageBox::NoButton ? answerNextMessageBox(c.answer) : std::make_shared<Answered<QString>>();
    QAction* const entry = recentEntry(second);
    ASSERT_TRUE(entry);
    entry->trigger();
    pumpUpdatePass();

    // A clean diagram also selects the changed-on-disk text here, but it goes unused, as its row
    // has NoButton.
    QString const question = c.state == OpenState::Modified ? saveQuestion : changedOnDiskQuestion;
    EXPECT_EQ(asked->value(), c.answer == QMessageBox::NoButton ? QString() : question);
    EXPECT_EQ(window->diagram()->filePath(), c.opened ? second : first);
    if (!c.opened) {
        // Everything as it was: the open diagram with its changes, or marked for saving.
        EXPECT_EQ(window->diagram()->isModified(), c.state == OpenState::Modified);
        EXPECT_EQ(window->diagram()->scene()->blocks().isEmpty(), c.state == OpenState::Modified);
        // After No to the changed-on-disk question the diagram is unmodified, yet Save must be
        // enabled; the forced-save flag tells this case from a modified diagram.
        EXPECT_EQ(window->diagram()->isSaveForced(), c.state == OpenState::ChangedOnDisk);
        EXPECT_TRUE(WindowActions::find(*window, "actionSave")->isEnabled());
    }
    // In ModifiedSaved, modify() removed the gate and Yes saved that, so the file reads back
    // empty. In every other row its bytes must equal the baseline.
    if (c.firstSaved) {
        Diagram reread;
        reread.load(first);
        EXPECT_TRUE(reread.isEmpty());
    } else {
        EXPECT_EQ(contentsOf(first), firstContents);
    }
}

// The same button has opposite effects: No discards the changes and opens the second file in
// ModifiedDiscarded, but stays with the first in ChangedOnDiskKept.
INSTANTIATE_TEST_SUITE_P(
    FileLogicTest, OpeningFromTheRecentList,
    ::testing::Values(OpenCase{"Clean", OpenState::Clean, QMessageBox::NoButton, true, false},
                      OpenCase{"ModifiedCancelled", OpenState::Modified, QMessageBox::Cancel, false, false},
                      OpenCase{"ModifiedDiscarded", OpenState::Modified, QMessageBox::No, true, false},
                      OpenCase{"ModifiedSaved", OpenState::Modified, QMessageBox::Yes, true, true},
                      OpenCase{"ChangedOnDiskKept", OpenState::ChangedOnDisk, QMessageBox::No, false, false},
                      OpenCase{"ChangedOnDiskLeft", OpenState::ChangedOnDisk, QMessageBox::Yes, true, false}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(FileLogicTest, ADiagramSavedElsewhereKeepsTheOldFileAndOpensOthersWithoutAQuestion)
{
    modify();
    QString const elsewhere = file(QStringLiteral("elsewhere.kfd"));
    // The empty diagram cannot be saved under a new name, so a gate is drawn again.
    AppDiagrams::addAndGate(*window->diagram());
    answerNextModal([elsewhere](QWidget* modal) { chooseInFileDialog(modal, elsewhere); });
    WindowActions::trigger(*window, "actionSaveAs");
    EXPECT_EQ(window->diagram()->filePath(), elsewhere);
    EXPECT_FALSE(window->diagram()->isModified());
    EXPECT_EQ(contentsOf(first), firstContents);
    EXPECT_EQ(Settings::instance()->MainWindow.RecentKfdFilePaths.get().first(), elsewhere);

    // The entry is looked up again by path, since Save As has put the new file at the top of the
    // list.
    expectNoModalDuring([&] { recentEntry(second)->trigger(); });
    EXPECT_EQ(window->diagram()->filePath(), second);
}

TEST_F(FileLogicTest, AVanishedRecentFileIsNamedAndLeavesTheDiagram)
{
    // With unsaved changes present, the first box must still be the error and not the save
    // question: a missing file is reported before anything is asked about the diagram.
    modify();
    ASSERT_TRUE(QFile::remove(second));
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    recentEntry(second)->trigger();
    pumpUpdatePass();
    EXPECT_EQ(text->value(),
              QStringLiteral("Ошибка.\nФайл не существует.\n%1").arg(PathDisplay::wrappable(second)));
    EXPECT_EQ(window->diagram()->filePath(), first);
    EXPECT_TRUE(window->diagram()->isModified());
    EXPECT_EQ(recentEntry(second), nullptr);
}

TEST_F(FileLogicTest, AnUnreadableRecentFileIsNamedAndLeavesTheDiagram)
{
    // A folder in the file's place cannot be read as a file, whoever runs the test.
    ASSERT_TRUE(QFile::remove(second));
    // The folder can only be created once the file of that name is gone. The path then exists, so
    // the load error is expected instead of the missing-file one.
    ASSERT_TRUE(QDir().mkdir(second));
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    recentEntry(second)->trigger();
    pumpUpdatePass();
    EXPECT_EQ(text->value(),
              QStringLiteral("Не удалось загрузить файл.\nФайл: %1\nПричина: по этому пути находится папка.")
                  .arg(PathDisplay::wrappable(second)));
    EXPECT_EQ(window->diagram()->filePath(), first);
    // Nothing was modified here, so the gate must still be in the scene: the failed load has not
    // cleared it.
    EXPECT_FALSE(window->diagram()->scene()->blocks().isEmpty());
}

} // namespace
