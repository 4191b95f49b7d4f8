// The investor's figures of a search's rows through the main window on the real browser: the
// list's calculation columns, the calculation window opened from a row, and a column the user
// hid staying hidden in the next window.

#include "E2eSupport.h"
#include "WindowSearch.h"

#include "app/calc/CalcWindow.h"
#include "app/window/MainUnit.h"
#include "calc/CalcColumns.h"
#include "calc/Calculation.h"
#include "lists/ListingCalc.h"
#include "lists/ListingFigures.h"
#include "lists/ResultListModel.h"
#include "settings/FormStorage.h"
#include "settings/nix/IniRegistry.h"
#include "tests/portal/SamplePortalServer.h"

#include <QAccessible>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>

#include <memory>

class TestCalcColumns : public QObject
{
    Q_OBJECT

private:
    SamplePortalServer m_portal;
    const int m_first = 29; // the first calculation column

    // What the window's settings panel gives the calculation in these tests.
    static CalcContext context(Rate tax)
    {
        CalcContext context;
        context.day = QDate::currentDate();
        context.settingsTax = tax;
        context.targetRentPerSqmCents = 1000;
        return context;
    }

    static int rowOf(const ResultListModel &list, const QString &exposeNumber)
    {
        for (int row = 0; row < list.count(); ++row)
            if (list.listing(row).Link.endsWith(exposeNumber))
                return row;
        return -1;
    }

    // Every calculation cell of every row as the calculation gives it for the row's record and
    // search.
    void compareWithTheCalculation(const TMainForm &window, Rate tax)
    {
        const ResultListModel &list = e2e::listOf(window.form().ListView1);
        for (int row = 0; row < list.count(); ++row) {
            const QList<CalcColumns::Cell> cells = ListingFigures::cells(
                list.listing(row), list.searchAddress(row), window.calcAssumptions(), context(tax));
            for (int i = 0; i < cells.size(); ++i) {
                const QModelIndex cell = list.index(row, m_first + i);
                QCOMPARE(cell.data().toString(), cells.at(i).text);
                if (!cells.at(i).note.isEmpty())
                    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), cells.at(i).note);
            }
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_portal.start());
        QFile::remove(IniRegistry::defaultPath());
    }

    void columnsWindowAndHiddenColumn()
    {
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(SamplePortalServer::is24StartPath())));
        e2e::ModalAnswerer answerer;
        window->form().SteuerEd->setValue(6.5);
        window->form().MieteSollEd->setValue(10);
        QVERIFY(e2e::runSearch(*window));
        ResultListModel &list = e2e::listOf(window->form().ListView1);
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.columnCount(), m_first + CalcColumns::Count);
        compareWithTheCalculation(*window, Rate::percent(6.5));

        // 90000102 by hand: 139.500 € in no Land the program knows, the panel's 6,5 %, notary
        // 2 %, and the exposé says "provisionsfrei": 9.067,50 + 2.790 + 0 €.
        const int flat = rowOf(list, QStringLiteral("/90000102"));
        QVERIFY(flat >= 0);
        QCOMPARE(list.index(flat, m_first).data().toString(), QString());
        QVERIFY(list.index(flat, m_first)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("Grunderwerbsteuer der Einstellungen")));
        QCOMPARE(list.index(flat, m_first + 1).data().toString(), QStringLiteral("11.857,50 €"));
        QCOMPARE(list.index(flat, m_first + 2).data().toString(), QStringLiteral("151.357,50 €"));
        // No stored settings: a new user's targets, a net yield of 4 % and a cash flow after
        // tax of 0 € a month, give a target price at once.
        const CalcAssumptions &assumptions = window->calcAssumptions();
        QCOMPARE(assumptions.targetNetYield, std::optional<Rate>(Rate::percent(4)));
        QCOMPARE(assumptions.targetCashFlowAfterTaxCents, std::optional<qint64>(0));
        QVERIFY(!assumptions.targetCashFlowCents && !assumptions.targetPriceFactorHundredths);
        QVERIFY(!list.index(flat, m_first + 7).data().toString().isEmpty());
        QVERIFY(!list.index(flat, m_first + 7)
                     .data(Qt::ToolTipRole)
                     .toString()
                     .contains(QStringLiteral("Kein Ziel gesetzt")));
        // None of the three meets them at a target rent of 10 €: 90000102 nets 3,66 % (610 €
        // a month on 139.500 €, tax of the panel; tst_sortedlist), the others less than 3,2 %.
        for (int row = 0; row < list.count(); ++row)
            QVERIFY(!list.index(row, 0).data(ResultListModel::TargetsMetRole).toBool());
        // At 20 € the exposé without a rent, 90000103 (319.000 €, 102,3 m², commission
        // 5.950 €), takes 2.046 € a month, 24.552 € a year. Its costs are at most 102,3 × 18,62
        // + 439 + 2 % of 24.552 = 2.834,87 € (236,24 € a month), its side costs at most 6,5 %
        // + 2 % of 319.000 + 5.950 = 33.065 €: net yield at least 21.717,13 / 352.065 = 6,17 %.
        // Loan 255.200 €, rate 1.190,93 €, interest of the first year at least 255.200 × 3,6 %
        // × 0,98 = 9.003,46 €. The cash flow after tax, (rent − costs) × 58 % − rate + 42 % of
        // (interest + AfA) / 12, is at least 1.809,76 × 58 % − 1.190,93 + 315,12 = 173,85 €.
        // Both met: the row says "Ziele erfüllt", to screen readers too.
        window->form().MieteSollEd->setValue(20);
        const int met = rowOf(list, QStringLiteral("/90000103"));
        QVERIFY(list.index(met, 0).data(ResultListModel::TargetsMetRole).toBool());
        QVERIFY(!list.index(flat, 0).data(ResultListModel::TargetsMetRole).toBool());
        ResultListView *shown = window->form().ListView1;
        QAccessibleTableInterface *table =
            QAccessible::queryAccessibleInterface(shown)->tableInterface();
        QVERIFY(table);
        QVERIFY(table->cellAt(shown->viewIndex(met).row(), 0)
                    ->text(QAccessible::Description)
                    .endsWith(QStringLiteral("Ziele erfüllt")));
        window->form().MieteSollEd->setValue(10);
        // The figures follow the panel's tax; the sort by "Rendite" stays.
        window->form().SteuerEd->setValue(5);
        QCOMPARE(list.index(flat, m_first + 1).data().toString(), QStringLiteral("9.765 €"));
        compareWithTheCalculation(*window, Rate::percent(5));
        QCOMPARE(list.listing(0).Link.right(9), QStringLiteral("/90000102"));

        // Enter on a row opens its calculation; the window follows the selection.
        ResultListView *view = window->form().ListView1;
        view->setCurrentIndex(view->viewIndex(flat));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        auto *calc = window->findChild<CalcWindow *>(QStringLiteral("CalcWindow"));
        QVERIFY(calc && calc->isVisible());
        QCOMPARE(calc->findChild<QLabel *>(QStringLiteral("TitleLabel"))->text(),
                 list.listing(flat).Titel);
        QCOMPARE(calc->result().sideCostsCents, std::optional<qint64>(976500));
        const int other = rowOf(list, QStringLiteral("/90000101"));
        view->setCurrentIndex(view->viewIndex(other));
        QCOMPARE(calc->result().priceCents, qint64(249000) * 100);
        // The row's menu item opens it too.
        calc->close();
        QTRY_VERIFY(!window->findChild<CalcWindow *>(QStringLiteral("CalcWindow")));
        window->form().Kalkulation1->trigger();
        calc = window->findChild<CalcWindow *>(QStringLiteral("CalcWindow"));
        QVERIFY(calc && calc->isVisible());
        QCOMPARE(calc->result().priceCents, qint64(249000) * 100);
        calc->close();

        // "Faktor" unchecked in the header's menu: hidden, and stored at once.
        QHeaderView *header = view->header();
        QTimer::singleShot(0, this, [] {
            QTRY_VERIFY(QApplication::activePopupWidget());
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QStringList items;
            for (QAction *action : menu->actions()) {
                items << action->text();
                if (action->text() == QStringLiteral("Faktor"))
                    action->trigger();
            }
            QCOMPARE(items, CalcColumns::captions());
            menu->close();
        });
        emit header->customContextMenuRequested(QPoint(10, 5));
        QVERIFY(view->isColumnHidden(m_first + 3));
        QVERIFY(!view->isColumnHidden(m_first + 4));
        QVERIFY(window->close());
        window.reset();

        // The next window hides it from the start.
        QVERIFY(e2e::openWindowOn(window, m_portal.url(SamplePortalServer::is24StartPath())));
        QVERIFY(window->form().ListView1->isColumnHidden(m_first + 3));
        QVERIFY(!window->form().ListView1->isColumnHidden(m_first + 2));
        QVERIFY(answerer.texts.isEmpty());
    }

    // A search whose exposés state the buyer's commission in each of its forms: the list's
    // "Kaufnebenkosten" take each exposé's own terms. Every exposé: 150.025 € in Leipzig
    // (Sachsen 5,5 %: 8.251,38 €), notary 2 % 3.000,50 €, rent 655,33 € a month.
    void commissionOfEachExpose()
    {
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window,
                                  m_portal.url(QStringLiteral("/is24-provision/wohnung-kaufen"))));
        e2e::ModalAnswerer answerer;
        window->form().SteuerEd->setValue(3.5);
        QVERIFY(e2e::runSearch(*window));
        const ResultListModel &list = e2e::listOf(window->form().ListView1);
        QCOMPARE(list.count(), 8);
        const struct
        {
            const char *expose;
            const char *sideCosts;
        } expected[] = {
            // 3,57 %: 5.355,89 €.
            {"/94000001", "16.607,77 €"},
            // 3 % zzgl. 19 % MwSt.: 150.025 × 3,57 % = 5.355,8925 = 5.355,89 €.
            {"/94000002", "16.607,77 €"},
            // 5.950 €.
            {"/94000003", "17.201,88 €"},
            // "Nein": 0 €.
            {"/94000004", "11.251,88 €"},
            // 2,38 × 655,33 = 1.559,6854 = 1.559,69 €.
            {"/94000005", "12.811,57 €"},
            // No commission field: a flat's ("Dachgeschoss") 3,57 %.
            {"/94000006", "16.607,77 €"},
            // No type at all: a flat by the search's address, 3,57 %.
            {"/94000007", "16.607,77 €"},
            // Mehrfamilienhaus without commission field: 7,14 % = 10.711,785 = 10.711,79 €.
            {"/94000008", "21.963,67 €"},
        };
        for (const auto &one : expected) {
            const int row = rowOf(list, QLatin1String(one.expose));
            QVERIFY2(row >= 0, one.expose);
            QCOMPARE(list.index(row, m_first).data().toString(), QStringLiteral("Sachsen"));
            QCOMPARE(list.index(row, m_first + 1).data().toString(),
                     QString::fromUtf8(one.sideCosts));
        }
        compareWithTheCalculation(*window, Rate::percent(3.5));
        // The house's management counts its four units.
        const int house = rowOf(list, QStringLiteral("/94000008"));
        const CalcListing calc = calcListingOf(list.listing(house));
        QCOMPARE(calc.units, 4);
        QCOMPARE(calc.coldRentCents, std::optional<qint64>(65533));
        QVERIFY(answerer.texts.isEmpty());
        QVERIFY(window->close());
    }
};

TESSALY_E2E_MAIN(TestCalcColumns)

#include "moc_E2eSupport.cpp"
#include "tst_calccolumns.moc"
