#pragma once

#include <QByteArray>

namespace LegacyKfd {

class Diagram;

// Writes the root sheet of a legacy diagram as a version-9 body. The wires are numbered afresh,
// from 1 in the order of the sheet's lists, so the same diagram always gives the same bytes.
class KfdWriter {
public:
    static QByteArray write(Diagram const* diagram);
};

} // namespace LegacyKfd
