#pragma once

#include "kfd/Kfd.h"
#include "filefailure/FileFailureCarrier.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryFile>

#include <exception>
#include <memory>
#include <utility>

// The only door between the environment and diagram files on disk: reads a diagram or
// composite-block file of any supported version and hands back a body of the current version,
// replaces a named file as a whole, and writes temporary files for the device library and the
// simulator, which take only file paths. The body is opaque here. GUI thread only.
class KfdFileIO {
public:
    static constexpr int currentVersion = 10;

    // Takes a content one format version further, rewriting its body and version in place.
    using Converter = void (*)(Kfd::FileContent& content);

    // The converter of each older format version; the current version ends the chain. Built before
    // `main` runs and only read afterwards. Versions 2 to 8 go to version 9 and version 9 to
    // version 10 through the legacy converter library; a version it refuses is unknown here, and a
    // legacy body it cannot read is a corrupted file (`Kfd::ExceptionFileCorrupted`).
    static QHash<int, Converter> const converters;

    // Every failure keeps its fixed text; the file and the system's reason travel beside it.
    class Exception : public std::exception, public FileFailureCarrier {
    public:
        Exception() = default;
        explicit Exception(FileFailure failure)
            : FileFailureCarrier(std::move(failure))
        {
        }
        char const* what() const noexcept override { return "kfd file IO error"; }
    };
    class ExceptionFailedToWriteTemporary : public Exception {
    public:
        using Exception::Exception;
        char const* what() const noexcept override { return "failed to write temporary kfd file"; }
    };
    class ExceptionUnknownVersion : public Exception {
    public:
        using Exception::Exception;
        char const* what() const noexcept override { return "unknown version of kfd file"; }
    };

    // The body of the file at `path` in the current version. `*converted` (when not null) is set to
    // true if the body had to be upgraded and is left alone otherwise, so that the caller can warn
    // that the saved file will be of the current version. Throws the exceptions of `Kfd::read` and
    // of `upgrade`, which name the file; no body is returned on failure.
    static QByteArray read(QString const& path, bool* converted);

    // `read` for the complete bytes of a file already in memory.
    static QByteArray readContent(QByteArray const& file, bool* converted);

    // Brings a content to the current version through the converters. Throws
    // `ExceptionUnknownVersion` for a version without a converter and `Kfd::ExceptionFileCorrupted`
    // for an older body that cannot be read; the content is then left as it was.
    static void upgrade(Kfd::FileContent& content, bool* converted);

    // Whether `path` holds a readable container of another version, so that the user can be asked
    // before it is overwritten in the current one. A missing or broken file gives false.
    static bool isOtherVersion(QString const& path);

    // A closed temporary file holding the complete container of `body`; the file exists as long as
    // the returned object does, in the temporary folder (TemporaryFolder). Throws
    // `ExceptionFailedToWriteTemporary`, naming the file (or, when none could be made, the name it
    // was to have, with TMPDIR's value where that names no usable folder), and then leaves no file.
    static std::unique_ptr<QTemporaryFile> writeTemporary(QByteArray const& body);

    // Replaces the file at `path` as a whole by the container of `body`, through the one safe save
    // (filesave/FileSave.h). Throws `Kfd::ExceptionFailedToWriteFile` when the content did not reach
    // the disk whole and `Exception` for every other failure, each naming the file and the reason.
    static void write(QString const& path, QByteArray const& body);
};
