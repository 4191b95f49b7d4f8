/*
 * Adds the calculation's columns after a result list's own columns. It also answers the
 * calculation window and the Excel export from the same inputs. showCalcColumns stores the
 * assumptions pointer and a context function and installs a per-row callback on the model.
 * calcResultOfRow and calcSheetInput dereference that pointer, so showCalcColumns must come first;
 * before it, applyHiddenCalcColumns does nothing. Each row's context is the function's context
 * with its search Land replaced by the one read from that row's search address. Hidden columns are
 * kept by caption and applied again after each model reset.
 */
#include "app/calc/ListCalcColumns.h"

#include "app/resultlist/ResultListView.h"
#include "calc/CalcColumns.h"
#include "calc/Calculation.h"
#include "history/ListingKey.h"
#include "lists/ListingCalc.h"
#include "lists/ListingFigures.h"
#include "lists/ResultListModel.h"

#include <QHeaderView>
#include <QMenu>

#include <utility>

ListCalcColumns::ListCalcColumns(ResultListModel &list, ResultListView &view, QObject *parent)
    : QObject(parent), m_list(&list), m_view(&view)
{
}

// The address joins the street and "PLZ Ort" with a comma and skips empty parts, so a row with
// only Ort gives just the place. The listing's overrides are those calcListingOf sets; the window
// later replaces them with the history's.
std::optional<CalcSubject> ListCalcColumns::calcListingOfSelectedRow() const
{
    const int row = m_view->selectedRow();
    if (row < 0 || row >= m_list->count())
        return std::nullopt;
    const Listing &listing = m_list->listing(row);
    CalcSubject subject;
    subject.listing = calcListingOf(listing);
    subject.key = ListingKey::of(listing);
    subject.title = listing.Titel;
    QStringList place;
    for (const QString &part : {listing.PLZ, listing.Ort})
        if (!part.isEmpty())
            place << part;
    QStringList address;
    for (const QString &part : {listing.Strasse, place.join(QLatin1Char(' '))})
        if (!part.isEmpty())
            address << part;
    subject.address = address.join(QStringLiteral(", "));
    subject.link = listing.Link;
    subject.searchLand = Laender::fromSearchAddress(m_list->searchAddress(row));
    return subject;
}

CalcContext ListCalcColumns::calcContextOf(const QString &searchAddress) const
{
    // Without a context function, a default CalcContext is used.
    CalcContext context = m_calcContext ? m_calcContext() : CalcContext();
    context.searchLand = Laender::fromSearchAddress(searchAddress);
    return context;
}

void ListCalcColumns::showCalcColumns(const CalcAssumptions *assumptions,
                                      std::function<CalcContext()> context)
{
    m_assumptions = assumptions;
    m_calcContext = std::move(context);
    // The lambda reads m_assumptions at each call, so updateCalcColumns picks up later changes to
    // the assumptions pointed to.
    m_list->setExtraColumns(
        CalcColumns::captions(), [this](const Listing &listing, const QString &searchAddress) {
            return ListingFigures::extraRow(listing, searchAddress, *m_assumptions,
                                            calcContextOf(searchAddress));
        });
    // A reset of the list (its columns added, "Liste leeren") shows every column again.
    connect(m_list, &QAbstractItemModel::modelReset, this, &ListCalcColumns::applyHiddenCalcColumns,
            Qt::UniqueConnection);
    applyHiddenCalcColumns();
    QHeaderView *header = m_view->header();
    // UniqueConnection keeps repeated showCalcColumns calls from opening the menu more than once
    // per request.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this,
            &ListCalcColumns::showHeaderMenu, Qt::UniqueConnection);
}

void ListCalcColumns::updateCalcColumns()
{
    m_list->updateExtraColumns();
}

CalcResult ListCalcColumns::calcResultOfRow(int row) const
{
    return Calculation::compute(calcListingOf(m_list->listing(row)), *m_assumptions,
                                calcContextOf(m_list->searchAddress(row)));
}

CalcSheetWriter::Input ListCalcColumns::calcSheetInput() const
{
    CalcSheetWriter::Input input;
    input.assumptions = *m_assumptions;
    // The sheet's shared context carries the Land of an empty search address, while each row's
    // result is computed with that row's own Land.
    input.context = calcContextOf(QString());
    input.listings.reserve(size_t(m_list->count()));
    for (int row = 0; row < m_list->count(); ++row) {
        CalcSheetWriter::Listing one;
        one.listing = calcListingOf(m_list->listing(row));
        one.result = calcResultOfRow(row);
        one.listRow = row;
        input.listings.push_back(std::move(one));
    }
    return input;
}

QStringList ListCalcColumns::hiddenCalcColumns() const
{
    return m_hiddenCalc;
}

void ListCalcColumns::setHiddenCalcColumns(const QStringList &captions)
{
    m_hiddenCalc = captions;
    applyHiddenCalcColumns();
}

// The calculation columns start right after the list's own captions, so column first + i belongs
// to caption i. A stored caption that no longer exists is never matched.
void ListCalcColumns::applyHiddenCalcColumns()
{
    if (!m_assumptions)
        return;
    const QStringList all = CalcColumns::captions();
    const int first = int(m_list->captions().size());
    for (int i = 0; i < all.size(); ++i)
        m_view->setColumnHidden(first + i, m_hiddenCalc.contains(all.at(i)));
}

// Each toggle first removes its caption and adds it back only when hidden, so the list never holds
// it twice. The menu runs modally at the click point, mapped from the header's viewport.
void ListCalcColumns::showHeaderMenu(const QPoint &pos)
{
    QMenu menu(m_view);
    menu.setObjectName(QStringLiteral("CalcColumnsMenu"));
    const QStringList captions = CalcColumns::captions();
    const int first = int(m_list->captions().size());
    for (int i = 0; i < captions.size(); ++i) {
        QAction *action = menu.addAction(captions.at(i));
        action->setCheckable(true);
        action->setChecked(!m_view->isColumnHidden(first + i));
        connect(action, &QAction::toggled, this, [this, caption = captions.at(i)](bool shown) {
            m_hiddenCalc.removeAll(caption);
            if (!shown)
                m_hiddenCalc << caption;
            applyHiddenCalcColumns();
            emit hiddenCalcColumnsChanged();
        });
    }
    menu.exec(m_view->header()->viewport()->mapToGlobal(pos));
}
