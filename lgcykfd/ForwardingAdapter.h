/*
 * Gives the adapters between body versions their pass-through half: an operation hands its
 * arguments to the next stage, so a derived adapter writes out just the operations its version
 * changes. Calls run straight through towards the collected diagram, and nothing comes back, since
 * the operations return void. They are not virtual: a derived class that declares one of the same
 * name hides the one here, and the static type of the caller's stage decides which runs. Member
 * functions of a template are instantiated when used, so `Next` needs just the operations that are
 * really called.
 */
#pragma once

#include "lgcykfd/BuilderData.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace LegacyKfd {

// One stage of the chain from an older body version to the collected diagram: every operation
// passes on unchanged to the next newer stage, and nothing happens without one. An adapter derives
// from it privately and offers only the operations its version's reader makes.
template <class Next>
class ForwardingAdapter {
public:
    // The next stage is borrowed and not deleted here, so it must outlive this one.
    explicit ForwardingAdapter(Next* next)
        : _next(next)
    {
    }

    void reset(unsigned short width, unsigned short height)
    {
        if (_next)
            _next->reset(width, height);
    }
    void setDeviceType(unsigned short type)
    {
        if (_next)
            _next->setDeviceType(type);
    }
    void setHeaderValues(qint32 value1, qint32 value2)
    {
        if (_next)
            _next->setHeaderValues(value1, value2);
    }
    void addElement(unsigned short id, unsigned short type, double x, double y)
    {
        if (_next)
            _next->addElement(id, type, x, y);
    }
    void connectPin(unsigned short element, int pin, bool inverted, unsigned short linkBits, unsigned short point)
    {
        if (_next)
            _next->connectPin(element, pin, inverted, linkBits, point);
    }
    // For a typed-in value, marked by an enumerator. A constant named by a plain database id takes
    // `setPinConstantWithId`, where the value comes before the id.
    void setPinConstantKind(
        unsigned short element, int pin, BuilderData::TypedConstantId databaseId, unsigned short value)
    {
        if (_next)
            _next->setPinConstantKind(element, pin, databaseId, value);
    }
    void setPinConstantWithId(unsigned short element, int pin, unsigned short value, qint32 databaseId)
    {
        if (_next)
            _next->setPinConstantWithId(element, pin, value, databaseId);
    }
    void setPinAddress(unsigned short element, int pin, unsigned short address, qint32 databaseId, bool inverted)
    {
        if (_next)
            _next->setPinAddress(element, pin, address, databaseId, inverted);
    }
    void setPoint(unsigned short id, double x, double y)
    {
        if (_next)
            _next->setPoint(id, x, y);
    }
    void setName(unsigned short id, QString const& text)
    {
        if (_next)
            _next->setName(id, text);
    }
    void addWire(bool vertical, double x, double y, unsigned short nameId, QList<unsigned short> const& points,
        QList<QPointF> const& labelOffsets)
    {
        if (_next)
            _next->addWire(vertical, x, y, nameId, points, labelOffsets);
    }
    void addComment(BuilderData::Comment const& comment)
    {
        if (_next)
            _next->addComment(comment);
    }
    void markUnknownData()
    {
        if (_next)
            _next->markUnknownData();
    }

protected:
    // For a derived adapter that calls the next stage with changed arguments. It can return null,
    // so the caller has to test it as the operations above do.
    Next* next() const { return _next; }

private:
    Next* _next;
};

} // namespace LegacyKfd
