#include "SMonData.h"

#include "SMonWidget.h"

#include <utility>

namespace SMon {

Data::Data()
{
    _stream.emplace(&_text);
}

Data::~Data()
{
    // Ending the stream flushes it into the text.
    _stream.reset();
    if (_text.endsWith(QLatin1Char(' ')))
        _text.chop(1);
    Widget::publish(_path, _text);
}

void Data::setPath(QStringList path)
{
    _path = std::move(path);
}

} // namespace SMon
