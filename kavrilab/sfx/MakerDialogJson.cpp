// The conversions of the maker dialog's parameter table: to and from its JSON form, which the
// settings keep, and to the parameters text, which the uploader carries.

#include "MakerDialog.h"

#include "SfxExceptions.h"

#include "filefailure/TemporaryFolder.h"
#include "settings/ParameterKeys.h"

#include "ui_MakerDialog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace Sfx {

namespace {

// Kept as a double so that numbers from JSON can be clamped before any conversion to an integer,
// where an out-of-range value would be undefined.
constexpr double kLargestValue = 65535;

QLatin1String key(char const* name)
{
    return QLatin1String(name);
}

// A value of the table as the controller takes it: the integer part, within 0 .. 65535, so that a
// stored value outside the range is never wrapped onto another one.
int clampedValue(double value)
{
    // This has to come first: clamp hands NaN through, and casting NaN to int is undefined.
    // Infinity also ends as 0 here, not as 65535, while 70000.9 gives 65535, -3 gives 0 and 12.7
    // gives 12.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), 0.0, kLargestValue));
}

// Names in the text hold no control character: tabs separate its fields, line feeds its lines,
// and the stub reads the text only up to a zero byte.
QString textName(QString name)
{
    for (QChar& c : name) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    return name;
}

// Prepares the comment for its place at the head of the parameters text; the order of the
// replacements matters.
QString textComment(QString comment)
{
    comment.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // A line end that was already "\r\n" has become "\r\r\n" in the step above; this brings it
    // back to a single carriage return.
    comment.replace(QLatin1String("\r\r"), QLatin1String("\r"));
    // parametersText closes the comment with "\v\n". With vertical tabs turned into line feeds
    // here, and into spaces by textName, that closing one is the only one in the text. Done after
    // the line-end step, so these line feeds get no carriage return.
    comment.replace(QLatin1Char('\v'), QLatin1Char('\n'));
    comment.replace(QChar(0), QLatin1Char(' '));
    return comment;
}

} // namespace

QJsonValue MakerDialog::propertiesJson() const
{
    QJsonArray parameters;
    for (int row = 0; row < properties.size(); ++row) {
        Property const& property = *properties[row];
        if (!property.enabled)
            continue;
        // Disabled rows are skipped, so the position in the array does not tell the row; with only
        // rows 2 and 5 enabled, the two elements carry index 2 and 5.
        QJsonObject object{{key(ParameterKeys::index), row}, {key(ParameterKeys::name), property.name}};
        // The type is not stored itself: the presence of the values key stands for type 1, even
        // when the list is empty. Values still held by a row of type 0 are left out.
        if (property.type == 1) {
            QJsonArray values;
            for (QTreeWidgetItem const* item : property.values) {
                // Text that is no unsigned number, such as "-5" or an empty one, reads as 0; 70000
                // is cut to 65535.
                unsigned const value = std::min(item->text(1).toUInt(), 0xFFFFu);
                values.append(QJsonObject{{key(ParameterKeys::name), item->text(0)},
                                          {key(ParameterKeys::value), static_cast<int>(value)}});
            }
            object.insert(key(ParameterKeys::values), values);
        }
        parameters.append(object);
    }
    return QJsonObject{{key(ParameterKeys::comment), ui->commentTextEdit->toPlainText()},
                       {key(ParameterKeys::parameters), parameters}};
}

void MakerDialog::setPropertiesJson(QJsonValue const& value)
{
    // Clearing comes before any check, so a value that is not an object leaves an empty table, and
    // rows not named in the JSON stay disabled with type 0.
    clearProperties();
    if (!value.isObject())
        return;
    QJsonObject const object = value.toObject();
    QJsonValue const comment = object.value(key(ParameterKeys::comment));
    if (comment.isString())
        ui->commentTextEdit->setPlainText(comment.toString());
    QJsonValue const parameters = object.value(key(ParameterKeys::parameters));
    if (!parameters.isArray())
        return;
    for (QJsonValue const& element : parameters.toArray()) {
        QJsonObject const parameter = element.toObject();
        QJsonValue const index = parameter.value(key(ParameterKeys::index));
        if (!element.isObject() || !index.isDouble())
            continue;
        double const number = std::trunc(index.toDouble());
        // Written as a negation so that NaN, which fails every comparison, is refused too. With 16
        // records 15.9 has become 15 and passes, while 16 is skipped.
        if (!(number >= 0 && number < properties.size()))
            continue;
        // If two elements name the same row, the later name replaces the earlier one and the
        // values of both are appended.
        int const row = static_cast<int>(number);
        setPropertyEnabled(row, true);
        QJsonValue const name = parameter.value(key(ParameterKeys::name));
        if (name.isString())
            setPropertyName(row, name.toString());
        QJsonValue const values = parameter.value(key(ParameterKeys::values));
        if (!values.isArray())
            continue;
        setPropertyType(row, 1);
        for (QJsonValue const& entry : values.toArray()) {
            QJsonValue const entryName = entry.toObject().value(key(ParameterKeys::name));
            QJsonValue const entryValue = entry.toObject().value(key(ParameterKeys::value));
            if (!entry.isObject() || !entryName.isString() || !entryValue.isDouble())
                continue;
            double const shown = std::clamp(entryValue.toDouble(), 0.0, kLargestValue);
            addPropertyValue(row, entryName.toString(), QString::number(shown, 'g', 6));
        }
    }
}

// Builds on propertiesJson, so the text holds just the enabled rows, and values just for rows of
// type 1. Each parameter gives a header line, followed by one line per value.
QByteArray MakerDialog::parametersText() const
{
    QJsonObject const json = propertiesJson().toObject();
    QString text = textComment(json.value(key(ParameterKeys::comment)).toString());
    text += QLatin1String("\v\n");
    for (QJsonValue const& element : json.value(key(ParameterKeys::parameters)).toArray()) {
        QJsonObject const parameter = element.toObject();
        int const index = clampedValue(parameter.value(key(ParameterKeys::index)).toDouble());
        QString const name = textName(parameter.value(key(ParameterKeys::name)).toString());
        bool const isList = parameter.contains(key(ParameterKeys::values));
        // Each arg fills the lowest marker left, so the name goes in last, into the middle field;
        // a "%1" inside a name is therefore never taken for a marker. Index 3, a list named
        // "Speed", gives "3\tSpeed\t1\n".
        text += QStringLiteral("%1\t%3\t%2\n").arg(index).arg(isList ? 1 : 0).arg(name);
        if (!isList)
            continue;
        for (QJsonValue const& entry : parameter.value(key(ParameterKeys::values)).toArray()) {
            QJsonObject const value = entry.toObject();
            // A value line has the same three fields as the header line and repeats its index, so
            // only the order tells them apart: the value "Low" of 10 under index 3 gives
            // "3\tLow\t10\n".
            text += QStringLiteral("%1\t%3\t%2\n")
                        .arg(index)
                        .arg(clampedValue(value.value(key(ParameterKeys::value)).toDouble()))
                        .arg(textName(value.value(key(ParameterKeys::name)).toString()));
        }
    }
    return text.toUtf8();
}

std::unique_ptr<QTemporaryFile> MakerDialog::writeParametersFile() const
{
    FileFailure failure;
    std::unique_ptr<QTemporaryFile> file = TemporaryFolder::openFile(failure);
    if (!file)
        throw ExceptionFileWriting(failure);
    QByteArray const text = parametersText();
    // The bytes sit in the file's buffer until the flush, which is where a full disk shows; its
    // error number is taken before anything else can set it.
    errno = 0;
    if (file->write(text) != text.size() || !file->flush()) {
        int const error = errno;
        throw ExceptionFileWriting(FileFailure::ofWriting(file->fileName(), error, file->errorString()));
    }
    file->close();
    // close() returns nothing, so a failure in it shows only in the file's error state. No errno
    // was taken for it, hence the 0; the reason comes from the error text.
    if (file->error() != QFileDevice::NoError)
        throw ExceptionFileWriting(FileFailure::ofWriting(file->fileName(), 0, file->errorString()));
    return file;
}

} // namespace Sfx
