/*
 * Binds a loopback TCP socket to port 0, so the system picks a free port, and keeps it listening
 * until the destructor closes it.
 */
#include "TakenTcpPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

TakenTcpPort::TakenTcpPort()
{
    _socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(_socket, 4) != 0 || getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    // Reached only when every step succeeded: getsockname has replaced the 0 given to bind with
    // the picked port.
    _port = ntohs(address.sin_port);
}

TakenTcpPort::~TakenTcpPort()
{
    if (_socket >= 0)
        close(_socket);
}
