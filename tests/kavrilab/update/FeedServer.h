#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>

// A small HTTP server on 127.0.0.1 for the update check: each path answers with a scripted reply,
// at once or after a delay, read requests are recorded. It answers at most `maxRequests` requests,
// so that a check that loops shows up as a bounded number of requests instead of running on, and
// it drops every connection after `lifetimeMs`, so that a check that would wait for ever ends and
// shows as expired.
class FeedServer : public QObject {
public:
    explicit FeedServer(int maxRequests = 20, int lifetimeMs = 5000);

    // The path answers 200 with `body` as plain text.
    void serveBody(QString const& path, QByteArray const& body);
    // The path answers with `status` (a status line text such as "302 Found") and a Location.
    void serveRedirect(QString const& path, QByteArray const& status, QByteArray const& location);
    // The path reads the request and never answers.
    void serveSilence(QString const& path);
    // The path answers 200 with `body`, `delayMs` after the request arrived.
    void serveBodyAfter(QString const& path, QByteArray const& body, int delayMs);
    // The path answers 200 with `body`, its headers at once and then one byte of the body every
    // `stepMs`, as a server at the end of a failing line does.
    void serveTrickle(QString const& path, QByteArray const& body, int stepMs);

    QUrl url(QString const& path) const;
    // The paths requested so far, in order.
    QStringList const& requests() const { return _requests; }
    // Whether the lifetime ran out with a connection still open.
    bool expired() const { return _expired; }
    // Whether every delayed answer has had its time and every connection has ended: from then on,
    // a client still listening would have had the whole reply, and one that went away can get
    // nothing more.
    bool delayedAnswersOver() const;

private:
    void answer(QTcpSocket* socket);
    void trickle(QTcpSocket* socket, QByteArray const& reply, int stepMs);

    QTcpServer _server;
    QHash<QString, QByteArray> _replies;
    QHash<QString, int> _delays;
    QHash<QString, int> _trickleSteps;
    QHash<QTcpSocket*, QByteArray> _pending;
    QStringList _requests;
    int _delayedAnswersDue = 0;
    int _maxRequests;
    QTimer _lifetime;
    bool _expired = false;
};
