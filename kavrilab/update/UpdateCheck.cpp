#include "UpdateCheck.h"

#include "UpdateFeed.h"
#include "WebAddress.h"

#include "device/Database.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <stdexcept>

namespace UpdateCheck {

namespace {

// What one check keeps from its start to its final reply.
struct PendingCheck {
    QNetworkAccessManager* manager;
    // Cleared as soon as the context begins to go, before the manager goes with it.
    QPointer<QObject> context;
    Callback callback;
    int timeoutMs;
    int redirects = 0;
};

void requestFeed(PendingCheck const& check, QUrl const& address)
{
    QNetworkRequest request(address);
    // Redirects are followed here, where they are resolved, counted and checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(check.timeoutMs);
    QNetworkReply* const reply = check.manager->get(request);
    // Aborted, the reply ends as a failed one; gone before, it takes the bound with it.
    QTimer::singleShot(2 * check.timeoutMs, reply, &QNetworkReply::abort);
}

QList<unsigned int> runningVersion()
{
    Database::Version const version = Database::instance()->version();
    return {static_cast<unsigned int>(version.major), static_cast<unsigned int>(version.minor)};
}

// Returns whether the reply was a redirect that was followed, so that the check goes on.
bool followRedirect(QNetworkReply* reply, PendingCheck& check)
{
    QUrl const target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (target.isEmpty())
        return false;
    // A relative target names an address on the server that sent it.
    QUrl const next = reply->url().resolved(target);
    if (next == reply->url())
        throw std::runtime_error("redirect loop");
    if (++check.redirects > maxRedirects)
        throw std::runtime_error("too many redirects");
    // Another scheme (file:, ftp:) would read something other than the feed.
    if (!isWebAddress(next))
        throw std::runtime_error("redirect to another scheme");
    requestFeed(check, next);
    return true;
}

Result failedCheck()
{
    return Result{true, false, QString(), QString()};
}

void callBack(PendingCheck const& check, Result const& result)
{
    if (check.context)
        check.callback(result);
}

void onReplyFinished(QNetworkReply* reply, PendingCheck& check)
{
    // The manager and its replies are the context's children: a callback that takes the context
    // away takes them too.
    QPointer<QNetworkReply> const alive(reply);
    try {
        if (reply->error() != QNetworkReply::NoError)
            throw std::runtime_error("network reply error");
        if (followRedirect(reply, check)) {
            reply->deleteLater();
            return;
        }
        Result const result = readFeed(*reply, runningVersion());
        callBack(check, result);
    } catch (...) {
        if (alive)
            callBack(check, failedCheck());
    }
    if (!alive)
        return;
    reply->deleteLater();
    check.manager->deleteLater();
}

} // namespace

QUrl feedAddress()
{
    return QUrl(QCoreApplication::translate("UpdateCheck", "https://obnovleniya.vazir.ru/updates/kavrilab"),
        QUrl::TolerantMode);
}

void startFrom(QUrl const& feed, int timeoutMs, QObject* context, Callback callback)
{
    // A child of the context: the request, and the callback with whatever it refers to, cannot
    // outlive it.
    auto* manager = new QNetworkAccessManager(context);
    PendingCheck check{manager, context, std::move(callback), timeoutMs};
    // A file, data or any other address than a web one is not the update server's answer.
    if (!isWebAddress(feed)) {
        QTimer::singleShot(0, manager, [check] {
            // A callback that takes the context away takes the manager too.
            QPointer<QNetworkAccessManager> const alive(check.manager);
            callBack(check, failedCheck());
            if (alive)
                check.manager->deleteLater();
        });
        return;
    }
    QObject::connect(manager, &QNetworkAccessManager::finished, manager,
        [check](QNetworkReply* reply) mutable { onReplyFinished(reply, check); }, Qt::DirectConnection);
    requestFeed(check, feed);
}

std::optional<Result> checkFrom(QUrl const& feed, int timeoutMs)
{
    std::optional<Result> result;
    // The loop is the check's context: a check still pending when the loop ends early (the
    // application quits every loop) is dropped with it.
    QEventLoop loop;
    startFrom(feed, timeoutMs, &loop, [&](Result const& answer) {
        loop.quit();
        result = answer;
    });
    if (!result)
        loop.exec(QEventLoop::AllEvents);
    return result;
}

void start(QObject* context, Callback callback)
{
    startFrom(feedAddress(), transferTimeoutMs, context, std::move(callback));
}

std::optional<Result> checkForUpdate()
{
    return checkFrom(feedAddress(), transferTimeoutMs);
}

} // namespace UpdateCheck
