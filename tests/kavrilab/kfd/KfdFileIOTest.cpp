// Diagram file input and output on real files: reading and upgrading, the refused versions, the
// other-version question, temporary files and replacing a named file (the safe save's own steps
// are tested in tests/safesave). Failing writes are real ones: the process's file size limit makes
// the file system refuse them midway.

#include "FileSizeLimit.h"
#include "KfdTestContainer.h"

#include "kfd/KfdFileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// Google Test makes a fresh fixture for each test, and QTemporaryDir removes its directory with
// the contents when the fixture goes. A file left behind by one test can therefore not show up in
// the names() of another.
class KfdFileIOFiles : public ::testing::Test {
protected:
    QString path(char const* name) const { return _dir.filePath(QString::fromLatin1(name)); }

    // Uses EXPECT, because a fatal ASSERT needs a function that returns void. The QFile closes,
    // and so flushes, as it goes out of scope, so the bytes are on disk once the caller has the
    // name.
    QString put(char const* name, QByteArray const& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    }

    QByteArray bytesOf(char const* name) const { return Kfd::readFile(path(name)); }

    // Sorted by code unit, whatever the locale.
    QStringList names() const
    {
        // Hidden files are included so that a leftover temporary whose name starts with a dot is
        // seen too. Folders are not listed.
        QStringList names = QDir(_dir.path()).entryList(QDir::Files | QDir::Hidden);
        std::sort(names.begin(), names.end());
        return names;
    }

    QTemporaryDir _dir{QDir::tempPath() + QStringLiteral("/kavr-kfdio-XXXXXX")};
};

QByteArray const kfdIOTestBody = QByteArray::fromHex("0a0b0c0d0e0f");
QByteArray const kfdIOTestOldBody(2048, 'o');
// 256 KiB is four times the 64 KiB limit that the failing tests set, so writing it has to break
// off midway.
QByteArray const kfdIOTestLargeBody(256 * 1024, 'n');

TEST_F(KfdFileIOFiles, CurrentVersionReadsBackUnchangedAndLeavesTheFlag)
{
    QString const file = put("d.kfd", kfdTestContainer(10, kfdIOTestBody));
    // Both starting values are tried, since one alone could not tell an untouched flag from a flag
    // that is set to that same value.
    for (bool initial : {false, true}) {
        bool converted = initial;
        EXPECT_EQ(KfdFileIO::read(file, &converted), kfdIOTestBody);
        EXPECT_EQ(converted, initial);
        converted = initial;
        EXPECT_EQ(KfdFileIO::readContent(kfdTestContainer(10, kfdIOTestBody), &converted), kfdIOTestBody);
        EXPECT_EQ(converted, initial);
    }
    EXPECT_EQ(KfdFileIO::read(file, nullptr), kfdIOTestBody);
}

TEST_F(KfdFileIOFiles, ContainerFailuresPassThrough)
{
    put("text.kfd", "plain text, long enough to be looked at");
    // Without its last byte the container counts as corrupted, not as a wrong format: its
    // beginning is still intact.
    put("broken.kfd", kfdTestContainer(10, kfdIOTestBody).chopped(1));
    EXPECT_THROW(KfdFileIO::read(path("missing.kfd"), nullptr), Kfd::ExceptionFileOpen);
    EXPECT_THROW(KfdFileIO::read(path("text.kfd"), nullptr), Kfd::ExceptionFileFormat);
    EXPECT_THROW(KfdFileIO::read(path("broken.kfd"), nullptr), Kfd::ExceptionFileCorrupted);
    EXPECT_THROW(KfdFileIO::readContent(bytesOf("broken.kfd"), nullptr), Kfd::ExceptionFileCorrupted);
}

class KfdFileIOUnknownVersion : public ::testing::TestWithParam<int> {};

// Versions 2 to 9 go to the legacy converter (their upgrades are tested beside the converter's
// fixtures); nothing converts the others.
TEST_P(KfdFileIOUnknownVersion, IsRefused)
{
    QByteArray const container = kfdTestContainer(GetParam(), kfdIOTestBody);
    bool converted = false;
    EXPECT_THROW(KfdFileIO::readContent(container, &converted), KfdFileIO::ExceptionUnknownVersion);
    EXPECT_THROW(KfdFileIO::readContent(container, nullptr), KfdFileIO::ExceptionUnknownVersion);

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("old.kfd")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(container);
    // Closing flushes QFile's buffer. Without it the read below could meet a shorter file and fail
    // for another reason than the version.
    file.close();
    EXPECT_THROW(KfdFileIO::read(file.fileName(), &converted), KfdFileIO::ExceptionUnknownVersion);

    Kfd::FileContent content{GetParam(), kfdIOTestBody};
    EXPECT_THROW(KfdFileIO::upgrade(content, nullptr), KfdFileIO::ExceptionUnknownVersion);
}

// 1 and 11 lie just outside the accepted versions 2 to 10, and the two limits of int catch a
// comparison that overflows or drops the sign.
INSTANTIATE_TEST_SUITE_P(KfdFileIO, KfdFileIOUnknownVersion,
                         ::testing::Values(INT_MIN, -1, 0, 1, 11, 12, INT_MAX));

TEST_F(KfdFileIOFiles, OtherVersionOnlyForReadableContainersNotOfTheCurrentVersion)
{
    struct Row {
        char const* name;
        QByteArray bytes;
        bool other;
    };
    // Once a container is readable, its version number alone decides: 11 and -1 count as other
    // versions although reading refuses them, while a version 9 container that lost a byte does
    // not.
    Row const rows[] = {
        {"text.kfd", "plain text, long enough to be looked at", false},
        {"broken.kfd", kfdTestContainer(9, kfdIOTestBody).chopped(1), false},
        {"v10.kfd", kfdTestContainer(10, kfdIOTestBody), false},
        {"v9.kfd", kfdTestContainer(9, kfdIOTestBody), true},
        {"v2.kfd", kfdTestContainer(2, kfdIOTestBody), true},
        {"v11.kfd", kfdTestContainer(11, kfdIOTestBody), true},
        {"vminus1.kfd", kfdTestContainer(-1, kfdIOTestBody), true},
    };
    for (Row const& row : rows) {
        put(row.name, row.bytes);
        EXPECT_EQ(KfdFileIO::isOtherVersion(path(row.name)), row.other) << row.name;
    }
    // A missing file and a folder give a plain false; an exception here would fail the test.
    EXPECT_FALSE(KfdFileIO::isOtherVersion(path("missing.kfd")));
    EXPECT_FALSE(KfdFileIO::isOtherVersion(_dir.path()));
}

TEST(KfdFileIOTemporary, HoldsTheContainerUntilTheObjectGoes)
{
    std::unique_ptr<QTemporaryFile> file = KfdFileIO::writeTemporary(kfdIOTestBody);
    ASSERT_TRUE(file);
    QString const name = file->fileName();
    // The file is closed but still there, because QTemporaryFile deletes it on destruction and not
    // on closing. Being closed, it is also flushed, so the separate read below sees the whole
    // container.
    EXPECT_FALSE(file->isOpen());
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(Kfd::readFile(name), kfdTestContainer(10, kfdIOTestBody));

    std::unique_ptr<QTemporaryFile> second = KfdFileIO::writeTemporary(kfdIOTestBody);
    EXPECT_NE(second->fileName(), name);

    file.reset();
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST_F(KfdFileIOFiles, FailedTemporaryLeavesNoFile)
{
    // qgetenv gives a null array for an unset variable and an empty, non-null one for a variable
    // set to nothing. The restoring code below needs that difference.
    QByteArray const savedTmp = qgetenv("TMPDIR");
    // On Unix QDir::tempPath() follows TMPDIR, so the temporary file goes into the fixture's
    // directory, where names() would show a leftover.
    qputenv("TMPDIR", QFile::encodeName(_dir.path()));
    {
        FileSizeLimit const limit(64 * 1024);
        EXPECT_THROW(KfdFileIO::writeTemporary(kfdIOTestLargeBody),
                     KfdFileIO::ExceptionFailedToWriteTemporary);
        // The body has 65496 bytes, 40 fewer than the limit of 65536, so it takes the container's
        // own bytes to carry the file over the limit. The write then fails near its end, not in
        // the middle of a large body.
        EXPECT_THROW(KfdFileIO::writeTemporary(QByteArray(64 * 1024 - 40, 's')),
                     KfdFileIO::ExceptionFailedToWriteTemporary);
    }
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
    EXPECT_EQ(names(), QStringList());
}

TEST_F(KfdFileIOFiles, WriteReplacesTheFileWhole)
{
    // The old file is longer than the new container, so a write that did not cut off the old tail
    // would fail the comparison.
    put("d.kfd", QByteArray(100000, 'x'));
    KfdFileIO::write(path("d.kfd"), kfdIOTestBody);
    EXPECT_EQ(bytesOf("d.kfd"), kfdTestContainer(10, kfdIOTestBody));

    KfdFileIO::write(path("new.kfd"), kfdIOTestLargeBody);
    EXPECT_EQ(bytesOf("new.kfd"), kfdTestContainer(10, kfdIOTestLargeBody));
    EXPECT_EQ(names(), QStringList({"d.kfd", "new.kfd"}));
}

TEST_F(KfdFileIOFiles, WriteThatCannotOpenThrows)
{
    EXPECT_THROW(KfdFileIO::write(path("no-such-folder/d.kfd"), kfdIOTestBody), KfdFileIO::Exception);
    ASSERT_TRUE(QDir(_dir.path()).mkdir(QStringLiteral("folder.kfd")));
    EXPECT_THROW(KfdFileIO::write(path("folder.kfd"), kfdIOTestBody), KfdFileIO::Exception);
    // The list is empty although folder.kfd exists, because names() leaves folders out; a
    // temporary file left by either attempt would appear.
    EXPECT_EQ(names(), QStringList());
}

TEST_F(KfdFileIOFiles, FailingWriteLeavesTheTargetUntouched)
{
    // The old content is a version 9 container of 'o' bytes, while write() makes version 10
    // containers, here of 'n' or 's' bytes. Even a partly replaced file would therefore differ
    // from it.
    QByteArray const old = kfdTestContainer(9, kfdIOTestOldBody);
    put("d.kfd", old);
    {
        FileSizeLimit const limit(64 * 1024);
        EXPECT_THROW(KfdFileIO::write(path("d.kfd"), kfdIOTestLargeBody), Kfd::ExceptionFailedToWriteFile);
        // Cut within the last block of the body.
        EXPECT_THROW(KfdFileIO::write(path("d.kfd"), QByteArray(64 * 1024 - 40, 's')),
                     Kfd::ExceptionFailedToWriteFile);
    }
    EXPECT_EQ(bytesOf("d.kfd"), old);
    EXPECT_EQ(names(), QStringList({"d.kfd"}));
}

TEST(KfdFileIOExceptions, FixedTextsUnderOneBase)
{
    EXPECT_STREQ(KfdFileIO::Exception().what(), "kfd file IO error");
    EXPECT_STREQ(KfdFileIO::ExceptionFailedToWriteTemporary().what(), "failed to write temporary kfd file");
    EXPECT_STREQ(KfdFileIO::ExceptionUnknownVersion().what(), "unknown version of kfd file");
    EXPECT_THROW(throw KfdFileIO::ExceptionFailedToWriteTemporary(), KfdFileIO::Exception);
    EXPECT_THROW(throw KfdFileIO::ExceptionUnknownVersion(), KfdFileIO::Exception);
}

} // namespace
