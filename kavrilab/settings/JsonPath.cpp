/*
 * Writes and reads a value in nested JSON objects, one name per level.
 */
#include "JsonPath.h"

#include <QString>

void setJsonValue(QJsonObject& object, JsonKeyPath const& keyPath, QJsonValue const& value, int index)
{
    QString const key = QString::fromUtf8(keyPath.at(index));
    if (index == keyPath.size() - 1) {
        object.insert(key, value);
        return;
    }
    // QJsonObject holds its children by value, so the child is taken out, changed and inserted
    // again; a missing member starts as an empty object.
    QJsonObject child = object.take(key).toObject();
    setJsonValue(child, keyPath, value, index + 1);
    object.insert(key, child);
}

QJsonValue jsonValue(QJsonObject const& root, JsonKeyPath const& keyPath)
{
    // An empty path yields the root itself.
    QJsonValue current = root;
    for (char const* component : keyPath) {
        QString const key = QString::fromUtf8(component);
        if (!current.isObject() || !current.toObject().contains(key))
            return QJsonValue(QJsonValue::Undefined);
        current = current.toObject().value(key);
    }
    return current;
}
