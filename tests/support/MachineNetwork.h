#pragma once

#include <string>

// Keeps a test program and the programs it starts off the network: a web request of Qt's (the
// environment's update check, which a window start makes) goes to a proxy on the loopback that
// refuses every connection, so that no host name reaches the machine's resolver and no request
// leaves the machine. The proxy's port is one the test program holds bound without listening,
// for as long as it runs, so that nothing else of the machine can be listening there. Addresses
// on the loopback itself are reached directly: a case's own servers (the update tests' feed).
// Nor does Qt's first web request of a program ask the machine's network manager for the state
// of the network over the system bus: the bus's address leads to a socket that does not exist.
class MachineNetwork {
public:
    // Points the proxy variables at the refusing port, and the system bus at `absentBus`, which
    // must not exist; ends the program when no port can be bound.
    static void putOutOfReach(std::string const& absentBus);
};
