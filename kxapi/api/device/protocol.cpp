/*
 * Carries one command through the shared transfer frame: header, a single send, then timed looks
 * for the reply. The reply replaces the command in the frame, so a caller must read it before
 * starting the next exchange.
 */
#include "kxapi/api/device/protocol.h"

#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/frame.h"
#include "kxapi/api/device/transport.h"

namespace kxapi {

namespace {
constexpr int kReplyLooks = 3;
}

bool dev_exchange(kxapi_device_slot& slot, std::uint8_t code, std::uint8_t parameter,
                  std::uint32_t byteAddress, unsigned waitMs, std::uint8_t expectedReply)
{
    kxapi_frame& frame = transfer_frame();
    frame.setHeader(code, parameter, byteAddress);
    if (!dev_frame_send(slot))
        return false;
    for (int look = 0; look < kReplyLooks; ++look) {
        platform().clock->sleepMs(waitMs);
        Receipt const receipt = dev_frame_receive_receipt(slot);
        if (receipt == Receipt::port_failed)
            return false;
        // A missing or damaged reply uses up one look; the command itself is not sent again.
        if (receipt == Receipt::failed)
            continue;
        std::uint8_t answer = frame.command();
        if (answer == expectedReply)
            return true;
        if (answer == code && slot.transport == Transport::Hid)
            continue;
        return false;
    }
    return false;
}

} // namespace kxapi
