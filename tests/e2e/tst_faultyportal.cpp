// A search through the main window on the real browser against a portal that misbehaves: a
// result list that shows seconds after its heading, exposés that answer 404 or 500, reset
// the connection, loop on redirects, come slowly or trickle, and one whose page keeps its
// process busy. Every good exposé gives its row, no failed one gives any, the caption says
// how many were skipped and the autosave holds the rows. Cancel in a wait for a page that
// never answers ends the search at once.

#include "E2eSupport.h"
#include "WindowSearch.h"

#include "app/window/MainUnit.h"
#include "harvest/is24/Is24Harvester.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "settings/ProgramDir.h"
#include "tests/portal/SamplePortalPages.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineView>

#include <functional>
#include <memory>

namespace {

QByteArray response(int status, const QByteArray &extraHeaders, const QByteArray &body)
{
    // Each extra header must end in "\r\n"; Connection: close with Content-Length marks where the
    // body ends. For example, response(404, {}, "<h1>Nicht gefunden</h1>") gives the status line
    // "HTTP/1.1 404 X", the fixed headers, "Content-Length: 23", a blank line and the 23-byte
    // body.
    return "HTTP/1.1 " + QByteArray::number(status) +
           " X\r\nContent-Type: text/html; "
           "charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n" +
           extraHeaders + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The portal of faults, on the test's own thread: its answers come while the search waits
// in the event loop.
class FaultyPortal : public QTcpServer
{
public:
    FaultyPortal()
    {
        // One newConnection signal can stand for several pending sockets, so the loop takes them
        // all.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                // Each socket deletes itself once the browser or the server closes it.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // readyRead may fire several times for one request; answer() reacts only to the
                // first complete request line.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
    }

    QString url(const QString &path) const
    {
        // The port is the one picked by listen() in initTestCase, so this is only meaningful after
        // that call.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

    // Every request path in arrival order, with repeats and redirect targets, so tests can check
    // what was asked for and how often.
    QStringList requested;
    // Called with the path before the answer is sent; a test can use it to act when a given page
    // is requested.
    std::function<void(const QString &path)> onRequest;

    // The exposés of the result page, in its order.
    static QStringList exposePaths()
    {
        // The result page lists them in this order: four good exposés (1, 2-langsam, 3, 4-trickle)
        // and five that fail.
        return {QStringLiteral("/expose/1"),        QStringLiteral("/expose/404"),
                QStringLiteral("/expose/500"),      QStringLiteral("/expose/reset"),
                QStringLiteral("/expose/loop"),     QStringLiteral("/expose/2-langsam"),
                QStringLiteral("/expose/busy"),     QStringLiteral("/expose/3"),
                QStringLiteral("/expose/4-trickle")};
    }

private:
    void answer(QTcpSocket *socket)
    {
        // Waits until the request line is complete, and answers each socket once however much more
        // arrives.
        if (socket->property("answered").toBool() || !socket->canReadLine())
            return;
        socket->setProperty("answered", true);
        // A request line such as "GET /expose/404 HTTP/1.1" splits into three parts with the path
        // second. A line without a space gives an empty path, which ends in the final 404 branch.
        const QList<QByteArray> line = socket->readLine().trimmed().split(' ');
        // The headers and any body are read and dropped.
        socket->readAll();
        const QString path = line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString();
        requested.append(path);
        if (onRequest)
            onRequest(path);

        // A delayed answer may run after the socket has closed and been deleted; the QPointer is
        // null then, and nothing is written.
        const QPointer<QTcpSocket> guarded(socket);
        // Writes the whole answer and closes, so every answer is one exchange on its own
        // connection.
        const auto send = [guarded](const QByteArray &bytes) {
            if (guarded) {
                guarded->write(bytes);
                guarded->disconnectFromHost();
            }
        };
        // "/suche" lists all the faults; "/suche-haengt" puts an exposé that never answers between
        // exposés 1 and 3.
        if (path == QLatin1String("/suche") || path == QLatin1String("/suche-haengt")) {
            send(response(200, {},
                          resultPage(path == QLatin1String("/suche")
                                         ? exposePaths()
                                         : QStringList{QStringLiteral("/expose/1"),
                                                       QStringLiteral("/expose/haengt"),
                                                       QStringLiteral("/expose/3")})));
        } else if (path == QLatin1String("/expose/404")) {
            send(response(404, {}, "<h1>Nicht gefunden</h1>"));
        } else if (path == QLatin1String("/expose/500")) {
            send(response(500, {}, "<h1>Interner Fehler</h1>"));
        } else if (path == QLatin1String("/expose/reset")) {
            // Drops the connection without any response.
            socket->abort();
        } else if (path.startsWith(QLatin1String("/expose/loop"))) {
            // Each redirect points to a new path built from the request count, e.g.
            // "/expose/loop6" after six requests, so no target repeats; the startsWith branch
            // catches every follow-up.
            send(response(
                302, "Location: /expose/loop" + QByteArray::number(requested.size()) + "\r\n", {}));
        } else if (path == QLatin1String("/expose/haengt")) {
            // Never answers; the connection stays open.
        } else if (path == QLatin1String("/expose/busy")) {
            // The page loads normally, then after 50 ms its script starts an endless loop that
            // keeps the page's process busy.
            send(response(200, {},
                          SamplePortalPages::generatedExpose(5) +
                              "<script>setTimeout(function () { for (;;) {} }, 50)</script>"));
        } else if (path == QLatin1String("/expose/2-langsam")) {
            // The timer has the socket as its context, so it is dropped if the socket is deleted
            // first; send also checks the pointer.
            QTimer::singleShot(4000, socket, [send] {
                send(response(200, {}, SamplePortalPages::generatedExpose(2)));
            });
        } else if (path == QLatin1String("/expose/4-trickle")) {
            // The page in ten pieces over three seconds.
            const QByteArray whole = response(200, {}, SamplePortalPages::generatedExpose(4));
            // The +1 makes ten pieces cover the whole answer: with 1005 bytes a piece is 101
            // bytes, ten reach 1010, and mid() makes the last piece shorter.
            const qsizetype piece = whole.size() / 10 + 1;
            for (int i = 0; i < 10; ++i) {
                // Pieces go out at 0, 300, … 2700 ms, each with its own slice captured by value.
                QTimer::singleShot(300 * i, socket,
                                   [guarded, part = whole.mid(i * piece, piece), i] {
                                       if (!guarded)
                                           return;
                                       guarded->write(part);
                                       // Only the last piece closes the connection, so the browser
                                       // waits for the rest.
                                       if (i == 9)
                                           guarded->disconnectFromHost();
                                   });
            }
        } else if (path.startsWith(QLatin1String("/expose/"))) {
            // The character after "/expose/" picks the generated exposé: "/expose/1" gives exposé
            // 1 and "/expose/3" gives 3.
            send(response(200, {}, SamplePortalPages::generatedExpose(path.mid(8, 1).toInt())));
        } else {
            // Any other path, such as a request for a favicon, is refused.
            send(response(404, {}, "<h1>Nicht gefunden</h1>"));
        }
    }

    // A result page whose list its script adds 2.5 s after the page has loaded.
    static QByteArray resultPage(const QStringList &exposes)
    {
        // The links go inside a JavaScript string in double quotes, so their quotes are written
        // escaped as \".
        QString items;
        for (const QString &path : exposes)
            items += QStringLiteral("<li><a href=\\\"%1\\\">%1</a></li>").arg(path);
        // The heading with the count shows at once, but the list stays empty for 2.5 s after load,
        // so a search that reads too early finds no exposés.
        return QStringLiteral(
                   "<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\">"
                   "<title>Trefferliste</title></head><body><h1>%1 Wohnungen</h1>"
                   "<ul id=\"liste\"></ul><script>window.addEventListener('load', function () {"
                   " setTimeout(function () { document.getElementById('liste').innerHTML = "
                   "\"%2\"; }, 2500); });</script></body></html>")
            .arg(exposes.size())
            .arg(items)
            .toUtf8();
    }
};

} // namespace

class TestFaultyPortal : public QObject
{
    Q_OBJECT

private:
    // One server for all tests; it listens once, and init() resets its per-test state.
    FaultyPortal m_portal;
    // The caption the window shows when no search runs.
    const QString m_idleCaption = QStringLiteral("Morvane Tessaly " TESSALY_VERSION);

    static QString autosavePath() { return GetProgramDir(false) + autosaveFileName(); }

    // Keeps each row's Titel up to its first ':' and sorts the result, so the comparison does not
    // depend on row order.
    static QStringList titles(const ResultListModel &list)
    {
        QStringList result;
        for (int r = 0; r < list.count(); ++r)
            result.append(
                list.cells(r).value(ResultColumns::Titel).section(QLatin1Char(':'), 0, 0));
        result.sort();
        return result;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Without a port argument the server takes any free port on the loopback address.
    void initTestCase() { QVERIFY(m_portal.listen(QHostAddress::LocalHost)); }

    void init()
    {
        // Each test checks only the autosave its own search wrote.
        QFile::remove(autosavePath());
        m_portal.requested.clear();
        // A hook left from an earlier test would capture that test's locals, which are gone by
        // now.
        m_portal.onRequest = nullptr;
    }

    void everyFaultCostsOnlyItsOwnRow()
    {
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, QUrl(m_portal.url(QStringLiteral("/suche")))));
        // Collects the texts of any modal boxes that appear during the search; an empty list means
        // none showed.
        e2e::ModalAnswerer answerer;

        QVERIFY(e2e::runSearch(*window));

        QVERIFY2(answerer.texts.isEmpty(), qPrintable(answerer.texts.join(QLatin1Char('|'))));
        // The list that came late was read whole: every exposé was asked for.
        for (const QString &path : FaultyPortal::exposePaths())
            QVERIFY2(m_portal.requested.contains(path), qPrintable(path));
        // A failed load is tried a second time.
        QCOMPARE(m_portal.requested.count(QStringLiteral("/expose/404")), 2);
        // Both error pages are asked for twice, while every other exposé is checked only to be
        // asked for at least once.
        QCOMPARE(m_portal.requested.count(QStringLiteral("/expose/500")), 2);

        const ResultListModel &list = e2e::listOf(window->form().ListView1);
        QCOMPARE(titles(list), (QStringList{QStringLiteral("Erzeugtes Exposé 1"),
                                            QStringLiteral("Erzeugtes Exposé 2"),
                                            QStringLiteral("Erzeugtes Exposé 3"),
                                            QStringLiteral("Erzeugtes Exposé 4")}));
        // Five exposés are skipped: 404, 500, reset, loop and busy.
        QCOMPARE(window->windowTitle(), Is24Harvester::closingCaption(m_idleCaption, 5));
        const QByteArray autosave = readAll(autosavePath());
        // The first line holds the column captions; with four rows the file has 1 + 4 line ends.
        QVERIFY(autosave.startsWith("\"Preis\";"));
        QCOMPARE(autosave.count("\r\n"), 1 + 4);
    }

    void cancelEndsTheWaitForAPageThatNeverAnswers()
    {
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, QUrl(m_portal.url(QStringLiteral("/suche-haengt")))));
        QElapsedTimer sinceCancel;
        // Cancel is pressed 3 s after the hanging exposé is requested; the timer is tied to the
        // window, so it cannot fire after the window is gone.
        m_portal.onRequest = [&](const QString &path) {
            if (path == QLatin1String("/expose/haengt"))
                QTimer::singleShot(3000, window.get(), [&] {
                    sinceCancel.start();
                    // This button is the Cancel; the clock starts just before it is clicked.
                    window->form().BitBtn3->click();
                });
        };

        QVERIFY(e2e::runSearch(*window));

        // Invalid here would mean the Cancel timer never fired.
        QVERIFY(sinceCancel.isValid());
        qInfo("search ended %lld ms after Cancel", sinceCancel.elapsed());
        // The page never answers, so only the Cancel can end the search within 3 s of the click.
        QVERIFY2(sinceCancel.elapsed() < 3000, qPrintable(QString::number(sinceCancel.elapsed())));
        QCOMPARE(titles(e2e::listOf(window->form().ListView1)),
                 QStringList{QStringLiteral("Erzeugtes Exposé 1")});
        // The search stops at the hanging exposé and never gets to the one after it.
        QVERIFY(!m_portal.requested.contains(QStringLiteral("/expose/3")));
        // After a Cancel the caption returns to the idle one, not to a caption counting skipped
        // exposés.
        QCOMPARE(window->windowTitle(), m_idleCaption);
        // Captions plus exposé 1's row.
        QCOMPARE(readAll(autosavePath()).count("\r\n"), 1 + 1);
    }
};

TESSALY_E2E_MAIN(TestFaultyPortal)

#include "moc_E2eSupport.cpp"
#include "tst_faultyportal.moc"
