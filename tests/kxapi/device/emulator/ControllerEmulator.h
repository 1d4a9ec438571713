#pragma once

#include "tests/kxapi/device/emulator/EmulatorMessage.h"
#include "tests/kxapi/device/emulator/TerminalPeer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

// The device side of the controller protocol, for tests: identify with sessions, the descriptor
// with its CRC, erase, block writes into a firmware area and a data area, descriptors, finalize, run
// and a terminal channel. It knows nothing of transports: EmulatedHidBus puts it behind the HID
// layer in-process, the controller emulator program behind a pseudo-terminal.
//
// Replies take time: a command's reply is ready a processing time after it arrived (well inside
// the host's wait); asked before that, the device repeats the command ("not finished").
//
// Fault switches, each for the next `count` occurrences or always:
//   Silent            the command is ignored: no effect, no reply at all
//   Busy              the command is never finished: every look sees the command repeated
//   BadCrc            the frame sent to the host carries a wrong CRC
//   ShortFrame        the frame sent to the host is cut short (100 bytes)
//   WrongDeviceType   identify replies show the type code of another model
//   SessionZero       identify replies show session 0 and the device takes no session
//   BadDescriptorCrc  identify replies carry a descriptor with a wrong CRC
//   Junk              the frame sent to the host is replaced by as many bytes of junk
//   LongFrame         the frame sent to the host is followed by extra bytes (serial), or the HID
//                     read reports more bytes than the report holds
// Silent and Busy count commands, the others count the frames or identify replies they spoil.
//
// Besides, a device can be unplugged after a number of further commands (`unplugAfter`): from then
// on it takes and answers nothing, and its transport reports the line gone.
class ControllerEmulator {
public:
    enum class Fault { Silent, Busy, BadCrc, ShortFrame, WrongDeviceType, SessionZero, BadDescriptorCrc, Junk,
                       LongFrame };
    // Junk bytes follow an over-long serial frame: this many.
    static constexpr std::size_t kLongFrameExtra = 61;
    static constexpr int kAlways = -1;
    // The emulator's answer to a request it cannot carry out (a check of a session it does not hold,
    // a block outside its memory, a descriptor with a wrong CRC, an unknown command).
    static constexpr std::uint8_t kRefused = 11;
    static constexpr std::size_t kAreaSize = 0x40000;

    explicit ControllerEmulator(std::uint16_t deviceType = 0x510);

    void setFault(Fault fault, int count);
    // Uses up one occurrence of the fault; true when it applies now.
    bool takeFault(Fault fault);

    // The device goes away once it has received `commands` more commands (0: at once).
    void unplugAfter(int commands);
    bool unplugged() const { return gone; }

    void setProcessingTime(std::uint8_t command, unsigned milliseconds);
    // In terminal mode command 5 carries terminal data, which the device sends straight back, and a
    // reply is read once only.
    void setTerminalMode(bool on);
    // In terminal mode, terminal data goes to the peer instead of coming straight back, and a read
    // with no reply waiting gets the peer's next frame. Null restores the loopback.
    void setTerminalPeer(TerminalPeer* peer);
    void sendTerminal(std::vector<std::uint8_t> const& bytes);

    // A command from the host, at time nowMs.
    void receive(EmulatorMessage const& message, std::uint64_t nowMs);
    // What a HID feature-report read sees now: a terminal frame, the reply, the repeated command
    // while it is not finished, or an idle report (code 0). Null while the device is silent.
    std::optional<EmulatorMessage> present(std::uint64_t nowMs);
    // What the device sends over a serial line now, if anything; each frame is sent once.
    std::optional<EmulatorMessage> takeSerialOutput(std::uint64_t nowMs);
    // When takeSerialOutput will next have something, if it waits for a reply to be ready.
    std::optional<std::uint64_t> nextSerialOutputAt() const;

    std::uint16_t descriptorU16(std::size_t offset) const;
    std::uint32_t descriptorU32(std::size_t offset) const;
    // Changes a descriptor field and recomputes the descriptor CRC.
    void setDescriptorU16(std::size_t offset, std::uint16_t value);
    void setDescriptorU32(std::size_t offset, std::uint32_t value);

    std::uint16_t session() const { return sessionId; }
    bool running() const { return isRunning; }
    std::vector<std::uint8_t> const& firmwareArea() const { return firmware; }
    std::vector<std::uint8_t> const& dataArea() const { return data; }
    std::vector<std::uint8_t> const& terminalReceived() const { return terminalIn; }
    std::vector<EmulatorMessage> const& commands() const { return received; }

private:
    struct Pending {
        EmulatorMessage reply;
        std::uint64_t readyAt;
        std::uint8_t command;
        bool busy;
    };

    EmulatorMessage execute(EmulatorMessage const& message);
    EmulatorMessage identify(EmulatorMessage const& message);
    EmulatorMessage takeDescriptor(EmulatorMessage const& message, std::size_t first, std::size_t end,
                                   std::size_t flagsOffset);
    EmulatorMessage commit(EmulatorMessage const& message, std::vector<std::uint8_t>& area);
    EmulatorMessage halfBlock(EmulatorMessage const& message);
    void terminalData(EmulatorMessage const& message);
    void seal();
    unsigned processingTime(std::uint8_t command) const;
    EmulatorMessage echo() const;

    std::array<std::uint8_t, 128> desc{};
    std::uint16_t sessionId = 0;
    bool isRunning = false;
    bool terminalMode = false;
    TerminalPeer* terminalPeer = nullptr;
    bool silent = false;
    bool gone = false;
    int commandsBeforeUnplug = -1;
    std::optional<Pending> pending;
    std::deque<EmulatorMessage> terminalOut;
    std::array<std::uint8_t, 256> half{};
    std::vector<std::uint8_t> firmware;
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> terminalIn;
    std::vector<EmulatorMessage> received;
    std::map<Fault, int> faults;
    std::map<std::uint8_t, unsigned> processingMs;
};
