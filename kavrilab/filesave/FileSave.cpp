#include "FileSave.h"

#include <QFile>

void FileSave::write(QString const& path, QByteArray const& bytes)
{
    // A named pipe, a socket or a device is no file to replace: the save would put a plain file in
    // its place.
    if (FileFailure::Cause const kind = FileFailure::causeOfKind(path); kind != FileFailure::Cause::Unknown)
        throw Exception(SafeSave::Step::Open, FileFailure(path, kind));
    SafeSave::Failure failure;
    if (SafeSave::replace(QFile::encodeName(path).toStdString(), bytes.constData(),
                          static_cast<std::size_t>(bytes.size()), 0666, &failure))
        return;
    throw Exception(failure.step, FileFailure::ofWriting(path, failure.error, qt_error_string(failure.error)));
}
