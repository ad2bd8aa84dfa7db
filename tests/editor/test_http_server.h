// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A small HTTP server on 127.0.0.1 for the tests, on the test's own event
// loop. Each path answers with the whole response given for it; a path
// given as "endless" streams bytes until the client lets go, one given as
// "silent" accepts and says nothing; any other path gets a 404.
class TTestHttpServer : public QObject {
public:
    TTestHttpServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
            }
        });
    }

    QUrl Url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    // A 200 with `body` and its length.
    void Serve(const QByteArray& path, const QByteArray& body, const QByteArray& type = "image/png")
    {
        responses_[path] = "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    void Respond(const QByteArray& path, const QByteArray& whole) { responses_[path] = whole; }

private:
    void Answer(QTcpSocket* socket)
    {
        request_[socket] += socket->readAll();
        const QByteArray& request = request_[socket];
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        const QByteArray response = responses_.value(
            path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        if (response == "silent")
            return;
        if (response == "endless") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n");
            auto* more = new QTimer(socket);
            connect(more, &QTimer::timeout, socket, [socket] {
                if (socket->bytesToWrite() < (1 << 20))
                    socket->write(QByteArray(64 * 1024, 'x'));
            });
            more->start(1);
            return;
        }
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QByteArray, QByteArray> responses_;
    QHash<QTcpSocket*, QByteArray> request_;
};
