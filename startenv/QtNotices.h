#pragma once

// Qt's notices about the session that are not the program's own, and that the user can do nothing
// about in the program: a runtime folder that is missing or of another user or mode (a build job,
// a shell over ssh, `su`, `sudo -E`), where Qt falls back to a folder of its own; a style override
// this Qt has no style for (QT_STYLE_OVERRIDE, -style), where Qt keeps its own; a session manager
// that is gone (a SESSION_MANAGER left over); no program to open a document or an address with,
// which the program tells in its own words; a platform without a window system (offscreen,
// minimal, vnc, linuxfb) that cannot raise a window, pass on its size hints or grab the keyboard
// for it, which it does not need there; the vnc platform telling the port the user named for it;
// eglfs telling that it guesses the screen's size and draws in software; an X window gone before
// Qt asked its place (a window manager closing a dialog's frame as the dialog closes). Qt writes
// each as a warning (a runtime folder it cannot make as a critical message) on the error stream,
// some on every start; the error stream is to hold the program's own messages only, so they are
// dropped.
class QtNotices {
public:
    // From now on those notices are dropped; every other message passes on to the handler that was
    // installed before (Qt's own where none was), the program's own lines among them.
    static void drop();
};
