// While a search reads a portal page, the page's own dialogs are answered at once: shown, a
// dialog's modal loop would hold every page call until someone closed it.

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/webengine/PortalPage.h"
#include "browser/webengine/WebEngineBrowser.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineView>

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
};

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPortalPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_portalpage.moc"
