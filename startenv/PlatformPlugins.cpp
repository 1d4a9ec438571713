/*
 * Tells whether a platform plugin is present by walking the candidate folders and reading the keys
 * in each library's metadata, up to the first match. Nothing is cached: each call reads the
 * environment and the folders again.
 */
#include "startenv/PlatformPlugins.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

namespace {

QStringList platformFolders(std::string const& pluginPathOption)
{
    QStringList folders;
    if (!pluginPathOption.empty())
        folders << QFile::decodeName(pluginPathOption.c_str());
    QChar const separator = QDir::listSeparator();
    folders << QFile::decodeName(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH")).split(separator, Qt::SkipEmptyParts);
    QStringList pluginFolders{QLibraryInfo::location(QLibraryInfo::PluginsPath)};
    // An unset variable adds no folder, where an empty part would become "/platforms" at the root;
    // with ":" as separator, "/a:/b" adds "/a/platforms" and "/b/platforms".
    pluginFolders << QFile::decodeName(qgetenv("QT_PLUGIN_PATH")).split(separator, Qt::SkipEmptyParts);
    for (QString const& folder : pluginFolders)
        folders << folder + QStringLiteral("/platforms");
    return folders;
}

bool describesKey(QString const& pluginFile, QString const& key)
{
    // A library without plugin metadata yields an empty object, and so an empty array here: no
    // match, not an error.
    QJsonArray const keys =
        QPluginLoader(pluginFile).metaData().value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
    for (QJsonValue const& given : keys) {
        if (given.toString().compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool PlatformPlugins::has(char const* key, std::string const& pluginPathOption)
{
    QString const wanted = QString::fromLatin1(key);
    for (QString const& folder : platformFolders(pluginPathOption)) {
        for (QFileInfo const& file : QDir(folder).entryInfoList(QDir::Files)) {
            // The file name is checked first, so that other files are not opened for metadata.
            if (QLibrary::isLibrary(file.fileName()) && describesKey(file.filePath(), wanted))
                return true;
        }
    }
    return false;
}
