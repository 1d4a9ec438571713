/*
 * Reads a whole input file through WholeInput and turns a refusal into a FileFailure. A null
 * failure means success in read(), but in refusedKind() it means that no unsuitable kind was
 * found. All three functions share one mapping of kinds, so they agree on what counts as an input
 * file.
 */
#include "InputFileRead.h"

#include "wholeinput/WholeInput.h"

#include <QFile>

#include <cerrno>
#include <string>

namespace {

FileFailure::Cause inputFileReadCauseOf(WholeInput::Kind kind)
{
    switch (kind) {
    case WholeInput::Kind::Folder:
        return FileFailure::Cause::IsAFolder;
    case WholeInput::Kind::NamedPipe:
        return FileFailure::Cause::IsANamedPipe;
    case WholeInput::Kind::Socket:
        return FileFailure::Cause::IsASocket;
    case WholeInput::Kind::Device:
        return FileFailure::Cause::IsADevice;
    // A shell's pipe is accepted as input just like a regular file, unlike a named pipe.
    case WholeInput::Kind::RegularFile:
    case WholeInput::Kind::ShellPipe:
        break;
    }
    return FileFailure::Cause::Unknown;
}

} // namespace

FileFailure InputFileRead::read(QString const& path, QByteArray& bytes)
{
    // Cleared first, so a failed read leaves no earlier content with the caller.
    bytes.clear();
    std::string content;
    WholeInput::Refusal refusal;
    if (WholeInput::read(QFile::encodeName(path).constData(), content, &refusal)) {
        bytes = QByteArray(content.data(), static_cast<int>(content.size()));
        return FileFailure();
    }
    if (FileFailure::Cause const kind = inputFileReadCauseOf(refusal.kind); kind != FileFailure::Cause::Unknown)
        return FileFailure(path, kind);
    if (refusal.error == EFBIG)
        return FileFailure(path, FileFailure::Cause::FileSizeLimit);
    if (refusal.error == EIO)
        return FileFailure(path, FileFailure::Cause::InputOutputError);
    // Other errors are explained by looking at the path; the system's text serves only when that
    // finds nothing.
    return FileFailure::ofReading(path).orElse(FileFailure::Cause::Unknown, qt_error_string(refusal.error));
}

FileFailure InputFileRead::refusedKind(QString const& path)
{
    WholeInput::Kind kind = WholeInput::Kind::RegularFile;
    // A path that cannot be looked at is not refused here, whereas isInputFile() answers false for
    // it.
    if (!WholeInput::look(QFile::encodeName(path).constData(), kind))
        return FileFailure();
    FileFailure::Cause const cause = inputFileReadCauseOf(kind);
    return cause == FileFailure::Cause::Unknown ? FileFailure() : FileFailure(path, cause);
}

bool InputFileRead::isInputFile(QString const& path)
{
    WholeInput::Kind kind = WholeInput::Kind::RegularFile;
    return WholeInput::look(QFile::encodeName(path).constData(), kind) &&
           inputFileReadCauseOf(kind) == FileFailure::Cause::Unknown;
}
