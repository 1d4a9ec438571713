#pragma once

#include "lgcykfd/model/ItemLists.h"

#include <QByteArray>
#include <QList>

namespace LegacyKfd {

class Composite;

// Reads a version-9 body into items of the legacy model.
class KfdReader {
public:
    struct Result {
        unsigned short deviceType = 0;
        int headerValue1 = 0;
        int headerValue2 = 0;
        unsigned short width = 0;
        unsigned short height = 0;
        // Every item created, one list per kind, each in creation order. They are in no list of
        // the composite yet; the caller owns them.
        ItemLists items;
        // The payloads of the kept records, in body order.
        QList<QByteArray> keptBlocks;
        // A record of an id the format does not have was skipped.
        bool unknownRecords = false;
    };

    // How far from the origin a position of a body may lie: 256 times the widest sheet, and far
    // enough inside the int range that every point the model derives from it stays exact.
    static constexpr int coordinateLimit = 1 << 24;

    // Creates the items on `composite` through its factories and links pins, labels and
    // junctions. A body that stops before its end record (inside a record or between two), one
    // without its header or its sheet-size record, a record whose fields do not fill exactly its
    // length (a body of another version), a position beyond `coordinateLimit` either way, a
    // transfer element (type 43) without exactly one input and one output, or a record that no
    // writer can have produced, throws a `LegacyKfd::Exception` and leaves nothing behind: every
    // item made so far is freed.
    static Result read(QByteArray const& body, Composite* composite);
    // The device type of the body's header record, making no item; every other record is skipped
    // by its length. It never throws: a damaged body answers what was read before the damage, 0
    // when that held no header.
    static unsigned short readDeviceType(QByteArray const& body);
};

} // namespace LegacyKfd
