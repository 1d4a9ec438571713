#pragma once

#include <cstdint>

// A TCP port of this machine's loopback address that the test listens on, for as long as the
// object lives, as another program's server holds the port a platform is to listen on.
class TakenTcpPort {
public:
    TakenTcpPort();
    ~TakenTcpPort();
    TakenTcpPort(TakenTcpPort const&) = delete;
    TakenTcpPort& operator=(TakenTcpPort const&) = delete;

    // The port the system picked; 0 where none could be had.
    std::uint16_t port() const { return _port; }

private:
    int _socket = -1;
    std::uint16_t _port = 0;
};
