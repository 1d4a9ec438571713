#pragma once

#include "tests/kxapi/device/emulator/ControllerEmulator.h"
#include "tests/kxapi/device/emulator/TerminalPeer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

// The bus side of an emulated bus interface controller (device type 0x200): a scripted CAN or LIN
// bus behind the terminal channel. It takes the host's 27-byte configuration and frame requests,
// and answers every read for terminal data, once a channel is enabled, with one terminal frame:
// the scripted bus frames that pass the channel and its identifier filters, or a status-only
// record. The transmit toggle bit of the records flips with every terminal frame, so the host may
// send one frame per two reads.
//
// The script is fed from the test's thread while the host's worker reads, so every operation locks.
class BusEmulator : public TerminalPeer {
public:
    static constexpr std::uint16_t kDeviceType = 0x200;

    struct BusFrame {
        std::uint32_t id = 0;
        bool rtr = false;
        bool eff = false;
        std::vector<std::uint8_t> data;
        bool operator==(BusFrame const& other) const
        {
            return id == other.id && rtr == other.rtr && eff == other.eff && data == other.data;
        }
    };

    struct ModeRequest {
        std::uint8_t channel = 0;
        std::uint8_t enable = 0;
        std::uint32_t modeWord = 0;
        bool option = false;
    };

    struct StatusBits {
        bool busError = false;
        bool busOverflow = false;
        bool usbOverflow = false;
    };

    // Puts itself behind the controller's terminal channel; the controller must outlive it.
    explicit BusEmulator(ControllerEmulator& controller);
    ~BusEmulator() override;
    BusEmulator(BusEmulator const&) = delete;
    BusEmulator& operator=(BusEmulator const&) = delete;

    // A frame that appears on the bus; it reaches the host at a following read.
    void queueFrame(BusFrame const& frame);
    // Terminal frame bytes handed to the host as they are, ahead of the bus frames.
    void queueRawTerminalFrame(std::vector<std::uint8_t> const& bytes);
    void setStatusBits(StatusBits bits);
    // The controller is pulled out after this many more terminal frames.
    void unplugAfterFrames(int frames);
    // The controller is pulled out as the next clear-filters request arrives: that request is
    // taken, the host's further requests fail.
    void unplugOnNextFilterClear();
    // The next enabling mode request is held (the host waits in its call) until `release`.
    void holdNextEnablingModeRequest();
    // Waits (at most 5 s) until a mode request is held; false when none came.
    bool waitUntilHeld();
    void release();

    std::vector<ModeRequest> modeRequests() const;
    // The filter list in force, as the last clear and add requests left it.
    std::vector<std::uint32_t> filters() const;
    int filterClears() const;
    std::vector<BusFrame> transmitted() const;
    // Frame requests that arrived while the CAN channel was listen-only.
    int transmittedWhileListenOnly() const;
    // Terminal frames handed to the host so far.
    int framesDelivered() const;

    void received(std::vector<std::uint8_t> const& bytes) override;
    std::optional<std::vector<std::uint8_t>> nextFrame() override;

private:
    void takeRequest(std::uint8_t const* request, std::unique_lock<std::mutex>& lock);
    void takeConfiguration(std::uint8_t const* request, std::unique_lock<std::mutex>& lock);
    bool passes(BusFrame const& frame) const;
    void appendFrameRecord(std::vector<std::uint8_t>& out, BusFrame const* frame) const;

    ControllerEmulator& controller;
    mutable std::mutex mutex;
    std::condition_variable heldChanged;
    std::deque<BusFrame> pendingFrames;
    std::deque<std::vector<std::uint8_t>> rawFrames;
    std::vector<ModeRequest> modes;
    std::vector<std::uint32_t> filterList;
    std::vector<BusFrame> sent;
    StatusBits status;
    std::optional<ModeRequest> activeMode;
    int clears = 0;
    int listenOnlySends = 0;
    int delivered = 0;
    int framesBeforeUnplug = -1;
    bool unplugOnClear = false;
    bool holdNext = false;
    bool holding = false;
    bool toggle = false;
};
