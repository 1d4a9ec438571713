#pragma once

#include <string>

// Whether a display answers, asked before Qt starts: Qt's platform ends the whole program with an
// abort where the display it connects to does not answer (a DISPLAY left over from an ssh session
// whose forwarding is gone, a container that inherited the variable, a compositor that has ended).
//
// A question takes at most `bound` milliseconds: an X display on a host that drops the packets, or
// one that takes the connection and never replies, counts as not answering when the bound has
// passed.
class DisplayQuestion {
public:
    // Long enough for an X server behind an ssh forwarding over a slow line, which answers within
    // a few round trips.
    static constexpr int defaultBoundMs = 5000;

    explicit DisplayQuestion(int boundMs = defaultBoundMs)
        : _boundMs(boundMs)
    {
    }

    // Whether the X server of `display` (as DISPLAY names one: ":0", "unix:1", "host:10.0") takes a
    // connection from this user, as the X client library makes it. The connection is made in a
    // child process, which is killed at the bound and dies with the program.
    bool xAnswers(std::string const& display) const;

    // Whether a Wayland compositor takes a connection on `display` (as WAYLAND_DISPLAY names one: a
    // socket in `runtimeFolder`, or an absolute path). A local socket answers at once.
    static bool waylandAnswers(std::string const& display, std::string const& runtimeFolder);

private:
    int _boundMs;
};
