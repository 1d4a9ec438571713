#pragma once

#include "device/ControllerIdentity.h"
#include "device/DeviceImpl.h"

#include "cells/ValueCell.h"

#include <QString>

#include <optional>

// One open controller: the library's record, the busy flag of a running erase or write, and the
// controller's state as last read, in cells. Shared between the connection cell and any operation
// in progress; the last reference frees the record (which does not close the controller).
class Device::Impl::ConnectedDevice {
public:
    ConnectedDevice();
    ~ConnectedDevice();
    ConnectedDevice(ConnectedDevice const&) = delete;
    ConnectedDevice& operator=(ConnectedDevice const&) = delete;

    // Reads the controller's state from the record into the cells; each cell changes only when
    // its value does. The caller holds the library lock.
    void refresh();
    // Takes the identity of the controller now in the record as the connected one.
    void rememberIdentity();
    // Whether the record was made in the enumeration in force; asks the library nothing.
    bool isOfCurrentListing() const;
    // Whether the record shows the identity of the connected controller; reads only the record.
    bool isSameController() const;

    kxapi_device* handle = nullptr;
    bool busy = false;
    Cells::ValueCell<bool> hasFirmware{false};
    Cells::ValueCell<std::optional<bool>> hasDiagram;
    Cells::ValueCell<bool> firmwareRegular{false};
    Cells::ValueCell<unsigned short> firmwareVersion{0};
    Cells::ValueCell<QString> firmwareVersionText;
    Cells::ValueCell<QString> infoText;

private:
    unsigned listing;
    ControllerIdentity identity;
};
