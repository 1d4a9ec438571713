/*
 * Builds the possible results of loading the settings and words the notice for the user. Each
 * factory starts from a default object, whose outcome is Loaded, and fills only the members that
 * belong to its own outcome. That is why notice can choose its text, and the member it quotes, by
 * the outcome alone.
 */
#include "SettingsLoad.h"

#include "filefailure/PathDisplay.h"

#include <QCoreApplication>
#include <QStringList>

#include <utility>

SettingsLoad SettingsLoad::loaded(QString line)
{
    SettingsLoad load;
    load._line = std::move(line);
    return load;
}

SettingsLoad SettingsLoad::keptAside(QString copyPath, QString line)
{
    SettingsLoad load;
    load._outcome = Outcome::KeptAside;
    load._copyPath = std::move(copyPath);
    load._line = std::move(line);
    return load;
}

SettingsLoad SettingsLoad::leftInPlace(FileFailure failure, QString line)
{
    SettingsLoad load;
    load._outcome = Outcome::LeftInPlace;
    load._failure = std::move(failure);
    load._line = std::move(line);
    return load;
}

QString SettingsLoad::notice() const
{
    switch (_outcome) {
    case Outcome::Loaded:
        break;
    case Outcome::KeptAside:
        // Translated when asked for and not in the factory, so the text follows the language in
        // use at that moment.
        return QCoreApplication::translate(
                   "Settings",
                   "Сохранённые настройки не удалось прочитать, поэтому программа запущена с настройками по "
                   "умолчанию. Файл с прежними настройками сохранён как\n%1")
            .arg(PathDisplay::wrappable(_copyPath));
    case Outcome::LeftInPlace:
        // The failure's own lines follow the sentence, each on a line of its own.
        return (QStringList{QCoreApplication::translate(
                    "Settings",
                    "Сохранённые настройки не удалось прочитать, поэтому программа запущена с настройками по "
                    "умолчанию. Файл настроек оставлен без изменений, и настройки этого сеанса в него не будут "
                    "записаны.")} +
                _failure.lines())
            .join(QLatin1Char('\n'));
    }
    return QString();
}
