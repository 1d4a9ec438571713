#pragma once

#include "device/Device.h"

#include "cells/ValueCell.h"

#include <functional>
#include <memory>
#include <optional>

struct kxapi_device;

// The private state of a `Device`: the connection, empty while no controller is connected.
class Device::Impl {
public:
    class ConnectedDevice;
    using Connection = std::shared_ptr<ConnectedDevice>;
    // Makes the library record of the controller to connect (`kxapi2_device_create...`).
    using RecordMaker = std::function<int(kxapi_device**)>;
    using Operation = std::function<int(kxapi_device*)>;

    // Makes the record, connects the controller and reads its state; on any failure the record is
    // freed again and the exception propagates, so no `Device` is made.
    static std::unique_ptr<Device> connect(RecordMaker const& makeRecord);

    // Runs one erase or write under the busy guard and refreshes the cells afterwards, whether the
    // operation succeeded or not; `stopped`, when given, tells whether the caller's progress
    // callable stopped it. Returns true when the operation ran to its end; false, calling nothing,
    // when no controller is connected or another operation is running on it, and false when it
    // was stopped. A failed operation throws.
    bool operate(Operation const& op, bool const* stopped = nullptr);

    Cells::ValueCell<Connection> connected;
    // The serial port the controller was connected on; none for a controller on USB.
    std::optional<int> serialPort;

    // Asks the controller whether it is still there and compares its identity with the connected
    // one; when the record stands for another controller or none, drops the connection and
    // returns false. A record of an earlier enumeration is dropped without asking the library.
    bool verify(ConnectedDevice& device);

private:
    // The library reads the controller's state back into its slot only after a complete erase or
    // write; after a stopped or failed one the record still shows the state from before (system
    // software and diagram present while the controller has announced new ones), so the controller
    // is asked again. Drops the connection and returns false when it no longer answers.
    bool reread(ConnectedDevice& device);
    // The same after a failed operation, whose failure is the one to tell: a controller that does
    // not answer the question is dropped as gone.
    bool rereadAfterFailure(ConnectedDevice& device);
};
