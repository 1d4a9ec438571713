#include "kxapi/api/device/TermiosSerialBus.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kxapi {

namespace {

// How long a read waits for the first byte when nothing has arrived.
constexpr int kFirstByteTimeoutMs = 75;
// How long a write waits for room in a full output queue before it gives up. At 19200 baud a whole
// frame leaves in about 72 ms, so this only ends a write on a port that stopped sending.
constexpr int kOutputRoomTimeoutMs = 1000;

bool configure(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (cfsetispeed(&tio, B19200) != 0 || cfsetospeed(&tio, B19200) != 0)
        return false;
    if (tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;
    return tcflush(fd, TCIOFLUSH) == 0;
}

class TermiosSerialLine : public SerialLine {
public:
    explicit TermiosSerialLine(int fd)
        : fd(fd)
    {
    }
    ~TermiosSerialLine() override
    {
        // The exclusive mode belongs to the terminal, not to this descriptor: give it back, or a
        // terminal that someone else keeps open stays locked after we are gone.
        ioctl(fd, TIOCNXCL);
        close(fd);
    }
    TermiosSerialLine(TermiosSerialLine const&) = delete;
    TermiosSerialLine& operator=(TermiosSerialLine const&) = delete;

    long write(std::uint8_t const* bytes, std::size_t length) override
    {
        std::size_t done = 0;
        while (done < length) {
            ssize_t n = ::write(fd, bytes + done, length - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN)
                break;
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, kOutputRoomTimeoutMs) <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
                break;
        }
        if (done == 0 && length > 0)
            return -1;
        return static_cast<long>(done);
    }

    long read(std::uint8_t* bytes, std::size_t length) override
    {
        pollfd p{fd, POLLIN, 0};
        int ready;
        do {
            ready = poll(&p, 1, kFirstByteTimeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready < 0)
            return -1;
        if (ready == 0)
            return 0;
        ssize_t n = ::read(fd, bytes, length);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno == EAGAIN || errno == EINTR)
            return 0;
        return -1;
    }

private:
    int fd;
};

} // namespace

std::unique_ptr<SerialLine> TermiosSerialBus::open(std::string const& path)
{
    if (path.empty())
        return nullptr;
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // Exclusive use: the lock keeps out every program that locks the same way (this library, the
    // uploader), TIOCEXCL keeps out every other opener that is not privileged.
    if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return nullptr;
    }
    auto line = std::make_unique<TermiosSerialLine>(fd);
    if (ioctl(fd, TIOCEXCL) != 0 || !configure(fd))
        return nullptr;
    return line;
}

} // namespace kxapi
