// A page whose own script never yields cannot hang a page model call: the call gives up
// after its timeout with a PageError, or at once at a stop, and the next load ends the stuck
// page's process. Its own executable, since a stuck renderer may be shared by other pages.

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
#include <QTimer>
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
        QVERIFY_THROWS_EXCEPTION(PageError,
                                 browser.Document()->all()->tags(QStringLiteral("h1"))->length());
        QVERIFY_THROWS_EXCEPTION(PageError, browser.Document()->firstOfTag(QStringLiteral("h1")));
        QVERIFY(clock.elapsed() < 20000);
        try {
            links->item(0)->innerText();
            QFAIL("A call on the stuck page answered");
        } catch (const PageError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("500 ms")),
                     qPrintable(error.message()));
        }

        // A stop ends a call that would wait much longer.
        browser.setTimeoutMs(120000);
        bool stop = false;
        browser.setStopCheck([&stop] { return stop; });
        QTimer::singleShot(300, [&stop] { stop = true; });
        clock.restart();
        QVERIFY_THROWS_EXCEPTION(PageError, browser.Document()->body()->innerText());
        QVERIFY(clock.elapsed() < 20000);
        browser.setStopCheck({});
        browser.setTimeoutMs(500);

        // The next load ends the stuck page's process, so the browser shows pages again.
        browser.Navigate(server.url(QStringLiteral("/is24/suche/seite-1")).toString());
        QTRY_VERIFY_WITH_TIMEOUT(browser.loadState() == IWebBrowser2::LoadState::Loaded, 30000);
        browser.setTimeoutMs(5000);
        QCOMPARE(browser.Document()->all()->tags(QStringLiteral("h1"))->length(), 1);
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
