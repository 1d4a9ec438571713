#include "StartupDatabase.h"

#include "device/Database.h"

#include <QFileInfo>
#include <QList>
#include <QVariant>

namespace {

// SQLite's own check of the file's structure, which reads every page once: a file cut short or
// overwritten in part is found here, whatever the start reads of it. It answers the one row "ok"
// for a sound file.
bool isSound(Database const& database)
{
    QList<QList<QVariant>> const rows = database.query(QStringLiteral("PRAGMA quick_check;"));
    return rows.size() == 1 && rows.first().size() == 1 &&
           rows.first().first().toString() == QLatin1String("ok");
}

bool hasVersion(Database const& database)
{
    try {
        database.version();
    } catch (Database::Exception const&) {
        return false;
    }
    return true;
}

} // namespace

StartupDatabase::Problem StartupDatabase::check(Database const& database)
{
    QFileInfo const file(database.filePath());
    if (!file.exists())
        return Problem::Missing;
    if (!file.isFile() || !file.isReadable())
        return Problem::Unreadable;
    try {
        if (!isSound(database))
            return Problem::Damaged;
        if (!database.hasTable(QStringLiteral("targets")))
            return Problem::NoTargets;
        if (database.languages().isEmpty())
            return Problem::NoLanguage;
    } catch (Database::ExceptionOpeningFailed const&) {
        return Problem::Unreadable;
    } catch (Database::Exception const&) {
        // A file that SQLite does not take for a database fails its first statement.
        return Problem::Damaged;
    }
    return hasVersion(database) ? Problem::None : Problem::NoVersion;
}

QString StartupDatabase::message(Problem problem, QString const& path)
{
    QString reason;
    switch (problem) {
    case Problem::None:
        return QString();
    case Problem::Missing:
        reason = tr("файл не найден");
        break;
    case Problem::Unreadable:
        reason = tr("файл не удаётся прочитать");
        break;
    case Problem::Damaged:
        reason = tr("файл повреждён или не является базой данных SQLite");
        break;
    case Problem::NoTargets:
        reason = tr("в ней нет таблицы targets");
        break;
    case Problem::NoLanguage:
        reason = tr("в её таблице targets нет названий устройств ни на одном языке");
        break;
    case Problem::NoVersion:
        reason = tr("в её таблице keyvalue нет версии программы");
        break;
    }
    return tr("Программа не может начать работу без базы данных целевых устройств.\n%1: %2.")
        .arg(path, reason);
}
