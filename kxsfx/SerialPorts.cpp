#include "SerialPorts.h"

#include "kxapi/api/device/ComPortPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace kxsfx {

namespace {

constexpr unsigned kLastPort = 299;
constexpr unsigned kFirstUsbPort = 100;

bool redirected(unsigned port)
{
    char const* value = std::getenv(("KXAPI_COM" + std::to_string(port)).c_str());
    return value && *value;
}

// Every 8250 port the kernel reserves has a node; only those with a UART behind them count.
bool hasUart(std::string const& path)
{
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct info{};
    bool const present = ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return present;
}

bool offered(unsigned port, std::string const& path)
{
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISCHR(status.st_mode))
        return false;
    return redirected(port) || port >= kFirstUsbPort || hasUart(path);
}

} // namespace

bool SerialPorts::list(std::vector<SerialPort>& ports)
{
    ports.clear();
    std::unique_ptr<DIR, int (*)(DIR*)> devices(opendir("/dev"), closedir);
    if (!devices)
        return false;
    for (unsigned port = 1; port <= kLastPort; ++port) {
        if (offered(port, kxapi::ComPortPath::forPort(port)))
            ports.push_back(SerialPort{QString::fromStdString(kxapi::ComPortPath::label(port)), port});
    }
    return true;
}

} // namespace kxsfx
