#pragma once

#include "kxapi/api/device/device_slot.h"

namespace kxapi {

// Sends the transfer frame to the slot's device, with the CRC its transport uses.
bool dev_frame_send(kxapi_device_slot& slot);

// Receives one frame into the transfer frame. True when a frame with a good CRC arrived, and over a
// serial port also when nothing arrived at all: the frame then still holds the command just sent,
// which the exchange takes for "not finished". A partial or damaged frame leaves the transfer
// frame as it was.
bool dev_frame_receive(kxapi_device_slot& slot);

// What one receive came to: a frame (or, over a serial port, nothing at all), a failed try (a
// missing, partial or damaged reply, which the exchange may try again), or a serial read call that
// itself failed, which ends the command at once.
enum class Receipt { frame, failed, port_failed };
Receipt dev_frame_receive_receipt(kxapi_device_slot& slot);

} // namespace kxapi
