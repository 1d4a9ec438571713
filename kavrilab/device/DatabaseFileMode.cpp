#include "DatabaseFileMode.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <unistd.h>

namespace {

// The bytes of an SQLite file's header that name its mode: the header text, then at offsets 18 and
// 19 the file format versions for writing and reading, 2 for write-ahead-log mode.
constexpr int walHeaderLength = 20;
constexpr char walFormat = 2;

} // namespace

bool DatabaseFileMode::isWriteAheadLog(QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray const header = file.read(walHeaderLength);
    return header.size() == walHeaderLength && header.startsWith(QByteArray("SQLite format 3\0", 16)) &&
           header.at(18) == walFormat && header.at(19) == walFormat;
}

bool DatabaseFileMode::readsAsUnchangeable(QString const& path)
{
    if (!isWriteAheadLog(path))
        return false;
    QFileInfo const log(path + QStringLiteral("-wal"));
    if (log.exists() && log.size() != 0)
        return false;
    QByteArray const folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::access(folder.constData(), W_OK) != 0;
}

QString DatabaseFileMode::unchangeableUri(QString const& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?immutable=1");
}
