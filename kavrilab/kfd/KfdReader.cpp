/*
 * Each call builds a reader of its own, so no state carries over between calls; only the full read
 * needs a target scene, the three queries pass null.
 */
#include "KfdReader.h"

#include "KfdReaderImpl.h"

KfdReader::Result KfdReader::read(QByteArray const& body, GraphicsScene* target)
{
    return Impl(body, target).read();
}

QString KfdReader::readCompositeName(QByteArray const& body)
{
    return Impl(body, nullptr).readCompositeName();
}

unsigned short KfdReader::readDeviceType(QByteArray const& body)
{
    return Impl(body, nullptr).readDeviceType();
}

int KfdReader::readNestingDepth(QByteArray const& body)
{
    return Impl(body, nullptr).readNestingDepth();
}
