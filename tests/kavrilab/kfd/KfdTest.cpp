// The diagram file container: golden bytes, the checks of parsing in their order, the version
// encoding, file reading and failing writes.

#include "CaseName.h"

#include "kfd/Kfd.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

namespace {

// The length is given because the field ends in a zero byte that a plain C string would drop: 29
// characters and the zero make 30 bytes. The constants below are built from this one, and globals
// in one file are initialized in the order they are written, so it has to stay first.
QByteArray const kfdTestMagicField("VAZIR FUNCTIONAL DIAGRAM FILE\0", 30);

// Version 10 (0a000000), body 0102ff, digest computed apart from this code base.
QByteArray const kfdTestGolden =
    kfdTestMagicField + QByteArray::fromHex("0a0000000102ff68d0d092ced2e9433421cede94cb1af2");

// Version -1 (ffffffff), body 00.
QByteArray const kfdTestGoldenNegative =
    kfdTestMagicField + QByteArray::fromHex("ffffffff0026ed47137f69e02437c4b2f3afd894e2");

// The digest covers all that precedes it, the magic field and the version included.
QByteArray kfdTestWithDigest(QByteArray const& content)
{
    return content + QCryptographicHash::hash(content, QCryptographicHash::Md5);
}

// Gives the version and body a matching digest, so a test built on it passes or fails on something
// other than the digest.
QByteArray kfdTestContainer(QByteArray const& versionBytes, QByteArray const& body)
{
    return kfdTestWithDigest(kfdTestMagicField + versionBytes + body);
}

// Works on its own copy, so the golden constants stay intact. XOR with 1 changes the byte whatever
// its value was.
QByteArray kfdTestFlipped(QByteArray bytes, int offset)
{
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x01);
    return bytes;
}

TEST(KfdGolden, WriterProducesTheGoldenBytes)
{
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    Kfd::write(&buffer, 10, QByteArray::fromHex("0102ff"));
    EXPECT_EQ(written.toHex(), kfdTestGolden.toHex());

    written.clear();
    // clear() empties the array but leaves the buffer's position at 53; without the seek the
    // second container would not start at byte 0.
    buffer.seek(0);
    Kfd::write(&buffer, -1, QByteArray(1, '\0'));
    EXPECT_EQ(written.toHex(), kfdTestGoldenNegative.toHex());
}

TEST(KfdGolden, ParserSplitsTheGoldenBytes)
{
    Kfd::FileContent const content = Kfd::parse(kfdTestGolden);
    EXPECT_EQ(content.version, 10);
    EXPECT_EQ(content.body, QByteArray::fromHex("0102ff"));

    Kfd::FileContent const negative = Kfd::parse(kfdTestGoldenNegative);
    EXPECT_EQ(negative.version, -1);
    EXPECT_EQ(negative.body, QByteArray(1, '\0'));
}

TEST(KfdGolden, ContainerOfNBytesIsFiftyMoreWithTheDigestOfAllButTheLastSixteen)
{
    // The fixed parts are 30 bytes of magic field, 4 of version and 16 of digest, hence 50. The
    // sizes go from one byte to 1 MiB, with three around 16 KiB, where code working in blocks of
    // that size would meet a boundary.
    for (int size : {1, 16383, 16384, 16385, 1 << 20}) {
        QByteArray const body(size, 'k');
        QByteArray written;
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        Kfd::write(&buffer, 10, body);
        ASSERT_EQ(written.size(), 50 + size);
        EXPECT_EQ(written.right(16),
                  QCryptographicHash::hash(written.left(34 + size), QCryptographicHash::Md5));
        EXPECT_EQ(Kfd::parse(written).body, body);
    }
}

enum class KfdTestOutcome { Valid, NotKfd, Corrupted };

struct KfdParseCase {
    char const* name;
    QByteArray file;
    KfdTestOutcome outcome;
    // Compared for Valid cases alone; the others pass {}.
    Kfd::FileContent content;
};

// googletest finds this by the type of its argument and prints the name in place of the raw bytes
// of the case.
void PrintTo(KfdParseCase const& c, std::ostream* os)
{
    *os << c.name;
}

class KfdParse : public ::testing::TestWithParam<KfdParseCase> {};

// The order shows in files with two faults: a changed magic character also breaks the digest, yet
// NotKfd is expected, so the magic field has to be checked first.
TEST_P(KfdParse, ChecksInOrder)
{
    KfdParseCase const& c = GetParam();
    switch (c.outcome) {
    case KfdTestOutcome::Valid: {
        Kfd::FileContent const content = Kfd::parse(c.file);
        EXPECT_EQ(content.version, c.content.version);
        EXPECT_EQ(content.body.toHex(), c.content.body.toHex());
        break;
    }
    case KfdTestOutcome::NotKfd:
        EXPECT_THROW(Kfd::parse(c.file), Kfd::ExceptionFileFormat);
        break;
    case KfdTestOutcome::Corrupted:
        EXPECT_THROW(Kfd::parse(c.file), Kfd::ExceptionFileCorrupted);
        break;
    }
}

QByteArray const kfdTestVersion10 = QByteArray::fromHex("0a000000");

// Offsets in the 53 golden bytes: 0 to 29 magic field, 30 to 33 version, 34 to 36 body, 37 to 52
// digest. Recognition rests on the first 29 bytes: 28 of them give NotKfd, all 29 give Corrupted
// because the rest is too short. Byte 29 is covered by the digest alone, so flipping it is
// Corrupted, but with a new digest over left(37) the file is Valid. An empty body is Corrupted
// even with a right digest, which makes 51 bytes the shortest valid file.
INSTANTIATE_TEST_SUITE_P(
    KfdContainer, KfdParse,
    ::testing::Values(
        KfdParseCase{"empty", QByteArray(), KfdTestOutcome::NotKfd, {}},
        KfdParseCase{"28 magic characters", kfdTestMagicField.left(28), KfdTestOutcome::NotKfd, {}},
        KfdParseCase{"29 magic characters", kfdTestMagicField.left(29), KfdTestOutcome::Corrupted, {}},
        KfdParseCase{"other text",
                     QByteArray("VAZIR FUNCTIONAL DIAGRAM PILE\0 and more bytes to be long", 56),
                     KfdTestOutcome::NotKfd,
                     {}},
        KfdParseCase{"changed magic character", kfdTestFlipped(kfdTestGolden, 0), KfdTestOutcome::NotKfd, {}},
        KfdParseCase{
            "last magic character changed", kfdTestFlipped(kfdTestGolden, 28), KfdTestOutcome::NotKfd, {}},
        KfdParseCase{"empty body with its digest",
                     kfdTestContainer(kfdTestVersion10, QByteArray()),
                     KfdTestOutcome::Corrupted,
                     {}},
        KfdParseCase{
            "one-byte body", kfdTestContainer(kfdTestVersion10, "x"), KfdTestOutcome::Valid, {10, "x"}},
        KfdParseCase{"byte 29 not zero",
                     kfdTestWithDigest(kfdTestFlipped(kfdTestGolden.left(37), 29)),
                     KfdTestOutcome::Valid,
                     {10, QByteArray::fromHex("0102ff")}},
        KfdParseCase{"version changed", kfdTestFlipped(kfdTestGolden, 30), KfdTestOutcome::Corrupted, {}},
        KfdParseCase{
            "last version byte changed", kfdTestFlipped(kfdTestGolden, 33), KfdTestOutcome::Corrupted, {}},
        KfdParseCase{"body changed", kfdTestFlipped(kfdTestGolden, 36), KfdTestOutcome::Corrupted, {}},
        KfdParseCase{
            "first digest byte changed", kfdTestFlipped(kfdTestGolden, 37), KfdTestOutcome::Corrupted, {}},
        KfdParseCase{
            "last digest byte changed", kfdTestFlipped(kfdTestGolden, 52), KfdTestOutcome::Corrupted, {}},
        KfdParseCase{"zero byte changed", kfdTestFlipped(kfdTestGolden, 29), KfdTestOutcome::Corrupted, {}},
        KfdParseCase{"truncated", kfdTestGolden.chopped(1), KfdTestOutcome::Corrupted, {}},
        KfdParseCase{"byte appended", kfdTestGolden + QByteArray(1, '\0'), KfdTestOutcome::Corrupted, {}},
        KfdParseCase{
            "version 0", kfdTestContainer(QByteArray(4, '\0'), "b"), KfdTestOutcome::Valid, {0, "b"}},
        KfdParseCase{"version 1",
                     kfdTestContainer(QByteArray::fromHex("01000000"), "b"),
                     KfdTestOutcome::Valid,
                     {1, "b"}},
        KfdParseCase{"version -1", kfdTestGoldenNegative, KfdTestOutcome::Valid, {-1, QByteArray(1, '\0')}},
        KfdParseCase{"lowest version",
                     kfdTestContainer(QByteArray::fromHex("00000080"), "b"),
                     KfdTestOutcome::Valid,
                     {INT_MIN, "b"}},
        KfdParseCase{"highest version",
                     kfdTestContainer(QByteArray::fromHex("ffffff7f"), "b"),
                     KfdTestOutcome::Valid,
                     {INT_MAX, "b"}}),
    ByCaseName());

struct KfdVersionCase {
    char const* name;
    QByteArray bytes;
    std::optional<int> version;
};

void PrintTo(KfdVersionCase const& c, std::ostream* os)
{
    *os << c.name;
}

class KfdReadVersion : public ::testing::TestWithParam<KfdVersionCase> {};

TEST_P(KfdReadVersion, SignedLittleEndianFromTheFirstFourBytes)
{
    KfdVersionCase const& c = GetParam();
    if (c.version)
        EXPECT_EQ(Kfd::readVersion(c.bytes), *c.version);
    else
        EXPECT_THROW(Kfd::readVersion(c.bytes), Kfd::ExceptionTooSmallByteArrayToReadVersion);
}

// Fewer than four bytes throw and bytes after the fourth are ignored, so 0900000077 reads as 9.
// The first byte is the lowest: 01020304 gives 0x04030201.
INSTANTIATE_TEST_SUITE_P(
    KfdContainer, KfdReadVersion,
    ::testing::Values(KfdVersionCase{"no bytes", QByteArray(), std::nullopt},
                      KfdVersionCase{"three bytes", QByteArray::fromHex("0a0000"), std::nullopt},
                      KfdVersionCase{"zero", QByteArray::fromHex("00000000"), 0},
                      KfdVersionCase{"ten", QByteArray::fromHex("0a000000"), 10},
                      KfdVersionCase{"byte order", QByteArray::fromHex("01020304"), 0x04030201},
                      KfdVersionCase{"minus one", QByteArray::fromHex("ffffffff"), -1},
                      KfdVersionCase{"highest", QByteArray::fromHex("ffffff7f"), INT_MAX},
                      KfdVersionCase{"lowest", QByteArray::fromHex("00000080"), INT_MIN},
                      KfdVersionCase{"more bytes", QByteArray::fromHex("0900000077"), 9}),
    ByCaseName());

// Accepts writes up to the one numbered `failingWrite`, which it answers as `answer` says.
class KfdTestDevice : public QIODevice {
public:
    // Error and Nothing take no bytes; Half is a short write that takes the first half, rounded
    // down.
    enum class Answer { Error, Nothing, Half };

    KfdTestDevice(int failingWrite, Answer answer)
        : _failingWrite(failingWrite)
        , _answer(answer)
    {
        // QIODevice::write() does not pass data on to writeData() while the device is not open.
        open(QIODevice::WriteOnly);
    }

    QByteArray accepted;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(char const* data, qint64 size) override
    {
        // Every call is counted from 0, the failing one too, and calls after it are accepted
        // again. A writer that went on after a failure would therefore leave extra bytes in
        // `accepted`. With _failingWrite at -1 no call matches.
        if (_writes++ != _failingWrite) {
            accepted.append(data, static_cast<int>(size));
            return size;
        }
        switch (_answer) {
        case Answer::Error:
            return -1;
        case Answer::Nothing:
            return 0;
        case Answer::Half:
            accepted.append(data, static_cast<int>(size / 2));
            return size / 2;
        }
        return -1;
    }

private:
    int _writes = 0;
    int const _failingWrite;
    Answer const _answer;
};

TEST(KfdWrite, AFailingWriteThrowsAndNothingFurtherIsWritten)
{
    // The four writes: magic field, version, body, digest.
    int const sizeBefore[] = {0, 30, 34, 37};
    for (int failing = 0; failing < 4; ++failing) {
        for (auto answer :
             {KfdTestDevice::Answer::Error, KfdTestDevice::Answer::Nothing, KfdTestDevice::Answer::Half}) {
            SCOPED_TRACE(testing::Message() << "write " << failing << " answer " << static_cast<int>(answer));
            KfdTestDevice device(failing, answer);
            EXPECT_THROW(Kfd::write(&device, 10, QByteArray::fromHex("0102ff")),
                         Kfd::ExceptionFailedToWriteFile);
            QByteArray const expectedPrefix = kfdTestGolden.left(sizeBefore[failing]);
            EXPECT_TRUE(device.accepted.startsWith(expectedPrefix));
            // Length of the part that fails: 30, 4, 3 or 16 bytes. The last part has no next entry
            // in sizeBefore, so it is measured to the end of the golden bytes, 53 - 37 = 16. After
            // Half, 15, 2, 1 or 8 bytes of it remain in the device.
            int const partSize =
                (failing < 3 ? sizeBefore[failing + 1] : kfdTestGolden.size()) - sizeBefore[failing];
            int const extra = answer == KfdTestDevice::Answer::Half ? partSize / 2 : 0;
            // An exact size, since the prefix check alone would let later bytes through.
            EXPECT_EQ(device.accepted.size(), sizeBefore[failing] + extra);
        }
    }
}

TEST(KfdWrite, AnEmptyBodyIsAWriteOfNothing)
{
    // The device accepts each write here, yet the call has to throw. What it took ends after the
    // version, at 34 bytes, so the failure comes at the body and no digest follows.
    KfdTestDevice device(-1, KfdTestDevice::Answer::Error);
    EXPECT_THROW(Kfd::write(&device, 10, QByteArray()), Kfd::ExceptionFailedToWriteFile);
    EXPECT_EQ(device.accepted, kfdTestMagicField + kfdTestVersion10);
}

TEST(KfdReadFile, ReadsTheWholeFileOrThrows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("d.kfd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kfdTestGolden);
    // QFile buffers what is written, so the file is closed before it is read by path.
    file.close();

    EXPECT_EQ(Kfd::readFile(path), kfdTestGolden);
    Kfd::FileContent const content = Kfd::read(path);
    EXPECT_EQ(content.version, 10);
    EXPECT_EQ(content.body, QByteArray::fromHex("0102ff"));

    EXPECT_THROW(Kfd::readFile(dir.filePath(QStringLiteral("missing.kfd"))), Kfd::ExceptionFileOpen);
    EXPECT_THROW(Kfd::read(dir.filePath(QStringLiteral("missing.kfd"))), Kfd::ExceptionFileOpen);
    // A directory exists but cannot be opened as a file, so it counts as a failure to open, like a
    // missing path.
    EXPECT_THROW(Kfd::readFile(dir.path()), Kfd::ExceptionFileOpen);
}

TEST(KfdExceptions, FixedTextsUnderOneBase)
{
    struct Row {
        std::function<void()> raise;
        char const* text;
    };
    Row const rows[] = {
        {[] { throw Kfd::Exception(); }, "kfd error"},
        {[] { throw Kfd::ExceptionFileOpen(); }, "failed to open kfd file for reading"},
        {[] { throw Kfd::ExceptionFileFormat(); }, "the file is not a kfd file"},
        {[] { throw Kfd::ExceptionFileCorrupted(); }, "kfd file is corrupted"},
        {[] { throw Kfd::ExceptionTooSmallByteArrayToReadVersion(); },
         "too small kfd byte array to read version"},
        {[] { throw Kfd::ExceptionFailedToWriteFile(); }, "failed to write kfd file"},
    };
    // Catching by reference to the base keeps the derived what(). A type outside Kfd::Exception
    // would pass this handler and fail the test as an uncaught exception.
    for (Row const& row : rows) {
        try {
            row.raise();
            ADD_FAILURE() << "nothing thrown for " << row.text;
        } catch (Kfd::Exception const& e) {
            EXPECT_STREQ(e.what(), row.text);
        }
    }
}

} // namespace
