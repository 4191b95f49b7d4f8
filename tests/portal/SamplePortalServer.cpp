/*
 * Runs a PortalListener on a QThread of its own. start moves a new listener into that thread,
 * starts the thread, and has the listener call listen there while the caller waits for the result.
 * If listening fails, the thread is stopped; its finished signal deletes the listener through
 * deleteLater. The destructor stops the thread the same way, and url uses the port that start
 * recorded.
 */
#include "tests/portal/SamplePortalServer.h"

#include "tests/portal/PortalListener.h"

#include <QHostAddress>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initSamplePortalResources()
{
    Q_INIT_RESOURCE(sampleportal);
}

SamplePortalServer::SamplePortalServer()
{
    initSamplePortalResources();
    m_thread.setObjectName(QStringLiteral("SamplePortal"));
}

SamplePortalServer::~SamplePortalServer()
{
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    }
}

bool SamplePortalServer::start(quint16 port)
{
    if (m_listener)
        return false;
    auto *listener = new PortalListener;
    // The listener is moved before the thread starts and before listen runs, so listen and the
    // listener's events run in m_thread.
    listener->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, listener, &QObject::deleteLater);
    m_thread.start();
    bool listening = false;
    // BlockingQueuedConnection runs the lambda in m_thread and blocks until it returns, leaving
    // its result in listening.
    QMetaObject::invokeMethod(
        listener, [listener, port] { return listener->listen(QHostAddress::LocalHost, port); },
        Qt::BlockingQueuedConnection, &listening);
    // m_listener stays null here, so a later start may try again.
    if (!listening) {
        m_thread.quit();
        m_thread.wait();
        return false;
    }
    m_listener = listener;
    // serverPort is the port actually bound, so after start(0) url uses the port the system chose.
    m_port = listener->serverPort();
    return true;
}

QUrl SamplePortalServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

QString SamplePortalServer::generatedStartPath(int pages, int perPage)
{
    return QStringLiteral("/is24/gen/seite-1?pages=%1&per=%2").arg(pages).arg(perPage);
}
