/*
 * Carries out each host message as soon as receive() gets it: execute() changes the descriptor,
 * the half-block buffer or one of the two areas at once, and only the reply is held back in
 * `pending` until its ready time. A report read sees that reply through present(), a serial line
 * through takeSerialOutput(), and both hand out queued terminal frames first. A block reaches an
 * area in steps: halfBlock() fills the buffer, then commit() copies it to the given address. The
 * descriptor's CRC is kept current by seal(), which the descriptor setters call.
 */
#include "tests/kxapi/device/emulator/ControllerEmulator.h"

#include "tests/kxapi/device/emulator/FrameCodec.h"

#include <algorithm>

namespace {

// Command and reply codes as the device knows them.
constexpr std::uint8_t kEraseFirmware = 1;
constexpr std::uint8_t kEraseData = 2;
constexpr std::uint8_t kIdentify = 3;
constexpr std::uint8_t kWriteHalf = 5;
constexpr std::uint8_t kFirmwareDescriptor = 6;
constexpr std::uint8_t kFinalizeFirmware = 7;
constexpr std::uint8_t kDataDescriptor = 8;
constexpr std::uint8_t kFinalizeData = 9;
constexpr std::uint8_t kRun = 13;
constexpr std::uint8_t kCommitFirmware = 18;
constexpr std::uint8_t kCommitData = 20;
constexpr std::uint8_t kAck = 10;
constexpr std::uint8_t kData = 12;

// Descriptor layout.
constexpr std::size_t kSwTimestamp = 0;
constexpr std::size_t kSwStart = 8;
constexpr std::size_t kSwEnd = 12;
constexpr std::size_t kSwDataStart = 16;
constexpr std::size_t kSwId = 24;
constexpr std::size_t kSwVersion = 26;
constexpr std::size_t kSwCrc = 28;
constexpr std::size_t kSwFlags = 30;
constexpr std::size_t kSwHash = 32;
constexpr std::size_t kProgTimestamp = 48;
constexpr std::size_t kDataSize = 56;
constexpr std::size_t kDataFlags = 60;
// One past the last byte a host descriptor may replace. It equals kHwId, so the fields from there
// on stay the device's own.
constexpr std::size_t kHostDataEnd = 88;
constexpr std::size_t kHwId = 88;
constexpr std::size_t kRomSizeTotal = 96;
constexpr std::size_t kDeviceType = 100;
constexpr std::size_t kHwVendorId = 102;
constexpr std::size_t kHwVersion = 104;
constexpr std::size_t kSwWriteCount = 106;
constexpr std::size_t kDataWriteCount = 108;
constexpr std::size_t kSessionId = 110;
// Where an identify request carries the host's session word.
constexpr std::size_t kSessionWord = 112;
constexpr std::size_t kDescriptorCrc = 118;
// Bytes of the descriptor an identify reply shows: 118 under the CRC plus the 2 of the CRC itself.
// The rest of the 128-byte payload stays zero.
constexpr std::size_t kKept = 120;
// Flag bit for an empty area: erase and a new descriptor set it, finalize clears it.
constexpr std::uint16_t kNone = 1u << 2;

// Without this bit identify leaves the session alone. With it, 0x8000 ends the session, 0x8005
// takes session 5 and 0x8085 checks that session 5 is held.
constexpr std::uint16_t kSessionRequest = 0x8000;
constexpr std::uint16_t kSessionCheck = 0x0080;

bool isOldModel(std::uint16_t type)
{
    return type == 0x300 || type == 0x350 || type == 0x400 || type == 0x450 || type == 0x470;
}

// Low byte first: the type 0x510 is stored as 10 05.
std::uint16_t read16(std::uint8_t const* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

void write16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

EmulatorMessage replyWith(std::uint8_t code)
{
    EmulatorMessage reply;
    reply.command = code;
    return reply;
}

} // namespace

ControllerEmulator::ControllerEmulator(std::uint16_t deviceType)
    : firmware(kAreaSize, 0xFF)
    , data(kAreaSize, 0xFF)
{
    half.fill(0xFF);
    setDescriptorU32(kSwTimestamp, 1700000000);
    setDescriptorU32(kSwStart, 0x00000400);
    setDescriptorU32(kSwEnd, 0x00017FFF);
    setDescriptorU32(kSwDataStart, 0x00030000);
    setDescriptorU16(kSwId, 0x0021);
    setDescriptorU16(kSwVersion, 0x0312);
    setDescriptorU16(kSwCrc, 0xBEEF);
    setDescriptorU16(kSwFlags, 0x0003);
    // These bytes bypass the setters, so the CRC is stale until the next setter call seals the
    // descriptor again. Keep at least one such call after this loop.
    for (std::size_t i = 0; i < 16; ++i)
        desc[kSwHash + i] = static_cast<std::uint8_t>(0x10 + i);
    setDescriptorU32(kProgTimestamp, 1700086400);
    setDescriptorU32(kDataSize, 0x00000100);
    setDescriptorU16(kDataFlags, 0x0001);
    setDescriptorU32(kHwId, 1600000000);
    setDescriptorU32(kRomSizeTotal, 0x00040000);
    setDescriptorU16(kDeviceType, deviceType);
    setDescriptorU16(kHwVendorId, 0x0002);
    setDescriptorU16(kHwVersion, 0x0800);
    setDescriptorU16(kSwWriteCount, 7);
    setDescriptorU16(kDataWriteCount, 3);

    bool old = isOldModel(deviceType);
    // Commands left out, such as identify and half-block writes, are ready at once. Of the listed
    // ones, only the firmware descriptor depends on the model.
    processingMs = {
        {kEraseFirmware, 1500},    {kEraseData, 1200},      {kFirmwareDescriptor, old ? 0u : 1500u},
        {kFinalizeFirmware, 1500}, {kDataDescriptor, 1200}, {kFinalizeData, 500},
        {kCommitFirmware, 5},      {kCommitData, 5},
    };
}

// Replaces what was left of an earlier count. Zero switches the fault off.
void ControllerEmulator::setFault(Fault fault, int count)
{
    faults[fault] = count;
}

// A positive count goes down by one per call, a negative one never runs out. Calling this is what
// spends the fault, so ask only where it would take effect.
bool ControllerEmulator::takeFault(Fault fault)
{
    auto it = faults.find(fault);
    if (it == faults.end() || it->second == 0)
        return false;
    if (it->second > 0)
        --it->second;
    return true;
}

// The last command counted is lost: with 2, the next command is carried out and the one after it
// finds the device gone. A negative count never unplugs, and any count but 0 brings an unplugged
// device back.
void ControllerEmulator::unplugAfter(int commands)
{
    commandsBeforeUnplug = commands;
    gone = commands == 0;
    if (gone)
        pending.reset();
}

void ControllerEmulator::setProcessingTime(std::uint8_t command, unsigned milliseconds)
{
    processingMs[command] = milliseconds;
}

void ControllerEmulator::setTerminalMode(bool on)
{
    terminalMode = on;
}

// The peer is not owned, so it must live until it is replaced or no longer used by the emulator.
void ControllerEmulator::setTerminalPeer(TerminalPeer* peer)
{
    terminalPeer = peer;
}

// One frame holds up to 128 bytes, with the count in its parameter. Of 200 bytes the first 128 are
// queued and the rest is dropped, so longer data needs several calls.
void ControllerEmulator::sendTerminal(std::vector<std::uint8_t> const& bytes)
{
    EmulatorMessage frame = replyWith(kData);
    std::size_t count = std::min(bytes.size(), frame.payload.size());
    frame.parameter = static_cast<std::uint8_t>(count);
    std::copy(bytes.begin(), bytes.begin() + static_cast<long>(count), frame.payload.begin());
    terminalOut.push_back(frame);
}

void ControllerEmulator::receive(EmulatorMessage const& message, std::uint64_t nowMs)
{
    if (gone)
        return;
    if (commandsBeforeUnplug > 0 && --commandsBeforeUnplug == 0) {
        // Pulled out while this command was on its way: it never arrives.
        gone = true;
        pending.reset();
        return;
    }
    // Recorded before the silent check, so commands() also lists ignored commands, but not the one
    // lost to unplugging.
    received.push_back(message);
    // There is room for one reply only: a new command discards an unread one.
    pending.reset();
    // Stays set until the next command arrives, so repeated reads keep getting nothing.
    silent = takeFault(Fault::Silent);
    if (silent)
        return;
    bool busy = takeFault(Fault::Busy);
    // Terminal data makes no pending reply and gets no acknowledgement. What comes back is a
    // terminal frame, if anything.
    if (terminalMode && message.command == kWriteHalf) {
        terminalData(message);
        return;
    }
    // The effect happens now, even for a busy command; only the reply waits. A firmware erase
    // arriving at 1000 ms clears the area at once and shows its reply from 2500 ms on.
    pending = Pending{execute(message), nowMs + processingTime(message.command), message.command, busy};
}

std::optional<EmulatorMessage> ControllerEmulator::present(std::uint64_t nowMs)
{
    if (gone)
        return std::nullopt;
    // Terminal frames go ahead of a waiting reply and are shown even while the device is silent.
    if (!terminalOut.empty()) {
        EmulatorMessage frame = terminalOut.front();
        terminalOut.pop_front();
        return frame;
    }
    if (silent)
        return std::nullopt;
    // The peer is asked only when no reply is pending, so its data cannot hide the answer to a
    // command. The queue was found empty above; sendTerminal() serves here to build the frame.
    if (!pending && terminalMode && terminalPeer) {
        if (std::optional<std::vector<std::uint8_t>> bytes = terminalPeer->nextFrame()) {
            sendTerminal(*bytes);
            EmulatorMessage frame = terminalOut.front();
            terminalOut.pop_front();
            return frame;
        }
    }
    if (!pending)
        return replyWith(0);
    if (pending->busy || nowMs < pending->readyAt)
        return echo();
    // Copied out before the reset below destroys it. Outside terminal mode it stays, and further
    // reads see the same reply until the next command.
    EmulatorMessage reply = pending->reply;
    // Running the terminal, the device hands each reply out once, so that a later read for
    // terminal data does not see the last reply again.
    if (terminalMode)
        pending.reset();
    return reply;
}

// Needs no check for silence, because receive() leaves nothing pending for a silent command.
std::optional<EmulatorMessage> ControllerEmulator::takeSerialOutput(std::uint64_t nowMs)
{
    if (gone)
        return std::nullopt;
    if (!terminalOut.empty()) {
        EmulatorMessage frame = terminalOut.front();
        terminalOut.pop_front();
        return frame;
    }
    if (!pending)
        return std::nullopt;
    // The repeated command goes out once and is then dropped, or the line would carry it without
    // end.
    if (pending->busy) {
        EmulatorMessage repeated = echo();
        pending.reset();
        return repeated;
    }
    if (nowMs < pending->readyAt)
        return std::nullopt;
    EmulatorMessage reply = pending->reply;
    pending.reset();
    return reply;
}

// Looks at the pending reply alone. Call takeSerialOutput() until it returns nothing first, since
// queued terminal frames and busy commands do not wait for this time.
std::optional<std::uint64_t> ControllerEmulator::nextSerialOutputAt() const
{
    if (!pending)
        return std::nullopt;
    return pending->readyAt;
}

std::uint16_t ControllerEmulator::descriptorU16(std::size_t offset) const
{
    return read16(desc.data() + offset);
}

std::uint32_t ControllerEmulator::descriptorU32(std::size_t offset) const
{
    return read16(desc.data() + offset) |
           (static_cast<std::uint32_t>(read16(desc.data() + offset + 2)) << 16);
}

void ControllerEmulator::setDescriptorU16(std::size_t offset, std::uint16_t value)
{
    write16(desc.data() + offset, value);
    seal();
}

// Low half first: 0x00017FFF becomes FF 7F 01 00.
void ControllerEmulator::setDescriptorU32(std::size_t offset, std::uint32_t value)
{
    write16(desc.data() + offset, static_cast<std::uint16_t>(value));
    write16(desc.data() + offset + 2, static_cast<std::uint16_t>(value >> 16));
    seal();
}

EmulatorMessage ControllerEmulator::execute(EmulatorMessage const& message)
{
    switch (message.command) {
    case kIdentify:
        return identify(message);
    case kEraseFirmware:
        std::fill(firmware.begin(), firmware.end(), 0xFF);
        setDescriptorU16(kSwFlags, descriptorU16(kSwFlags) | kNone);
        return replyWith(kAck);
    case kEraseData:
        std::fill(data.begin(), data.end(), 0xFF);
        setDescriptorU16(kDataFlags, descriptorU16(kDataFlags) | kNone);
        return replyWith(kAck);
    case kWriteHalf:
        return halfBlock(message);
    case kFirmwareDescriptor:
        return takeDescriptor(message, kSwTimestamp, kProgTimestamp, kSwFlags);
    case kDataDescriptor:
        return takeDescriptor(message, kProgTimestamp, kHostDataEnd, kDataFlags);
    case kFinalizeFirmware:
        // With flags 0x0003, an erase gives 0x0007 and finalizing brings back 0x0003.
        setDescriptorU16(kSwFlags, descriptorU16(kSwFlags) & ~kNone);
        setDescriptorU16(kSwWriteCount, descriptorU16(kSwWriteCount) + 1);
        return replyWith(kAck);
    case kFinalizeData:
        setDescriptorU16(kDataFlags, descriptorU16(kDataFlags) & ~kNone);
        setDescriptorU16(kDataWriteCount, descriptorU16(kDataWriteCount) + 1);
        return replyWith(kAck);
    case kRun:
        isRunning = true;
        return replyWith(kAck);
    case kCommitFirmware:
        return commit(message, firmware);
    case kCommitData:
        return commit(message, data);
    default:
        return replyWith(kRefused);
    }
}

EmulatorMessage ControllerEmulator::identify(EmulatorMessage const& message)
{
    // Taken before the session word is looked at, so a refused request uses up an occurrence too.
    bool noSession = takeFault(Fault::SessionZero);
    std::uint16_t word = read16(message.payload.data() + kSessionWord);
    if (word & kSessionRequest) {
        std::uint16_t asked = word & 0x7FFF;
        if (asked == 0) {
            sessionId = 0;
        } else if (asked & kSessionCheck) {
            // A session of 0 means none is held, so a check for 0 is refused as well instead of
            // matching.
            if (sessionId == 0 || (asked & 0x7F) != sessionId)
                return replyWith(kRefused);
        } else if (!noSession) {
            sessionId = asked & 0x7F;
        }
    }
    // The session, the type and the CRC are patched in this copy, so faults leave the stored
    // descriptor as it is.
    EmulatorMessage reply = replyWith(kData);
    std::copy(desc.begin(), desc.begin() + kKept, reply.payload.begin());
    std::uint8_t* out = reply.payload.data();
    write16(out + kSessionId, noSession ? 0 : sessionId);
    // The substitute is 0x102, or 0x510 for a device that is 0x102 itself, so it always differs
    // from the real type.
    if (takeFault(Fault::WrongDeviceType))
        write16(out + kDeviceType, descriptorU16(kDeviceType) == 0x102 ? 0x510 : 0x102);
    // Computed after the patches above; earlier, it would not match the session and type sent. A
    // wrong device type therefore still comes with a valid CRC.
    std::uint16_t crc = FrameCodec::crc16(out, kDescriptorCrc);
    write16(out + kDescriptorCrc,
            takeFault(Fault::BadDescriptorCrc) ? static_cast<std::uint16_t>(~crc) : crc);
    return reply;
}

// The host announces what it is going to write: the device takes the host's fields [first, end),
// keeps its own, and reports the area empty until the write is finalized.
EmulatorMessage ControllerEmulator::takeDescriptor(EmulatorMessage const& message, std::size_t first,
                                                   std::size_t end, std::size_t flagsOffset)
{
    std::uint8_t const* offered = message.payload.data();
    // Checked before anything is copied, so a refused descriptor changes nothing.
    if (FrameCodec::crc16(offered, kDescriptorCrc) != read16(offered + kDescriptorCrc))
        return replyWith(kRefused);
    std::copy(offered + first, offered + end, desc.begin() + static_cast<long>(first));
    // Must follow the copy, which brings in the host's own flags. The setter also seals the CRC
    // over the copied bytes.
    setDescriptorU16(flagsOffset, descriptorU16(flagsOffset) | kNone);
    return replyWith(kAck);
}

// Parameter 0 fills bytes 0 to 127, 0x80 fills 128 to 255, in either order. No area changes until
// a commit.
EmulatorMessage ControllerEmulator::halfBlock(EmulatorMessage const& message)
{
    if (message.parameter != 0 && message.parameter != 0x80)
        return replyWith(kRefused);
    std::size_t at = message.parameter == 0 ? 0 : 128;
    std::copy(message.payload.begin(), message.payload.end(), half.begin() + static_cast<long>(at));
    return replyWith(kAck);
}

EmulatorMessage ControllerEmulator::commit(EmulatorMessage const& message, std::vector<std::uint8_t>& area)
{
    // The last block may end exactly at the area's end: 0x3FF00 + 256 = 0x40000 is accepted. A
    // refused commit keeps the buffer.
    if (message.byteAddress + half.size() > area.size())
        return replyWith(kRefused);
    std::copy(half.begin(), half.end(), area.begin() + static_cast<long>(message.byteAddress));
    // If only one half is sent before the next commit, the other is written as 0xFF, not as old
    // data.
    half.fill(0xFF);
    return replyWith(kAck);
}

void ControllerEmulator::terminalData(EmulatorMessage const& message)
{
    // The parameter can claim up to 255 bytes, but the payload holds 128.
    std::size_t count = std::min<std::size_t>(message.parameter, message.payload.size());
    terminalIn.insert(terminalIn.end(), message.payload.begin(),
                      message.payload.begin() + static_cast<long>(count));
    // A peer answers in its own time, through nextFrame() when the host reads.
    if (terminalPeer) {
        terminalPeer->received(std::vector<std::uint8_t>(message.payload.begin(),
                                                         message.payload.begin() + static_cast<long>(count)));
        return;
    }
    sendTerminal(std::vector<std::uint8_t>(message.payload.begin(),
                                           message.payload.begin() + static_cast<long>(count)));
}

// The CRC sits right behind the 118 bytes it covers, so it is not part of its own input. Call this
// after any direct write to `desc`.
void ControllerEmulator::seal()
{
    write16(desc.data() + kDescriptorCrc, FrameCodec::crc16(desc.data(), kDescriptorCrc));
}

unsigned ControllerEmulator::processingTime(std::uint8_t command) const
{
    auto it = processingMs.find(command);
    return it == processingMs.end() ? 0 : it->second;
}

// Only the command code is repeated; parameter and payload are zero. With nothing pending it
// equals the idle report.
EmulatorMessage ControllerEmulator::echo() const
{
    return replyWith(pending ? pending->command : 0);
}
