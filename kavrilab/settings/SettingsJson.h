#pragma once

#include "NumeralSystem.h"

#include <QByteArray>
#include <QColor>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The JSON encodings of the setting value types. `settingFromJson` accepts exactly the form the
// settings document uses for the type and throws std::exception for anything else (a wrong JSON
// type, a number that is not integral or out of range, an invalid colour). A list is any array:
// it holds the elements of the element type, and the others are left out.
template <class T>
T settingFromJson(QJsonValue const& value);

template <> QString settingFromJson<QString>(QJsonValue const& value);
template <> QByteArray settingFromJson<QByteArray>(QJsonValue const& value);
template <> QJsonValue settingFromJson<QJsonValue>(QJsonValue const& value);
template <> QStringList settingFromJson<QStringList>(QJsonValue const& value);
template <> NumeralSystem settingFromJson<NumeralSystem>(QJsonValue const& value);
template <> QList<int> settingFromJson<QList<int>>(QJsonValue const& value);
template <> QColor settingFromJson<QColor>(QJsonValue const& value);
template <> std::optional<unsigned short> settingFromJson<std::optional<unsigned short>>(QJsonValue const& value);
template <> bool settingFromJson<bool>(QJsonValue const& value);
template <> int settingFromJson<int>(QJsonValue const& value);
template <> unsigned short settingFromJson<unsigned short>(QJsonValue const& value);

QJsonValue settingToJson(QString const& value);
QJsonValue settingToJson(QByteArray const& value);
QJsonValue settingToJson(QJsonValue const& value);
QJsonValue settingToJson(QStringList const& value);
QJsonValue settingToJson(NumeralSystem value);
QJsonValue settingToJson(QList<int> const& value);
QJsonValue settingToJson(QColor const& value);
QJsonValue settingToJson(std::optional<unsigned short> const& value);
QJsonValue settingToJson(bool value);
QJsonValue settingToJson(int value);
QJsonValue settingToJson(unsigned short value);

// "DEC", "HEX", "BIN" and "CHR" (exactly so); anything else throws a plain std::exception.
NumeralSystem numeralSystemFromJson(QJsonValue const& value);
// The text of a numeral system in the settings document; throws std::out_of_range for a value
// outside the four.
QString numeralSystemName(NumeralSystem system);
