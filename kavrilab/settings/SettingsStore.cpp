/*
 * Loads the settings document of one version folder, and on a first start looks for a document to
 * import. Loading passes the JSON of the folder's "config" file to Settings; when reading fails,
 * the cause decides whether the file counts as empty, stays in place or is moved aside. An import
 * takes three calls in order: findImport fills _pendingImport, askImport puts the question about
 * it, and writeImport stores it in this version's folder. None of them touches a Settings object,
 * so load has to follow before the imported values take effect.
 */
#include "SettingsStore.h"

#include "ConfigDb.h"
#include "ConfigDbError.h"
#include "Settings.h"
#include "SettingsOld.h"
#include "VersionText.h"

#include "device/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

SettingsStore::SettingsStore()
    : SettingsStore(Database::instance()->version().text)
{
}

SettingsStore::SettingsStore(QString folder)
    : _folder(std::move(folder))
{
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::exists() const
{
    return QDir(settingsRoot() + QLatin1Char('/') + _folder).exists();
}

namespace {

QString textOf(ConfigDbError const& e)
{
    return QString::fromUtf8(e.what());
}

// Kept for the user under another name, while the save at the end of the run writes a new file in
// its place; where it cannot be moved, it stays, and the save must not write over it. A command
// leaves it in place, for the next window start to move aside and tell the user once.
SettingsLoad keepConfigAside(QString const& folder, Settings& settings, QString const& what,
                             SettingsStore::Unusable unusable)
{
    if (unusable == SettingsStore::Unusable::LeftForTheWindow) {
        QString const file = settingsRoot() + QLatin1Char('/') + folder + QStringLiteral("/config");
        // The file failure is empty because no access to the file went wrong; the text names the
        // path instead, which for folder "2.5" is the settings root followed by /2.5/config.
        return SettingsLoad::leftInPlace(
            FileFailure(),
            QStringLiteral("%1 %2 - left in place for the window to keep aside").arg(what, file));
    }
    QString aside;
    try {
        // The move comes before the reset to defaults, so that a failed move returns with the
        // settings as they were.
        aside = moveConfigAside(folder);
    } catch (ConfigDbError const& e) {
        return SettingsLoad::leftInPlace(e.fileFailure(), textOf(e));
    }
    settings.load(QJsonObject());
    return SettingsLoad::keptAside(
        aside, QStringLiteral("%1 kept as %2 - the settings start from their defaults").arg(what, aside));
}

} // namespace

SettingsLoad SettingsStore::load(Settings& settings, Unusable unusable) const
{
    QString const damaged = QStringLiteral("damaged config DB");
    QString const unusableDocument = QStringLiteral("unusable settings document");
    QJsonObject root;
    try {
        QJsonDocument const document = QJsonDocument::fromJson(readConfigJson(_folder));
        // Text that is not valid JSON gives a null document, so this one test catches a parse
        // error as well as a top-level array.
        if (!document.isObject())
            return keepConfigAside(_folder, settings, unusableDocument, unusable);
        root = document.object();
    } catch (ConfigDbError const& e) {
        switch (e.cause()) {
        case ConfigDbError::Cause::NoDocument:
            return SettingsLoad::loaded(textOf(e));
        case ConfigDbError::Cause::Failed:
            return SettingsLoad::leftInPlace(e.fileFailure(), textOf(e));
        case ConfigDbError::Cause::Damaged:
            return keepConfigAside(_folder, settings, damaged, unusable);
        case ConfigDbError::Cause::UnusableTable:
            return keepConfigAside(_folder, settings, unusableDocument, unusable);
        }
        throw;
    }
    settings.load(root);
    return SettingsLoad();
}

bool SettingsStore::findImport()
{
    QList<int> current;
    // A store folder that is no version text ends the search here, before the old INI file is
    // considered.
    if (!parseVersion(_folder, current))
        return false;

    std::vector<std::pair<QList<int>, QString>> candidates;
    QStringList const names = QDir(settingsRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (QString const& name : names) {
        QList<int> version;
        // The numbers are compared, major first, so 2.10 counts as newer than 2.9, which comparing
        // the names would reverse. Only versions newer than the current one are dropped.
        if (parseVersion(name, version) && !(current < version))
            candidates.emplace_back(version, name);
    }
    std::sort(candidates.begin(), candidates.end(),
        [](auto const& a, auto const& b) { return b.first < a.first; });

    // An older folder whose settings cannot be read (no "config" file, a damaged one) is passed
    // over for the next older one.
    for (auto const& candidate : candidates) {
        QByteArray json;
        try {
            json = readConfigJson(candidate.second);
        } catch (std::runtime_error const&) {
            continue;
        }
        // The bytes are kept as read; whether they form a JSON object is tested only when load
        // reads them back.
        _pendingImport.reset(new PendingImport{json, candidate.second});
        return true;
    }
    return importOldIni();
}

bool SettingsStore::askImport() const
{
    if (!_pendingImport)
        return false;
    QString const text = _pendingImport->sourceVersion.isEmpty()
        ? QCoreApplication::translate("Settings", "Импортировать настройки VazirLab предшествующей версии?")
        : QCoreApplication::translate("Settings", "Импортировать настройки VazirLab %1?").arg(_pendingImport->sourceVersion);
    QMessageBox::StandardButton const answer = QMessageBox::question(nullptr,
        QCoreApplication::translate("Settings", "Настройки"), text, QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void SettingsStore::writeImport() const
{
    if (!_pendingImport)
        throw std::logic_error("no pending import to write");
    writeConfigJson(_folder, _pendingImport->json);
}

bool SettingsStore::importOldIni()
{
    if (!SettingsOld::exists())
        return false;
    QJsonObject const converted = SettingsOld::convertFromIni();
    // The empty source version marks the INI file as the origin, and askImport words its question
    // by it. An INI file from which no key could be converted is still offered, as an empty
    // object.
    _pendingImport.reset(new PendingImport{QJsonDocument(converted).toJson(QJsonDocument::Compact), QString()});
    return true;
}

void SettingsStore::removeCurrent()
{
    QDir(settingsRoot() + QLatin1Char('/') + Database::instance()->version().text).removeRecursively();
}
