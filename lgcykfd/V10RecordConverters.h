#pragma once

#include <QByteArray>

// The rewriting of version-9 record payloads into their version-10 layouts. Each takes a payload
// as the version-9 writer lays it out and rewrites it in place; records of other ids keep their
// bytes.
namespace LegacyKfd {

// The sheet-size record (12 bytes) becomes the 42-byte composite record of the root sheet: 16 zero
// bytes before the old payload, 14 after.
void convertSceneSizeRecord(QByteArray& payload);
// A transfer element (type 43), which version 10 no longer has, becomes an addition element with
// a second, unattached input when neither of its pins is inverted, else a NOT element that takes
// over one inversion. Any other element keeps its bytes.
void convertElementRecord(QByteArray& payload);
// The constant record (23 bytes) loses its flag byte and gains an empty text (26 bytes).
void convertConstantRecord(QByteArray& payload);
// The input and output address records (23 bytes): the flag byte moves into the optional PERM
// flag, the BIT flag is left unset and an empty English short name follows (28 bytes).
void convertAddressRecord(QByteArray& payload);

// The converter of a version-9 record id, or null for a record whose bytes stay as they are.
using RecordConverter = void (*)(QByteArray& payload);
RecordConverter v10RecordConverter(qint32 recordId);

} // namespace LegacyKfd
