// A page whose own script never yields cannot hang a page model call: the call gives up
// after its timeout with a PageError. Its own executable, since the stuck page's renderer
// stays busy for the rest of the process.

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/PageError.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "tests/portal/SamplePortalServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

class TestWebEngineTimeout : public QObject
{
    Q_OBJECT

private slots:
    void callOnABusyPageTimesOut()
    {
        SamplePortalServer server;
        QVERIFY(server.start());
        QWebEngineProfile profile;
        auto *page = new QWebEnginePage(&profile);
        WebEngineBrowser browser(page);
        browser.setTimeoutMs(500);

        QSignalSpy finished(page, &QWebEnginePage::loadFinished);
        browser.Navigate(server.url(QStringLiteral("/test/endless-script")).toString());
        QVERIFY(finished.wait(30000));
        const auto links = browser.Document()->all()->tags(QStringLiteral("a"));
        QCOMPARE(links->length(), 1);

        // The link's handler loops for ever inside the click, so the click never answers.
        QElapsedTimer clock;
        clock.start();
        QVERIFY_THROWS_EXCEPTION(PageError, links->item(0)->click());
        // Well beyond the timeout: what matters is that the call came back at all.
        QVERIFY(clock.elapsed() < 20000);

        // Every later call on the stuck page gives up the same way.
        clock.restart();
        QVERIFY_THROWS_EXCEPTION(PageError, browser.Document()->body()->innerText());
        QVERIFY_THROWS_EXCEPTION(PageError, browser.Document()->all()->tags(QStringLiteral("h1")));
        QVERIFY(clock.elapsed() < 20000);
        try {
            links->item(0)->innerText();
            QFAIL("A call on the stuck page answered");
        } catch (const PageError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("500 ms")),
                     qPrintable(error.message()));
        }
        delete page;
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWebEngineTimeout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webenginetimeout.moc"
