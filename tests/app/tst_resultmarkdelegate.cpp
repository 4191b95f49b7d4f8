// The result list's rows keep one height whichever of its columns are in view: a cell far from
// the marked first column is as high as that cell with its mark.

#include "app/resultlist/ResultListView.h"
#include "app/resultlist/ResultMarkDelegate.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QtTest>

class TestResultMarkDelegate : public QObject
{
    Q_OBJECT

private slots:
    void everyCellIsAsHighAsAMarkedOne()
    {
        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        Listing listing;
        listing.Preis = 250000;
        listing.Rendite = 4.5L;
        list.addRow(listing);
        list.setMark(0, RowMark::New, QStringLiteral("Neu seit 14.12.2026"));
        ResultListView view;
        view.setModel(&list);
        auto *delegate = new ResultMarkDelegate(&view);
        view.setItemDelegate(delegate);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.widget = &view;
        const int marked = delegate->sizeHint(option, list.index(0, 0)).height();
        const int last = list.columnCount() - 1;
        QCOMPARE(delegate->sizeHint(option, list.index(0, last)).height(), marked);

        // Scrolled to the far end, a change of the row's figures keeps the row's height.
        const int before = view.visualRect(list.index(0, 0)).height();
        view.scrollTo(list.index(0, last));
        emit list.dataChanged(list.index(0, 0), list.index(0, last));
        QCoreApplication::processEvents();
        QCOMPARE(view.visualRect(list.index(0, last)).height(), before);
    }
};

QTEST_MAIN(TestResultMarkDelegate)
#include "tst_resultmarkdelegate.moc"
