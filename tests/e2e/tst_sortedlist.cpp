// The result list sorted by a click on a header, through the main window on the real browser:
// the rows of a search land at their sorted place, three clicks go lowest first, highest first
// and back to the list's own order, the CSV keeps the list's order throughout, a double-click
// and the calculation window act on the row the user sees, and the rows that meet the targets
// say so.

#include "E2eSupport.h"
#include "WindowSearch.h"

#include "app/calc/CalcWindow.h"
#include "app/resultlist/ResultListView.h"
#include "app/window/MainUnit.h"
#include "calc/CalcAssumptions.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "settings/FormStorage.h"
#include "settings/ProgramDir.h"
#include "settings/nix/IniRegistry.h"
#include "tests/portal/SamplePortalServer.h"

#include <QAccessible>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>

#include <memory>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The exposé numbers of the rows in the order the view shows them.
QStringList shownExposes(const ResultListView &view)
{
    QStringList numbers;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        numbers << view.model()
                       ->index(row, ResultColumns::Link)
                       .data()
                       .toString()
                       .section(QLatin1Char('/'), -1);
    return numbers;
}

QStringList split(const char *numbers)
{
    return QString::fromLatin1(numbers).split(QLatin1Char(' '));
}

} // namespace

class TestSortedList : public QObject
{
    Q_OBJECT

private:
    SamplePortalServer m_portal;

private slots:
    void initTestCase()
    {
        QVERIFY(m_portal.start());
        QFile::remove(IniRegistry::defaultPath());
        // One target: a net yield of at least 3,3 %.
        CalcAssumptions assumptions;
        assumptions.targetNetYield = Rate::percent(3.3);
        IniRegistry registry(IniRegistry::defaultPath());
        QVERIFY(FormStorage(registry, TMainForm::programName(), QLatin1Char(','))
                    .saveAssumptions(assumptions));
    }

    void threeClicksOnAHeader()
    {
        std::unique_ptr<TMainForm> window;
        QVERIFY(e2e::openWindowOn(window, m_portal.url(SamplePortalServer::is24StartPath())));
        e2e::ModalAnswerer answerer;
        window->form().SteuerEd->setValue(6.5);
        window->form().MieteSollEd->setValue(10);
        ResultListView *view = window->form().ListView1;
        QHeaderView *header = view->header();
        const QPoint provision(header->sectionViewportPosition(ResultColumns::Provision) + 10,
                               header->height() / 2);

        // Sorted by "Provision" before the search: each row lands at its place. The exposés
        // by hand: 90000102 "provisionsfrei" 0 €, 90000103 5.950 €, 90000101 3,57 % of
        // 249.000 € = 8.889 €. By yield (the list's order): 90000102 610 × 12 / 139.500 =
        // 5,25 %, 90000101 890 × 12 / 264.000 = 4,05 %, 90000103 10 € × 102,3 m² × 12 /
        // 319.000 = 3,85 %.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, provision);
        QVERIFY(e2e::runSearch(*window));
        const ResultListModel &list = *view->list();
        QCOMPARE(list.count(), 3);
        QCOMPARE(shownExposes(*view), split("90000102 90000103 90000101"));
        const QString autosave = GetProgramDir(false) + autosaveFileName();
        const QByteArray listOrder = readAll(autosave);
        QVERIFY(listOrder.startsWith("\"Preis\";"));
        QVERIFY(listOrder.indexOf("/90000102") < listOrder.indexOf("/90000101"));
        QVERIFY(listOrder.indexOf("/90000101") < listOrder.indexOf("/90000103"));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("liste.csv"));
        const QStringList orders[] = {split("90000101 90000103 90000102"),
                                      split("90000102 90000101 90000103"),
                                      split("90000102 90000103 90000101")};
        for (const QStringList &order : orders) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, provision);
            QCOMPARE(shownExposes(*view), order);
            window->SaveCSV(file);
            QCOMPARE(readAll(file), listOrder);
        }

        // Highest "Provision" first: the first row the user sees is 90000101, the last 90000102.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, provision);
        QCOMPARE(shownExposes(*view), split("90000101 90000103 90000102"));
        e2e::OpenedUrls opened;
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                           view->visualRect(view->model()->index(0, 1)).center());
        QCOMPARE(opened.urls.size(), 1);
        QVERIFY(opened.urls.at(0).path().endsWith(QStringLiteral("/90000101")));
        view->setCurrentIndex(view->model()->index(2, 0));
        window->form().Kalkulation1->trigger();
        auto *calc = window->findChild<CalcWindow *>(QStringLiteral("CalcWindow"));
        QVERIFY(calc && calc->isVisible());
        QCOMPARE(calc->result().priceCents, qint64(139500) * 100);
        // The window follows the selection in the view's order.
        view->setCurrentIndex(view->model()->index(1, 0));
        QCOMPARE(calc->result().priceCents, qint64(319000) * 100);
        calc->close();

        // Net yields by hand (side costs of the panel's 6,5 % or the Land's tax, notary 2 %,
        // commission): only 90000102 reaches 3,3 %: (7.320 − 1.590,88) / 156.337,65 = 3,66 %;
        // 90000101 nets 8.435,39 € a year on 264.000 € and more (3,19 % even without side
        // costs), 90000103 10.099,95 € on 319.000 € and more (3,17 %).
        QAccessibleTableInterface *table =
            QAccessible::queryAccessibleInterface(view)->tableInterface();
        QVERIFY(table);
        for (int row = 0; row < 3; ++row) {
            const bool met = shownExposes(*view).at(row) == QStringLiteral("90000102");
            QCOMPARE(view->model()->index(row, 0).data(ResultListModel::TargetsMetRole).toBool(),
                     met);
            // After the history's "Neu seit …" of a listing seen for the first time.
            const QString description = table->cellAt(row, 0)->text(QAccessible::Description);
            QCOMPARE(description.endsWith(QStringLiteral("\nZiele erfüllt")), met);
            QVERIFY(description.startsWith(QStringLiteral("Neu seit ")));
        }
        QVERIFY(answerer.texts.isEmpty());
    }
};

TESSALY_E2E_MAIN(TestSortedList)

#include "moc_E2eSupport.cpp"
#include "tst_sortedlist.moc"
