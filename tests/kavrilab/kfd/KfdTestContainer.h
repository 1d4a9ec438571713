#pragma once

#include "kfd/Kfd.h"

#include <QBuffer>
#include <QByteArray>

// The whole container of `body` with `version`, as `Kfd::write` makes it.
inline QByteArray kfdTestContainer(int version, QByteArray const& body)
{
    QByteArray container;
    QBuffer buffer(&container);
    buffer.open(QIODevice::WriteOnly);
    Kfd::write(&buffer, version, body);
    return container;
}
