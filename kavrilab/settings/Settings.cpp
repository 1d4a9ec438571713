/*
 * Moves values between the registered cells and the JSON document, hands that document to the
 * config store and maintains the recent-file lists. load and document walk the same list, which
 * the Cell constructors fill, so a new setting needs no line here.
 */
#include "Settings.h"

#include "ConfigDb.h"

#include "device/Database.h"
#include "filefailure/FileFailureCarrier.h"

#include <QFileInfo>
#include <QJsonDocument>

Settings* Settings::instance()
{
    static Settings settings;
    return &settings;
}

Settings::Settings() = default;

Settings::~Settings() = default;

void Settings::load(QJsonObject const& root)
{
    for (auto const& cell : _impl->cells)
        cell->load(root);
}

QJsonObject Settings::document() const
{
    QJsonObject root;
    for (auto const& cell : _impl->cells)
        cell->store(root);
    return root;
}

SettingsSave Settings::save() const
{
    try {
        QByteArray const json = QJsonDocument(document()).toJson(QJsonDocument::Indented);
        writeConfigJson(Database::instance()->version().text, json);
    } catch (std::exception const& e) {
        // An exception that carries no file failure still gives a failed result, with a null
        // failure and the exception's text.
        auto const* const failed = dynamic_cast<FileFailureCarrier const*>(&e);
        return SettingsSave::failed(failed ? failed->fileFailure() : FileFailure(),
                                    QString::fromUtf8(e.what()));
    }
    return SettingsSave();
}

void Settings::addRecentKfdFile(QString const& path)
{
    addRecentPath(MainWindow.RecentKfdFilePaths, 5, path);
}

void Settings::addRecentKfbFile(QString const& path)
{
    // An empty path is passed on as it is, so that addRecentPath sees it empty and leaves the list
    // alone.
    addRecentPath(BlockBox.RecentKfbFilePaths, BlockBox.RecentKfbFileCountMax.get(),
        path.isEmpty() ? path : QFileInfo(path).absoluteFilePath());
}

void addRecentPath(Settings::Cell<QStringList>& list, int max, QString const& path)
{
    if (path.isEmpty())
        return;
    int const kept = max < 0 ? 0 : max;
    QStringList paths = list.get();
    // Removing before prepending keeps a path single: C added to A, B, C gives C, A, B.
    paths.removeAll(path);
    paths.prepend(path);
    while (paths.size() > kept)
        paths.removeLast();
    list.set(paths);
}
