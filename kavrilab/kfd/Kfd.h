#pragma once

#include "filefailure/FileFailureCarrier.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <utility>

class QIODevice;

// The container of every diagram ("kfd") and composite-block ("kfb") file: a 30-byte magic field,
// the signed 32-bit little-endian format version, the body and the MD5 digest of all that precedes
// it. The body is opaque here.
namespace Kfd {

// A parsed container.
struct FileContent {
    int version = 0;
    QByteArray body;
};

// Every failure keeps its fixed text; the file and the system's reason travel beside it.
class Exception : public std::exception, public FileFailureCarrier {
public:
    Exception() = default;
    explicit Exception(FileFailure failure)
        : FileFailureCarrier(std::move(failure))
    {
    }
    char const* what() const noexcept override { return "kfd error"; }
};
class ExceptionFileOpen : public Exception {
public:
    using Exception::Exception;
    char const* what() const noexcept override { return "failed to open kfd file for reading"; }
};
class ExceptionFileFormat : public Exception {
public:
    using Exception::Exception;
    char const* what() const noexcept override { return "the file is not a kfd file"; }
};
class ExceptionFileCorrupted : public Exception {
public:
    using Exception::Exception;
    char const* what() const noexcept override { return "kfd file is corrupted"; }
};
class ExceptionTooSmallByteArrayToReadVersion : public Exception {
public:
    using Exception::Exception;
    char const* what() const noexcept override { return "too small kfd byte array to read version"; }
};
class ExceptionFailedToWriteFile : public Exception {
public:
    using Exception::Exception;
    char const* what() const noexcept override { return "failed to write kfd file"; }
};

// Writes one whole container to a device already open for writing; the device is neither opened
// nor closed. A failing write throws `ExceptionFailedToWriteFile` at once and nothing further is
// written, so the device keeps what came before; cleaning it up is the caller's business. The
// exception carries the system's reason, and the caller names the file.
void write(QIODevice* device, int version, QByteArray const& body);

// The version in the first four bytes. Throws `ExceptionTooSmallByteArrayToReadVersion`.
int readVersion(QByteArray const& bytes);

// Checks the size, the magic text and the digest of the complete bytes of a file and splits them.
// Throws `ExceptionFileFormat` or `ExceptionFileCorrupted`. The version is not checked.
FileContent parse(QByteArray const& file);

// The complete content of a file, or of the pipe a shell hands in a file's place (InputFileRead).
// Throws `ExceptionFileOpen`, which names the file and the reason, also for a path that names a
// folder, a named pipe, a socket or a device, which is not read.
QByteArray readFile(QString const& path);

// `readFile`, then `parse`; a failure of either names the file.
FileContent read(QString const& path);

} // namespace Kfd
