#include "kxapi/api/device/terminal.h"

#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/device_env.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device/frame.h"
#include "kxapi/api/device/protocol.h"
#include "kxapi/api/device/transport.h"

#include <cstring>

namespace kxapi {

namespace {

constexpr std::uint32_t kFrameBytes = kxapi_frame::kPayloadSize;
constexpr unsigned kSecondLookMs = 5;

struct TerminalStage {
    std::uint8_t bytes[kFrameBytes] = {};
    std::uint32_t fill = 0;
};

TerminalStage& stage()
{
    static TerminalStage staged;
    return staged;
}

bool fail()
{
    set_last_error(device_error::term);
    return false;
}

bool sendStaged(kxapi_device const* record)
{
    TerminalStage& staged = stage();
    kxapi_device_slot* slot = table_slot(slot_index_of(record));
    kxapi_frame& frame = transfer_frame();
    frame.setHeader(command::write_half, static_cast<std::uint8_t>(staged.fill), 0);
    std::memcpy(frame.payload(), staged.bytes, kFrameBytes);
    staged.fill = 0;
    return slot && dev_frame_send(*slot);
}

// A terminal frame carries at most a frame's worth: a larger count is a damaged frame, and passing
// it on would send the caller reading past its buffer. A serial receive that brings nothing leaves
// the frame as it was, so the last frame taken is marked as no reply first: it must not come again.
bool receiveTerminalFrame(kxapi_device_slot& slot, std::uint8_t* buffer, std::uint32_t* length)
{
    kxapi_frame& frame = transfer_frame();
    frame.bytes[kxapi_frame::kCommandOffset] = 0;
    if (!dev_frame_receive(slot) || frame.command() != reply::data || frame.parameter() > kFrameBytes)
        return false;
    std::memcpy(buffer, frame.payload(), kFrameBytes);
    *length = frame.parameter();
    return true;
}

} // namespace

bool device_term_put(kxapi_device const* record, std::uint8_t const* source, std::uint32_t* length, int more)
{
    TerminalStage& staged = stage();
    if (static_cast<std::uint64_t>(staged.fill) + *length > kFrameBytes) {
        staged.fill = 0;
        return fail();
    }
    if (*length > 0)
        std::memcpy(staged.bytes + staged.fill, source, *length);
    staged.fill += *length;
    if (more && staged.fill < kFrameBytes) {
        *length = kFrameBytes - staged.fill;
        return true;
    }
    if (!sendStaged(record))
        return fail();
    *length = kFrameBytes;
    return true;
}

bool device_term_get(kxapi_device const* record, std::uint8_t* buffer, std::uint32_t* length)
{
    if (*length < kFrameBytes)
        return fail();
    *length = 0;
    kxapi_device_slot* slot = table_slot(slot_index_of(record));
    if (!slot)
        return fail();
    if (receiveTerminalFrame(*slot, buffer, length))
        return true;
    platform().clock->sleepMs(kSecondLookMs);
    if (receiveTerminalFrame(*slot, buffer, length))
        return true;
    return fail();
}

} // namespace kxapi
