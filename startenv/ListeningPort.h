#pragma once

#include <cstdint>
#include <string>

// Whether a TCP port can be listened on as Qt's vnc platform listens on it: on every address, IPv6
// and IPv4 alike. Where the port is another program's, the platform starts all the same and shows
// its windows to nobody, so the start asks first.
class ListeningPort {
public:
    // Why `port` cannot be listened on, with the system's reason ("Address already in use",
    // "Permission denied"); empty where it can.
    static std::string whyNot(std::uint16_t port);

    // The port Qt's vnc platform listens on for `entry` ("vnc", "vnc:size=800x600:port=5901"): the
    // last "port=" with digits among its arguments, read as Qt reads it, else 5900. Zero stands
    // for a port the system picks.
    static std::uint16_t ofVnc(std::string const& entry);
};
