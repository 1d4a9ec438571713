#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;

// The check against the update server's feed: one HTTP GET whose reply names the newest version of
// the program and the address to download it from. Free functions, GUI thread only; a check owns
// its network manager until its final reply is handled.
namespace UpdateCheck {

struct Result {
    // No answer: network failure, too many redirects, unreadable reply. The other fields are then
    // false and empty.
    bool failed = false;
    bool newer = false;
    // The feed's first line as read, line feed included.
    QString version;
    // The feed's second line without white space at its ends; empty when there is none.
    QString url;
};

using Callback = std::function<void(Result const&)>;

// A feed request that moves no byte for this long is given up, so that a check never hangs; one
// that has not ended after twice as long is given up too, however slowly its bytes still come.
constexpr int transferTimeoutMs = 30000;
// Redirects followed within one check before it is given up.
constexpr int maxRedirects = 5;

// The feed address of the current translation, so that every language may name its own server.
QUrl feedAddress();

// Starts one check of `feed` and returns at once; `callback` runs later from the event loop, once
// per check that ends (every check ends: a silent server runs into the transfer timeout, a slow
// one into the reply's bound). A feed that is no web address (http or https) is not read: the
// check fails. The
// check belongs to `context`, which the callback may refer to: when the context goes first, the
// check goes with it, and the callback is never called.
void startFrom(QUrl const& feed, int timeoutMs, QObject* context, Callback callback);
// Runs one check of `feed` in a local event loop, which processes all events meanwhile. Empty
// when the loop ended before the check did (the program is quitting): such a check is dropped.
std::optional<Result> checkFrom(QUrl const& feed, int timeoutMs);

// The same against the feed address with the standard timeout.
void start(QObject* context, Callback callback);
std::optional<Result> checkForUpdate();

} // namespace UpdateCheck
