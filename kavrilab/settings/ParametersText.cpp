/*
 * Turns the tab-separated parameters text into JSON in two passes. The lines are first gathered by
 * index in a map, where the first line with an index declares the parameter and later ones add
 * values to it; the map is then written out as an array. Malformed input throws, so no partial
 * table is returned.
 */
#include "ParametersText.h"

#include "ParameterKeys.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <map>
#include <stdexcept>

namespace Sfx {

namespace {

struct Parameter {
    QString name;
    bool isList = false;
    QJsonArray values;
};

// A field of decimal digits only (blanks around it allowed), at most 65535.
unsigned short parseUInt16(QString const& field)
{
    QString const digits = field.trimmed();
    bool allDigits = !digits.isEmpty();
    for (QChar c : digits)
        allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    bool ok = false;
    qulonglong const number = allDigits ? digits.toULongLong(&ok, 10) : 0;
    // `ok` stays false for an empty field, a sign or a letter, and toULongLong clears it on
    // overflow.
    if (!ok || number > 65535)
        throw std::runtime_error("invalid uint16 number");
    return static_cast<unsigned short>(number);
}

} // namespace

QJsonValue parseParametersText(QByteArray const& text)
{
    QString const decoded = QString::fromUtf8(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList const parts = decoded.split(QLatin1Char('\v'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        throw std::runtime_error("invalid count of \\v characters");

    QStringList lines = parts[1].split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    // Splitting gives at least one element, so last() is valid here; a final line feed leaves an
    // empty one. The list may be empty afterwards, hence the check before first().
    if (lines.last().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();

    // The ordered map is what puts the parameters in ascending index order.
    std::map<unsigned short, Parameter> parameters;
    for (QString const& line : lines) {
        QStringList const fields = line.split(QLatin1Char('\t'), Qt::KeepEmptyParts);
        if (fields.size() != 3)
            throw std::runtime_error("invalid count of tab characters");
        unsigned short const id = parseUInt16(fields[0]);
        unsigned short const number = parseUInt16(fields[2]);
        QString const& name = fields[1];
        auto const found = parameters.find(id);
        if (found == parameters.end()) {
            Parameter& parameter = parameters[id];
            parameter.name = name;
            // Only zero or non-zero counts here: "7, Mode, 2" opens a list, to which "7, Off, 0"
            // then adds the value Off = 0.
            parameter.isList = number != 0;
            continue;
        }
        if (!found->second.isList)
            throw std::runtime_error("inconsistent parameter type");
        found->second.values.append(QJsonObject{
            {QLatin1String(ParameterKeys::name), name},
            {QLatin1String(ParameterKeys::value), number},
        });
    }

    QJsonArray parameterArray;
    for (auto const& [id, parameter] : parameters) {
        QJsonObject object{
            {QLatin1String(ParameterKeys::index), id},
            {QLatin1String(ParameterKeys::name), parameter.name},
        };
        // A list parameter without value lines still gets an empty array, which keeps it distinct
        // from a plain one.
        if (parameter.isList)
            object.insert(QLatin1String(ParameterKeys::values), parameter.values);
        parameterArray.append(object);
    }
    return QJsonObject{
        {QLatin1String(ParameterKeys::comment), parts[0]},
        {QLatin1String(ParameterKeys::parameters), parameterArray},
    };
}

} // namespace Sfx
