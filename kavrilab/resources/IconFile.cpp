/*
 * Makes the folders a nested icon path needs before writing the PNG; if that fails, the write is
 * not tried.
 */
#include "IconFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTextStream>

bool saveIcon(QImage const& image, QDir const& folder, QString const& path)
{
    QString const file = folder.filePath(path);
    if (QDir().mkpath(QFileInfo(file).path()) && image.save(file, "PNG"))
        return true;
    QTextStream(stderr) << "cannot write " << file << '\n';
    return false;
}
