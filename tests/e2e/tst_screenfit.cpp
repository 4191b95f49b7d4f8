// Every window of the program fits the screen it opens on, on a screen of 1280 × 1024 and one
// of 1024 × 768 pixels: the main window (even when asked for more room than the screen has),
// the history, the chart, the calculation window, the run summary, "Suchen verwalten…", the
// assumptions and the info dialog lie within the screen's available area, and their
// controls within the window. The history window's columns keep their widths: the ones that
// do not fit are reached with the horizontal scroll bar.

#include "E2eSupport.h"
#include "WindowSearch.h"

#include "app/about/AboutBoxUnit.h"
#include "app/history/HistoryWindow.h"
#include "app/platform/TessalyApplication.h"
#include "app/resultlist/ResultListView.h"
#include "app/searches/SearchSummaryWindow.h"
#include "app/window/MainUnit.h"
#include "lists/ResultListModel.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

namespace {

QScreen *screenOfSize(const QSize &size)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->geometry().size() == size)
            return screen;
    return nullptr;
}

// Where window goes beyond screen's available area, or a control of it beyond the window or
// out of view; empty when everything is in view.
QStringList outOfView(QWidget *window, const QScreen *screen)
{
    QStringList faults;
    const QRect area = screen->availableGeometry();
    if (!area.contains(window->frameGeometry()))
        faults << QStringLiteral("%1 at %2,%3 %4×%5 on %6×%7")
                      .arg(window->objectName())
                      .arg(window->frameGeometry().x())
                      .arg(window->frameGeometry().y())
                      .arg(window->frameGeometry().width())
                      .arg(window->frameGeometry().height())
                      .arg(area.width())
                      .arg(area.height());
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const bool reachable =
            qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control);
        if (!reachable || !control->isVisibleTo(window) || control->window() != window)
            continue;
        const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
        if (!window->rect().contains(at) || control->visibleRegion().isEmpty())
            faults << QStringLiteral("%1 \"%2\" of %3 out of view")
                          .arg(control->metaObject()->className(), control->objectName(),
                               window->objectName());
    }
    return faults;
}

Listing listing()
{
    Listing row;
    row.Preis = 249000;
    row.Rendite = 4.05L;
    row.PreisProM2 = 2912.28L;
    row.Titel = QStringLiteral("Helle Wohnung mit einem sehr langen Titel, der nicht passt");
    row.Link = QStringLiteral("https://www.immobilienscout24.de/expose/4711");
    row.PLZ = QStringLiteral("04109");
    row.Ort = QStringLiteral("Leipzig");
    return row;
}

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowFitsTheScreen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addRow("1280x1024") << QSize(1280, 1024);
        QTest::addRow("1024x768") << QSize(1024, 768);
    }

    void everyWindowFitsTheScreen()
    {
        QFETCH(QSize, size);
        QScreen *screen = screenOfSize(size);
        QVERIFY2(screen, "the test's screens are missing: see main()");

        // No placement saved by the row before: the window opens where the test puts it.
        QFile::remove(
            e2e::privateHome().filePath(QStringLiteral("config/Morvane/Tessaly/registry.ini")));
        TMainForm window;
        TAboutBox aboutBox(&window);
        window.setAboutBox(&aboutBox);
        window.form().Edit1->setText(QStringLiteral("about:blank"));
        // As a placement saved on a larger screen would ask.
        window.setScreen(screen);
        window.move(screen->geometry().topLeft() + QPoint(40, 30));
        window.resize(1900, 1400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.screen(), screen);
        QCOMPARE(outOfView(&window, screen), QStringList());

        e2e::listOf(window.form().ListView1).addRow(listing());

        window.form().Verlauf1->trigger();
        auto *history = window.findChild<HistoryWindow *>();
        QVERIFY(history);
        QTRY_VERIFY(history->isVisible());
        QCOMPARE(outOfView(history, screen), QStringList());
        for (const char *name : {"HistoryFilter", "WatchedFilter", "WatchButton", "NoteButton"})
            QVERIFY2(history->findChild<QWidget *>(QLatin1String(name))->isVisible(), name);
        // The columns that do not fit are reached with the scroll bar.
        auto *table = history->findChild<QTableView *>(QStringLiteral("HistoryTable"));
        const int columns = table->horizontalHeader()->length();
        QVERIFY(columns > table->viewport()->width());
        QCOMPARE(table->horizontalScrollBar()->maximum(), columns - table->viewport()->width());
        history->close();

        window.form().Diagramm1->trigger();
        auto *chart = window.findChild<QWidget *>(QStringLiteral("YieldChartWindow"));
        QVERIFY(chart);
        QTRY_VERIFY(chart->isVisible());
        QCOMPARE(outOfView(chart, screen), QStringList());
        chart->close();

        ResultListView *view = window.form().ListView1;
        view->setCurrentIndex(view->model()->index(0, 0));
        window.form().Kalkulation1->trigger();
        auto *calc = window.findChild<QWidget *>(QStringLiteral("CalcWindow"));
        QVERIFY(calc);
        QTRY_VERIFY(calc->isVisible());
        QCOMPARE(outOfView(calc, screen), QStringList());
        calc->close();

        SearchSummaryWindow summary(&window);
        SearchOutcome outcome;
        outcome.search.name = QString(300, QLatin1Char('W'));
        summary.showRun({outcome}, QDateTime::currentDateTime(), false);
        QVERIFY(QTest::qWaitForWindowExposed(&summary));
        QCOMPARE(outOfView(&summary, screen), QStringList());
        summary.close();

        // The modal dialogs, each checked while it is open.
        for (QAction *action : {window.form().Suchenverwalten1, window.form().KalkulationAnnahmen1,
                                window.form().ber1}) {
            QStringList faults;
            QString shown;
            e2e::ModalAnswerer answerer;
            answerer.onOther = [&](QWidget *modal) {
                shown = modal->objectName();
                faults = outOfView(modal, screen);
                qobject_cast<QDialog *>(modal)->reject();
            };
            action->trigger();
            QVERIFY2(!shown.isEmpty(), qPrintable(action->objectName()));
            QCOMPARE(faults, QStringList());
        }
        window.setAboutBox(nullptr);
    }
};

int main(int argc, char *argv[])
{
    e2e::usePrivateHome();
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // Two screens side by side, as the offscreen platform reads them from a file.
    QFile screens(e2e::privateHome().filePath(QStringLiteral("screens.json")));
    if (!screens.open(QIODevice::WriteOnly) || screens.write(R"({"screens": [
            {"name": "Gross", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96},
            {"name": "Klein", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}
        ]})") < 0)
        return 2;
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    TessalyApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaly"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "moc_E2eSupport.cpp"
#include "tst_screenfit.moc"
