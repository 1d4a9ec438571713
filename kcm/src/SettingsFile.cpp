#include "SettingsFile.h"

#include "filefailure/InputFileRead.h"
#include "filesave/FileSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVector>

namespace {

bool isHexDigit(ushort unit)
{
    return (unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'f') || (unit >= 'A' && unit <= 'F');
}

// `units` as Qt's INI reader takes them back: a unit is written as it is where `raw` allows it,
// else as "\x" and its hex digits; so is a hex digit right after such an escape, which the reader
// would take for one more digit of it.
template <class Raw>
QByteArray escaped(QString const& units, Raw raw)
{
    QByteArray text;
    bool afterEscape = false;
    for (QChar const c : units) {
        ushort const unit = c.unicode();
        if (raw(unit) && !(afterEscape && isHexDigit(unit))) {
            text += static_cast<char>(unit);
            afterEscape = false;
        } else {
            text += "\\x" + QByteArray::number(unit, 16);
            afterEscape = true;
        }
    }
    return text;
}

// A text is quoted, so that no comma makes it a list and no space at its ends is lost; a leading
// "@" is doubled, which Qt takes for the mark of a typed value otherwise.
QByteArray textValue(QString text)
{
    if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));
    return '"' +
           escaped(text,
                   [](ushort unit) { return unit >= 0x20 && unit < 0x7F && unit != '"' && unit != '\\'; }) +
           '"';
}

QByteArray bytesValue(QByteArray const& bytes)
{
    return "@ByteArray(" +
           escaped(QString::fromLatin1(bytes.constData(), bytes.size()),
                   [](ushort unit) {
                       return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') ||
                              (unit >= '0' && unit <= '9');
                   }) +
           ')';
}

QByteArray valueText(QVariant const& value)
{
    switch (static_cast<int>(value.type())) {
    case QMetaType::QByteArray:
        return bytesValue(value.toByteArray());
    case QMetaType::Bool:
        return value.toBool() ? "true" : "false";
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString().toLatin1();
    default:
        return textValue(value.toString());
    }
}

// The section a header line opens ("[CanMon]"); nothing for any other line.
bool isHeader(QByteArray const& line, QByteArray& name)
{
    QByteArray const trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith('[') || !trimmed.endsWith(']'))
        return false;
    name = trimmed.mid(1, trimmed.size() - 2);
    return true;
}

QByteArray keyOf(QByteArray const& line)
{
    int const equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

struct Section {
    QByteArray name;
    // The header line first, but for the lines before the first header.
    QList<QByteArray> lines;
};

} // namespace

SettingsFile::SettingsFile()
    : _path(QSettings().fileName())
{
}

void SettingsFile::setValue(QString const& key, QVariant const& value)
{
    int const slash = key.indexOf(QLatin1Char('/'));
    Value set{key.left(slash), key.mid(slash + 1), valueText(value)};
    for (Value& present : _values) {
        if (present.group == set.group && present.name == set.name) {
            present = set;
            return;
        }
    }
    _values.append(set);
}

QByteArray SettingsFile::textFrom(QByteArray const& present) const
{
    QList<Section> sections{Section()};
    QList<QByteArray> lines = present.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray const& line : lines) {
        QByteArray name;
        if (isHeader(line, name))
            sections.append(Section{name, {}});
        sections.last().lines.append(line);
    }
    QVector<bool> placed(_values.size(), false);
    // In the sections of the file, each value in place of its key's lines, else after the last line.
    for (int s = 1; s < sections.size(); ++s) {
        Section& section = sections[s];
        int last = 0;
        for (int i = 1; i < section.lines.size(); ++i) {
            if (!section.lines.at(i).trimmed().isEmpty())
                last = i;
            QByteArray const key = keyOf(section.lines.at(i));
            for (int v = 0; v < _values.size(); ++v) {
                if (_values.at(v).group.toUtf8() == section.name && _values.at(v).name.toUtf8() == key) {
                    section.lines[i] = key + '=' + _values.at(v).text;
                    placed[v] = true;
                }
            }
        }
        for (int v = 0; v < _values.size(); ++v) {
            if (!placed.at(v) && _values.at(v).group.toUtf8() == section.name) {
                section.lines.insert(++last, _values.at(v).name.toUtf8() + '=' + _values.at(v).text);
                placed[v] = true;
            }
        }
    }
    // The others in sections of their own at the end, a blank line before each, as Qt writes them.
    for (int v = 0; v < _values.size(); ++v) {
        if (placed.at(v))
            continue;
        QByteArray const group = _values.at(v).group.toUtf8();
        if (sections.last().name != group) {
            QList<QByteArray>& before = sections.last().lines;
            if (!before.isEmpty() && !before.last().trimmed().isEmpty())
                before.append(QByteArray());
            sections.append(Section{group, {'[' + group + ']'}});
        }
        for (int w = v; w < _values.size(); ++w) {
            if (!placed.at(w) && _values.at(w).group.toUtf8() == group) {
                sections.last().lines.append(_values.at(w).name.toUtf8() + '=' + _values.at(w).text);
                placed[w] = true;
            }
        }
    }
    QByteArray text;
    for (Section const& section : sections) {
        for (QByteArray const& line : section.lines)
            text += line + '\n';
    }
    return text;
}

void SettingsFile::write() const
{
    QByteArray present;
    if (QFile::exists(_path)) {
        // What the file holds besides the values set must not be lost with it.
        if (FileFailure const failure = InputFileRead::read(_path, present); !failure.isNull())
            throw FileSave::Exception(SafeSave::Step::Open, failure);
    }
    QDir().mkpath(QFileInfo(_path).path());
    FileSave::write(_path, textFrom(present));
}
