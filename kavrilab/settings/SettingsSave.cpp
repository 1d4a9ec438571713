/*
 * Builds the result of a failed save and the message for it: notice puts a translated sentence
 * first and the lines of the file failure below it, joined by line feeds.
 */
#include "SettingsSave.h"

#include <QCoreApplication>
#include <QStringList>

#include <utility>

SettingsSave SettingsSave::failed(FileFailure failure, QString line)
{
    SettingsSave save;
    save._written = false;
    save._failure = std::move(failure);
    save._line = std::move(line);
    return save;
}

QString SettingsSave::notice() const
{
    if (_written)
        return QString();
    return (QStringList{QCoreApplication::translate(
                "Settings", "Не удалось сохранить настройки: изменения настроек, сделанные в этом сеансе, потеряны.")} +
            _failure.lines())
        .join(QLatin1Char('\n'));
}
