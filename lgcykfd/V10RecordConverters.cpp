#include "lgcykfd/V10RecordConverters.h"

#include "lgcykfd/V9RecordWriter.h"

namespace LegacyKfd {

namespace {

// Offsets into the version-9 payloads.
constexpr int terminalFlagOffset = 10;
constexpr int elementTypeOffset = 4;
constexpr int elementInputCountOffset = 6;
// The first input's and the first output's inverted flags of an element with one of each.
constexpr int firstInputInvertedOffset = 20;
constexpr int firstOutputInvertedOffset = 25;
// An input record: the inverted flag and the wire id.
constexpr int pinRecordBytes = 5;

constexpr char transferType[] = {0x2B, 0x00};
constexpr unsigned short additionElementType = 10;
constexpr unsigned short notElementType = 16;

// A byte beyond the end of the payload reads as 0.
char byteAt(QByteArray const& payload, int offset)
{
    return offset < payload.size() ? payload.at(offset) : char(0);
}

// Zero bytes up to `size`; a short payload is never padded with anything else.
void padTo(QByteArray& payload, int size)
{
    if (payload.size() < size)
        payload.append(QByteArray(size - payload.size(), '\0'));
}

} // namespace

void convertSceneSizeRecord(QByteArray& payload)
{
    payload.prepend(QByteArray(16, '\0'));
    payload.append(QByteArray(14, '\0'));
}

void convertElementRecord(QByteArray& payload)
{
    if (payload.size() < elementTypeOffset + 2 || payload.at(elementTypeOffset) != transferType[0]
        || payload.at(elementTypeOffset + 1) != transferType[1])
        return;
    unsigned short type = 0;
    if (byteAt(payload, firstInputInvertedOffset) != 0 || byteAt(payload, firstOutputInvertedOffset) != 0) {
        type = notElementType;
        // The NOT element takes exactly one inversion: the input's when it has one, else the
        // output's. A flag that is set lies within the payload.
        if (byteAt(payload, firstInputInvertedOffset) != 0)
            payload[firstInputInvertedOffset] = 0;
        else
            payload[firstOutputInvertedOffset] = 0;
    } else {
        type = additionElementType;
        padTo(payload, firstOutputInvertedOffset);
        payload[elementInputCountOffset] = 2;
        payload.insert(firstOutputInvertedOffset, QByteArray(pinRecordBytes, '\0'));
    }
    payload[elementTypeOffset] = char(type & 0xFF);
    payload[elementTypeOffset + 1] = char(type >> 8);
}

void convertConstantRecord(QByteArray& payload)
{
    payload.remove(terminalFlagOffset, 1);
    payload.append(QByteArray(4, '\0'));
}

void convertAddressRecord(QByteArray& payload)
{
    char const flag = byteAt(payload, terminalFlagOffset);
    payload.remove(terminalFlagOffset, 1);
    payload.append(char(static_cast<unsigned char>(flag) + 1));
    payload.append(QByteArray(5, '\0'));
}

RecordConverter v10RecordConverter(qint32 recordId)
{
    switch (static_cast<V9RecordId>(recordId)) {
    case V9RecordId::SheetSize:
        return convertSceneSizeRecord;
    case V9RecordId::Element:
        return convertElementRecord;
    case V9RecordId::Constant:
        return convertConstantRecord;
    case V9RecordId::InputAddress:
    case V9RecordId::OutputAddress:
        return convertAddressRecord;
    default:
        return nullptr;
    }
}

} // namespace LegacyKfd
