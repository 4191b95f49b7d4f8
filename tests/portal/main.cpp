// sample-portal: serves the sample portal on 127.0.0.1 for trying the program by hand.
// Usage: sample-portal [port]   (default 8024; 0 takes any free port)

#include "tests/portal/SamplePortalServer.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    quint16 port = SamplePortalServer::DefaultPort;
    const QStringList args = QCoreApplication::arguments();
    // arguments() holds the program name first, so a size of 2 means one port argument; more is a
    // usage error with exit code 2.
    if (args.size() > 2) {
        err << "Usage: sample-portal [port]\n";
        return 2;
    }
    if (args.size() == 2) {
        bool ok = false;
        const uint value = args.at(1).toUInt(&ok);
        // The upper bound keeps the cast below from wrapping: without it, 70000 would become port
        // 4464.
        if (!ok || value > 65535) {
            err << "Not a port number: " << args.at(1) << '\n';
            return 2;
        }
        port = static_cast<quint16>(value);
    }

    SamplePortalServer server;
    if (!server.start(port)) {
        err << "Cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    out << "Start address: " << server.url(SamplePortalServer::is24StartPath()).toString() << '\n'
        << "immonet: " << server.url(SamplePortalServer::immonetStartPath()).toString() << '\n'
        << "Generated walk: " << server.url(SamplePortalServer::generatedStartPath(3, 7)).toString()
        << '\n'
        << "All pages: " << server.url(QStringLiteral("/")).toString() << '\n';
    out.flush();
    // The event loop keeps the process alive while the server answers on its own thread.
    return app.exec();
}
