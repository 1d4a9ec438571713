/*
 * Derives count, place and digest from the list that pins() returns, asking for it anew on each
 * call; an empty side hashes as MD5 of no data.
 */
#include "AbstractPinSide.h"

#include "AbstractBlockPin.h"

#include <QCryptographicHash>

AbstractPinSide::~AbstractPinSide() = default;

int AbstractPinSide::pinCount() const
{
    return pins().size();
}

int AbstractPinSide::indexOf(AbstractBlockPin* pin) const
{
    return pins().indexOf(pin);
}

QByteArray AbstractPinSide::hash() const
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    for (AbstractBlockPin const* pin : pins())
        md5.addData(pin->pinHash());
    return md5.result();
}
