/*
 * Walks every port number the path rule covers and keeps those whose path passes the probe's
 * checks. The probe's functions are the only contact with the ports themselves, and system()
 * supplies the ones that ask the kernel.
 */
#include "kxapi/api/device/ComPorts.h"

#include "kxapi/api/device/ComPortPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace kxapi {

namespace {

bool offered(unsigned port, ComPortProbe const& probe)
{
    std::string const path = ComPortPath::forPort(port, probe.deviceFolder);
    if (path.empty() || !probe.isDevice(path))
        return false;
    // The order matters: hasUart() may open the port, so it is asked last, only for ports 1 to 99
    // that are not redirected.
    return !ComPortPath::redirection(port).empty() || port >= ComPortPath::firstUsbPort || probe.hasUart(path);
}

bool isCharacterDevice(std::string const& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

bool hasKernelUart(std::string const& path)
{
    // O_NONBLOCK keeps the open from waiting for a carrier signal, and O_NOCTTY keeps the port
    // from becoming the process's controlling terminal.
    int const fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct info{};
    bool const present = ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return present;
}

} // namespace

bool ComPorts::list(std::vector<unsigned>& ports, ComPortProbe const& probe)
{
    ports.clear();
    // Opened only to learn whether the folder can be read; its entries are not used.
    std::unique_ptr<DIR, int (*)(DIR*)> devices(opendir(probe.deviceFolder.c_str()), closedir);
    if (!devices)
        return false;
    for (unsigned port = 1; port <= ComPortPath::lastPort; ++port) {
        if (offered(port, probe))
            ports.push_back(port);
    }
    return true;
}

ComPortProbe ComPorts::system()
{
    return ComPortProbe{"/dev", &isCharacterDevice, &hasKernelUart};
}

} // namespace kxapi
