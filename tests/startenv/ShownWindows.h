#pragma once

#include <atomic>
#include <string>
#include <thread>

struct xcb_connection_t;

// The windows a program shows on an X display of the test's own, found and closed as a user closes
// them (the window manager's message WM_DELETE_WINDOW), by a thread of its own while the program
// runs: a window start that shows its window then ends by itself, as after a close by hand.
class ShownWindows {
public:
    // Watches the top-level windows of `display` for as long as the object lives.
    explicit ShownWindows(std::string const& display);
    ~ShownWindows();
    ShownWindows(ShownWindows const&) = delete;
    ShownWindows& operator=(ShownWindows const&) = delete;

    // How many windows have been shown so far, each closed as it showed.
    int shown() const { return _shown; }
    // Empty, or why the display could not be watched.
    std::string const& failure() const { return _failure; }

private:
    void watch();

    xcb_connection_t* _connection;
    std::atomic<bool> _stop{false};
    std::atomic<int> _shown{0};
    std::string _failure;
    std::thread _watcher;
};
