/*
 * Plays scripted HTTP replies to a client on the local machine. The serve methods store a complete
 * reply under its path, with a delay or a trickle step beside it where one is wanted, and these
 * must be set before the request for that path is read. Each accepted socket becomes a child of
 * the server, and its incoming bytes go to answer(), which records the path and picks the way to
 * reply. The same child sockets are searched when the lifetime ends and when a test asks whether
 * the delayed answers are over. Everything runs on signals and timers, so an event loop has to be
 * running.
 */
#include "FeedServer.h"

#include <QTcpSocket>

namespace {

// Marks a path that gets no answer. It can't be mistaken for a built reply, since those begin with
// "HTTP/1.1 ".
QByteArray const feedServerSilence = QByteArrayLiteral("<silence>");

QByteArray feedServerReply(QByteArray const& status, QByteArray const& headers, QByteArray const& body)
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

FeedServer::FeedServer(int maxRequests, int lifetimeMs)
    : _maxRequests(maxRequests)
{
    // Port 0 lets the system pick a free port, which url() reads back from the server.
    _server.listen(QHostAddress::LocalHost, 0);
    _lifetime.setSingleShot(true);
    connect(&_lifetime, &QTimer::timeout, this, [this] {
        _server.close();
        // close() only stops listening, so connections already accepted are ended one by one.
        // Sockets that have finished are still children, hence the state check: they don't count
        // as expired.
        for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
            if (socket->state() != QAbstractSocket::UnconnectedState) {
                _expired = true;
                socket->abort();
            }
        }
    });
    _lifetime.start(lifetimeMs);
    connect(&_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = _server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

void FeedServer::serveBody(QString const& path, QByteArray const& body)
{
    _replies.insert(path, feedServerReply("200 OK", "Content-Type: text/plain\r\n", body));
}

void FeedServer::serveRedirect(QString const& path, QByteArray const& status, QByteArray const& location)
{
    _replies.insert(path, feedServerReply(status, "Location: " + location + "\r\n", QByteArray()));
}

void FeedServer::serveSilence(QString const& path)
{
    _replies.insert(path, feedServerSilence);
}

void FeedServer::serveBodyAfter(QString const& path, QByteArray const& body, int delayMs)
{
    serveBody(path, body);
    _delays.insert(path, delayMs);
}

void FeedServer::serveTrickle(QString const& path, QByteArray const& body, int stepMs)
{
    serveBody(path, body);
    _trickleSteps.insert(path, stepMs);
}

QUrl FeedServer::url(QString const& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path));
}

bool FeedServer::delayedAnswersOver() const
{
    // A delayed answer still to come counts even if its client has already gone and no connection
    // is open.
    if (_delayedAnswersDue > 0)
        return false;
    for (QTcpSocket const* socket : findChildren<QTcpSocket*>()) {
        if (socket->state() != QAbstractSocket::UnconnectedState)
            return false;
    }
    return true;
}

void FeedServer::answer(QTcpSocket* socket)
{
    QByteArray& pending = _pending[socket];
    pending += socket->readAll();
    int const headerEnd = pending.indexOf("\r\n\r\n");
    // A request may arrive in pieces; they are gathered for each socket until the blank line that
    // ends the headers.
    if (headerEnd < 0)
        return;
    // "GET /path HTTP/1.1"
    QList<QByteArray> const requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
    pending.clear();
    QString const path = requestLine.size() == 3 ? QString::fromLatin1(requestLine.at(1)) : QString();
    // With a limit of 20, the 21st request is cut off and not recorded, so requests() never grows
    // past the limit.
    if (_requests.size() >= _maxRequests) {
        socket->abort();
        return;
    }
    _requests.append(path);
    QByteArray const reply = _replies.value(path, feedServerReply("404 Not Found", QByteArray(), QByteArray()));
    if (reply == feedServerSilence)
        return;
    auto const send = [socket, reply] {
        socket->write(reply);
        // Closes only after the written bytes have gone out, unlike abort().
        socket->disconnectFromHost();
    };
    if (_trickleSteps.contains(path)) {
        int const bodyStart = reply.indexOf("\r\n\r\n") + 4;
        socket->write(reply.left(bodyStart));
        trickle(socket, reply.mid(bodyStart), _trickleSteps.value(path));
        return;
    }
    if (!_delays.contains(path)) {
        send();
        return;
    }
    // The socket stays with the server until it goes, so the answer's time always comes; written
    // to a connection the client dropped meanwhile, it reaches nobody.
    ++_delayedAnswersDue;
    QTimer::singleShot(_delays.value(path), socket, [this, send] {
        send();
        --_delayedAnswersDue;
    });
}

// Sends one byte, then calls itself with the rest. A body of 3 bytes with a step of 100 ms goes
// out at about 100, 200 and 300 ms, and the connection closes right after the last byte.
void FeedServer::trickle(QTcpSocket* socket, QByteArray const& reply, int stepMs)
{
    if (reply.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    // Bound to the socket: a connection the client dropped, or the lifetime ended, gets no more.
    QTimer::singleShot(stepMs, socket, [this, socket, reply, stepMs] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        socket->write(reply.left(1));
        trickle(socket, reply.mid(1), stepMs);
    });
}
