/*
 * Writes and reads the diagram container, guarding its content with an MD5 digest at the end.
 * Writing sends the magic field, version, body and digest in that order, stopping at the first
 * failure. Reading loads the whole file, then parse checks size, magic text and digest before it
 * splits off version and body.
 */
#include "kfd/Kfd.h"

#include "filefailure/InputFileRead.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QtEndian>

#include <cerrno>

namespace {

int const kfdMagicTextSize = 29;
int const kfdMagicFieldSize = 30;
int const kfdVersionSize = 4;
int const kfdDigestSize = 16;
int const kfdHeaderSize = kfdMagicFieldSize + kfdVersionSize;

QByteArray const& kfdMagicField()
{
    // The text has 29 characters; the explicit size of 30 takes in the literal's closing zero
    // byte.
    static QByteArray const field("VAZIR FUNCTIONAL DIAGRAM FILE", kfdMagicFieldSize);
    return field;
}

// A short write counts as a failure too: the container would be cut without anyone noticing.
// The error number of the failed call tells a full disk from the rest.
void kfdWritePart(QIODevice* device, QByteArray const& part)
{
    // Cleared first so that an older error is not reported, and saved before errorString can
    // change it.
    errno = 0;
    qint64 const written = device->write(part);
    int const error = errno;
    // An empty part fails too, so a body needs at least one byte, as parse also demands.
    if (written <= 0 || written != part.size())
        throw Kfd::ExceptionFailedToWriteFile(
            FileFailure::ofWriting(QString(), error, device->errorString()));
}

} // namespace

namespace Kfd {

void write(QIODevice* device, int version, QByteArray const& body)
{
    QByteArray versionBytes(kfdVersionSize, '\0');
    qToLittleEndian<qint32>(version, versionBytes.data());

    QCryptographicHash digest(QCryptographicHash::Md5);
    // Hashed in the order of writing, because parse hashes everything before the last 16 bytes in
    // one run.
    digest.addData(kfdMagicField());
    digest.addData(versionBytes);
    digest.addData(body);

    kfdWritePart(device, kfdMagicField());
    kfdWritePart(device, versionBytes);
    kfdWritePart(device, body);
    kfdWritePart(device, digest.result());
}

int readVersion(QByteArray const& bytes)
{
    if (bytes.size() < kfdVersionSize)
        throw ExceptionTooSmallByteArrayToReadVersion();
    return qFromLittleEndian<qint32>(bytes.constData());
}

FileContent parse(QByteArray const& file)
{
    if (file.size() < kfdMagicTextSize)
        throw ExceptionFileFormat();
    // The zero byte that ends the magic field is not compared: files with another byte there open.
    if (!file.startsWith(kfdMagicField().left(kfdMagicTextSize)))
        throw ExceptionFileFormat();
    // Header and digest take 34 + 16 = 50 bytes, so the shortest accepted file has 51.
    if (file.size() <= kfdHeaderSize + kfdDigestSize)
        throw ExceptionFileCorrupted();
    int const digestOffset = file.size() - kfdDigestSize;
    QByteArray const digest = QCryptographicHash::hash(
        QByteArray::fromRawData(file.constData(), digestOffset), QCryptographicHash::Md5);
    if (file.mid(digestOffset) != digest)
        throw ExceptionFileCorrupted();
    // In a file of 60 bytes the digest starts at 44, the version fills bytes 30 to 33 and the body
    // is the 10 bytes from 34.
    return FileContent{readVersion(file.mid(kfdMagicFieldSize, kfdVersionSize)),
                       file.mid(kfdHeaderSize, digestOffset - kfdHeaderSize)};
}

QByteArray readFile(QString const& path)
{
    QByteArray content;
    if (FileFailure const failure = InputFileRead::read(path, content); !failure.isNull())
        throw ExceptionFileOpen(failure);
    return content;
}

FileContent read(QString const& path)
{
    QByteArray const bytes = readFile(path);
    // Only parse needs the path added, since a failure of readFile already names the file.
    return locatingFailuresAt(path, [&bytes] { return parse(bytes); });
}

} // namespace Kfd
