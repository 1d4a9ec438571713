// The controller emulator program: one emulated controller on a new pseudo-terminal. Prints
// "pty <slave path>" once the line is ready, then serves control lines on standard input (see
// SerialEmulatorServer).
//
//   kxapi_controller_emulator [--type <device type code>] [--lifetime <seconds>]

#include "tests/kxapi/device/emulator/SerialEmulatorServer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    unsigned long type = 0x510;
    int lifetime = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--type") == 0) {
            type = std::strtoul(argv[i + 1], nullptr, 0);
        } else if (std::strcmp(argv[i], "--lifetime") == 0) {
            lifetime = std::atoi(argv[i + 1]);
        } else {
            std::fprintf(stderr, "usage: %s [--type <code>] [--lifetime <seconds>]\n", argv[0]);
            return 64;
        }
    }
    SerialEmulatorServer server(static_cast<std::uint16_t>(type), lifetime);
    std::string path = server.open();
    if (path.empty()) {
        std::fprintf(stderr, "cannot open a pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", path.c_str());
    std::fflush(stdout);
    return server.run();
}
