#pragma once

#include <QTcpServer>

class QTcpSocket;

// Answers the HTTP requests of the sample portal on the thread it lives in: one request
// per connection, GET only, every answer closes the connection.
class PortalListener : public QTcpServer
{
    Q_OBJECT

public:
    explicit PortalListener(QObject *parent = nullptr);

private:
    void accept();
    void readRequest(QTcpSocket *socket);
    static QByteArray response(int status, const QByteArray &reason, const QByteArray &contentType,
                               const QByteArray &body);
};
