// While a search reads a portal page, the page's own dialogs are answered at once: shown, a
// dialog's modal loop would hold every page call until someone closed it. Between searches a
// page that opens dialog after dialog gets no more of them after the first three.
// A new window a page asks for opens in the page itself, and only for a web address.

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/webengine/PortalPage.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "tests/portal/SamplePortalServer.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>

namespace {

// A portal page shown in a view of its own, with a profile of its own.
struct ShownPortalPage
{
    QWebEngineProfile profile;
    std::unique_ptr<PortalPage> page = std::make_unique<PortalPage>(&profile);
    std::unique_ptr<QWebEngineView> view = std::make_unique<QWebEngineView>();

    ShownPortalPage()
    {
        view->setPage(page.get());
        view->show();
    }

    // Shows html as the page at base; false when it did not load in time.
    bool setHtml(const QString &html, const QUrl &base)
    {
        QSignalSpy finished(page.get(), &QWebEnginePage::loadFinished);
        page->setHtml(html, base);
        return finished.wait(30000);
    }
};

} // namespace

class TestPortalPage : public QObject
{
    Q_OBJECT

private slots:
    void dialogsOfAPageDoNotHoldASearch()
    {
        QWebEngineProfile profile;
        auto *page = new PortalPage(&profile);
        // With a view, an unanswered dialog would open a modal box.
        auto *view = new QWebEngineView;
        view->setPage(page);
        view->show();
        page->setDialogsSuppressed(true);
        WebEngineBrowser browser(page);

        QSignalSpy finished(page, &QWebEnginePage::loadFinished);
        page->setHtml(QStringLiteral(
            "<h1>Dialoge</h1>"
            "<a href='#' onclick=\"alert('a'); document.title = confirm('b') ? 'ja' : 'nein';"
            " prompt('c'); document.querySelector('h1').textContent = 'weiter'\">x</a>"));
        QVERIFY(finished.wait(30000));

        browser.Document()->all()->tags(QStringLiteral("a"))->item(0)->click();
        // The handler ran to its end without anyone closing a box.
        QTRY_COMPARE_WITH_TIMEOUT(
            browser.Document()->all()->tags(QStringLiteral("h1"))->item(0)->innerText(),
            QStringLiteral("weiter"), 10000);
        QCOMPARE(page->title(), QStringLiteral("ja"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        delete view;
        delete page;
    }

    void aPageOpeningDialogAfterDialogIsStopped()
    {
        QWebEngineProfile profile;
        auto *page = new PortalPage(&profile);
        auto *view = new QWebEngineView;
        view->setPage(page);
        view->show();

        // Answers every box the page opens, as a user pressing OK would.
        int shown = 0;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++shown;
                dialog->accept();
            }
        });
        answer.start(20);

        QSignalSpy finished(page, &QWebEnginePage::loadFinished);
        page->setHtml(QStringLiteral(
            "<h1>Sturm</h1><script>let n = 0; function again() { ++n; document.title = 'n' + n;"
            " if (n % 2) alert('Hinweis ' + n); else confirm('Frage ' + n);"
            " setTimeout(again, 0); } again();</script>"));
        QVERIFY(finished.wait(30000));
        // The page goes on asking; after three boxes it is no longer answered with one.
        QTRY_VERIFY_WITH_TIMEOUT(page->title().mid(1).toInt() >= 40, 30000);
        QCOMPARE(shown, PortalPage::StormCount);
        QVERIFY(page->dialogsBlocked());
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        // Another page may open its dialog again.
        page->setHtml(QStringLiteral("<h1>Neu</h1><script>alert('einmal')</script>"));
        QVERIFY(finished.wait(30000));
        QTRY_COMPARE_WITH_TIMEOUT(shown, PortalPage::StormCount + 1, 10000);
        QVERIFY(!page->dialogsBlocked());
        QVERIFY(view->close());
        delete view;
        delete page;
    }

    void newWindowRequestsOpenInThePage()
    {
        SamplePortalServer portal;
        QVERIFY(portal.start());
        const QUrl linked = portal.url(SamplePortalServer::immonetStartPath());
        const QUrl opened = portal.url(SamplePortalServer::is24StartPath());
        ShownPortalPage shown;
        PortalPage *page = shown.page.get();
        WebEngineBrowser browser(page);
        QVERIFY(shown.setHtml(QStringLiteral("<h1>Start</h1><a href='%1' target='_blank'>neu</a>")
                                  .arg(linked.toString()),
                              portal.url(QStringLiteral("/"))));

        // A link to a new window: the page shows its address, and can go back.
        browser.Document()->all()->tags(QStringLiteral("a"))->item(0)->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->url(), linked, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), 10000);
        QVERIFY(page->history()->canGoBack());

        // A script that opens a window.
        page->runJavaScript(QStringLiteral("window.open('%1')").arg(opened.toString()));
        QTRY_COMPARE_WITH_TIMEOUT(page->url(), opened, 10000);
    }

    // A new window asked for with another address than a web address shows nothing: the
    // page stays where it is and the web address asked for after it shows.
    void newWindowRequestsLoadOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("byLink");
        const QString file =
            QUrl::fromLocalFile(QCoreApplication::applicationFilePath()).toString();
        QTest::addRow("file by link") << file << true;
        QTest::addRow("file by script") << file << false;
        QTest::addRow("data by link") << "data:text/html,<h1>Daten</h1>" << true;
        QTest::addRow("script address by script")
            << "javascript:void(document.body.innerHTML=1)" << false;
    }

    void newWindowRequestsLoadOnlyWebAddresses()
    {
        QFETCH(QString, refused);
        QFETCH(bool, byLink);
        SamplePortalServer portal;
        QVERIFY(portal.start());
        const QUrl start = portal.url(QStringLiteral("/"));
        const QUrl web = portal.url(SamplePortalServer::is24StartPath());
        ShownPortalPage shown;
        PortalPage *page = shown.page.get();
        QVERIFY(shown.setHtml(QStringLiteral("<h1>Start</h1><a id='weg' target='_blank'>weg</a>"
                                             "<a id='web' href='%1' target='_blank'>web</a>")
                                  .arg(web.toString()),
                              start));
        // Every address the page begins to load, also one that another load breaks off.
        QStringList begun;
        connect(page, &QWebEnginePage::loadingChanged, this,
                [&begun](const QWebEngineLoadingInfo &info) {
                    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
                        begun.append(info.url().toString());
                });

        if (byLink) {
            page->runJavaScript(QStringLiteral("document.getElementById('weg').href = %1;"
                                               "document.getElementById('weg').click();"
                                               "document.getElementById('web').click();")
                                    .arg(QStringLiteral("'%1'").arg(refused)));
        } else {
            page->runJavaScript(QStringLiteral("window.open('%1'); window.open('%2');")
                                    .arg(refused, web.toString()));
        }

        QTRY_COMPARE_WITH_TIMEOUT(page->url(), web, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), 10000);
        // The start page and the web address: the refused one was never loaded.
        QCOMPARE(begun, QStringList{web.toString()});
        QCOMPARE(page->history()->count(), 2);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPortalPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_portalpage.moc"
