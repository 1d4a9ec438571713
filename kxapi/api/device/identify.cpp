/*
 * Sends the identify command and keeps the descriptor that comes back. The session word is written
 * into the payload of the shared frame, dev_exchange sends it and receives the reply into the same
 * frame, and dev_accept_descriptor reads the payload from there. Nothing else may use the frame
 * between these steps.
 */
#include "kxapi/api/device/identify.h"

#include "kxapi/api/device/crc16.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device/frame.h"
#include "kxapi/api/device/le_bytes.h"
#include "kxapi/api/device/protocol.h"

#include <cstring>

namespace kxapi {

namespace {

constexpr std::uint16_t kSessionRequest = 0x8000;
constexpr std::uint16_t kSessionCheck = 0x0080;
constexpr std::uint8_t kLastSession = 127;

std::uint8_t nextSession()
{
    std::uint8_t& counter = device_table().sessionCounter;
    // Runs from 1 to 127 and then back to 1. Zero is never handed out, because a request with
    // number 0 is what Release sends.
    counter = counter >= kLastSession ? 1 : static_cast<std::uint8_t>(counter + 1);
    return counter;
}

std::uint16_t sessionWord(kxapi_device_slot const& slot, IdentifyMode mode, std::uint16_t inFrame)
{
    switch (mode) {
    case IdentifyMode::New:
        return kSessionRequest | nextSession();
    case IdentifyMode::Release:
        return kSessionRequest;
    case IdentifyMode::Check:
        // Session 5 gives 0x8085. Numbers stop at 127, so they leave the check bit 0x0080 free.
        return kSessionRequest | kSessionCheck | (slot.sessionId() & 0xFF);
    case IdentifyMode::Keep:
        break;
    }
    // Clears only the request bit; the other bits stay as the payload had them.
    return inFrame & static_cast<std::uint16_t>(~kSessionRequest);
}

} // namespace

bool dev_identify(kxapi_device_slot& slot, IdentifyMode mode)
{
    std::uint8_t* word = transfer_frame().payload() + descriptor::session_word;
    put_le16(word, sessionWord(slot, mode, get_le16(word)));
    if (!dev_exchange(slot, command::identify, 0, 0, wait_ms::identify, reply::data))
        return false;
    return dev_accept_descriptor(slot);
}

bool dev_accept_descriptor(kxapi_device_slot& slot)
{
    std::uint8_t const* offered = transfer_frame().payload();
    bool crcGood = dev_crc16(offered, descriptor::kCrcCoveredSize) == get_le16(offered + descriptor::crc);
    if (!crcGood && !is_old_device_code(get_le16(offered + descriptor::device_type)))
        return false;
    // Copied only after the checks, so a rejected reply leaves the slot's earlier descriptor in
    // place.
    std::memcpy(slot.descriptor, offered, descriptor::kKeptSize);
    return true;
}

} // namespace kxapi
