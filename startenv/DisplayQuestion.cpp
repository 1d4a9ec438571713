#include "startenv/DisplayQuestion.h"

#include "startenv/ChildQuestion.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

char const* const withoutScreen = "has no screen ";
char const* const refused = "refuses the connection (";

// The child's reply: one of these, then the reason of a refusal.
constexpr char xAnswered = 'a';
constexpr char xWithoutScreen = 's';
constexpr char xRefused = 'r';
constexpr char xSilent = 'n';

// Longer than any reason a server sends, whose length is one byte.
constexpr std::size_t reasonMax = 512;

// The reason as the line shows it: a server's text may hold any bytes, of which the user's
// terminal gets printable ASCII only.
std::string printable(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    for (char& c : text) {
        if (c < 0x20 || c > 0x7e)
            c = '?';
    }
    return text;
}

// Connects as Qt's X platform would, in the child; the client library writes a server's refusal
// on standard error, which is read back from a pipe.
std::string connectAndTell(std::string const& display)
{
    int reason[2];
    if (pipe2(reason, O_CLOEXEC | O_NONBLOCK) != 0 || dup2(reason[1], STDERR_FILENO) < 0)
        return std::string(1, xSilent);
    int screen = 0;
    xcb_connection_t* const connection = xcb_connect(display.c_str(), &screen);
    int const error = xcb_connection_has_error(connection);
    if (error == 0)
        return std::string(1, xAnswered);
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return std::string(1, xWithoutScreen) + std::to_string(screen);
    char text[reasonMax];
    ssize_t const got = read(reason[0], text, sizeof(text));
    if (got > 0)
        return std::string(1, xRefused) + std::string(text, static_cast<std::size_t>(got));
    return std::string(1, xSilent);
}

} // namespace

std::string DisplayQuestion::inRussian(std::string const& whyNot)
{
    auto const after = [&whyNot](char const* beginning) { return whyNot.substr(std::string(beginning).size()); };
    if (whyNot == silent)
        return "не отвечает";
    if (whyNot.rfind(withoutScreen, 0) == 0)
        return "не имеет экрана " + after(withoutScreen);
    if (whyNot.rfind(refused, 0) == 0)
        return "отказывает в соединении (" + after(refused);
    return whyNot;
}

DisplayQuestion::XAnswer DisplayQuestion::x(std::string const& display) const
{
    XAnswer answer;
    answer.whyNot = silent;
    if (display.empty())
        return answer;
    std::optional<std::string> const reply = ChildQuestion::ask(_boundMs, [&display] { return connectAndTell(display); });
    if (!reply || reply->empty())
        return answer;
    std::string const detail = reply->substr(1);
    switch (reply->front()) {
    case xAnswered:
        answer.answers = true;
        answer.whyNot.clear();
        break;
    case xWithoutScreen:
        answer.whyNot = withoutScreen + detail;
        break;
    case xRefused:
        answer.whyNot = refused + printable(detail) + ")";
        break;
    default:
        break;
    }
    return answer;
}

bool DisplayQuestion::waylandAnswers(std::string const& display, std::string const& runtimeFolder)
{
    if (display.empty())
        return false;
    std::string path = display;
    if (path.front() != '/') {
        // Without a runtime folder the Wayland client library finds no socket.
        if (runtimeFolder.empty())
            return false;
        path = runtimeFolder + '/' + display;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // A local socket takes a connection at once or not at all: a compositor whose queue of
    // connections is full counts as not answering.
    int const fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool const answered = connect(fd, reinterpret_cast<sockaddr const*>(&address), sizeof(address)) == 0;
    close(fd);
    return answered;
}
