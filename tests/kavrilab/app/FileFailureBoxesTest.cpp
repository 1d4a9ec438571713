// A file command that fails on a file tells the user, in the window's language, which file and
// why: below the command's own text the box names the file and the system's reason (a read-only
// file or folder, a folder that is gone, a size limit met while writing, a file that is missing or
// unreadable). The diagram and the file on disk stay as they were. The faults are real ones:
// permissions, which count here as for an ordinary user also under root, and the process's file
// size limit. A long name without a place to break is shown wrappable, and stays as given
// everywhere else.

#include "AppDiagrams.h"
#include "EventLoop.h"
#include "TranslatedWindowTest.h"
#include "WindowActions.h"

#include "CaseName.h"
#include "FileSizeLimit.h"
#include "LongNames.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"

#include "app/MainWindowFileLogic.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "filefailure/BoxTextCopy.h"
#include "filefailure/FileFailureCarrier.h"
#include "filefailure/PathDisplay.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

// What a case keeps in place while the command runs.
struct FailureScene {
    // The file the command fails on.
    QString path;
    std::vector<std::unique_ptr<ScopedPermissions>> permissions;
    std::unique_ptr<FileSizeLimit> limit;
};

enum class Command { Save, SaveAs, Open };

struct BoxFailureCase {
    char const* name;
    Command command;
    // Given the folder of the open diagram's file, which is "plant.kfd" in it.
    std::function<void(QString const&, FailureScene&)> arrange;
    // The box in Russian and in English; %1 is the failed file.
    char const* russian;
    char const* english;
    bool permissions;
    // Whether the question of a file changed on disk comes first (the file is gone), answered Yes.
    bool askedFirst = false;
};

void PrintTo(BoxFailureCase const& row, std::ostream* out)
{
    *out << row.name;
}

void keepPermissions(FailureScene& scene, QString const& path, QFile::Permissions permissions)
{
    scene.permissions.push_back(std::make_unique<ScopedPermissions>(path, permissions));
}

QString plantIn(QString const& folder)
{
    return folder + QStringLiteral("/plant.kfd");
}

BoxFailureCase const boxFailureCases[] = {
    {"SaveOverAReadOnlyFile", Command::Save,
     [](QString const& folder, FailureScene& scene) {
         scene.path = plantIn(folder);
         keepPermissions(scene, scene.path, ScopedPermissions::readOnly);
     },
     "Не удалось сохранить файл.\nФайл: %1\nПричина: файл доступен только для чтения.",
     "Failed to save file.\nFile: %1\nReason: the file is read-only.", true},
    {"SaveInAReadOnlyFolder", Command::Save,
     [](QString const& folder, FailureScene& scene) {
         scene.path = plantIn(folder);
         keepPermissions(scene, folder, ScopedPermissions::readOnlyFolder);
     },
     "Не удалось сохранить файл.\nФайл: %1\nПричина: папка доступна только для чтения.",
     "Failed to save file.\nFile: %1\nReason: the folder is read-only.", true},
    {"SaveInAFolderThatIsGone", Command::Save,
     [](QString const& folder, FailureScene& scene) {
         scene.path = plantIn(folder);
         ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral("-moved")));
     },
     "Не удалось сохранить файл.\nФайл: %1\nПричина: папка не существует.",
     "Failed to save file.\nFile: %1\nReason: the folder does not exist.", false, true},
    {"SaveBeyondTheFileSizeLimit", Command::Save,
     [](QString const& folder, FailureScene& scene) {
         scene.path = plantIn(folder);
         scene.limit = std::make_unique<FileSizeLimit>(40);
     },
     "Не удалось сохранить файл.\nФайл: %1\nПричина: файл превышает допустимый размер.",
     "Failed to save file.\nFile: %1\nReason: the file exceeds the size limit.", false},
    {"SaveAsIntoAReadOnlyFolder", Command::SaveAs,
     [](QString const& folder, FailureScene& scene) {
         QString const locked = folder + QStringLiteral("/locked");
         ASSERT_TRUE(QDir().mkdir(locked));
         scene.path = locked + QStringLiteral("/copy.kfd");
         keepPermissions(scene, locked, ScopedPermissions::readOnlyFolder);
     },
     "Не удалось сохранить файл.\nФайл: %1\nПричина: папка доступна только для чтения.",
     "Failed to save file.\nFile: %1\nReason: the folder is read-only.", true},
    {"OpenAMissingFile", Command::Open,
     [](QString const& folder, FailureScene& scene) { scene.path = folder + QStringLiteral("/none.kfd"); },
     "Не удалось загрузить файл.\nФайл: %1\nПричина: файл не существует.",
     "Failed to load file.\nFile: %1\nReason: the file does not exist.", false},
    {"OpenInAFolderThatIsGone", Command::Open,
     [](QString const& folder, FailureScene& scene) {
         scene.path = folder + QStringLiteral("/gone/plant.kfd");
     },
     "Не удалось загрузить файл.\nФайл: %1\nПричина: папка не существует.",
     "Failed to load file.\nFile: %1\nReason: the folder does not exist.", false},
    {"OpenAnUnreadableFile", Command::Open,
     [](QString const& folder, FailureScene& scene) {
         scene.path = folder + QStringLiteral("/other.kfd");
         AppDiagrams::saveAndGate(scene.path);
         keepPermissions(scene, scene.path, ScopedPermissions::none);
     },
     "Не удалось загрузить файл.\nФайл: %1\nПричина: нет прав на чтение файла.",
     "Failed to load file.\nFile: %1\nReason: no permission to read the file.", true},
    {"OpenAFileThatIsNoDiagram", Command::Open,
     [](QString const& folder, FailureScene& scene) {
         scene.path = folder + QStringLiteral("/notes.kfd");
         QFile notes(scene.path);
         ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
         notes.write("some notes, not a diagram\n");
     },
     "Не удалось загрузить файл.\nВыбранный файл не является файлом диаграммы VazirLab.\nФайл: %1",
     "Failed to load file.\nThe selected file is not a VazirLab diagram file.\nFile: %1", false},
};

QByteArray bytesOf(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileFailureBoxes : public TranslatedWindowTest,
                         public ::testing::WithParamInterface<std::tuple<BoxFailureCase, QLocale::Language>> {
protected:
    BoxFailureCase const& row() const { return std::get<0>(GetParam()); }
    bool russian() const { return std::get<1>(GetParam()) == QLocale::Russian; }

    // Runs the row's command on the open diagram, answering the box of the failure and what comes
    // before it: the file dialog of saving under a new name, the question of a changed file.
    QString runCommand(QString const& path)
    {
        Answer<Answer<QString>> afterQuestion;
        Answer<QString> box;
        if (row().askedFirst) {
            afterQuestion = answerNextModal([](QWidget* modal) {
                Answer<QString> failure = answerNextMessageBox(QMessageBox::Ok);
                static_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click();
                return failure;
            });
        } else {
            box = answerNextMessageBox(QMessageBox::Ok);
        }
        switch (row().command) {
        case Command::Save:
            WindowActions::trigger(*window, "actionSave");
            break;
        case Command::SaveAs:
            answerNextModal([path](QWidget* modal) { chooseInFileDialog(modal, path); },
                            [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
            WindowActions::trigger(*window, "actionSaveAs");
            break;
        case Command::Open:
            EXPECT_FALSE(window->fileLogic()->load(path));
            break;
        }
        pumpUpdatePass();
        if (afterQuestion)
            return afterQuestion->came() ? afterQuestion->value()->value() : QString();
        return box->value();
    }
};

TEST_P(FileFailureBoxes, NameTheFileAndTheReasonAndLoseNothing)
{
    if (row().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    openWindow(std::get<1>(GetParam()));
    QString const folder = file(QStringLiteral("plant"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString const opened = AppDiagrams::saveAndGate(plantIn(folder));
    ASSERT_TRUE(window->fileLogic()->openPath(opened));
    if (row().command == Command::Save) {
        // A change for the save to write: the diagram emptied (saving under a new name refuses an
        // empty diagram, and needs no change).
        window->diagram()->scene()->selectAll();
        window->diagram()->scene()->deleteSelection();
        pumpUpdatePass();
        ASSERT_TRUE(window->diagram()->isModified());
    }
    bool const modified = window->diagram()->isModified();
    QByteArray const before = bytesOf(opened);

    QString shown;
    {
        FailureScene scene;
        row().arrange(folder, scene);
        shown = runCommand(scene.path);
        scene.limit.reset();
        EXPECT_EQ(shown.toStdString(), QString::fromUtf8(russian() ? row().russian : row().english)
                                           .arg(PathDisplay::wrappable(scene.path))
                                           .toStdString());
    }

    EXPECT_EQ(window->diagram()->filePath(), QFileInfo(opened).absoluteFilePath())
        << "the diagram keeps its file";
    EXPECT_EQ(window->diagram()->isModified(), modified) << "and its changes";
    if (QFile::exists(opened)) {
        EXPECT_EQ(bytesOf(opened), before) << "the file is as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, FileFailureBoxes,
                         ::testing::Combine(::testing::ValuesIn(boxFailureCases),
                                            ::testing::Values(QLocale::Russian, QLocale::English)),
                         [](auto const& info) {
                             return caseNameOf(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == QLocale::Russian ? "_Russian" : "_English");
                         });

// What a box showed, and what the clipboard held after another part of the program had copied
// `elsewhere` and after a user had selected the whole text of the box and copied it with Ctrl+C.
struct BoxCopies {
    QString shown;
    QString copiedElsewhere;
    QString copiedFromTheBox;
};

BoxCopies copyFromBox(QWidget* modal, QString const& elsewhere)
{
    BoxCopies copies;
    auto* const box = qobject_cast<QMessageBox*>(modal);
    if (!box)
        return copies;
    copies.shown = box->text();
    QClipboard* const clipboard = QGuiApplication::clipboard();
    clipboard->setText(elsewhere);
    copies.copiedElsewhere = clipboard->text();
    for (QLabel* const label : box->findChildren<QLabel*>()) {
        if (label->text() != box->text())
            continue;
        label->setFocus();
        label->setSelection(0, label->text().size());
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        copies.copiedFromTheBox = clipboard->text();
    }
    box->button(QMessageBox::Ok)->click();
    return copies;
}

// A name of 255 bytes that has no place where a line may break, in a folder that does not exist:
// the diagram's save fails on the path as chosen, the box shows it with places to break, a copy of
// the box's text has the path as chosen, and the window remembers it as chosen.
class LongNameBox : public TranslatedWindowTest, public ::testing::WithParamInterface<QLocale::Language> {};

TEST_P(LongNameBox, IsWrappableWhileThePathStaysAsGiven)
{
    bool const russian = GetParam() == QLocale::Russian;
    openWindow(GetParam());
    QObject copiesWatched;
    BoxTextCopy::keepAsGiven(&copiesWatched);
    AppDiagrams::addAndGate(*window->diagram());
    pumpUpdatePass();
    // Two bytes of the name either way, two Latin letters or a Cyrillic one, become "_n".
    QString const path =
        file(QStringLiteral("gone")) + QLatin1Char('/') +
        longNameOfBytes(255, russian, ".kfd").replace(40, russian ? 1 : 2, QStringLiteral("_n"));
    ASSERT_EQ(QFile::encodeName(QFileInfo(path).fileName()).size(), 255);
    ASSERT_TRUE(PathDisplay::wrappable(path).contains(PathDisplay::breakOpportunity));

    try {
        window->diagram()->saveAs(path);
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (FileFailureCarrier const& failed) {
        EXPECT_EQ(QFile::encodeName(failed.fileFailure().path()), QFile::encodeName(path));
    }
    // A text of the program's own with a zero-width space, copied while the box is up.
    QString const elsewhere = QStringLiteral("Pump") + PathDisplay::breakOpportunity + QStringLiteral("line");
    Answer<BoxCopies> const box =
        answerNextModal([elsewhere](QWidget* modal) { return copyFromBox(modal, elsewhere); },
                        [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
    answerNextModal([path](QWidget* modal) { chooseInFileDialog(modal, path); },
                    [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
    WindowActions::trigger(*window, "actionSaveAs");
    pumpUpdatePass();

    QString const shown =
        russian ? QStringLiteral("Не удалось сохранить файл.\nФайл: %1\nПричина: папка не существует.")
                : QStringLiteral("Failed to save file.\nFile: %1\nReason: the folder does not exist.");
    EXPECT_EQ(box->value().shown.toStdString(), shown.arg(PathDisplay::wrappable(path)).toStdString());
    EXPECT_EQ(box->value().copiedFromTheBox.toStdString(), shown.arg(path).toStdString())
        << "the copy of the box's text has the path as chosen";
    EXPECT_EQ(box->value().copiedElsewhere, elsewhere) << "a copy made elsewhere is left as it is";
    EXPECT_EQ(QFile::encodeName(window->settings()->OpenFile.LastFilePath.get()), QFile::encodeName(path));
    EXPECT_TRUE(window->diagram()->filePath().isEmpty()) << "the diagram is bound to no file";
}

INSTANTIATE_TEST_SUITE_P(Languages, LongNameBox, ::testing::Values(QLocale::Russian, QLocale::English),
                         [](auto const& info) {
                             return info.param == QLocale::Russian ? "Russian" : "English";
                         });

} // namespace
