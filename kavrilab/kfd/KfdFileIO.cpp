#include "kfd/KfdFileIO.h"

#include "lgcykfd/LegacyKfd.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <exception>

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

// Replaces the bytes of the file itself and reads them back. Throws `KfdFileIO::Exception` when the
// file cannot be opened or does not read back as written, `Kfd::ExceptionFailedToWriteFile` when
// the write fails and `Kfd::ExceptionFileOpen` when it cannot be read back.
void kfdFileIOOverwrite(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw KfdFileIO::Exception(FileFailure::ofWriting(path, 0, file.errorString()));
    // The file buffers small writes, so a full disk may show up only when the buffer is flushed.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        kfdFileIOThrowWriteFailure<Kfd::ExceptionFailedToWriteFile>(file, path);
    file.close();
    if (Kfd::readFile(path) != bytes)
        throw KfdFileIO::Exception(FileFailure(path, FileFailure::Cause::Unknown));
}

// Puts the old content back after a failed write in place, unless the target still holds it (an
// open that fails changes nothing); false leaves the target broken, and the copy of the old content
// beside it must then stay.
bool kfdFileIORestore(QString const& path, QByteArray const& old)
{
    try {
        if (Kfd::readFile(path) != old)
            kfdFileIOOverwrite(path, old);
        return true;
    } catch (...) {
        return false;
    }
}

// Windows refuses to remove a file that a virus scanner or an indexer has just opened; such holds
// are short, so a removal is tried three times within a second.
bool kfdFileIORemove(QString const& path)
{
    if (QFile::remove(path))
        return true;
    QThread::msleep(100);
    if (QFile::remove(path))
        return true;
    QThread::msleep(900);
    return QFile::remove(path);
}

// A complete copy of the old content beside the target, kept on disk until removed by the caller.
QString kfdFileIOKeepCopy(QString const& path, QByteArray const& old)
{
    QFileInfo const target(path);
    QTemporaryFile copy(target.dir().filePath(target.fileName() + QStringLiteral("~XXXXXX")));
    if (!copy.open())
        throw KfdFileIO::Exception(FileFailure::ofWriting(copy.fileTemplate(), 0, copy.errorString()));
    errno = 0;
    if (copy.write(old) != old.size() || !copy.flush())
        kfdFileIOThrowWriteFailure<KfdFileIO::Exception>(copy, copy.fileName());
    copy.close();
    if (Kfd::readFile(copy.fileName()) != old)
        throw KfdFileIO::Exception(FileFailure(copy.fileName(), FileFailure::Cause::Unknown));
    copy.setAutoRemove(false);
    return copy.fileName();
}

// The safe-save file whose rename failed may have stayed (Windows removes no file that another
// program holds open). It is named like the target, a dot and six characters; of the files so
// named, the newest one with exactly the new content is taken for it.
void kfdFileIORemoveLeftover(QString const& path)
{
    QFileInfo const target(path);
    QString const prefix = target.fileName() + QLatin1Char('.');
    QFileInfoList const files =
        target.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time);
    QByteArray const content = Kfd::readFile(path);
    for (QFileInfo const& file : files) {
        if (!file.fileName().startsWith(prefix, Qt::CaseSensitive))
            continue;
        if (Kfd::readFile(file.filePath()) != content)
            continue;
        if (!kfdFileIORemove(file.filePath()))
            throw KfdFileIO::Exception(FileFailure::ofWriting(file.filePath(), 0, QString()));
        return;
    }
}

// The road of writing a whole file when the rename of the safe save fails; see
// `KfdFileIO::writeInPlace`.
void kfdFileIOWriteInPlace(QString const& path, QByteArray const& bytes)
{
    bool const existed = QFileInfo::exists(path);
    QByteArray const old = existed ? Kfd::readFile(path) : QByteArray();
    QString const copy = existed ? kfdFileIOKeepCopy(path, old) : QString();
    try {
        kfdFileIOOverwrite(path, bytes);
    } catch (...) {
        std::exception_ptr const failure = std::current_exception();
        if (!existed)
            QFile::remove(path);
        else if (kfdFileIORestore(path, old))
            QFile::remove(copy);
        std::rethrow_exception(failure);
    }
    if (existed && !kfdFileIORemove(copy))
        throw KfdFileIO::Exception(FileFailure::ofWriting(copy, 0, QString()));
    kfdFileIORemoveLeftover(path);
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
    try {
        upgrade(content, converted);
    } catch (FileFailureCarrier& e) {
        e.locate(path);
        throw;
    }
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
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open())
        throw ExceptionFailedToWriteTemporary(
            FileFailure::ofWriting(file->fileTemplate(), 0, file->errorString()));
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
    writeFile(path, kfdFileIOContainerOf(body));
}

void KfdFileIO::writeFile(QString const& path, QByteArray const& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(FileFailure::ofWriting(path, 0, file.errorString()));
    // The safe-save file renames even when the last buffered bytes fail to reach the disk, so they
    // are flushed first: a cut file must never replace the target.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        kfdFileIOThrowWriteFailure<Kfd::ExceptionFailedToWriteFile>(file, path);
    errno = 0;
    if (file.commit())
        return;
    if (file.error() != QFileDevice::RenameError)
        kfdFileIOThrowWriteFailure<Exception>(file, path);
    kfdFileIOWriteInPlace(path, bytes);
}

void KfdFileIO::writeInPlace(QString const& path, QByteArray const& body)
{
    kfdFileIOWriteInPlace(path, kfdFileIOContainerOf(body));
}
