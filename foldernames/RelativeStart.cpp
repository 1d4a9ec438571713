/*
 * Chooses between the working and the home folder by asking about the working folder's name on
 * each call, so a change of folder counts at once.
 */
#include "foldernames/RelativeStart.h"

#include "foldernames/FolderName.h"

namespace {

bool workingFolderIsText()
{
    return FolderName::of(FolderName::Of::Working).isText();
}

} // namespace

QDir RelativeStart::folder()
{
    return workingFolderIsText() ? QDir::current() : QDir::home();
}

QString RelativeStart::path(QString const& path)
{
    if (!QDir::isRelativePath(path) || workingFolderIsText())
        return path;
    return path.isEmpty() ? QDir::homePath() : QDir::home().filePath(path);
}
