/*
 * Plays the device end of the terminal channel. Bytes from the host enter through received(), are
 * cut into requests and either change the filters and the active mode or are recorded as
 * transmitted frames. Reads by the host end in nextFrame(), which packs queued frames into records
 * according to that mode and those filters. The remaining public methods let a test feed the
 * script and look at the results; one mutex guards the state both sides share, and a condition
 * variable lets a test stop the host inside a mode request.
 */
#include "tests/kxapi/device/emulator/BusEmulator.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr std::size_t kBusRequestSize = 27;
constexpr std::size_t kBusTerminalBytes = 128;
constexpr std::uint8_t kBusFrameType = 1;
constexpr std::uint8_t kBusConfigurationType = 5;
constexpr std::uint8_t kBusCanChannel = 0;
constexpr std::uint16_t kBusClearFilters = 2;
constexpr std::uint16_t kBusAddFilter = 1;
constexpr std::uint32_t kBusIdMask = 0x1FFFFFFF;
constexpr std::uint32_t kBusExtendedFilterBits = 0x60000000;
// A controller answers at the pace of its USB polling; the host's loop has no sleep of its own.
constexpr auto kBusReadPace = std::chrono::milliseconds(1);
// Limits both waits on heldChanged, so a test that never releases, or a request that never comes,
// cannot hang the run.
constexpr auto kBusHoldWait = std::chrono::seconds(5);

// Low byte first: 01 02 00 00 gives 0x201. The bytes are widened before shifting, since a top byte
// of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t busRead32(std::uint8_t const* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

std::size_t busRecordSize(std::size_t dataLength)
{
    // Header, id, two flag bytes and the data, rounded up to 1 + 2n.
    std::size_t body = 6 + dataLength;
    // Three data bytes give a body of 9, rounded to 10, so 11 in all with one byte of padding.
    // Eight give 15, none gives 7.
    return 1 + (body + 1) / 2 * 2;
}

} // namespace

BusEmulator::BusEmulator(ControllerEmulator& controller)
    : controller(controller)
{
    controller.setTerminalMode(true);
    controller.setTerminalPeer(this);
}

BusEmulator::~BusEmulator()
{
    // Keeps the controller from calling a peer that no longer exists.
    controller.setTerminalPeer(nullptr);
}

void BusEmulator::queueFrame(BusFrame const& frame)
{
    std::lock_guard<std::mutex> lock(mutex);
    pendingFrames.push_back(frame);
}

void BusEmulator::queueRawTerminalFrame(std::vector<std::uint8_t> const& bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    rawFrames.push_back(bytes);
}

void BusEmulator::setStatusBits(StatusBits bits)
{
    std::lock_guard<std::mutex> lock(mutex);
    status = bits;
}

void BusEmulator::unplugAfterFrames(int frames)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Counted down by nextFrame(): 0 unplugs at the next read, and -1 means no unplugging is
    // planned.
    framesBeforeUnplug = frames;
}

void BusEmulator::unplugOnNextFilterClear()
{
    std::lock_guard<std::mutex> lock(mutex);
    unplugOnClear = true;
}

void BusEmulator::holdNextEnablingModeRequest()
{
    std::lock_guard<std::mutex> lock(mutex);
    holdNext = true;
}

bool BusEmulator::waitUntilHeld()
{
    std::unique_lock<std::mutex> lock(mutex);
    // The wait gives up the mutex, without which the host's thread could not get into received()
    // to be held.
    return heldChanged.wait_for(lock, kBusHoldWait, [this] { return holding; });
}

void BusEmulator::release()
{
    std::lock_guard<std::mutex> lock(mutex);
    // Also cancels a hold that no request has met yet.
    holdNext = false;
    holding = false;
    heldChanged.notify_all();
}

std::vector<BusEmulator::ModeRequest> BusEmulator::modeRequests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return modes;
}

std::vector<std::uint32_t> BusEmulator::filters() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return filterList;
}

int BusEmulator::filterClears() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return clears;
}

std::vector<BusEmulator::BusFrame> BusEmulator::transmitted() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return sent;
}

int BusEmulator::transmittedWhileListenOnly() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return listenOnlySends;
}

int BusEmulator::framesDelivered() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return delivered;
}

void BusEmulator::received(std::vector<std::uint8_t> const& bytes)
{
    // A unique_lock, because takeConfiguration may have to wait on it. Bytes at the end that do
    // not fill a request are dropped: of 60 bytes, two requests are taken and 6 ignored.
    std::unique_lock<std::mutex> lock(mutex);
    for (std::size_t offset = 0; offset + kBusRequestSize <= bytes.size(); offset += kBusRequestSize)
        takeRequest(bytes.data() + offset, lock);
}

void BusEmulator::takeRequest(std::uint8_t const* request, std::unique_lock<std::mutex>& lock)
{
    std::uint8_t type = request[0] & 0x0F;
    if (type == kBusConfigurationType) {
        takeConfiguration(request, lock);
        return;
    }
    if (type != kBusFrameType)
        return;
    BusFrame frame;
    frame.id = busRead32(request + 1);
    // The low four bits can say up to 15, but a frame has at most 8 data bytes. The clamp also
    // keeps the copy from offset 7 within the 27 bytes.
    std::size_t length = std::min<std::size_t>(request[5] & 0x0F, 8);
    frame.rtr = request[5] & 0x10;
    frame.eff = request[5] & 0x20;
    frame.data.assign(request + 7, request + 7 + length);
    sent.push_back(frame);
    // The frame is recorded even in listen-only mode; the counter is what shows that the host
    // should not have sent it.
    if (activeMode && activeMode->channel == kBusCanChannel && activeMode->option)
        ++listenOnlySends;
}

void BusEmulator::takeConfiguration(std::uint8_t const* request, std::unique_lock<std::mutex>& lock)
{
    std::uint16_t filterCommand = static_cast<std::uint16_t>(request[11] | request[12] << 8);
    if (filterCommand == kBusClearFilters) {
        ++clears;
        filterList.clear();
        if (unplugOnClear) {
            unplugOnClear = false;
            controller.unplugAfter(0);
        }
        return;
    }
    if (filterCommand == kBusAddFilter) {
        std::uint32_t index = busRead32(request + 3);
        // Filters are stored by index, so they may arrive in any order. Index 2 on an empty list
        // makes three entries, the first two 0 until their own requests fill them.
        if (index >= filterList.size())
            filterList.resize(index + 1);
        filterList[index] = busRead32(request + 7);
        return;
    }
    // Any filter command other than clear and add leads here, and the request is read as a mode
    // change.
    ModeRequest mode{request[1], request[2], busRead32(request + 3), (request[13] & 1) != 0};
    // Recorded before the hold, so a test can already see the request while the host is stuck in
    // it.
    modes.push_back(mode);
    if (mode.enable && holdNext) {
        holdNext = false;
        holding = true;
        heldChanged.notify_all();
        // Waiting frees the mutex for the test's thread. The mode takes effect only afterwards, so
        // reads during the hold still see the previous one.
        heldChanged.wait_for(lock, kBusHoldWait, [this] { return !holding; });
    }
    // Only one channel is active at a time: enabling replaces the current one, while disabling
    // another channel changes nothing.
    if (mode.enable)
        activeMode = mode;
    else if (activeMode && activeMode->channel == mode.channel)
        activeMode.reset();
}

bool BusEmulator::passes(BusFrame const& frame) const
{
    // Needs an active mode, which nextFrame() checks first. Filters apply to the CAN channel only,
    // and an empty list lets everything through.
    if (activeMode->channel != kBusCanChannel || filterList.empty())
        return true;
    // Id 0x123 becomes 0x60000123 as an extended frame and stays 0x123 as a standard one, so a
    // filter for one does not match the other.
    std::uint32_t word = (frame.id & kBusIdMask) | (frame.eff ? kBusExtendedFilterBits : 0);
    return std::find(filterList.begin(), filterList.end(), word) != filterList.end();
}

void BusEmulator::appendFrameRecord(std::vector<std::uint8_t>& out, BusFrame const* frame) const
{
    std::size_t dataLength = frame ? frame->data.size() : 0;
    std::size_t size = busRecordSize(dataLength);
    std::size_t start = out.size();
    out.resize(start + size, 0);
    // Taken after the resize, which may move the buffer.
    std::uint8_t* record = out.data() + start;
    // The upper four bits hold n of the size 1 + 2n: a record with 8 data bytes is 15 long, so n
    // is 7 and the byte 0x71.
    record[0] = static_cast<std::uint8_t>(kBusFrameType | ((size - 1) / 2) << 4);
    std::uint8_t flags =
        static_cast<std::uint8_t>((status.busError ? 0x40 : 0) | (status.busOverflow ? 0x80 : 0));
    std::uint8_t statusByte =
        static_cast<std::uint8_t>((status.usbOverflow ? 0x01 : 0) | (toggle ? 0x02 : 0));
    if (frame) {
        for (int i = 0; i < 4; ++i)
            record[1 + i] = static_cast<std::uint8_t>(frame->id >> (8 * i));
        // An extended frame with 3 data bytes gives 0x23, on top of the bus status bits.
        flags |= static_cast<std::uint8_t>(dataLength | (frame->rtr ? 0x10 : 0) | (frame->eff ? 0x20 : 0));
        std::copy(frame->data.begin(), frame->data.end(), record + 7);
    } else {
        // Marks a record without a frame; its id and length stay 0 from the resize.
        statusByte |= 0x04;
    }
    record[5] = flags;
    record[6] = statusByte;
}

std::optional<std::vector<std::uint8_t>> BusEmulator::nextFrame()
{
    // Sleeps before locking, so the test's thread is not kept out during the pause.
    std::this_thread::sleep_for(kBusReadPace);
    std::lock_guard<std::mutex> lock(mutex);
    if (!activeMode)
        return std::nullopt;
    // Tested before the countdown: with 2 set, two frames are delivered and the third read
    // unplugs. Going back to -1 makes that happen once.
    if (framesBeforeUnplug == 0) {
        framesBeforeUnplug = -1;
        controller.unplugAfter(0);
        return std::nullopt;
    }
    if (framesBeforeUnplug > 0)
        --framesBeforeUnplug;
    ++delivered;
    // Raw frames count as delivered and towards the unplugging, but do not flip the toggle.
    if (!rawFrames.empty()) {
        std::vector<std::uint8_t> raw = rawFrames.front();
        rawFrames.pop_front();
        return raw;
    }
    std::vector<std::uint8_t> out;
    // Eight records of 15 bytes take 120 of the 128; a ninth would make 135 and waits for the next
    // read. Frames the filters reject are removed as well, as on a bus where nobody listens.
    while (!pendingFrames.empty() &&
           out.size() + busRecordSize(pendingFrames.front().data.size()) <= kBusTerminalBytes) {
        if (passes(pendingFrames.front()))
            appendFrameRecord(out, &pendingFrames.front());
        pendingFrames.pop_front();
    }
    if (out.empty())
        appendFrameRecord(out, nullptr);
    // Flipped after packing, so the records within one terminal frame share the same bit.
    toggle = !toggle;
    return out;
}
