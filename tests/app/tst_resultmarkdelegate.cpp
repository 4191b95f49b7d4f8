// The result list's rows keep one height whichever of its columns are in view: a cell far from
// the marked first column is as high as that cell with its mark. The first cell shows the
// history's mark and, after it, the tick of a row that meets the targets.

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

    void marksAndTheTargetsTick_data()
    {
        QTest::addColumn<int>("markValue");
        QTest::addColumn<bool>("targetsMet");
        QTest::addColumn<int>("iconWidth"); // 0: no icon
        QTest::addRow("none") << int(RowMark::None) << false << 0;
        QTest::addRow("new") << int(RowMark::New) << false << 16;
        QTest::addRow("targets met") << int(RowMark::None) << true << 16;
        QTest::addRow("cheaper, targets met") << int(RowMark::Cheaper) << true << 32;
    }

    void marksAndTheTargetsTick()
    {
        struct Probe : ResultMarkDelegate
        {
            using ResultMarkDelegate::initStyleOption;
        };
        QFETCH(int, markValue);
        QFETCH(bool, targetsMet);
        QFETCH(int, iconWidth);
        ResultListModel list(ResultColumns::is24Captions(), QLatin1Char(','));
        list.setExtraColumns({QStringLiteral("Zielpreis")}, [&](const Listing &, const QString &) {
            ResultListModel::ExtraRow extra;
            extra.targetsMet = targetsMet;
            return extra;
        });
        list.addRow(Listing());
        if (markValue != int(RowMark::None))
            list.setMark(0, RowMark(markValue), QStringLiteral("Markiert"));
        Probe delegate;
        QStyleOptionViewItem first;
        delegate.initStyleOption(&first, list.index(0, 0));
        QCOMPARE(first.icon.isNull() ? 0 : first.decorationSize.width(), iconWidth);
        QStyleOptionViewItem other;
        delegate.initStyleOption(&other, list.index(0, ResultColumns::Rendite));
        QVERIFY(other.icon.isNull());
    }
};

QTEST_MAIN(TestResultMarkDelegate)
#include "tst_resultmarkdelegate.moc"
