#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The monitor's settings file, the one QSettings reads (~/.config/Vazir/<application>.conf, in
// Qt's INI form), written whole through the one safe save: a failed write leaves the old file whole
// and names the file and the reason. Qt's own writer tells neither, and past a file size limit it
// puts a file cut short in place of the old one and reports success.
//
// The values set replace those of their keys; every other line of the file stays as it is.
class SettingsFile {
public:
    // The file QSettings reads for the application.
    SettingsFile();

    QString const& path() const { return _path; }

    // Sets `key` ("Group/Name", letters and digits) to a text, a whole number, a boolean or bytes,
    // in the form Qt reads back as the same value.
    void setValue(QString const& key, QVariant const& value);
    // Writes the file: what it holds now, with the values set. Throws FileSave::Exception.
    void write() const;

    // The file's text with the values set, from the text it holds now.
    QByteArray textFrom(QByteArray const& present) const;

private:
    struct Value {
        QString group;
        QString name;
        QByteArray text;
    };

    QString _path;
    QList<Value> _values;
};
