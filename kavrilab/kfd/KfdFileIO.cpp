#include "kfd/KfdFileIO.h"

#include "filefailure/TemporaryFolder.h"
#include "filesave/FileSave.h"
#include "lgcykfd/LegacyKfd.h"

#include <QBuffer>

#include <cerrno>

namespace {

// A legacy body the converter cannot read is damaged; only a refused version is unknown here.
template <class Conversion>
QByteArray kfdFileIOConvertLegacy(Conversion&& conversion)
{
    try {
        return conversion();
    } catch (LegacyKfd::ExceptionUnknownVersion const&) {
        throw KfdFileIO::ExceptionUnknownVersion();
    } catch (LegacyKfd::Exception const&) {
        throw Kfd::ExceptionFileCorrupted();
    }
}

void kfdFileIOToV9(Kfd::FileContent& content)
{
    content.body = kfdFileIOConvertLegacy([&content] {
        return LegacyKfd::convertToV9(content.body, static_cast<unsigned int>(content.version));
    });
    content.version = 9;
}

void kfdFileIOToV10(Kfd::FileContent& content)
{
    content.body = kfdFileIOConvertLegacy([&content] { return LegacyKfd::toV10(content.body); });
    content.version = 10;
}

QByteArray kfdFileIOContainerOf(QByteArray const& body)
{
    QByteArray container;
    QBuffer buffer(&container);
    buffer.open(QIODevice::WriteOnly);
    Kfd::write(&buffer, KfdFileIO::currentVersion, body);
    return container;
}

// Throws `Failure` for a write to `file` that has just failed, with the error number it left: taken
// first, before anything else can set it.
template <class Failure>
[[noreturn]] void kfdFileIOThrowWriteFailure(QFileDevice const& file, QString const& path)
{
    int const error = errno;
    throw Failure(FileFailure::ofWriting(path, error, file.errorString()));
}

} // namespace

QHash<int, KfdFileIO::Converter> const KfdFileIO::converters{
    {2, kfdFileIOToV9},
    {3, kfdFileIOToV9},
    {4, kfdFileIOToV9},
    {5, kfdFileIOToV9},
    {6, kfdFileIOToV9},
    {7, kfdFileIOToV9},
    {8, kfdFileIOToV9},
    {9, kfdFileIOToV10},
};

QByteArray KfdFileIO::read(QString const& path, bool* converted)
{
    Kfd::FileContent content = Kfd::read(path);
    locatingFailuresAt(path, [&] { upgrade(content, converted); });
    return content.body;
}

QByteArray KfdFileIO::readContent(QByteArray const& file, bool* converted)
{
    Kfd::FileContent content = Kfd::parse(file);
    upgrade(content, converted);
    return content.body;
}

void KfdFileIO::upgrade(Kfd::FileContent& content, bool* converted)
{
    // A chain that fails half-way leaves no body of an intermediate version behind.
    Kfd::FileContent upgraded = content;
    while (upgraded.version != currentVersion) {
        if (converted)
            *converted = true;
        auto const converter = converters.constFind(upgraded.version);
        if (converter == converters.constEnd())
            throw ExceptionUnknownVersion();
        (*converter)(upgraded);
    }
    content = upgraded;
}

bool KfdFileIO::isOtherVersion(QString const& path)
{
    try {
        return Kfd::read(path).version != currentVersion;
    } catch (Kfd::Exception const&) {
        return false;
    }
}

std::unique_ptr<QTemporaryFile> KfdFileIO::writeTemporary(QByteArray const& body)
{
    FileFailure failure;
    std::unique_ptr<QTemporaryFile> file = TemporaryFolder::openFile(failure);
    if (!file)
        throw ExceptionFailedToWriteTemporary(failure);
    try {
        Kfd::write(file.get(), currentVersion, body);
    } catch (Kfd::ExceptionFailedToWriteFile const& e) {
        throw ExceptionFailedToWriteTemporary(e.fileFailure().at(file->fileName()));
    }
    // The last bytes are still buffered; a full disk shows up only when they are flushed.
    errno = 0;
    if (!file->flush())
        kfdFileIOThrowWriteFailure<ExceptionFailedToWriteTemporary>(*file, file->fileName());
    file->close();
    return file;
}

void KfdFileIO::write(QString const& path, QByteArray const& body)
{
    try {
        FileSave::write(path, kfdFileIOContainerOf(body));
    } catch (FileSave::Exception const& failed) {
        // A content that did not reach the disk whole is a failed write of the diagram; every
        // other step failed on the file.
        if (failed.step() == SafeSave::Step::Write)
            throw Kfd::ExceptionFailedToWriteFile(failed.fileFailure());
        throw Exception(failed.fileFailure());
    }
}
