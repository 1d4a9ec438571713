/*
 * Converts messages to and from the two wire layouts. Both go through encodeBody() and
 * decodeBody(), which work on serial frame offsets; a HID report is moved by two bytes to fit
 * them. The layouts differ in their CRC: the HID one covers the payload alone and sits just before
 * it, the serial one covers everything from the command on and sits in front. Decoding checks
 * length and CRC before it reads any field.
 */
#include "tests/kxapi/device/emulator/FrameCodec.h"

#include <algorithm>

namespace {

// Offsets inside the 139-byte serial frame; a HID report is the same from offset 2 on.
constexpr std::size_t kCommand = 3;
constexpr std::size_t kParameter = 4;
constexpr std::size_t kAddressLow = 5;
constexpr std::size_t kAddressHigh = 7;
constexpr std::size_t kHidCrc = 9;
constexpr std::size_t kPayload = 11;
constexpr std::size_t kReportStart = 2;

// Each entry is what eight single-bit steps make of one byte, so crc16() can take a byte per step.
// For 0x80, seven shifts leave 1 and the eighth gives 0xA001.
std::array<std::uint16_t, 256> makeCrcTable()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        std::uint16_t value = static_cast<std::uint16_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            value = static_cast<std::uint16_t>((value >> 1) ^ ((value & 1) ? 0xA001 : 0));
        table[byte] = value;
    }
    return table;
}

void put16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t get16(std::uint8_t const* at)
{
    return static_cast<std::uint16_t>(at[0] + 256 * at[1]);
}

// Fills bytes 3..138 of a serial frame from the message.
void encodeBody(EmulatorMessage const& message, std::uint8_t* frame)
{
    frame[kCommand] = message.command;
    frame[kParameter] = message.parameter;
    // The address travels as a count of 16-bit words, split in two halves. 0x30000 becomes 0x18000
    // words, sent as low 0x8000 and high 1. The lowest bit of an odd address is lost.
    put16(frame + kAddressLow, static_cast<std::uint16_t>((message.byteAddress >> 1) & 0xFFFF));
    put16(frame + kAddressHigh, static_cast<std::uint16_t>(message.byteAddress >> 17));
    std::copy(message.payload.begin(), message.payload.end(), frame + kPayload);
}

EmulatorMessage decodeBody(std::uint8_t const* frame)
{
    EmulatorMessage message;
    message.command = frame[kCommand];
    message.parameter = frame[kParameter];
    // Undoes the split: 2 * 0x8000 + 131072 * 1 = 0x30000.
    message.byteAddress = 2u * get16(frame + kAddressLow) + 131072u * get16(frame + kAddressHigh);
    std::copy(frame + kPayload, frame + kPayload + message.payload.size(), message.payload.begin());
    return message;
}

} // namespace

// Starts at 0xFFFF and inverts the result, so no bytes at all give 0. The table is built on the
// first call.
std::uint16_t FrameCodec::crc16(std::uint8_t const* bytes, std::size_t length)
{
    static std::array<std::uint16_t, 256> const table = makeCrcTable();
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFF]);
    return static_cast<std::uint16_t>(crc ^ 0xFFFF);
}

std::array<std::uint8_t, FrameCodec::kHidReportSize> FrameCodec::hidReport(EmulatorMessage const& message,
                                                                           bool corruptCrc)
{
    std::array<std::uint8_t, kSerialFrameSize> frame{};
    encodeBody(message, frame.data());
    std::uint16_t crc = crc16(frame.data() + kPayload, message.payload.size());
    // XOR with a nonzero constant always changes the CRC, so the corrupt one can never match by
    // chance.
    put16(frame.data() + kHidCrc, corruptCrc ? static_cast<std::uint16_t>(crc ^ 0x5A5A) : crc);
    std::array<std::uint8_t, kHidReportSize> report{};
    std::copy(frame.begin() + kReportStart, frame.end(), report.begin());
    return report;
}

std::optional<EmulatorMessage> FrameCodec::fromHidReport(std::uint8_t const* report, std::size_t length)
{
    // The length comes first, so that an empty report is not read.
    if (length != kHidReportSize || report[0] != 0)
        return std::nullopt;
    // Shifted to serial positions so that the shared offsets apply; the first two bytes stay zero
    // and are not used.
    std::array<std::uint8_t, kSerialFrameSize> frame{};
    std::copy(report, report + length, frame.begin() + kReportStart);
    if (crc16(frame.data() + kPayload, 128) != get16(frame.data() + kHidCrc))
        return std::nullopt;
    return decodeBody(frame.data());
}

std::array<std::uint8_t, FrameCodec::kSerialFrameSize> FrameCodec::serialFrame(EmulatorMessage const& message,
                                                                               bool corruptCrc)
{
    std::array<std::uint8_t, kSerialFrameSize> frame{};
    encodeBody(message, frame.data());
    // Covers 136 bytes, among them the two at kHidCrc, which stay zero in a serial frame. Byte 2
    // is outside the CRC.
    std::uint16_t crc = crc16(frame.data() + kCommand, kSerialFrameSize - kCommand);
    put16(frame.data(), corruptCrc ? static_cast<std::uint16_t>(crc ^ 0x5A5A) : crc);
    return frame;
}

std::optional<EmulatorMessage> FrameCodec::fromSerialFrame(std::uint8_t const* frame, std::size_t length)
{
    if (length != kSerialFrameSize)
        return std::nullopt;
    if (crc16(frame + kCommand, kSerialFrameSize - kCommand) != get16(frame))
        return std::nullopt;
    return decodeBody(frame);
}

void FrameCodec::fillWithJunk(std::uint8_t* bytes, std::size_t length, std::uint32_t seed)
{
    // The added 1 gives seed 0 a usable start: a state of zero would stay zero through the shifts
    // below and fill the buffer with zeros.
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < length; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = static_cast<std::uint8_t>(state >> 24);
    }
}
