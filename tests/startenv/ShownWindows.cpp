/*
 * Looks at the display's top-level windows every 20 ms from a thread and asks each one shown to
 * close, counting it the first time. The constructor starts the thread only if the connection
 * works; from then on the thread alone uses the connection, until the destructor has set the stop
 * flag and joined it. While both run they share just the two atomics, and the failure text is
 * written only where no thread starts.
 */
#include "ShownWindows.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// How often the display is looked at, and how long a window that is still up after its close
// waits for the next one (a box that asks whether to save first, on a loaded machine).
constexpr std::chrono::milliseconds lookEvery{20};
// Longer than one look, so that a window busy with its first request is not sent another every 20
// ms.
constexpr std::chrono::milliseconds closeAgainAfter{2000};

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, char const* name)
{
    Owned<xcb_intern_atom_reply_t> const reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A window may vanish between the listing and this question. The reply is then null, and the
// window counts as not shown.
bool isShownTopLevel(xcb_connection_t* connection, xcb_window_t window)
{
    Owned<xcb_get_window_attributes_reply_t> const attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    // Menus and tool tips bypass the window manager; a user closes what it manages.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect;
}

void askToClose(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols, xcb_atom_t deleteWindow)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = protocols;
    event.data.data32[0] = deleteWindow;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window. Without the flush it could wait in the buffer.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char const*>(&event));
    xcb_flush(connection);
}

} // namespace

ShownWindows::ShownWindows(std::string const& display)
    : _connection(xcb_connect(display.c_str(), nullptr))
{
    // xcb_connect returns an object even when it fails, so the error is asked for here and the
    // destructor disconnects in both cases.
    if (xcb_connection_has_error(_connection))
        _failure = "the test cannot connect to its display " + display;
    else
        _watcher = std::thread(&ShownWindows::watch, this);
}

ShownWindows::~ShownWindows()
{
    _stop = true;
    if (_watcher.joinable())
        _watcher.join();
    xcb_disconnect(_connection);
}

void ShownWindows::watch()
{
    xcb_connection_t* const connection = _connection;
    xcb_window_t const root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_atom_t const protocols = atom(connection, "WM_PROTOCOLS");
    xcb_atom_t const deleteWindow = atom(connection, "WM_DELETE_WINDOW");
    // Each window shown, with when it was last asked to close.
    std::map<xcb_window_t, Clock::time_point> closed;
    while (!_stop) {
        Owned<xcb_query_tree_reply_t> const tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr),
                                                 &std::free);
        xcb_window_t const* const children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
        int const count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
        for (int i = 0; i < count; ++i) {
            if (!isShownTopLevel(connection, children[i]))
                continue;
            auto const asked = closed.find(children[i]);
            if (asked != closed.end() && Clock::now() - asked->second < closeAgainAfter)
                continue;
            // Entries are never removed, so a window counts once however often it is asked: one
            // still up 2 s after the first request is asked again, and the count stays the same.
            if (asked == closed.end())
                ++_shown;
            closed[children[i]] = Clock::now();
            askToClose(connection, children[i], protocols, deleteWindow);
        }
        std::this_thread::sleep_for(lookEvery);
    }
}
