/*
 * Hands the path's bytes and the content to `SafeSave::replace`, and turns its failed step and
 * error number into an exception.
 */
#include "FileSave.h"

#include <QFile>

void FileSave::write(QString const& path, QByteArray const& bytes)
{
    SafeSave::Failure failure;
    if (SafeSave::replace(QFile::encodeName(path).toStdString(), bytes.constData(),
                          static_cast<std::size_t>(bytes.size()), 0666, &failure))
        return;
    throw Exception(failure.step, FileFailure::ofWriting(path, failure.error, qt_error_string(failure.error)));
}
