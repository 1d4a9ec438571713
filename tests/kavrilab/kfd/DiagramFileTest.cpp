/*
 * Takes diagrams through saving and loading with real files, and checks what each operation leaves
 * behind: the body bytes, the recorded path, the modified and forced flags, and the entries in the
 * folder. The failure tests first save a diagram, which gives it a path and an unmodified state,
 * then push a command so that it counts as modified, and expect the failed operation to change
 * none of that. Bodies compared through toByteArray come without their container; writeContainer
 * wraps such a body in a version the test chooses, and writeFile puts down raw bytes.
 */
#include "EditorTest.h"
#include "FakeCommands.h"
#include "FileKinds.h"

#include "commands/UndoStack.h"
#include "items/Element.h"
#include "kfd/Kfd.h"
#include "kfd/KfdFileIO.h"

#include "cells/FormulaCell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A diagram document saved to and loaded from real files in a temporary folder.
class DiagramFileTest : public EditorTest {
protected:
    QString path(QString const& name) const { return folder.filePath(name); }

    Element* addElement(int x, int y)
    {
        auto* block = new Element(3, 2, 1, 260, scene());
        block->setPosition(x, y);
        block->addToScene();
        return block;
    }

    void pushCommand(std::string name)
    {
        diagram->pushCommandChecked(
            std::make_unique<ScriptedCommand>(CommandScript{std::move(name), &log, {}}));
    }

    // An ASSERT in a helper returns from the helper alone, so the calling test goes on after a
    // failure here. The file is closed as `out` goes out of scope, before the caller loads it.
    static void writeFile(QString const& file, QByteArray const& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    // The version is the caller's choice, so files of versions that the loader refuses can be made
    // around an ordinary body.
    static void writeContainer(QString const& file, int version, QByteArray const& body)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        Kfd::write(&out, version, body);
    }

    QTemporaryDir folder;
    CommandLog log;
};

TEST_F(DiagramFileTest, SaveThenLoadGivesTheSameDiagram)
{
    addElement(26, 39)->setIdNumber(BlockIdNumber(5));
    addElement(390, 39)->setIdNumber(BlockIdNumber(6));
    scene()->setFrameWidth(1300);
    QByteArray const before = diagram->toByteArray();
    diagram->saveAs(path("a.kfd"));

    Diagram loaded;
    Diagram::LoadFlags const flags = loaded.load(path("a.kfd"));
    EXPECT_FALSE(flags.converted);
    EXPECT_FALSE(flags.unknownDataSkipped);
    EXPECT_EQ(loaded.toByteArray(), before);
    EXPECT_EQ(loaded.scene()->elementItems().size(), 2);
    EXPECT_EQ(loaded.scene()->frameRect().width(), 1300);
    EXPECT_EQ(loaded.filePath(), QFileInfo(path("a.kfd")).absoluteFilePath());
    EXPECT_FALSE(loaded.isModified());
    EXPECT_FALSE(loaded.isFileChangedOnDisk());
}

TEST_F(DiagramFileTest, LoadByARelativePathKeepsTheAbsolutePath)
{
    addElement(0, 0);
    diagram->saveAs(path("relative.kfd"));
    QString const current = QDir::currentPath();
    QDir::setCurrent(folder.path());
    Diagram loaded;
    loaded.load("relative.kfd");
    // Restored before the path is checked: the current folder belongs to the whole process, and a
    // path kept as "relative.kfd" would now resolve against the wrong folder.
    QDir::setCurrent(current);
    EXPECT_EQ(loaded.filePath(), QFileInfo(path("relative.kfd")).absoluteFilePath());
    EXPECT_FALSE(loaded.isModified());
}

// What a file can be instead of a diagram: none of them may touch the open document.
TEST_F(DiagramFileTest, FailedLoadLeavesTheOpenDiagram)
{
    struct BadFile {
        char const* name;
        QByteArray bytes;
        // 0 writes the bytes as they are; another value wraps them as the body of a container of
        // that version.
        int version;
    };
    // Versions 9 and 11 carry this ordinary body, so their number alone must get them refused. The
    // garbled body sits in a container of version 10, which the loader accepts, so the refusal
    // must come from the body.
    QByteArray const validBody = diagram->toByteArray();
    BadFile const files[] = {
        {"text.kfd", "not a diagram file at all, only text", 0},
        {"cut.kfd", QByteArray("VAZIR FUNCTIONAL DIAGRAM FILE") + QByteArray(40, '\0'), 0},
        {"nine.kfd", validBody, 9},
        {"eleven.kfd", validBody, 11},
        {"garbled.kfd", QByteArray::fromHex("0300000010000000ffffffff"), 10},
    };
    addElement(0, 0);
    diagram->saveAs(path("open.kfd"));
    pushCommand("A");
    // Compared as a pointer: a failed load must keep this very scene object, not put an equal one
    // in its place.
    GraphicsScene* const openScene = scene();
    for (BadFile const& file : files) {
        SCOPED_TRACE(file.name);
        if (file.version == 0)
            writeFile(path(file.name), file.bytes);
        else
            writeContainer(path(file.name), file.version, file.bytes);
        EXPECT_THROW(diagram->load(path(file.name)), std::exception);
        EXPECT_EQ(scene(), openScene);
        EXPECT_EQ(scene()->elementItems().size(), 1);
        EXPECT_TRUE(undoStack()->canUndo());
        EXPECT_EQ(diagram->filePath(), QFileInfo(path("open.kfd")).absoluteFilePath());
        EXPECT_TRUE(diagram->isModified());
    }
}

// The action throws `Refusal`, whose failure names `cause`.
template <class Refusal, class Action>
void expectRefused(Action const& action, FileFailure::Cause cause)
{
    // EXPECT_THROW would not give access to the cause. ADD_FAILURE only records, so a missing
    // exception does not reach the handlers, and an exception of another type is reported with its
    // text.
    try {
        action();
        ADD_FAILURE() << "not refused";
    } catch (Refusal const& e) {
        EXPECT_EQ(e.fileFailure().cause(), cause);
    } catch (std::exception const& e) {
        ADD_FAILURE() << e.what();
    }
}

// A path may name a named pipe, a socket or a device: a load is refused at once, without waiting
// for a writer or reading what never ends, and a save leaves it what it was; the open diagram
// stays as it was either way.
TEST_F(DiagramFileTest, PathsOfNoRegularFileAreNeitherReadNorReplaced)
{
    struct Kind {
        char const* name;
        bool (*make)(QString const& path);
        FileFailure::Cause cause;
    };
    Kind const kinds[] = {
        {"pipe.kfd", makeNamedPipe, FileFailure::Cause::IsANamedPipe},
        {"socket.kfd", makeSocket, FileFailure::Cause::IsASocket},
        {"null.kfd", makeLinkToTheNullDevice, FileFailure::Cause::IsADevice},
    };
    addElement(0, 0);
    diagram->saveAs(path("open.kfd"));
    pushCommand("A");
    GraphicsScene* const openScene = scene();
    for (Kind const& kind : kinds) {
        SCOPED_TRACE(kind.name);
        QString const file = path(kind.name);
        ASSERT_TRUE(kind.make(file));
        // Listed after the special file is made, so an equal list later means that it is still
        // there and that nothing was left beside it.
        std::string const before = entriesBelow(folder.path()).join('\n').toStdString();
        {
            NamedPipeReaderWatch const watch(file);
            expectRefused<Kfd::ExceptionFileOpen>([&] { diagram->load(file); }, kind.cause);
            EXPECT_FALSE(KfdFileIO::isOtherVersion(file));
        }
        EXPECT_EQ(scene(), openScene);
        // The null device is not saved over: the link would lead the save to it.
        if (kind.cause != FileFailure::Cause::IsADevice)
            expectRefused<KfdFileIO::Exception>([&] { diagram->saveAs(file); }, kind.cause);
        EXPECT_EQ(entriesBelow(folder.path()).join('\n').toStdString(), before);
        EXPECT_EQ(diagram->filePath(), QFileInfo(path("open.kfd")).absoluteFilePath());
        EXPECT_TRUE(diagram->isModified());
    }
}

// A pipe a shell hands the window in a file's place (`kavrilab <(cat plant.kfd)`) is loaded as the
// file it holds; a device that answers without end is refused unread.
TEST_F(DiagramFileTest, APipeAShellHandsIsLoadedAsTheFileItHolds)
{
    addElement(0, 0);
    diagram->saveAs(path("plant.kfd"));
    QByteArray const saved = diagram->toByteArray();
    QFile file(path("plant.kfd"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray const bytes = file.readAll();
    int ends[2];
    // The pipe is filled and its write end closed before the load starts, all in one thread. More
    // bytes than the pipe holds, 65536 by default on Linux, would block the write for ever, and an
    // open write end would keep the reader waiting for the end of the file.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ASSERT_LT(bytes.size(), 65536) << "the pipe holds the file whole";
    ASSERT_EQ(::write(ends[1], bytes.constData(), static_cast<std::size_t>(bytes.size())), bytes.size());
    ::close(ends[1]);
    // Replaces the diagram, so that the equality below has to come from the load.
    diagram->newFile(1);

    // The path names a descriptor already open in this process, so the read end is closed only
    // after the load.
    diagram->load(QStringLiteral("/dev/fd/%1").arg(ends[0]));
    ::close(ends[0]);
    EXPECT_EQ(diagram->toByteArray(), saved);

    expectRefused<Kfd::ExceptionFileOpen>([&] { diagram->load(QStringLiteral("/dev/zero")); },
                                          FileFailure::Cause::IsADevice);
    EXPECT_EQ(diagram->toByteArray(), saved);
}

TEST_F(DiagramFileTest, UnknownMessagesAreReportedAndRawBlocksKept)
{
    QByteArray const written = diagram->toByteArray();
    // The end message takes 8 bytes, a 4-byte id and a 4-byte length, and is cut off so that other
    // messages can go in before it.
    QByteArray const scenes = written.left(written.size() - 8); // all but the end message
    QByteArray const rawBlock = QByteArray::fromHex("0100000003000000010203");
    QByteArray const end(8, '\0');
    // The unknown message stands first, with 2 bytes of payload: the loader must step over exactly
    // 4 + 4 + 2 = 10 bytes to find the raw block behind it.
    writeContainer(path("unknown.kfd"), 10,
                   scenes + QByteArray::fromHex("2a00000002000000abcd") + rawBlock + end);

    Diagram::LoadFlags const flags = diagram->load(path("unknown.kfd"));
    EXPECT_TRUE(flags.unknownDataSkipped);
    ASSERT_EQ(diagram->unknownBlocks().size(), 1);
    EXPECT_EQ(diagram->unknownBlocks().first(), QByteArray::fromHex("010203"));
    // The raw block goes back; the skipped message is lost.
    EXPECT_EQ(diagram->toByteArray(), scenes + rawBlock + end);
}

TEST_F(DiagramFileTest, SavedStateFollowsTheHistory)
{
    addElement(0, 0);
    pushCommand("A");
    diagram->saveAs(path("h.kfd"));
    EXPECT_FALSE(diagram->isModified());
    undoStack()->undo();
    EXPECT_TRUE(diagram->isModified());
    undoStack()->redo();
    EXPECT_FALSE(diagram->isModified());
    // The saved state lies after A. Undo, B and undo lead back to the point before A, so the
    // diagram stays modified until save() makes that point the saved one.
    undoStack()->undo();
    pushCommand("B");
    undoStack()->undo();
    EXPECT_TRUE(diagram->isModified());
    diagram->save();
    EXPECT_FALSE(diagram->isModified());
}

// The path, the modified state and the forced flag are what a successful save would change, so
// each has a value beforehand that such a change would show.
TEST_F(DiagramFileTest, SaveToAnUnwritablePathRecordsNothing)
{
    addElement(0, 0);
    diagram->saveAs(path("first.kfd"));
    pushCommand("A");
    diagram->setSaveForced();
    EXPECT_ANY_THROW(diagram->saveAs(path("missing-folder/second.kfd")));
    EXPECT_EQ(diagram->filePath(), QFileInfo(path("first.kfd")).absoluteFilePath());
    EXPECT_TRUE(diagram->isModified());
    EXPECT_TRUE(diagram->isSaveForced());
    EXPECT_FALSE(QFileInfo::exists(path("missing-folder/second.kfd")));
}

// A body the reader refuses, here composites nested one level deeper than the editor lets a user
// build them, is found before anything is written: the old file stays as it was and nothing is
// recorded.
TEST_F(DiagramFileTest, BodyThatDoesNotReadBackNeverReplacesTheFile)
{
    addElement(0, 0);
    diagram->saveAs(path("a.kfd"));
    QByteArray const old = Kfd::readFile(path("a.kfd"));
    GraphicsScene* level = scene();
    // Runs deepestLevel + 1 times, each composite going inside the one before: were the limit 3, i
    // would go from 0 to 3 and make four.
    for (int i = 0; i <= GraphicsScene::deepestLevel; ++i)
        level = addComposite(level, 0, 0, QStringLiteral("C"))->innerScene();
    pushCommand("A");

    EXPECT_THROW(diagram->save(), std::runtime_error);
    EXPECT_EQ(Kfd::readFile(path("a.kfd")), old);
    // save() had an old file to keep, while this path is new and must not come into being. Hidden
    // entries are listed too, since a temporary file's name may begin with a dot.
    EXPECT_THROW(diagram->saveAs(path("b.kfd")), std::runtime_error);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.kfd"});
    EXPECT_EQ(diagram->filePath(), QFileInfo(path("a.kfd")).absoluteFilePath());
    EXPECT_TRUE(diagram->isModified());
}

TEST_F(DiagramFileTest, SuccessfulSaveClearsSaveForced)
{
    addElement(0, 0);
    diagram->setSaveForced();
    diagram->saveAs(path("forced.kfd"));
    EXPECT_FALSE(diagram->isSaveForced());
}

TEST_F(DiagramFileTest, ChangesOnDiskAreSeen)
{
    EXPECT_FALSE(diagram->isFileChangedOnDisk());
    addElement(0, 0);
    diagram->saveAs(path("disk.kfd"));
    EXPECT_FALSE(diagram->isFileChangedOnDisk());

    QFile file(path("disk.kfd"));
    // ReadWrite does not truncate, so the content stays and the time alone differs. A minute ahead
    // can be told apart even on file systems that keep coarse times.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(diagram->isFileChangedOnDisk());

    diagram->save();
    EXPECT_FALSE(diagram->isFileChangedOnDisk());
    ASSERT_TRUE(QFile::remove(path("disk.kfd")));
    EXPECT_TRUE(diagram->isFileChangedOnDisk());
}

TEST_F(DiagramFileTest, TemporaryFileHoldsTheCurrentDiagramAndGoesWithItsObject)
{
    addElement(13, 13)->setIdNumber(BlockIdNumber(9));
    QString name;
    {
        // The name is copied out because the file is deleted with its QTemporaryFile at the end of
        // the block. Reading it by name meanwhile needs the bytes to be flushed already.
        std::unique_ptr<QTemporaryFile> file = diagram->writeTemporary();
        name = file->fileName();
        EXPECT_EQ(KfdFileIO::read(name, nullptr), diagram->toByteArray());
    }
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST(DiagramTargets, UnlistedTargetRequiresNoProgramVersion)
{
    Diagram d;
    d.newFile(0xfff0);
    // A target without a listed version gives 0 rather than an exception.
    EXPECT_EQ(d.targetKvxVersion(), 0);
}

} // namespace
