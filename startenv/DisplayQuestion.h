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

    // Why a display that takes no connection within the bound cannot be used.
    static constexpr char const* silent = "does not answer";

    // What an X display answered.
    struct XAnswer {
        bool answers = false;
        // Why it cannot be used, to follow the display's name: "does not answer", "has no screen
        // 1", "refuses the connection (Authorization required, but no authorization protocol
        // specified)"; empty where it answers.
        std::string whyNot;
    };

    // `whyNot` of an answer in Russian: "не отвечает", "не имеет экрана 1", "отказывает в
    // соединении (…)", what the server said kept as it said it.
    static std::string inRussian(std::string const& whyNot);

    explicit DisplayQuestion(int boundMs = defaultBoundMs)
        : _boundMs(boundMs)
    {
    }

    int boundMs() const { return _boundMs; }

    // What the X server of `display` (as DISPLAY names one: ":0", "unix:1", "host:10.0.1") answers
    // to a connection from this user, made as the X client library makes it: it answers where it
    // takes the connection and has the screen the name asks for. The connection is made in a
    // child process, which is killed at the bound and dies with the program; the reason a server
    // gives for a refusal, which the client library writes on standard error, is kept off the
    // program's stream and told in the answer.
    XAnswer x(std::string const& display) const;

    // Whether a Wayland compositor takes a connection on `display` (as WAYLAND_DISPLAY names one: a
    // socket in `runtimeFolder`, or an absolute path). A local socket answers at once.
    static bool waylandAnswers(std::string const& display, std::string const& runtimeFolder);

private:
    int _boundMs;
};
