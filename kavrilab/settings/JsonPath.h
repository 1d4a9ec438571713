#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

// Paths of member names into nested JSON objects, as the settings document lays out its settings
// ("MainWindow", "ToolBarVisibility", "Editor").
using JsonKeyPath = QList<char const*>;

// Stores `value` at the part of `keyPath` that starts at `index`: the objects on the way are
// created, and a member there that is no object is replaced by one.
void setJsonValue(QJsonObject& object, JsonKeyPath const& keyPath, QJsonValue const& value, int index);

// The value at `keyPath`; undefined when a member is missing or a member on the way is no object.
QJsonValue jsonValue(QJsonObject const& root, JsonKeyPath const& keyPath);
