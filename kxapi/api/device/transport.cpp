/*
 * Moves the shared transfer frame to and from a device, over HID feature reports or a serial line.
 * Sending stamps the CRC of the transport into the frame first; receiving gathers the bytes in a
 * local buffer and copies them to the shared frame only once the CRC matches. The slot's transport
 * picks the path, and a slot without the matching handle fails.
 */
#include "kxapi/api/device/transport.h"

#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/crc16.h"
#include "kxapi/api/device/frame.h"
#include "kxapi/api/device/le_bytes.h"

#include <cstring>

namespace kxapi {

namespace {

constexpr int kHidTries = 5;
constexpr unsigned kHidRetryMs = 30;
constexpr unsigned kSettleMs = 1;
constexpr unsigned kSerialReadGapMs = 30;
// Reads that bring nothing before a serial receive gives up.
constexpr int kSerialEmptyReads = 6;

// Positions inside the HID report, which starts at frame byte 2: the CRC lands at 7 and the
// payload at 9.
constexpr std::size_t kHidCrcInReport = kxapi_frame::kHidCrcOffset - kxapi_frame::kHidReportOffset;
constexpr std::size_t kPayloadInReport = kxapi_frame::kPayloadOffset - kxapi_frame::kHidReportOffset;
constexpr std::size_t kSerialCovered = kxapi_frame::kSize - kxapi_frame::kSerialCoveredOffset;

bool hidSend(HidDevice& device, kxapi_frame& frame)
{
    // Stamped once before the loop, so every retry sends the same bytes.
    put_le16(frame.bytes + kxapi_frame::kHidCrcOffset, dev_crc16(frame.payload(), kxapi_frame::kPayloadSize));
    Clock& clock = *platform().clock;
    clock.sleepMs(kSettleMs);
    for (int attempt = 0; attempt < kHidTries; ++attempt) {
        // The first try goes out at once; five failed tries add four waits, 120 ms in all.
        if (attempt > 0)
            clock.sleepMs(kHidRetryMs);
        if (device.sendFeature(frame.bytes + kxapi_frame::kHidReportOffset, kxapi_frame::kHidReportSize))
            return true;
    }
    return false;
}

bool serialSend(SerialLine& line, kxapi_frame& frame)
{
    // Covers bytes 3 to 138, which include the HID CRC field; this path leaves that field as it
    // finds it, and it must not change after this point.
    put_le16(frame.bytes + kxapi_frame::kSerialCrcOffset,
             dev_crc16(frame.bytes + kxapi_frame::kSerialCoveredOffset, kSerialCovered));
    // A short write counts as failure, just like a negative result.
    return line.write(frame.bytes, kxapi_frame::kSize) == static_cast<long>(kxapi_frame::kSize);
}

bool hidReceive(HidDevice& device, kxapi_frame& frame)
{
    Clock& clock = *platform().clock;
    clock.sleepMs(kSettleMs);
    std::uint8_t report[kxapi_frame::kHidReportSize];
    bool received = false;
    for (int attempt = 0; attempt < kHidTries && !received; ++attempt) {
        if (attempt > 0)
            clock.sleepMs(kHidRetryMs);
        // Byte 0 of the buffer is the report id and must be set before the read; it is set again
        // for each try.
        report[0] = 0;
        received = device.getFeature(report, sizeof report) == static_cast<int>(sizeof report);
    }
    if (!received)
        return false;
    // The HID CRC covers the payload only: a good header does not make a good frame.
    if (dev_crc16(report + kPayloadInReport, kxapi_frame::kPayloadSize) != get_le16(report + kHidCrcInReport))
        return false;
    std::memcpy(frame.bytes + kxapi_frame::kHidReportOffset, report, sizeof report);
    return true;
}

Receipt serialReceive(SerialLine& line, kxapi_frame& frame)
{
    Clock& clock = *platform().clock;
    clock.sleepMs(kSettleMs);
    std::uint8_t incoming[kxapi_frame::kSize];
    std::size_t arrived = 0;
    int emptyReads = 0;
    while (arrived < sizeof incoming) {
        long n = line.read(incoming + arrived, sizeof incoming - arrived);
        if (n < 0)
            return Receipt::port_failed;
        // Empty reads are counted over the whole receive, not in a row, so a line that keeps
        // pausing gives up at the sixth. A silent line costs five gaps of 30 ms, because the sixth
        // empty read leaves before the wait.
        if (n == 0 && ++emptyReads == kSerialEmptyReads)
            break;
        arrived += static_cast<std::size_t>(n);
        if (arrived < sizeof incoming)
            clock.sleepMs(kSerialReadGapMs);
    }
    // The shared frame is untouched here, so a caller that has to tell silence from a reply must
    // look at the command byte.
    if (arrived == 0)
        return Receipt::frame;
    if (arrived < sizeof incoming)
        return Receipt::failed;
    if (dev_crc16(incoming + kxapi_frame::kSerialCoveredOffset, kSerialCovered) !=
        get_le16(incoming + kxapi_frame::kSerialCrcOffset))
        return Receipt::failed;
    std::memcpy(frame.bytes, incoming, sizeof incoming);
    return Receipt::frame;
}

} // namespace

bool dev_frame_send(kxapi_device_slot& slot)
{
    kxapi_frame& frame = transfer_frame();
    // This byte lies outside both CRCs, so setting it never invalidates one.
    frame.bytes[kxapi_frame::kReportIdOffset] = 0;
    if (slot.transport == Transport::Hid)
        return slot.hid && hidSend(*slot.hid, frame);
    return slot.serial && serialSend(*slot.serial, frame);
}

Receipt dev_frame_receive_receipt(kxapi_device_slot& slot)
{
    kxapi_frame& frame = transfer_frame();
    if (slot.transport == Transport::Hid)
        return slot.hid && hidReceive(*slot.hid, frame) ? Receipt::frame : Receipt::failed;
    return slot.serial ? serialReceive(*slot.serial, frame) : Receipt::failed;
}

bool dev_frame_receive(kxapi_device_slot& slot)
{
    // Folds a failed try and a failed port into false; dev_exchange uses the receipt itself
    // because it retries only the first.
    return dev_frame_receive_receipt(slot) == Receipt::frame;
}

} // namespace kxapi
