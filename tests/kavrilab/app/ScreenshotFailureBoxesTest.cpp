// The picture of the shown level exported through the window's command: a picture that cannot be
// written is told in the window's language, the command's text naming the picture's absolute path,
// with the file and the system's reason below it, and the picture that was there stays byte for byte, with nothing left beside
// it. Permissions count here as for an ordinary user, also under root; the full disk is a real
// one where the machine allows it, the file size limit the process's own.

#include "TranslatedWindowTest.h"
#include "WindowActions.h"

#include "FileFaults.h"
#include "LanguageCaseName.h"
#include "ModalWatch.h"
#include "OrdinaryFileRights.h"
#include "TestFiles.h"

#include "filefailure/PathDisplay.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>

#include <functional>
#include <ostream>
#include <tuple>

namespace {

struct ScreenshotScene {
    // The case's folder, with the picture of yesterday "scheme.png" in it.
    QString folder;
    QString path;
    FileFaults faults;
};

struct ScreenshotBoxCase {
    char const* name;
    std::function<void(ScreenshotScene&, QByteArray const& oldPicture)> arrange;
    // The box in Russian and in English, %1 the picture; empty when the picture is written.
    char const* russian;
    char const* english;
    bool permissions;
};

void PrintTo(ScreenshotBoxCase const& row, std::ostream* out)
{
    *out << row.name;
}

ScreenshotBoxCase const screenshotBoxCases[] = {
    {"AnOldPictureIsReplaced", [](ScreenshotScene&, QByteArray const&) {}, "", "", false},
    {"AReadOnlyPicture",
     [](ScreenshotScene& s, QByteArray const&) {
         s.faults.keepPermissions(s.path, ScopedPermissions::readOnly);
     },
     "Не удалось сохранить скриншот.\nВозникла ошибка при записи в файл:\n%1\nПричина: файл доступен только для чтения.",
     "Failed to save screenshot.\nAn error occurred while writing to file:\n%1\nReason: the file is read-only.", true},
    {"AReadOnlyFolder",
     [](ScreenshotScene& s, QByteArray const&) {
         s.faults.keepPermissions(s.folder, ScopedPermissions::readOnlyFolder);
     },
     "Не удалось сохранить скриншот.\nВозникла ошибка при записи в файл:\n%1\nПричина: папка доступна только для чтения.",
     "Failed to save screenshot.\nAn error occurred while writing to file:\n%1\nReason: the folder is read-only.", true},
    {"BeyondTheFileSizeLimit", [](ScreenshotScene& s, QByteArray const&) { s.faults.limitFileSize(100); },
     "Не удалось сохранить скриншот.\nВозникла ошибка при записи в файл:\n%1\nПричина: файл превышает допустимый размер.",
     "Failed to save screenshot.\nAn error occurred while writing to file:\n%1\nReason: the file exceeds the size limit.", false},
    {"OnAFullDisk",
     [](ScreenshotScene& s, QByteArray const& old) {
         QString const disk = s.faults.smallDisk(s.folder);
         if (disk.isEmpty())
             GTEST_SKIP() << s.faults.whyNoDisk();
         s.path = writeTestFile(disk + QStringLiteral("/scheme.png"), old);
         ASSERT_TRUE(s.faults.disk->fill());
     },
     "Не удалось сохранить скриншот.\nВозникла ошибка при записи в файл:\n%1\nПричина: на диске нет места.",
     "Failed to save screenshot.\nAn error occurred while writing to file:\n%1\nReason: the disk is full.", false},
};

class ScreenshotFailureBoxes
    : public TranslatedWindowTest,
      public ::testing::WithParamInterface<std::tuple<ScreenshotBoxCase, QLocale::Language>> {
protected:
    ScreenshotBoxCase const& row() const { return std::get<0>(GetParam()); }
    bool russian() const { return std::get<1>(GetParam()) == QLocale::Russian; }
};

TEST_P(ScreenshotFailureBoxes, NameTheFileAndTheReasonAndKeepTheOldPicture)
{
    if (row().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    openWindow(std::get<1>(GetParam()));
    QByteArray const oldPicture = pictureBytes(Qt::blue);
    ScreenshotScene scene;
    scene.folder = file(QStringLiteral("pictures"));
    ASSERT_TRUE(QDir().mkpath(scene.folder));
    scene.path = writeTestFile(scene.folder + QStringLiteral("/scheme.png"), oldPicture);
    row().arrange(scene, oldPicture);
    if (IsSkipped() || HasFatalFailure())
        return;
    QStringList const before = folderContents(scene.folder);

    QString const path = scene.path;
    answerNextModal([path](QWidget* modal) { chooseReplacingInFileDialog(modal, path); },
                    [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
    bool const written = *row().russian == '\0';
    Answer<QString> box;
    if (!written)
        box = answerNextMessageBox(QMessageBox::Ok);
    if (written) {
        expectNoModalDuring([&] { WindowActions::trigger(*window, "actionSaveScreenshot"); },
                            [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
    } else {
        WindowActions::trigger(*window, "actionSaveScreenshot");
    }
    scene.faults.limit.reset();

    if (written) {
        QImage const saved(scene.path, "PNG");
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), window->diagram()->scene()->frameImage());
        EXPECT_EQ(QDir(scene.folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("scheme.png")});
        return;
    }
    EXPECT_EQ(box->value().toStdString(), QString::fromUtf8(russian() ? row().russian : row().english)
                                              .arg(PathDisplay::wrappable(scene.path))
                                              .toStdString());
    EXPECT_EQ(folderContents(scene.folder), before) << "the old picture stays, and nothing beside it";
}

INSTANTIATE_TEST_SUITE_P(Failures, ScreenshotFailureBoxes,
                         ::testing::Combine(::testing::ValuesIn(screenshotBoxCases),
                                            ::testing::Values(QLocale::Russian, QLocale::English)),
                         ByCaseNameAndLanguage());

} // namespace
