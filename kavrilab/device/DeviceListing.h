#pragma once

// The device library keeps one table of open controllers and one static list of found ones, and
// each enumeration (a `DeviceList`, a serial-port look-up or connection) closes every open
// controller and fills them anew, reusing the table's slots. A record made before that still names
// its old slot index, which may now hold another controller that answers the connection check.
// The front therefore numbers the enumerations and treats every record and list of an earlier one
// as gone, without asking the library.
class DeviceListing {
public:
    // The number of the enumeration in force.
    static unsigned current();
    // Called right before the front asks the library to enumerate; returns the new number.
    static unsigned begin();
};
