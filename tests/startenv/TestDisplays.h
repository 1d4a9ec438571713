#pragma once

#include "TakenTcpPort.h"

#include <QPair>
#include <QString>

#include <sys/types.h>

#include <memory>
#include <string>

// Displays for the display question, made by the test: nothing leaves the test's own folder (the X
// servers listen on TCP only and keep no lock file in the system's /tmp), and no case reaches a
// display the test did not make (the servers' numbers are those no other server holds).

// A display number that no X server of this machine holds in any form at the moment of the call:
// neither its socket file in /tmp/.X11-unix nor its abstract socket, its lock file in /tmp or its
// TCP port is there or taken. Searched from `from` upward; -1 where none of a thousand is free.
int freeXDisplayNumber(int from);

// A short path to a folder whose own path may be of any length ("/proc/<pid>/fd/<n>", which the
// kernel resolves to the folder, for this process and its children alike), for as long as the
// object lives: a socket's path holds at most 107 bytes, and a test's folder may lie deep in a
// checkout.
class ShortFolderPath {
public:
    explicit ShortFolderPath(std::string const& folder);
    ~ShortFolderPath();
    ShortFolderPath(ShortFolderPath const&) = delete;
    ShortFolderPath& operator=(ShortFolderPath const&) = delete;

    // Empty where the folder could not be opened.
    std::string const& path() const { return _path; }

private:
    int _folder = -1;
    std::string _path;
};

// An X display on this machine's TCP address that takes connections into its queue and never
// answers them, as a host behind a firewall that swallows the packets seems to the client.
class SilentXDisplay {
public:
    SilentXDisplay();
    ~SilentXDisplay();
    SilentXDisplay(SilentXDisplay const&) = delete;
    SilentXDisplay& operator=(SilentXDisplay const&) = delete;

    // "127.0.0.1:<n>"; empty when no port could be had.
    std::string const& name() const { return _name; }
    // How many connections came since the display was made (taken off its queue by the call).
    int connectionsTaken();

private:
    int _socket = -1;
    int _taken = 0;
    std::string _name;
};

// A real X server (Xvfb) that answers on this machine's TCP address, for as long as the object
// lives; it ends with the test program. Its screen 0 is the only one.
class AnsweringXDisplay {
public:
    enum class Access {
        // Any client of this machine.
        Open,
        // Only a client with the server's cookie, which the server keeps in a file of the test's
        // temporary folder and nobody else is given: it refuses every client of the test.
        ByCookie,
    };

    explicit AnsweringXDisplay(Access access = Access::Open);
    ~AnsweringXDisplay();
    AnsweringXDisplay(AnsweringXDisplay const&) = delete;
    AnsweringXDisplay& operator=(AnsweringXDisplay const&) = delete;

    // "127.0.0.1:<n>"; empty when the server did not start within its bound.
    std::string const& name() const { return _name; }
    int number() const { return _number; }

private:
    // Starts the server on display `number`; false where it ended before it was ready.
    bool start(std::string const& program, int number);
    void stop();

    pid_t _server = -1;
    int _number = -1;
    std::string _name;
    std::string _cookieFile;
};

// A socket that takes connections, as a Wayland compositor's does, at `path`: at most 107 bytes as
// a client names it, or 108, which fill the address without its end.
class ListeningSocket {
public:
    explicit ListeningSocket(std::string const& path);
    ~ListeningSocket();
    ListeningSocket(ListeningSocket const&) = delete;
    ListeningSocket& operator=(ListeningSocket const&) = delete;

    // False where the path is too long for a socket or the socket could not be made.
    bool listens() const { return _socket >= 0; }
    // How many connections came since the socket was made (taken off its queue by the call).
    int connectionsTaken();

private:
    int _socket = -1;
    int _taken = 0;
    std::string _path;
};

// The displays a table row names by placeholder in a value, each made when first named and kept
// for as long as the object lives: "<free-x>" an X display where nothing listens, "<silent-x>" one
// that never answers, "<answering-x>" a real X server, "<refusing-x>" one that refuses the test's
// clients, "<compositor>" a socket in the runtime folder, where a Wayland compositor would listen,
// "<taken-port>" the number of a TCP port another program listens on (TakenTcpPort).
class NamedDisplays {
public:
    // The runtime folder is `runtimeFolder`, reached by a short path (ShortFolderPath).
    explicit NamedDisplays(std::string const& runtimeFolder = std::string());
    ~NamedDisplays();
    NamedDisplays(NamedDisplays const&) = delete;
    NamedDisplays& operator=(NamedDisplays const&) = delete;

    // The runtime folder as a run is to name it (XDG_RUNTIME_DIR), by its short path.
    std::string runtimeFolder() const;
    // `value` with each placeholder replaced by its display's name.
    std::string resolve(std::string value);
    // Empty, or why a display named could not be made: Xvfb did not start, no port or socket could
    // be had.
    std::string const& missing() const { return _missing; }
    // How many connections the silent X display and the compositor took since they were made.
    int connectionsTaken();

private:
    std::unique_ptr<ShortFolderPath> _runtimeFolder;
    std::string _free;
    std::unique_ptr<SilentXDisplay> _silent;
    std::unique_ptr<AnsweringXDisplay> _answering;
    std::unique_ptr<AnsweringXDisplay> _refusing;
    std::unique_ptr<ListeningSocket> _compositor;
    std::unique_ptr<TakenTcpPort> _takenPort;
    std::string _missing;
};

// The variables of a run that name those displays, for the tables of program runs.
namespace DisplayVariables {
inline QPair<QString, QString> const freeX{QStringLiteral("DISPLAY"), QStringLiteral("<free-x>")};
inline QPair<QString, QString> const silentX{QStringLiteral("DISPLAY"), QStringLiteral("<silent-x>")};
inline QPair<QString, QString> const answeringX{QStringLiteral("DISPLAY"), QStringLiteral("<answering-x>")};
inline QPair<QString, QString> const refusingX{QStringLiteral("DISPLAY"), QStringLiteral("<refusing-x>")};
inline QPair<QString, QString> const compositor{QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("<compositor>")};
// The platforms of QT_QPA_PLATFORM.
inline QPair<QString, QString> platform(char const* platforms)
{
    return {QStringLiteral("QT_QPA_PLATFORM"), QString::fromUtf8(platforms)};
}
// A Wayland display where no compositor listens.
inline QPair<QString, QString> const noWayland{QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-kavr-none")};
} // namespace DisplayVariables
