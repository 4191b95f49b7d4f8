/*
 * Serves the sample portal pages over plain HTTP, one answer per connection. accept hooks every
 * pending socket's readyRead to readRequest, which waits until the request header is complete or
 * 64 KiB have arrived, checks the request line, asks SamplePortalPages for the reply and writes it
 * through response before closing. A per-socket "answered" property is the only state kept between
 * reads.
 */
#include "tests/portal/PortalListener.h"

#include "tests/portal/SamplePortalPages.h"

#include <QTcpSocket>
#include <QUrl>

namespace {

// Requests are small; a client that sends more header bytes than this is cut off.
constexpr qsizetype maxRequestBytes = 64 * 1024;

} // namespace

PortalListener::PortalListener(QObject *parent) : QTcpServer(parent)
{
    connect(this, &QTcpServer::newConnection, this, &PortalListener::accept);
}

void PortalListener::accept()
{
    // One signal can stand for several connections, so every pending one is taken; each socket
    // deletes itself once disconnected.
    while (QTcpSocket *socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    }
}

void PortalListener::readRequest(QTcpSocket *socket)
{
    // Once answered, further input is read and dropped so it does not pile up in the buffer.
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    // The request so far stays in the socket's buffer until its header is complete.
    const QByteArray head = socket->peek(maxRequestBytes);
    const qsizetype end = head.indexOf("\r\n\r\n");
    // Without the blank line ending the header, wait for more bytes until the cap is reached; a
    // header still incomplete at the cap is answered with 400.
    if (end < 0 && head.size() < maxRequestBytes)
        return;
    // The buffered request is consumed and the socket marked, so later reads take the early
    // return.
    socket->readAll();
    socket->setProperty("answered", true);

    // The request line is the text before the first CRLF, split on spaces; "GET /a HTTP/1.1" gives
    // the three parts checked below.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    QByteArray answer;
    if (end < 0 || requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/")) {
        answer = response(400, "Bad Request", "text/plain; charset=utf-8", "Bad Request\n");
    } else if (requestLine.at(0) != "GET") {
        answer = response(405, "Method Not Allowed", "text/plain; charset=utf-8",
                          "Only GET is served here.\n");
    } else {
        const SamplePortalPages::Reply reply =
            SamplePortalPages::get(QUrl::fromEncoded(requestLine.at(1)));
        // A failure without a page of its own gets the server's short page.
        const QByteArray body = reply.status < 400 || !reply.body.isEmpty()
                                    ? reply.body
                                    : QByteArrayLiteral("<!DOCTYPE html>\n<html lang=\"de\"><head>"
                                                        "<meta charset=\"utf-8\"><title>Nicht "
                                                        "gefunden</title></head><body><p>Diese "
                                                        "Seite gibt es nicht.</p></body></html>\n");
        answer = response(reply.status, reply.reason, reply.contentType, body);
    }
    socket->write(answer);
    // Closing after each answer matches the "Connection: close" header, so a client has to open a
    // new connection for every request.
    socket->disconnectFromHost();
}

QByteArray PortalListener::response(int status, const QByteArray &reason,
                                    const QByteArray &contentType, const QByteArray &body)
{
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    answer += "Content-Type: " + contentType + "\r\n";
    // Content-Length counts body bytes, e.g. 12 for "Bad Request\n".
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // Every visit asks the server again, also when the browser goes back.
    answer += "Cache-Control: no-store\r\n";
    answer += "Connection: close\r\n\r\n";
    return answer + body;
}
