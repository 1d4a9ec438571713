#pragma once

#include "lgcykfd/LegacyKfdException.h"
#include "lgcykfd/LegacyKfdExport.h"

#include <QByteArray>

// The exported conversions of the legacy converter. They work on diagram bodies alone: the caller
// reads and writes the file container and passes the version it holds. Nothing is kept between
// calls.
namespace LegacyKfd {

// The version-9 body of a body of format version 2 to 8. Throws `ExceptionUnknownVersion` for any
// other version, before reading anything, and another `Exception` for a body that cannot be read
// (cut short, an element type its version does not have, a field no writer produced). `body` is
// not changed. The labels of vertical wires are placed by the width of their text in the label
// font, so the caller must have built its QGuiApplication.
LGCYKFD_EXPORT QByteArray convertToV9(QByteArray const& body, unsigned int version);

// The version-10 body of a version-9 body. The body is loaded into the legacy item model, whose
// edit pass removes the transfer elements (type 43) that are plain wiring by joining their nets;
// the model is written back as version 9 and its records are rewritten into their version-10
// layouts, a transfer element left in place becoming an addition or a NOT element. The same body
// always gives the same bytes. A body that cannot be read (cut short, inside a record or between
// two, without its header or its sheet size, a record no writer can have produced, a position more
// than 2^24 units from the origin) throws an `Exception` other than `ExceptionUnknownVersion`; no
// result is ever an empty body or a part of the diagram. Like `convertToV9`, it measures label
// texts, so the caller must have built its QGuiApplication.
LGCYKFD_EXPORT QByteArray toV10(QByteArray const& body);

} // namespace LegacyKfd
