#pragma once

#include <QPair>
#include <QString>

#include <sys/types.h>

#include <memory>
#include <string>

// Displays for the display question, made by the test: nothing leaves the test's own folder (the X
// servers listen on TCP only and keep no lock file in the system's /tmp).

// A display number where no X server listens: neither its abstract socket nor its TCP port on
// this machine is taken, at the moment of the call. Searched from `from` upward.
int freeXDisplayNumber(int from);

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

private:
    int _socket = -1;
    std::string _name;
};

// A real X server (Xvfb) that answers on this machine's TCP address, for as long as the object
// lives; it ends with the test program.
class AnsweringXDisplay {
public:
    AnsweringXDisplay();
    ~AnsweringXDisplay();
    AnsweringXDisplay(AnsweringXDisplay const&) = delete;
    AnsweringXDisplay& operator=(AnsweringXDisplay const&) = delete;

    // "127.0.0.1:<n>"; empty when the server did not start within its bound.
    std::string const& name() const { return _name; }
    int number() const { return _number; }

private:
    pid_t _server = -1;
    int _number = -1;
    std::string _name;
};

// A socket that takes connections, as a Wayland compositor's does, at `path`.
class ListeningSocket {
public:
    explicit ListeningSocket(std::string const& path);
    ~ListeningSocket();
    ListeningSocket(ListeningSocket const&) = delete;
    ListeningSocket& operator=(ListeningSocket const&) = delete;

    // False where the path is too long for a socket (a checkout deep in the file system) or the
    // socket could not be made.
    bool listens() const { return _socket >= 0; }

private:
    int _socket = -1;
    std::string _path;
};

// The displays a table row names by placeholder in a value, each made when first named and kept
// for as long as the object lives: "<free-x>" an X display where nothing listens, "<silent-x>" one
// that never answers, "<answering-x>" a real X server, "<compositor>" a socket in the runtime
// folder given, where a Wayland compositor would listen.
class NamedDisplays {
public:
    explicit NamedDisplays(std::string runtimeFolder = std::string());
    ~NamedDisplays();
    NamedDisplays(NamedDisplays const&) = delete;
    NamedDisplays& operator=(NamedDisplays const&) = delete;

    // `value` with each placeholder replaced by its display's name.
    std::string resolve(std::string value);
    // Empty, or why a display named could not be made: Xvfb did not start, the runtime folder's
    // path is too long for a socket.
    std::string const& missing() const { return _missing; }

private:
    std::string _runtimeFolder;
    std::string _free;
    std::unique_ptr<SilentXDisplay> _silent;
    std::unique_ptr<AnsweringXDisplay> _answering;
    std::unique_ptr<ListeningSocket> _compositor;
    std::string _missing;
};

// The variables of a run that name those displays, for the tables of program runs.
namespace DisplayVariables {
inline QPair<QString, QString> const freeX{QStringLiteral("DISPLAY"), QStringLiteral("<free-x>")};
inline QPair<QString, QString> const silentX{QStringLiteral("DISPLAY"), QStringLiteral("<silent-x>")};
inline QPair<QString, QString> const answeringX{QStringLiteral("DISPLAY"), QStringLiteral("<answering-x>")};
inline QPair<QString, QString> const compositor{QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("<compositor>")};
// A Wayland display where no compositor listens.
inline QPair<QString, QString> const noWayland{QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-kavr-none")};
} // namespace DisplayVariables
