// With a screen reader on, Qt WebEngine mirrors the accessibility tree of each page it shows
// into the program, and keeps part of each until the program ends. The pages a search reads
// one after the other get none while it runs.

#include "browser/webengine/PageAccessibilityPause.h"
#include "tests/portal/SamplePortalServer.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Whether the accessible objects below the view, the page's tree, show the generated
// exposé's title.
bool treeShowsExpose(QWebEngineView &view, int expose)
{
    const QString title = QStringLiteral("Erzeugtes Exposé %1:").arg(expose);
    QList<QAccessibleInterface *> open{QAccessible::queryAccessibleInterface(&view)};
    int seen = 0;
    while (!open.isEmpty() && ++seen < 10000) {
        QAccessibleInterface *one = open.takeLast();
        if (!one)
            continue;
        if (one->text(QAccessible::Name).startsWith(title))
            return true;
        for (int i = 0; i < one->childCount(); ++i)
            open.append(one->child(i));
    }
    return false;
}

// Loads address and, after its end, makes one round trip to the page's process, so that
// what the page's process sent while loading has arrived.
bool load(QWebEnginePage &page, const QUrl &address)
{
    QSignalSpy finished(&page, &QWebEnginePage::loadFinished);
    page.load(address);
    if (!finished.wait(30000) || !finished.first().first().toBool())
        return false;
    bool answered = false;
    page.runJavaScript(QStringLiteral("document.readyState"),
                       [&](const QVariant &) { answered = true; });
    return QTest::qWaitFor([&] { return answered; }, 10000);
}

} // namespace

class TestPageAccessibilityPause : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    void pagesShownDuringThePauseGetNoTree()
    {
        QWebEngineProfile profile;
        QWebEnginePage page(&profile);
        QWebEngineView view;
        view.setPage(&page);
        view.resize(800, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto expose = [&](int k) {
            return m_server.url(QStringLiteral("/is24/gen/expose/%1").arg(k));
        };
        QVERIFY(load(page, expose(1)));
        // A screen reader comes: Qt WebEngine is told as the platform tells it, and builds
        // the tree of every page shown from now on.
        QAccessible::setActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(treeShowsExpose(view, 1), 30000);
        QVERIFY(load(page, expose(2)));
        QTRY_VERIFY_WITH_TIMEOUT(treeShowsExpose(view, 2), 30000);

        {
            const PageAccessibilityPause pause;
            for (int k = 3; k <= 6; ++k) {
                QVERIFY(load(page, expose(k)));
                QVERIFY2(!treeShowsExpose(view, k), qPrintable(QString::number(k)));
            }
            // Nested, as a run of saved searches holds one around each search: still none.
            {
                const PageAccessibilityPause inner;
            }
            QVERIFY(load(page, expose(7)));
            QVERIFY(!treeShowsExpose(view, 7));
        }
        // After the pause Qt WebEngine follows the platform again; the test's platform has
        // no bridge, so it builds none.
        QCOMPARE(QAccessible::isActive(), false);
        QVERIFY(load(page, expose(8)));
        QVERIFY(!treeShowsExpose(view, 8));
    }

private:
    SamplePortalServer m_server;
};

int main(int argc, char **argv)
{
    // On Linux Qt WebEngine builds page trees only with this set; elsewhere always.
    qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    QApplication app(argc, argv);
    TestPageAccessibilityPause test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pageaccessibilitypause.moc"
