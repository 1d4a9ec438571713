/*
 * Walks the received bytes from header to header, counting each complete record and decoding the
 * frame records. The length in each header is the only way to the next one, so the walk ends at
 * the first record that is cut off.
 */
#include "FrameRecordDecoder.h"

#include <algorithm>

namespace {

constexpr quint8 kFrameRecordType = 1;
// Header, identifier and the two flag bytes.
constexpr quint32 kFrameRecordFixedBytes = 7;

quint32 frameRecordId(quint8 const* record)
{
    // Low byte first: 23 01 00 00 gives 0x123.
    return quint32(record[1]) | quint32(record[2]) << 8 | quint32(record[3]) << 16 | quint32(record[4]) << 24;
}

FrameRecordDecoder::FrameRecord decodeFrameRecord(quint8 const* record, quint32 recordLength)
{
    FrameRecordDecoder::FrameRecord decoded;
    quint8 flags = record[5];
    quint8 status = record[6];
    decoded.busError = flags & 0x40;
    decoded.busOverflow = flags & 0x80;
    decoded.usbOverflow = status & 0x01;
    decoded.transmitToggle = status & 0x02;
    decoded.statusOnly = status & 0x04;
    decoded.frame.rtr = flags & 0x10;
    decoded.frame.eff = flags & 0x20;
    decoded.frame.id = frameRecordId(record);
    // decode() has made sure of at least seven bytes; with fewer this unsigned subtraction would
    // wrap. Flags 0x25 claim five bytes, but a record of 11 holds four, so four are taken.
    quint32 present = recordLength - kFrameRecordFixedBytes;
    quint32 length = std::min({quint32(flags & 0x0F), quint32(FrameRecordDecoder::kMaxDataBytes), present});
    decoded.frame.data =
        QByteArray(reinterpret_cast<char const*>(record + kFrameRecordFixedBytes), int(length));
    return decoded;
}

} // namespace

FrameRecordDecoder::Result FrameRecordDecoder::decode(quint8 const* bytes, quint32 length)
{
    Result result;
    quint32 end = std::min(length, kBufferSize);
    quint32 offset = 0;
    while (offset < end) {
        quint8 header = bytes[offset];
        // Header 0x51 gives 1 + 2 * 5 = 11. The length is at least 1, so the loop moves forward.
        quint32 recordLength = 1 + 2 * quint32(header >> 4);
        if (recordLength > end - offset)
            break;
        ++result.records;
        if ((header & 0x0F) == kFrameRecordType && recordLength >= kFrameRecordFixedBytes)
            result.frames.push_back(decodeFrameRecord(bytes + offset, recordLength));
        offset += recordLength;
    }
    return result;
}
