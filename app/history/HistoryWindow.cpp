#include "app/history/HistoryWindow.h"

#include "app/history/HistoryFilter.h"
#include "app/history/WatchActions.h"
#include "app/platform/WebLink.h"
#include "history/HistoryListModel.h"
#include "history/HistoryStore.h"
#include "history/WatchList.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// A round step (1, 2, 2.5 or 5 times a power of ten) that divides span into about five parts.
double priceStep(double span)
{
    const double rough = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    return 10 * power;
}

} // namespace

HistoryWindow::HistoryWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("Verlauf"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    m_model = new HistoryListModel(this);
    m_proxy = new HistoryFilter(*m_model, this);
    m_proxy->setSortRole(HistoryListModel::SortRole);
    m_proxy->setFilterRole(HistoryListModel::FilterRole);
    m_proxy->setFilterKeyColumn(HistoryListModel::TitleColumn);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("HistoryFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter: Titel, Ort oder \"nicht mehr gefunden\""));
    m_filter->setClearButtonEnabled(true);
    m_count = new QLabel(this);
    m_watchedOnly = new QCheckBox(QStringLiteral("Gemerkt"), this);
    m_watchedOnly->setObjectName(QStringLiteral("WatchedFilter"));
    m_searchLabel = new QLabel(this);
    m_searchLabel->setObjectName(QStringLiteral("SearchFilterLabel"));
    m_searchLabel->setTextFormat(Qt::PlainText);
    m_searchLabel->setMaximumWidth(300);
    m_showAll = new QPushButton(QStringLiteral("Alle zeigen"), this);
    m_showAll->setObjectName(QStringLiteral("ShowAllButton"));
    m_searchLabel->hide();
    m_showAll->hide();
    m_watch = new QPushButton(WatchActions::watchText(), this);
    m_watch->setObjectName(QStringLiteral("WatchButton"));
    m_watch->setCheckable(true);
    m_note = new QPushButton(WatchActions::noteText(), this);
    m_note->setObjectName(QStringLiteral("NoteButton"));
    top->addWidget(m_filter, 1);
    top->addWidget(m_watchedOnly);
    top->addWidget(m_searchLabel);
    top->addWidget(m_showAll);
    top->addWidget(m_count);
    top->addWidget(m_watch);
    top->addWidget(m_note);
    layout->addLayout(top);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    m_table = new QTableView(splitter);
    m_table->setObjectName(QStringLiteral("HistoryTable"));
    m_table->setModel(m_proxy);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    // Columns wider than the window scroll by the pixel, not by the column.
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->hide();
    // Fixed row heights and column widths: nothing is measured over all rows.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    // Sorting through the header, starting from the store's order (latest seen first)
    // without sorting the rows once more on opening.
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(HistoryListModel::LastSeenColumn, Qt::DescendingOrder);
    connect(header, &QHeaderView::sortIndicatorChanged, m_proxy,
            [this](int column, Qt::SortOrder order) { m_proxy->sort(column, order); });

    m_chart = new QChart;
    m_chart->legend()->hide();
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chart->setTitle(QStringLiteral("Preisverlauf"));
    m_chartView = new QChartView(m_chart, splitter);
    m_chartView->setObjectName(QStringLiteral("PriceHistoryChart"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumHeight(150);
    splitter->addWidget(m_table);
    splitter->addWidget(m_chartView);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    // Wide enough for the history's own columns, as far as the screen allows; on a narrow
    // screen the title and the place give up room first, and the investor's figures after
    // them are reached with the horizontal scroll bar. Never wider than the screen.
    const QMargins margins = layout->contentsMargins();
    const int chrome = 2 * m_table->frameWidth() +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table) +
                       margins.left() + margins.right();
    // The screen it opens on: its owner's, where it has one.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1 << 20, 1 << 20);
    resize(std::min(sizeColumns(available.width() - chrome) + chrome, available.width()),
           std::min(620, available.height()));

    m_filter->setAccessibleName(QStringLiteral("Filter"));
    m_count->setAccessibleName(QStringLiteral("Anzahl der Angebote"));
    m_table->setAccessibleName(QStringLiteral("Angebote im Verlauf"));
    m_chartView->setAccessibleName(QStringLiteral("Preisverlauf des gewählten Angebots"));
    m_watchedOnly->setAccessibleName(QStringLiteral("Nur gemerkte Angebote"));
    m_searchLabel->setAccessibleName(QStringLiteral("Gezeigte Suche"));
    m_showAll->setAccessibleName(QStringLiteral("Alle Angebote zeigen"));
    m_watch->setAccessibleName(QStringLiteral("Gewähltes Angebot merken"));
    m_note->setAccessibleName(QStringLiteral("Notiz zum gewählten Angebot"));

    connect(m_watchedOnly, &QCheckBox::toggled, this, [this](bool on) {
        m_proxy->setWatchedOnly(on);
        updateCount();
    });
    connect(m_showAll, &QPushButton::clicked, this, [this] {
        m_proxy->showAll();
        m_searchLabel->hide();
        m_showAll->hide();
        updateCount();
    });
    connect(m_watch, &QPushButton::clicked, this, [this](bool on) {
        if (WatchActions::setWatched(this, m_store, selectedKey(), on))
            loadWatched();
        updateWatchButtons();
    });
    connect(m_note, &QPushButton::clicked, this, [this] {
        if (WatchActions::editNote(this, m_store, selectedKey()))
            loadWatched();
        updateWatchButtons();
    });
    updateWatchButtons();

    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_proxy->setFilterFixedString(text);
        updateCount();
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &HistoryWindow::showPriceHistory);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &HistoryWindow::updateWatchButtons);
    connect(m_table, &QTableView::doubleClicked, this, &HistoryWindow::openSelected);
}

int HistoryWindow::sizeColumns(int available)
{
    // The widest text each column shows, or its caption with the sort mark, whichever is
    // wider; titles and places are cut to their column and shown whole as tooltips.
    const QString dateTime = QStringLiteral("00.00.0000 00:00");
    const QString price = QStringLiteral("9.999.999 €");
    const QString widest[HistoryListModel::ColumnCount] = {
        QString(), QString(), dateTime, dateTime, price, price, QStringLiteral("-100,0 %"),
        QStringLiteral("99,99"), HistoryListModel::goneText(),
        // room for a short note
        QStringLiteral("★ Besichtigung am Dienstag")};
    const QFontMetrics metrics = m_table->fontMetrics();
    // The room a cell leaves around its text.
    const int padding =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1) + 4;
    QHeaderView *header = m_table->horizontalHeader();
    int widths[HistoryListModel::ColumnCount] = {};
    int own = 0; // the history's own columns after title and place
    for (int c = HistoryListModel::FirstSeenColumn; c < HistoryListModel::ColumnCount; ++c) {
        widths[c] =
            std::max(metrics.horizontalAdvance(widest[c]) + padding, header->sectionSizeHint(c));
        if (c < HistoryListModel::CalcFirstColumn)
            own += widths[c];
    }
    // Title and place: 260 and 150 pixels where there is room beside the history's own
    // columns, at least 120 and 80.
    const int titleMin = std::max(120, header->sectionSizeHint(HistoryListModel::TitleColumn));
    const int placeMin = std::max(80, header->sectionSizeHint(HistoryListModel::PlaceColumn));
    const int left = std::max(available - own, titleMin + placeMin);
    widths[HistoryListModel::PlaceColumn] = std::clamp(left - 260, placeMin, 150);
    widths[HistoryListModel::TitleColumn] =
        std::clamp(left - widths[HistoryListModel::PlaceColumn], titleMin, 260);
    int total = 0;
    for (int c = 0; c < HistoryListModel::ColumnCount; ++c) {
        m_table->setColumnWidth(c, widths[c]);
        total += widths[c];
    }
    return total;
}

void HistoryWindow::setCalculation(const CalcAssumptions &assumptions, const CalcContext &context)
{
    m_model->setCalculation(assumptions, context);
}

void HistoryWindow::load(HistoryStore *store)
{
    m_store = store;
    m_model->setListings(store ? store->listings() : QList<ListingSummary>());
    loadWatched();
    updateCount();
    showPriceHistory();
}

void HistoryWindow::showSearch(const QString &name, const QList<qint64> &listings)
{
    m_proxy->setListings(QSet<qint64>(listings.begin(), listings.end()));
    m_searchLabel->setText(QStringLiteral("Suche: ") + name);
    m_searchLabel->show();
    m_showAll->show();
    updateCount();
}

void HistoryWindow::loadWatched()
{
    m_model->setWatched(m_store ? WatchList(*m_store).listingNotes() : QHash<qint64, QString>());
    m_proxy->watchListChanged();
    updateCount();
}

QString HistoryWindow::selectedKey() const
{
    const QModelIndex current = m_proxy->mapToSource(m_table->currentIndex());
    if (!current.isValid() || !m_store)
        return QString();
    return m_store->key(m_model->listing(current.row()).id);
}

void HistoryWindow::updateWatchButtons()
{
    const QModelIndex current = m_proxy->mapToSource(m_table->currentIndex());
    const bool selected = current.isValid() && m_store;
    m_watch->setEnabled(selected);
    m_note->setEnabled(selected);
    m_watch->setChecked(selected && m_model->isWatched(current.row()));
}

void HistoryWindow::updateCount()
{
    m_count->setText(
        QStringLiteral("%1 von %2 Angeboten").arg(m_proxy->rowCount()).arg(m_model->count()));
}

void HistoryWindow::openSelected()
{
    const QModelIndex current = m_proxy->mapToSource(m_table->currentIndex());
    if (current.isValid() && m_store)
        WebLink::open(m_store->link(m_model->listing(current.row()).id));
}

void HistoryWindow::showPriceHistory()
{
    m_chart->removeAllSeries();
    for (QAbstractAxis *axis : m_chart->axes())
        m_chart->removeAxis(axis);
    const QModelIndex current = m_proxy->mapToSource(m_table->currentIndex());
    if (!current.isValid() || !m_store) {
        m_chart->setTitle(QStringLiteral("Preisverlauf"));
        return;
    }
    const ListingSummary &listing = m_model->listing(current.row());
    // The chart's title is rich text; the page's title is shown as written.
    m_chart->setTitle(QStringLiteral("Preisverlauf: ") + listing.title.toHtmlEscaped());
    auto *line = new QLineSeries;
    auto *points = new QScatterSeries;
    points->setMarkerSize(7);
    double low = INFINITY;
    double high = -INFINITY;
    for (const SightingRecord &sighting : m_store->sightings(listing.id)) {
        if (std::isnan(sighting.price))
            continue;
        const double x = double(sighting.seen.toMSecsSinceEpoch());
        line->append(x, sighting.price);
        points->append(x, sighting.price);
        low = std::min(low, sighting.price);
        high = std::max(high, sighting.price);
    }
    m_chart->addSeries(line);
    m_chart->addSeries(points);
    // Prices in German ("381.000 €": the chart writes its numbers in the German format) at
    // round steps; one date per day with a sighting, whatever the sightings of that day.
    m_chart->setLocalizeNumbers(true);
    m_chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
    auto *time = new QCategoryAxis;
    time->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    auto *price = new QValueAxis;
    price->setLabelFormat(QStringLiteral("%.0f €"));
    // Qt Charts gives the axis too little room for German labels and would cut them to "…".
    price->setTruncateLabels(false);
    if (line->count() > 0) {
        // The prices with a margin of a tenth of their spread (at least 1.000 €), widened to
        // whole steps.
        const double margin = std::max(1000.0, (high - low) * 0.1);
        const double step = priceStep(2 * margin + high - low);
        const double bottom = std::floor((low - margin) / step) * step;
        const double top = std::ceil((high + margin) / step) * step;
        price->setRange(bottom, top);
        price->setTickCount(int(std::lround((top - bottom) / step)) + 1);

        const double first = line->at(0).x();
        const double last = line->at(line->count() - 1).x();
        const double day = 86400000.0;
        time->setRange(first - day, std::max(last, first) + day);
        QList<QPointF> days; // the first sighting of each day
        for (const QPointF &point : line->points()) {
            const QDate date = QDateTime::fromMSecsSinceEpoch(qint64(point.x())).date();
            if (days.isEmpty() ||
                QDateTime::fromMSecsSinceEpoch(qint64(days.last().x())).date() != date)
                days.append(point);
        }
        // Dates need about 60 pixels each: a long history labels every n-th day.
        const qsizetype every = 1 + days.size() / std::max(2, m_chartView->width() / 60);
        for (qsizetype i = 0; i < days.size(); i += every) {
            const QDateTime seen = QDateTime::fromMSecsSinceEpoch(qint64(days.at(i).x()));
            time->append(seen.toString(QStringLiteral("dd.MM.yy")), days.at(i).x());
        }
    }
    m_chart->addAxis(time, Qt::AlignBottom);
    m_chart->addAxis(price, Qt::AlignLeft);
    for (QAbstractSeries *series :
         {static_cast<QAbstractSeries *>(line), static_cast<QAbstractSeries *>(points)}) {
        series->attachAxis(time);
        series->attachAxis(price);
    }
}
