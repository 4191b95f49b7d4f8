#pragma once

#include <QString>
#include <QThread>
#include <QUrl>

class PortalListener;

// The sample portal served on 127.0.0.1 from a thread of its own, so pages load also while
// the thread that owns this object is busy. Stops when destroyed.
class SamplePortalServer
{
public:
    // The port sample-portal serves on when none is given.
    static constexpr quint16 DefaultPort = 8024;

    SamplePortalServer();
    ~SamplePortalServer();
    SamplePortalServer(const SamplePortalServer &) = delete;
    SamplePortalServer &operator=(const SamplePortalServer &) = delete;

    // Listens on 127.0.0.1:port; port 0 takes any free port. False when the port is taken
    // or the server already runs.
    bool start(quint16 port = 0);
    // The port listened on; 0 before a successful start.
    quint16 port() const { return m_port; }
    // The address of path on this server, e.g. url("/is24/suche/seite-1"); path may hold a
    // query ("/is24/gen/seite-1?pages=3&per=7").
    QUrl url(const QString &path) const;

    // Result page 1 of the ImmobilienScout24-like search: 2 result pages, 3 exposés.
    static QString is24StartPath() { return QStringLiteral("/is24/suche/seite-1"); }
    // The immonet-like result page: 3 exposés linked from exposé to exposé.
    static QString immonetStartPath() { return QStringLiteral("/immonet/suche"); }
    // Result page 1 of a generated walk of pages result pages with perPage exposés each.
    static QString generatedStartPath(int pages, int perPage);

private:
    QThread m_thread;
    PortalListener *m_listener = nullptr;
    quint16 m_port = 0;
};
