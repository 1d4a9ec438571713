/*
 * Runs one emulated controller behind a pseudo-terminal from a single polling loop. open has to
 * succeed before run, which waits on standard input and the master side. Bytes from the master
 * gather in `incoming` until they fill a frame, which is decoded and handed to the device; its
 * replies are fetched once they are due and written back, damaged if a fault is set. Control lines
 * query or change that same device between frames. Once the device reports itself unplugged, both
 * descriptors close while the loop goes on.
 */
#include "tests/kxapi/device/emulator/SerialEmulatorServer.h"

#include "tests/kxapi/device/emulator/FrameCodec.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sstream>
#include <termios.h>
#include <unistd.h>

namespace {

// A frame whose rest does not follow within this time is dropped, as a controller resynchronises.
constexpr std::uint64_t kFrameGapMs = 50;
constexpr std::size_t kShortFrameBytes = 100;

// The words the `fault` control line accepts; a name not listed here is answered with an error and
// changes nothing.
std::map<std::string, ControllerEmulator::Fault> const kFaultNames = {
    {"silent", ControllerEmulator::Fault::Silent},
    {"busy", ControllerEmulator::Fault::Busy},
    {"bad-crc", ControllerEmulator::Fault::BadCrc},
    {"short-frame", ControllerEmulator::Fault::ShortFrame},
    {"wrong-type", ControllerEmulator::Fault::WrongDeviceType},
    {"session-zero", ControllerEmulator::Fault::SessionZero},
    {"bad-descriptor-crc", ControllerEmulator::Fault::BadDescriptorCrc},
    {"junk", ControllerEmulator::Fault::Junk},
    {"long-frame", ControllerEmulator::Fault::LongFrame},
};

// Read from the monotonic clock, so that setting the system time affects neither the lifetime nor
// the frame gap.
std::uint64_t steadyMs()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Repeats write because it may take fewer bytes than offered: if 200 of 512 are taken, the next
// round offers the other 312. It gives up without a report at the first error, which is also how
// output ends on a descriptor of -1 after hangUp.
void writeAll(int fd, std::uint8_t const* bytes, std::size_t length)
{
    while (length > 0) {
        ssize_t n = write(fd, bytes, length);
        if (n <= 0)
            return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

// The termios speed constants need not equal the rates they name, hence the table; -1 reports a
// speed outside it.
int baud(speed_t speed)
{
    switch (speed) {
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B115200:
        return 115200;
    default:
        return -1;
    }
}

} // namespace

SerialEmulatorServer::SerialEmulatorServer(std::uint16_t deviceType, int lifetimeSeconds)
    : device(deviceType)
    , lifetimeSeconds(lifetimeSeconds)
    , startedAt(steadyMs())
{
}

SerialEmulatorServer::~SerialEmulatorServer()
{
    if (slave >= 0)
        close(slave);
    if (master >= 0)
        close(master);
}

// A failed step returns an empty path and leaves the descriptors opened so far to the destructor.
std::string SerialEmulatorServer::open()
{
    master = posix_openpt(O_RDWR | O_NOCTTY);
    // The slave can be opened only after unlockpt, so these calls have to come before the open
    // below.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return {};
    char const* name = ptsname(master);
    if (!name)
        return {};
    // ptsname points to storage that a later call may overwrite, so the path is copied at once.
    std::string path = name;
    // Holding the slave open keeps the line up between the library's opens and closes.
    slave = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0)
        return {};
    // A terminal normally starts with echo and line editing on. Without raw mode, frames written
    // before the library sets its own mode could be echoed to the master as if they were commands.
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
    return path;
}

// The status is 0 after "quit" or the end of standard input, 1 when poll fails and 2 when the
// lifetime has run out.
int SerialEmulatorServer::run()
{
    while (!done) {
        if (nowMs() - startedAt > static_cast<std::uint64_t>(lifetimeSeconds) * 1000)
            return 2;
        // poll skips a negative descriptor, so after hangUp the master entry stays silent and
        // standard input is still served.
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {master, POLLIN, 0}};
        if (poll(fds, 2, waitMs()) < 0)
            return 1;
        // A closed pipe may report POLLHUP without POLLIN; readLine then reads 0 bytes and ends
        // the loop.
        if (fds[0].revents & (POLLIN | POLLHUP))
            readLine();
        if (fds[1].revents & POLLIN)
            readMaster();
        // Tested after the read, so that bytes just received renew lastByteAt first. What remains
        // here is less than one frame, and keeping it would shift the boundaries of the frames
        // that follow.
        if (!incoming.empty() && nowMs() - lastByteAt > kFrameGapMs)
            incoming.clear();
        sendOutput();
        // Comes after sendOutput, so replies already due go out before the line closes.
        if (device.unplugged())
            hangUp();
    }
    return 0;
}

std::uint64_t SerialEmulatorServer::nowMs() const
{
    return steadyMs();
}

// The poll timeout: 0 for output already due, 5 for output due in 5 ms, and 20 for output due in
// 300 ms or for none. The cap of 20 ms keeps the lifetime and frame gap tests running on a quiet
// line.
int SerialEmulatorServer::waitMs() const
{
    constexpr int kIdleMs = 20;
    std::optional<std::uint64_t> at = device.nextSerialOutputAt();
    if (!at)
        return kIdleMs;
    std::uint64_t now = nowMs();
    return *at <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(*at - now, kIdleMs));
}

// One read may bring part of a line or several lines. Complete lines are answered in order, and
// the rest stays in controlInput for the next read. An unfinished line at the end of input gets no
// answer.
void SerialEmulatorServer::readLine()
{
    char buffer[256];
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        done = true;
        return;
    }
    controlInput.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = controlInput.find('\n')) != std::string::npos) {
        std::string line = controlInput.substr(0, end);
        controlInput.erase(0, end + 1);
        std::string answer = control(line) + "\n";
        writeAll(STDOUT_FILENO, reinterpret_cast<std::uint8_t const*>(answer.data()), answer.size());
    }
}

void SerialEmulatorServer::readMaster()
{
    std::uint8_t buffer[512];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0)
        return;
    lastByteAt = nowMs();
    incoming.insert(incoming.end(), buffer, buffer + n);
    // Frames have a fixed size, so the input is cut by count alone. The bytes are erased whether
    // or not they decode, which lets the next frame start at the right place.
    while (incoming.size() >= FrameCodec::kSerialFrameSize) {
        std::optional<EmulatorMessage> message =
            FrameCodec::fromSerialFrame(incoming.data(), FrameCodec::kSerialFrameSize);
        incoming.erase(incoming.begin(), incoming.begin() + FrameCodec::kSerialFrameSize);
        if (message)
            device.receive(*message, lastByteAt);
    }
}

void SerialEmulatorServer::sendOutput()
{
    while (std::optional<EmulatorMessage> message = device.takeSerialOutput(nowMs()))
        send(*message);
}

// Applies the pending faults to one frame in a fixed order: bad CRC while encoding, then junk over
// the whole frame, then the cut to 100 bytes, then extra bytes behind it. Several can therefore
// hit the same frame. junkSeed moves on with each fill.
void SerialEmulatorServer::send(EmulatorMessage const& message)
{
    auto frame = FrameCodec::serialFrame(message, device.takeFault(ControllerEmulator::Fault::BadCrc));
    if (device.takeFault(ControllerEmulator::Fault::Junk))
        FrameCodec::fillWithJunk(frame.data(), frame.size(), ++junkSeed);
    std::size_t size =
        device.takeFault(ControllerEmulator::Fault::ShortFrame) ? kShortFrameBytes : frame.size();
    writeAll(master, frame.data(), size);
    if (device.takeFault(ControllerEmulator::Fault::LongFrame)) {
        std::uint8_t extra[ControllerEmulator::kLongFrameExtra];
        FrameCodec::fillWithJunk(extra, sizeof extra, ++junkSeed);
        writeAll(master, extra, sizeof extra);
    }
}

// The cable is pulled: both sides of the pseudo-terminal close, so the library's end of the line
// hangs up. Control lines are still answered.
void SerialEmulatorServer::hangUp()
{
    if (slave >= 0)
        close(slave);
    if (master >= 0)
        close(master);
    // run calls hangUp on each pass while the device reports itself unplugged; -1 keeps these
    // descriptor numbers from being closed again there or in the destructor.
    slave = master = -1;
}

std::string SerialEmulatorServer::control(std::string const& line)
{
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    // readLine still writes the "ok", as run looks at `done` only on its next pass.
    if (verb == "quit") {
        done = true;
        return "ok";
    }
    if (verb == "session?")
        return "session " + std::to_string(device.session());
    if (verb == "termios?")
        return termiosReport();
    if (verb == "commands?") {
        std::string answer = "commands";
        for (EmulatorMessage const& message : device.commands())
            answer += " " + std::to_string(message.command);
        return answer;
    }
    if (verb == "area?") {
        // "area? firmware|data <offset> <length>": the memory as hexadecimal digits.
        std::string name;
        std::size_t offset = 0, length = 0;
        words >> name >> offset >> length;
        // A name other than "data" selects the firmware area.
        std::vector<std::uint8_t> const& area = name == "data" ? device.dataArea() : device.firmwareArea();
        // Subtracting after the first test cannot wrap, whereas offset + length could. In an area
        // of 100 bytes, offset 90 with length 20 fails because 20 > 10.
        if (offset > area.size() || length > area.size() - offset)
            return "error outside the area";
        static char const digits[] = "0123456789abcdef";
        std::string answer = "area ";
        for (std::size_t i = offset; i < offset + length; ++i) {
            answer += digits[area[i] >> 4];
            answer += digits[area[i] & 15];
        }
        return answer;
    }
    if (verb == "terminal") {
        std::string state;
        words >> state;
        device.setTerminalMode(state == "on");
        return "ok";
    }
    if (verb == "processing") {
        unsigned command = 0, milliseconds = 0;
        if (!(words >> command >> milliseconds) || command > 0xFF)
            return "error processing <code> <ms>";
        device.setProcessingTime(static_cast<std::uint8_t>(command), milliseconds);
        return "ok";
    }
    if (verb == "replace") {
        // "replace <type> <hw_id>": the cable is moved to another controller, which holds no session.
        std::string type, serial;
        if (!(words >> type >> serial))
            return "error replace <type> <hw_id>";
        // Base 0 accepts both 0x510 and 1296. The whole device object is replaced while the
        // pseudo-terminal stays open, so the serial number has to be set after the assignment.
        device = ControllerEmulator(static_cast<std::uint16_t>(std::strtoul(type.c_str(), nullptr, 0)));
        device.setDescriptorU32(88, static_cast<std::uint32_t>(std::strtoul(serial.c_str(), nullptr, 0)));
        return "ok";
    }
    if (verb == "unplug-after") {
        int commands = 0;
        words >> commands;
        device.unplugAfter(commands);
        return "ok";
    }
    if (verb == "fault") {
        std::string name, count;
        words >> name >> count;
        auto fault = kFaultNames.find(name);
        if (fault == kFaultNames.end())
            return "error unknown fault";
        // A missing or non-numeric count becomes 0, the same as "off".
        int n = count == "always" ? ControllerEmulator::kAlways
                : count == "off"  ? 0
                                  : std::atoi(count.c_str());
        device.setFault(fault->second, n);
        return "ok";
    }
    return "error unknown command";
}

// The settings belong to the terminal, not to a descriptor, so the server's own slave shows what
// the library has set. A typical answer is "termios 115200 8N1 raw=1 flow=0"; after hangUp it is
// "termios unknown".
std::string SerialEmulatorServer::termiosReport() const
{
    termios tio{};
    if (tcgetattr(slave, &tio) != 0)
        return "termios unknown";
    // Character sizes other than 8 and 7 are reported as 0.
    int bits = (tio.c_cflag & CSIZE) == CS8 ? 8 : (tio.c_cflag & CSIZE) == CS7 ? 7 : 0;
    char parity = (tio.c_cflag & PARENB) ? ((tio.c_cflag & PARODD) ? 'O' : 'E') : 'N';
    int stop = (tio.c_cflag & CSTOPB) ? 2 : 1;
    bool raw = !(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) && !(tio.c_oflag & OPOST) &&
               !(tio.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP));
    bool flow = (tio.c_cflag & CRTSCTS) || (tio.c_iflag & (IXON | IXOFF));
    std::ostringstream out;
    out << "termios " << baud(cfgetospeed(&tio)) << " " << bits << parity << stop << " raw=" << raw
        << " flow=" << flow;
    return out.str();
}
