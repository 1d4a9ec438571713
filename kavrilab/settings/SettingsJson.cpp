/*
 * Translates the setting types to JSON and back; a reader throws on a form it does not take, which
 * lets Settings fall back to the default. The integer types share one range-checked number reader,
 * and the two list types share one tolerant array reader that sends each entry through the reader
 * of the element type. The writers produce forms that the readers take back, so a change to one
 * side needs the matching change on the other.
 */
#include "SettingsJson.h"

#include "device/RealToInteger.h"

#include <QJsonArray>

#include <QtGlobal>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Indexed by the NumeralSystem value itself, so the names have to stand in enum order with DEC at
// 0. Both directions of the conversion use this table.
char const* const numeralSystemNames[] = {"DEC", "HEX", "BIN", "CHR"};

// An integral JSON number in [minimum, maximum].
int integralNumber(QJsonValue const& value, qint64 minimum, qint64 maximum)
{
    if (!value.isDouble())
        throw std::exception();
    double const real = value.toDouble();
    // Casting a double that qint64 cannot hold is undefined behaviour, so this test has to come
    // before the cast.
    if (!isConvertibleToInt64(real))
        throw std::exception();
    auto const whole = static_cast<qint64>(real);
    // Converting back reveals a lost fraction: 3.5 is cut to 3, and 3.0 differs from 3.5. The
    // bounds are compared in 64 bits, before the narrowing to int.
    if (static_cast<double>(whole) != real || whole < minimum || whole > maximum)
        throw std::exception();
    return static_cast<int>(whole);
}

// The elements of an array that have the element type; the others are left out, so that one
// entry another program or an editor spoilt does not cost the list its good entries.
template <class List>
List goodElements(QJsonValue const& value)
{
    if (!value.isArray())
        throw std::exception();
    List result;
    for (QJsonValue const element : value.toArray()) {
        try {
            // Read as a list of int, the array [1, "x", 2.5, 7] gives 1 and 7.
            result.append(settingFromJson<typename List::value_type>(element));
        } catch (std::exception const&) {
        }
    }
    return result;
}

} // namespace

template <>
QString settingFromJson<QString>(QJsonValue const& value)
{
    if (!value.isString())
        throw std::exception();
    return value.toString();
}

template <>
QByteArray settingFromJson<QByteArray>(QJsonValue const& value)
{
    if (!value.isString())
        throw std::exception();
    return QByteArray::fromBase64(value.toString().toUtf8());
}

template <>
QJsonValue settingFromJson<QJsonValue>(QJsonValue const& value)
{
    // Any JSON is taken as it is, null included, so the code that uses such a setting has to check
    // its shape itself.
    return value;
}

template <>
QStringList settingFromJson<QStringList>(QJsonValue const& value)
{
    return goodElements<QStringList>(value);
}

template <>
NumeralSystem settingFromJson<NumeralSystem>(QJsonValue const& value)
{
    return numeralSystemFromJson(value);
}

template <>
QList<int> settingFromJson<QList<int>>(QJsonValue const& value)
{
    return goodElements<QList<int>>(value);
}

template <>
QColor settingFromJson<QColor>(QJsonValue const& value)
{
    if (!value.isString())
        throw std::exception();
    QColor colour;
    colour.setNamedColor(value.toString());
    // A text that is neither a colour name nor a number form such as "#4040ff" leaves the colour
    // invalid.
    if (!colour.isValid())
        throw std::exception();
    return colour;
}

template <>
std::optional<unsigned short> settingFromJson<std::optional<unsigned short>>(QJsonValue const& value)
{
    // A stored null means "no value" and counts as a present setting, unlike a missing member,
    // which Settings filters out before it calls this reader.
    if (value.isNull())
        return std::nullopt;
    return settingFromJson<unsigned short>(value);
}

template <>
bool settingFromJson<bool>(QJsonValue const& value)
{
    if (!value.isBool())
        throw std::exception();
    return value.toBool();
}

template <>
int settingFromJson<int>(QJsonValue const& value)
{
    return integralNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

template <>
unsigned short settingFromJson<unsigned short>(QJsonValue const& value)
{
    // The bounds passed here make the narrowing cast lossless.
    return static_cast<unsigned short>(integralNumber(value, 0, 65535));
}

QJsonValue settingToJson(QString const& value)
{
    return value;
}

QJsonValue settingToJson(QByteArray const& value)
{
    // JSON text cannot hold arbitrary bytes; Base64 is plain ASCII, so the Latin-1 conversion
    // loses nothing.
    return QString::fromLatin1(value.toBase64());
}

QJsonValue settingToJson(QJsonValue const& value)
{
    return value;
}

QJsonValue settingToJson(QStringList const& value)
{
    return QJsonArray::fromStringList(value);
}

QJsonValue settingToJson(NumeralSystem value)
{
    return numeralSystemName(value);
}

QJsonValue settingToJson(QList<int> const& value)
{
    QJsonArray array;
    for (int element : value)
        array.append(element);
    return array;
}

QJsonValue settingToJson(QColor const& value)
{
    return value.name();
}

QJsonValue settingToJson(std::optional<unsigned short> const& value)
{
    if (!value)
        return QJsonValue(QJsonValue::Null);
    return int(*value);
}

QJsonValue settingToJson(bool value)
{
    return value;
}

QJsonValue settingToJson(int value)
{
    return value;
}

QJsonValue settingToJson(unsigned short value)
{
    return int(value);
}

NumeralSystem numeralSystemFromJson(QJsonValue const& value)
{
    if (value.isString()) {
        QString const text = value.toString();
        for (int system = DEC; system <= CHR; ++system) {
            if (text == QLatin1String(numeralSystemNames[system]))
                return static_cast<NumeralSystem>(system);
        }
    }
    throw std::exception();
}

QString numeralSystemName(NumeralSystem system)
{
    // An enum variable can hold a number outside its named values, so this check protects the
    // table index below.
    if (system < DEC || system > CHR)
        throw std::out_of_range("no numeral system " + std::to_string(static_cast<int>(system)));
    return QLatin1String(numeralSystemNames[system]);
}
