#pragma once

#include <QString>

// Where the program tells what it only tells: the usage text ("--help"), the version
// ("--version"), the usage after a usage error and the failure that ends the start (no target
// database, an unreadable user agreement). On a display of the session (xcb, Wayland) they are
// message boxes; on every other platform (offscreen and minimal show nothing, vnc shows only to a
// viewer that may never connect, a frame buffer the machine's own screen) nobody may close a box,
// which would keep the program waiting for ever, so the texts go to the standard streams instead
// (PlatformChoice::boxesMayGoUnseen).
class CommandAnswers {
public:
    enum class Road { Boxes, Streams };

    explicit CommandAnswers(Road road)
        : _road(road)
    {
    }

    // The standard streams for a platform whose boxes may go unseen, boxes on every other.
    static CommandAnswers forPlatform(QString const& platformName);

    Road road() const { return _road; }

    // The usage box, or the usage text on standard output.
    void usage() const;
    // The about box, or its lines on standard output.
    void version() const;
    // What follows the "main:" line of arguments that match no usage line: the usage box, or the
    // usage text on standard error.
    void usageError() const;
    // The critical box of a failure that ends the start, or its text on standard error.
    void startFailure(QString const& text) const;

private:
    Road _road;
};
