/*
 * Drives the monitor's text log through saving, starting a capture, closing the window, copying
 * and scrolling, and checks the bytes on disk, the texts of the boxes and the stored settings that
 * result. The fixture puts its own function in place of the file chooser, so a case sets
 * `chosenPath` before it saves and can look up in `offeredPaths` where the chooser was told to
 * start. Boxes are modal and block the call that raises them, so the answer is arranged before
 * that call and read after it. Failures are real ones: a missing folder, a file size limit, a full
 * disk and a name that is too long.
 */
#include "KcmWindowTest.h"
#include "FileMode.h"
#include "LongNames.h"
#include "ModalWatch.h"
#include "SmallDisk.h"
#include "TestFiles.h"

#include "filefailure/PathDisplay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// The chooser reads `chosenPath` at the moment it is called, so a case can change the path between
// two saves. An empty path plays the part of a cancelled dialog.
class KcmLog : public KcmWindowTest {
protected:
    void SetUp() override
    {
        KcmWindowTest::SetUp();
        open();
        // Set after open(), because the function belongs to the parts of the window that is under
        // test.
        parts().chooseSaveFile = [this](QWidget*, QString const& startPath) {
            offeredPaths << startPath;
            return chosenPath;
        };
    }

    void writeLog(QString const& text) { parts().textEdit->setPlainText(text); }

    // A file that cannot be opened gives the same empty array as an empty file, so only a
    // comparison with some expected bytes proves that the file is there.
    static QByteArray contents(QString const& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString chosenPath;
    // Start paths in the order of the calls; an empty list proves that no file was asked for.
    QStringList offeredPaths;
};

TEST_F(KcmLog, SavedAsUtf8AndTheNextSaveStartsBesideIt)
{
    writeLog(QString::fromUtf8("     0x123\t0x41\nкадр №1"));
    chosenPath = folder.filePath("capture.txt");
    ASSERT_TRUE(parts().saveLog(window.get()));
    // The last literal is cut before "1" because a hexadecimal escape takes in every hexadecimal
    // digit after it: \x96 followed by 1 would be read as \x961.
    EXPECT_EQ(contents(chosenPath),
              QByteArray("     0x123\t0x41\n\xd0\xba\xd0\xb0\xd0\xb4\xd1\x80 \xe2\x84\x96"
                         "1"));
    EXPECT_EQ(QSettings().value("MainWindow/LastSavePath").toString(), chosenPath);

    // The chooser is still called and its start path recorded, but the empty answer makes saveLog
    // return false. The path offered is "Untitled.txt" in the folder of capture.txt, the last one
    // saved.
    chosenPath.clear();
    EXPECT_FALSE(parts().saveLog(window.get()));
    ASSERT_EQ(offeredPaths.size(), 2);
    EXPECT_EQ(offeredPaths[1], folder.filePath("Untitled.txt"));
}

// A full pane drops its oldest lines for the frames that come in, and saving writes what it holds.
TEST_F(KcmLog, KeepsItsLastLinesAndSavesWhatItHolds)
{
    int const lines = MainWindow::Impl::TextEdit::kMaxLines;
    // The capture starts while the pane is empty; with text in it the start would first ask about
    // saving.
    startCapture();
    QStringList old;
    for (int i = 0; i < lines + 3; ++i)
        old << QStringLiteral("old %1").arg(i);
    // Three lines more than the pane holds: "old 0" to "old 2" fall out and "old 3" becomes the
    // first. Each of the two frames below adds one line and pushes out another, which leaves "old
    // 5" on top.
    writeLog(old.join('\n'));
    QTextDocument* const document = parts().textEdit->document();
    ASSERT_EQ(document->blockCount(), lines);
    EXPECT_EQ(document->firstBlock().text(), "old 3");

    bus().queueFrame(busFrame(0x123, {0x11}));
    bus().queueFrame(busFrame(0x123, {0x22}));
    // Frames are logged in the order they were queued, so once the second is the last line the
    // first is there too.
    ASSERT_TRUE(eventually([&] { return document->lastBlock().text().startsWith("     0x123\t0x22\t"); }));
    EXPECT_EQ(document->blockCount(), lines);
    EXPECT_EQ(document->firstBlock().text(), "old 5");

    chosenPath = folder.filePath("capture.txt");
    ASSERT_TRUE(parts().saveLog(window.get()));
    // Splitting gives exactly `lines` parts only if the file has no newline after its last line;
    // one would add an empty part.
    QList<QByteArray> const saved = contents(chosenPath).split('\n');
    ASSERT_EQ(saved.size(), lines);
    EXPECT_EQ(saved.first(), "old 5");
    EXPECT_TRUE(saved[lines - 2].startsWith("     0x123\t0x11\t"));
    EXPECT_TRUE(saved.last().startsWith("     0x123\t0x22\t"));
}

TEST_F(KcmLog, FileThatCannotBeOpenedIsReported)
{
    writeLog("line");
    chosenPath = folder.filePath("missing/capture.txt");
    Answer<QString> const shown = answerNextMessageBox(QMessageBox::Ok);
    EXPECT_FALSE(parts().saveLog(window.get()));
    EXPECT_EQ(shown->value(),
              "Failed to open file for writing.\nFile: " + PathDisplay::wrappable(chosenPath) +
                  "\nReason: the folder does not exist.");
    // The chosen path is remembered although the save failed.
    EXPECT_EQ(QSettings().value("MainWindow/LastSavePath").toString(), chosenPath);
}

// A write that fails half-way (here the file size limit, as a full disk would) is reported, the old
// file stays as it was, and the capture that asked for the save does not start and keep the log.
TEST_F(KcmLog, FailedWriteKeepsTheLogAndTheOldFile)
{
    chosenPath = folder.filePath("capture.txt");
    {
        QFile old(chosenPath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    writeLog(QString(100000, QLatin1Char('x')));

    // Only the soft limit is lowered, so the process may raise it again. SIGXFSZ has to be ignored
    // first: its default action ends the process, whereas ignored it lets the write fail with an
    // error. The 100000 characters of the log go well past the 4096 bytes allowed.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    Answer<QString> const question = answerNextMessageBox(QMessageBox::Yes);
    // The question box first; this answers the error box after it.
    Answer<QString> const failure = answerNextModal(
        [](QWidget* modal) {
            auto* box = static_cast<QMessageBox*>(modal);
            box->button(QMessageBox::Ok)->click();
            return box->text();
        },
        [](QWidget* modal) {
            // Picks the error box by the start of its text, as the question is a modal message box
            // too.
            auto* box = qobject_cast<QMessageBox*>(modal);
            return box && box->text().startsWith("Failed");
        });
    action("start")->trigger();
    // The limit holds for the whole process, so it is lifted before any check that may itself
    // write a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(question->came());
    QString const shown = failure->value();
    EXPECT_EQ(shown, "Failed to write file.\nFile: " + PathDisplay::wrappable(chosenPath) +
                         "\nReason: the file exceeds the size limit.");
    EXPECT_EQ(contents(chosenPath), "old");
    EXPECT_EQ(parts().textEdit->toPlainText().size(), 100000);
    settle();
    EXPECT_EQ(field("connection"), "Disconnected");
    EXPECT_TRUE(parts().canMon->isStopped());
}

// A log under a page on a full disk: the disk finds no room only when the file system takes the
// bytes, which a save that does not flush first would count as saved, leaving an empty file in the
// old one's place. The disk is a real one of the case's own where the machine allows it.
TEST_F(KcmLog, AFullDiskKeepsTheOldLogWithItsMode)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("disk"));
    SmallDisk const disk(QFile::encodeName(folder.filePath("disk")).toStdString(), 64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    // The old log and its mode come before fill(), after which there is no room to write them.
    chosenPath = writeTestFile(folder.filePath("disk/capture.txt"), "the log of yesterday");
    ASSERT_TRUE(setFileMode(chosenPath, 0600));
    ASSERT_TRUE(disk.fill());
    // Listed after the fill, so that the comparison shows only what the save itself changed.
    QStringList const before = folderContents(folder.filePath("disk"));
    writeLog(QString(9000, QLatin1Char('x')));
    Answer<QString> const shown = answerNextMessageBox(QMessageBox::Ok);
    EXPECT_FALSE(parts().saveLog(window.get()));
    EXPECT_EQ(shown->value(), "Failed to write file.\nFile: " + PathDisplay::wrappable(chosenPath) +
                                  "\nReason: the disk is full.");
    EXPECT_EQ(folderContents(folder.filePath("disk")), before) << "the old log stays, and nothing beside it";
    EXPECT_EQ(fileModeOf(chosenPath), 0600u);
}

// Names up to the system's limit, in both scripts, are saved over; the mode of the old log stays.
TEST_F(KcmLog, LongNamesAreSavedOverAndTheModeKept)
{
    writeLog(QString::fromUtf8("кадр 0x123"));
    int row = 0;
    for (int const bytes : {250, 251, 252, 253, 254, 255}) {
        for (bool const cyrillic : {false, true}) {
            QString const folderOfRow = folder.filePath(QString::number(row++));
            ASSERT_TRUE(QDir().mkdir(folderOfRow));
            chosenPath = writeTestFile(folderOfRow + '/' + longNameOfBytes(bytes, cyrillic, ".txt"), "old");
            // `row` has already been counted up here: the first Latin name lies in folder 0 and
            // sees row 1, so it gets 0644, and the Cyrillic one after it sees row 2 and gets 0700.
            // The pattern repeats for each length.
            mode_t const mode = row % 2 == 0 ? 0700 : 0644;
            ASSERT_TRUE(setFileMode(chosenPath, mode));
            ASSERT_TRUE(parts().saveLog(window.get())) << bytes << (cyrillic ? " Cyrillic" : " Latin");
            EXPECT_EQ(contents(chosenPath), QByteArray("\xd0\xba\xd0\xb0\xd0\xb4\xd1\x80 0x123"));
            // Hidden files are counted as well, so a temporary file left beside the log would make
            // this 2.
            EXPECT_EQ(QDir(folderOfRow).entryList(QDir::Files | QDir::Hidden).size(), 1);
            EXPECT_EQ(fileModeOf(chosenPath), mode);
        }
    }
    // One byte past the limit the system refuses the name, and the box says so.
    chosenPath = folder.filePath(QString(252, QLatin1Char('n')) + ".txt");
    // 252 letters and the four bytes of ".txt" make 256, where the longest name saved above has
    // 255.
    Answer<QString> const shown = answerNextMessageBox(QMessageBox::Ok);
    EXPECT_FALSE(parts().saveLog(window.get()));
    EXPECT_EQ(shown->value(), "Failed to open file for writing.\nFile: " + PathDisplay::wrappable(chosenPath) +
                                  "\nReason: the file name is longer than the system allows.");
}

TEST_F(KcmLog, StartAsksOnlyForANonEmptyLog)
{
    // Empty: no question, the capture starts.
    startCapture();
    action("stop")->trigger();
    ASSERT_TRUE(eventually([&] { return parts().canMon->isStopped(); }));

    writeLog("kept");
    // Cancel leaves both the log and the stopped capture as they were; No, further down, drops the
    // log and starts without asking for a file.
    Answer<QString> const cancel = answerNextMessageBox(QMessageBox::Cancel);
    action("start")->trigger();
    EXPECT_TRUE(cancel->came());
    EXPECT_TRUE(parts().canMon->isStopped());
    EXPECT_EQ(parts().textEdit->toPlainText(), "kept");

    answerNextMessageBox(QMessageBox::No);
    startCapture();
    EXPECT_TRUE(offeredPaths.isEmpty());
    EXPECT_FALSE(parts().textEdit->toPlainText().startsWith("kept"));
}

TEST_F(KcmLog, CancelledQuestionKeepsTheWindowOpenAndCapturing)
{
    startCapture();
    writeLog("line");
    Answer<QString> const cancel = answerNextMessageBox(QMessageBox::Cancel);
    EXPECT_FALSE(closeWindow());
    EXPECT_TRUE(cancel->came());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(parts().canMon->isRunning());
    // The layout is stored when the window closes, so the missing key shows that the refused close
    // wrote nothing.
    EXPECT_FALSE(QSettings().contains("MainWindow/State"));

    parts().textEdit->clear();
    EXPECT_TRUE(closeWindow());
    EXPECT_TRUE(parts().canMon->isStopped() || !parts().canMon->isRunning());
}

TEST_F(KcmLog, CopiesCarryPlainTextOnly)
{
    writeLog("0x123\tA");
    parts().textEdit->selectAll();
    parts().textEdit->copy();
    QMimeData const* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    // QTextEdit by itself also offers rich text when it copies; the exact list of formats rules
    // that out.
    EXPECT_EQ(data->formats(), QStringList{"text/plain"});
    EXPECT_EQ(data->text(), "0x123\tA");
}

TEST_F(KcmLog, WheelWithCtrlScrollsAndKeepsTheFont)
{
    QStringList lines;
    for (int i = 0; i < 500; ++i)
        lines << QString::number(i);
    writeLog(lines.join('\n'));
    QFont before = parts().textEdit->document()->defaultFont();
    QWidget* viewport = parts().textEdit->viewport();
    QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // An angle of -120 is one notch downwards. A read-only QTextEdit would take Ctrl with the
    // wheel as zoom, which is why the font is compared as well as the scroll position.
    QWheelEvent wheel(at, QPointF(viewport->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_GT(parts().textEdit->verticalScrollBar()->value(), 0);
    EXPECT_EQ(parts().textEdit->document()->defaultFont(), before);
}

} // namespace
