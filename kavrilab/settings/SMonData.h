#pragma once

#include <QDebug>
#include <QString>
#include <QStringList>

#include <optional>

namespace SMon {

// One value for the state monitors: a path of names and a text written through a debug stream, so
// that the items written are separated by single spaces. Made with std::make_shared; when the last
// reference goes, the text is shown under the path in every monitor that exists then (none: the
// value is dropped). GUI thread only.
class Data {
public:
    Data();
    ~Data();
    Data(Data const&) = delete;
    Data& operator=(Data const&) = delete;

    void setPath(QStringList path);
    QStringList const& path() const { return _path; }
    QDebug& stream() { return *_stream; }

private:
    QStringList _path;
    QString _text;
    std::optional<QDebug> _stream;
};

} // namespace SMon
