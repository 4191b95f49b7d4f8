// The sample portal's HTTP server and its generated result walk, without a browser.

#include "tests/portal/SamplePortalPages.h"
#include "tests/portal/SamplePortalServer.h"

#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTest>

namespace {

// Sends one raw request and gives the whole answer (the server closes the connection).
QByteArray exchange(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000))
        return {};
    socket.write(request);
    QByteArray answer;
    // The loop stops once the server has closed the connection or no data has come for 10 s; the
    // last readAll collects bytes that arrived together with the close, so the answer is complete
    // even when the loop ends on a state change.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        answer += socket.readAll();
    return answer + socket.readAll();
}

// Gives capture group 1 of every non-overlapping match in the page decoded as UTF-8, in page
// order, so each pattern passed here needs exactly one capturing group.
QStringList matches(const QByteArray &page, const QString &pattern)
{
    QStringList found;
    const QRegularExpression expression(pattern);
    for (auto it = expression.globalMatch(QString::fromUtf8(page)); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

} // namespace

class TestSamplePortal : public QObject
{
    Q_OBJECT

private:
    // One server serves every slot; initTestCase starts it, and answers reaches it through its
    // port.
    SamplePortalServer m_server;

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.port() != 0);
        QCOMPARE(m_server.url(QStringLiteral("/immonet/suche")).toString(),
                 QStringLiteral("http://127.0.0.1:%1/immonet/suche").arg(m_server.port()));
    }

    void startTwiceOrOnATakenPortFails()
    {
        // A server that already runs refuses a second start, and a second server cannot take the
        // first one's port; after that failure its port stays 0.
        QVERIFY(!m_server.start());
        SamplePortalServer second;
        QVERIFY(!second.start(m_server.port()));
        QCOMPARE(second.port(), quint16(0));
    }

    void answers_data()
    {
        // Each row is a raw request, the exact status line, the Content-Type value and a fragment
        // the body must contain.
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("statusLine");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("bodyPart");
        QTest::addRow("result page")
            << QByteArray("GET /is24/suche/seite-1 HTTP/1.1\r\nHost: x\r\n\r\n")
            << QByteArray("HTTP/1.1 200 OK") << QByteArray("text/html; charset=utf-8")
            << QByteArray("data-is24-qa=\"paging_bottom_next\"");
        // No headers at all after the request line; the server answers anyway.
        QTest::addRow("start page")
            << QByteArray("GET / HTTP/1.1\r\n\r\n") << QByteArray("HTTP/1.1 200 OK")
            << QByteArray("text/html; charset=utf-8") << QByteArray("/immonet/suche");
        // A request in HTTP/1.0 is still answered with an HTTP/1.1 status line.
        QTest::addRow("generated exposé")
            << QByteArray("GET /is24/gen/expose/7 HTTP/1.0\r\n\r\n")
            << QByteArray("HTTP/1.1 200 OK") << QByteArray("text/html; charset=utf-8")
            << QByteArray("is24-expose-realtor-box-company-mame");
        QTest::addRow("text file")
            << QByteArray("GET /test/plain.txt HTTP/1.1\r\n\r\n") << QByteArray("HTTP/1.1 200 OK")
            << QByteArray("text/plain; charset=utf-8") << QByteArray("Nur Text");
        QTest::addRow("unknown path")
            << QByteArray("GET /is24/expose/1 HTTP/1.1\r\n\r\n")
            << QByteArray("HTTP/1.1 404 Not Found") << QByteArray("text/html; charset=utf-8")
            << QByteArray("<html");
        // The walk has pages=3, so page 4 lies beyond it and gets 404.
        QTest::addRow("page beyond the walk")
            << QByteArray("GET /is24/gen/seite-4?pages=3 HTTP/1.1\r\n\r\n")
            << QByteArray("HTTP/1.1 404 Not Found") << QByteArray("text/html; charset=utf-8")
            << QByteArray("<html");
        QTest::addRow("bot check in place of an exposé")
            << QByteArray("GET /is24-pruefung/roboter/expose/93000002 HTTP/1.1\r\n\r\n")
            << QByteArray("HTTP/1.1 405 Method Not Allowed")
            << QByteArray("text/html; charset=utf-8") << QByteArray("id=\"captcha-container\"");
        QTest::addRow("gone listing")
            << QByteArray("GET /expose/93000006 HTTP/1.1\r\n\r\n")
            << QByteArray("HTTP/1.1 410 Gone") << QByteArray("text/html; charset=utf-8")
            << QByteArray("Angebot nicht gefunden");
        QTest::addRow("failure") << QByteArray("GET /expose/93000007 HTTP/1.1\r\n\r\n")
                                 << QByteArray("HTTP/1.1 500 Internal Server Error")
                                 << QByteArray("text/html; charset=utf-8")
                                 << QByteArray("Internal Server Error");
        // A method other than GET gets 405 with a plain-text body that names GET.
        QTest::addRow("other method")
            << QByteArray("POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n")
            << QByteArray("HTTP/1.1 405 Method Not Allowed")
            << QByteArray("text/plain; charset=utf-8") << QByteArray("GET");
    }

    void answers()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, statusLine);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, bodyPart);
        const QByteArray answer = exchange(m_server.port(), request);
        // The head ends at the first blank line; headEnd > 0 also rejects an empty answer from a
        // failed connection.
        const qsizetype headEnd = answer.indexOf("\r\n\r\n");
        QVERIFY2(headEnd > 0, answer.constData());
        const QByteArray head = answer.left(headEnd);
        const QByteArray body = answer.mid(headEnd + 4);
        QVERIFY2(head.startsWith(statusLine + "\r\n"), head.constData());
        QVERIFY(head.contains("\r\nContent-Type: " + contentType + "\r\n"));
        QVERIFY(head.contains("\r\nConnection: close"));
        // Content-Length must equal the bytes actually received after the blank line: a body of
        // 1234 bytes needs "Content-Length: 1234".
        QVERIFY(head.contains("\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n"));
        QVERIFY(body.contains(bodyPart));
    }

    void generatedWalkLinksEveryExposeOnce()
    {
        // 3 pages of 7 give 21 exposés, numbered 1 to 21 in walk order.
        const int pages = 3;
        const int perPage = 7;
        QStringList exposes;
        for (int page = 1; page <= pages; ++page) {
            const QByteArray html = SamplePortalPages::generatedResultPage(page, pages, perPage);
            const QStringList next = matches(
                html, QStringLiteral("data-is24-qa=\"paging_bottom_next\" href=\"([^\"]+)\""));
            // Pages 1 and 2 carry exactly one next link; the last page carries none.
            QCOMPARE(next.size(), page < pages ? 1 : 0);
            for (const QString &link :
                 matches(html, QStringLiteral("href=\"(/is24/gen/expose/\\d+)\""))) {
                // An exposé linked more than once counts only at its first appearance, so the
                // total compares distinct exposés.
                if (!exposes.contains(link))
                    exposes << link;
            }
        }
        QCOMPARE(exposes.size(), pages * perPage);
        QCOMPARE(exposes.first(), QStringLiteral("/is24/gen/expose/1"));
        QCOMPARE(exposes.last(), QStringLiteral("/is24/gen/expose/21"));
    }

    // Price and monthly rent of exposés 1 to 21 are joined as "price/rent"; 21 distinct pairs mean
    // no two exposés share both figures.
    void generatedExposesDifferInTheirFigures()
    {
        QSet<QString> figures;
        for (int number = 1; number <= 21; ++number) {
            const QByteArray html = SamplePortalPages::generatedExpose(number);
            const QStringList price =
                matches(html, QStringLiteral("is24qa-kaufpreis [^>]*>([^<]+)<"));
            const QStringList rent =
                matches(html, QStringLiteral("is24qa-mieteinnahmen-pro-monat [^>]*>([^<]+)<"));
            QCOMPARE(price.size(), 1);
            QCOMPARE(rent.size(), 1);
            figures.insert(price.first() + QLatin1Char('/') + rent.first());
        }
        QCOMPARE(figures.size(), 21);
    }
};

// Without a browser no widgets are needed, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TestSamplePortal)

#include "tst_sampleportal.moc"
