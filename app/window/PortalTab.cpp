/*
 * Builds and drives one portal tab. The constructor wires the form's controls to a ResultListModel
 * it parents and to a WebEngineBrowser over the given page. Each user action (open, search, open a
 * cell, export, chart) runs inside ErrorReport::guard with the sheet's top window as parent.
 * Calculation columns are optional: showCalcColumns stores the assumptions and a context function
 * and adds extra columns computed per row. Until then m_assumptions is null, and hidden columns,
 * the header menu and the Excel calculation sheets do nothing with it. Page waits and searches use
 * the pump from setPump, or else a QtMessagePump made for that call.
 */
#include "app/window/PortalTab.h"

#include "app/chart/YieldChartWindow.h"
#include "app/platform/ErrorReport.h"
#include "app/platform/SaveFileDialog.h"
#include "app/platform/WebLink.h"
#include "app/resultlist/ResultListView.h"
#include "browser/PageError.h"
#include "browser/webengine/PageAccessibilityPause.h"
#include "browser/webengine/PortalPage.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "calc/CalcColumns.h"
#include "calc/Calculation.h"
#include "harvest/PageWaits.h"
#include "harvest/QtMessagePump.h"
#include "harvest/SearchWindow.h"
#include "history/ListingKey.h"
#include "lists/CsvWriter.h"
#include "lists/ListingCalc.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "lists/XlsxWriter.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QWebEngineView>

#include <stdexcept>
#include <utility>

namespace {

// The glyph of an "all" button: two green check marks.
QIcon allIcon()
{
    // A transparent 16×16 pixmap holds the glyph.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The same tick path is drawn twice, shifted by 0 and then 6 pixels to the right.
    for (int dx : {0, 6}) {
        QPainterPath tick;
        tick.moveTo(1.5 + dx, 8.5);
        tick.lineTo(4.0 + dx, 12.0);
        tick.lineTo(9.0 + dx, 3.5);
        painter.drawPath(tick);
    }
    painter.end();
    return QIcon(pixmap);
}

// The list's height before the user moves the splitter, in pixels.
constexpr int ListHeight = 143;

} // namespace

PortalTab::PortalTab(const PortalTabControls &controls, const PortalTabSetup &setup,
                     QChar decimalSeparator, PortalPage *page, SearchWindow &window,
                     PortalSearch search, QFileDialog *saveDialog, QObject *parent)
    : QObject(parent), m_controls(controls),
      m_list(new ResultListModel(setup.captions, decimalSeparator, this)),
      m_browser(std::make_unique<WebEngineBrowser>(page)), m_window(window),
      m_search(std::move(search)), m_saveDialog(saveDialog)
{
    // A stop of the search ends a page call that waits for a busy page at once.
    m_browser->setStopCheck([this] { return m_window.searchRunning() && m_window.breakit(); });
    const PortalTabControls &c = m_controls;
    setObjectName(c.sheet->objectName());
    // Every QTabWidget ancestor is asked; only one that holds the sheet as a page gets the domain
    // as that tab's title.
    for (QWidget *up = c.sheet->parentWidget(); up; up = up->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(up))
            tabs->setTabText(tabs->indexOf(c.sheet), setup.domain);
    c.address->setText(setup.startAddress);
    c.instruction->setText(instructionText(setup.domain));

    QStyle *style = c.sheet->style();
    c.open->setIcon(style->standardIcon(QStyle::SP_DialogOkButton));
    c.search->setIcon(style->standardIcon(QStyle::SP_BrowserReload));
    c.cancel->setIcon(style->standardIcon(QStyle::SP_DialogCancelButton));
    c.clear->setIcon(style->standardIcon(QStyle::SP_DialogDiscardButton));
    c.exportCsv->setIcon(allIcon());
    // Plain labels take the size of their text.
    for (QLabel *label : c.sheet->findChildren<QLabel *>())
        if (!label->wordWrap())
            label->adjustSize();

    c.list->setModel(m_list);
    c.list->setColumnWidths(setup.widths);
    c.view->setPage(page);
    // With stretch factors 0 and 1, extra height goes to the browser pane, and the list keeps
    // ListHeight until the user drags the splitter.
    c.splitter->setStretchFactor(0, 0);
    c.splitter->setStretchFactor(1, 1);
    c.splitter->setSizes({ListHeight, setup.browserHeight});

    // The row menu pops up only when a menu was set, the press used the right button and a row is
    // selected. The viewport position is mapped to screen coordinates for popup().
    connect(c.list, &ResultListView::mouseDown, this,
            [this](Qt::MouseButton button, const QPoint &viewportPos) {
                if (!m_rowMenu || button != Qt::RightButton || m_controls.list->selectedRow() < 0)
                    return;
                m_rowMenu->popup(m_controls.list->viewport()->mapToGlobal(viewportPos));
            });
}

PortalTab::~PortalTab() = default;

QString PortalTab::instructionText(const QString &domain)
{
    return QStringLiteral("Führen Sie eine Suche auf ") + domain +
           QStringLiteral(" durch und wenn Sie die Ergebnisliste sehen, klicken Sie auf "
                          "\"Renditen finden\". Durch einen Doppelklick auf einen Eintrag in der "
                          "Ergebnisliste, können Sie das dazugehörige Expose in Ihrem Browser "
                          "öffnen lassen.");
}

QFileDialog *PortalTab::createSaveDialog(QWidget *parent, ExportFormat format)
{
    const bool csv = format == ExportFormat::Csv;
    // Only the Excel dialog gets an object name ("SaveDialogExcel"). The filter and the default
    // suffix follow the format.
    QFileDialog *dialog = SaveFileDialog::create(
        parent, csv ? QString() : QStringLiteral("SaveDialogExcel"),
        csv ? QStringLiteral("CSV-Dateien (*.csv)") : QStringLiteral("Excel-Dateien (*.xlsx)"),
        csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    // The CSV export asks about an existing file itself.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, csv);
    return dialog;
}

QWidget *PortalTab::dialogParent() const
{
    // Message boxes and error reports use the sheet's top-level window as their parent.
    return m_controls.sheet->window();
}

void PortalTab::openAddress()
{
    // The edit is read when the button is clicked, so an address the user typed is the one loaded.
    ErrorReport::guard(dialogParent(), [&] { m_browser->Navigate(m_controls.address->text()); });
}

SearchTab::Opened PortalTab::openAndWait(const QString &address, quint32 limitMs)
{
    // Takes the same steps as PortalSearchRun::openAndWait: one outcome in Opened, and the set
    // pump or a per-call one.
    Opened opened;
    m_controls.address->setText(address);
    try {
        m_browser->Navigate(address);
    } catch (const PageError &error) {
        opened.error = error.message();
        return opened;
    }
    QtMessagePump programPump;
    PageWaits waits(m_pump ? *m_pump : programPump, m_window);
    if (!waits.WaitForLoad(*m_browser, limitMs))
        opened.stopped = true;
    else if (m_browser->loadState() == IWebBrowser2::LoadState::Failed)
        opened.error = m_browser->loadError();
    else
        opened.loaded = true;
    return opened;
}

void PortalTab::findYields()
{
    // No searching flag is kept here; searchEnded follows even when the search threw inside the
    // guard.
    ErrorReport::guard(dialogParent(), [&] {
        m_list->setSearchAddress(m_browser->LocationURL());
        // The exposés the search reads in passing get no accessibility tree; the page shown
        // at its end gets one again.
        const PageAccessibilityPause pause;
        QtMessagePump programPump;
        m_search(*m_browser, m_pump ? *m_pump : programPump, *m_list);
    });
    emit searchEnded();
}

void PortalTab::clearList()
{
    m_list->clear();
}

void PortalTab::openCell(int column)
{
    ErrorReport::guard(dialogParent(), [&] {
        // A negative row means nothing is selected, so nothing opens.
        const int row = m_controls.list->selectedRow();
        if (row < 0)
            return;
        const QStringList cells = m_list->cells(row);
        // A column past the row's cells opens nothing; for example, a row of 5 cells with column 7
        // does nothing.
        if (column < cells.size())
            WebLink::open(cells.at(column));
    });
}

void PortalTab::openExpose()
{
    openCell(ResultColumns::Link);
}

void PortalTab::openImprint()
{
    openCell(ResultColumns::Impressum);
}

void PortalTab::exportList()
{
    exportThrough(m_saveDialog, ExportFormat::Csv);
}

void PortalTab::saveCsv(const QString &fname)
{
    save(fname, ExportFormat::Csv);
}

QFileDialog *PortalTab::excelDialog()
{
    // Created on the first Excel export and reused on later calls.
    if (!m_excelDialog)
        m_excelDialog = createSaveDialog(dialogParent(), ExportFormat::Excel);
    return m_excelDialog;
}

void PortalTab::exportExcel()
{
    exportThrough(excelDialog(), ExportFormat::Excel);
}

void PortalTab::exportThrough(QFileDialog *dialog, ExportFormat format)
{
    ErrorReport::guard(dialogParent(), [&] {
        const QString file = SaveFileDialog::ask(dialog);
        // An empty name, as from a cancelled dialog, writes nothing.
        if (!file.isEmpty())
            save(file, format);
    });
}

void PortalTab::save(const QString &fname, ExportFormat format)
{
    const bool csv = format == ExportFormat::Csv;
    ExportResult result;
    // CSV never carries the calculation. Excel adds the calculation sheets only once
    // showCalcColumns has set m_assumptions.
    if (csv) {
        result = CsvWriter::write(fname, *m_list);
    } else if (m_assumptions) {
        // The list with the sheets of the investor's calculation of its rows.
        const CalcSheetWriter::Input calculation = calcSheetInput();
        result = XlsxWriter::write(fname, *m_list, &calculation);
    } else {
        result = XlsxWriter::write(fname, *m_list);
    }
    switch (result) {
    case ExportResult::Written:
        break;
    case ExportResult::CannotCreate: {
        // Both formats show the text from CsvWriter; only the box's object name tells them apart.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"),
                        CsvWriter::cannotCreateText(), QMessageBox::Ok, dialogParent());
        box.setObjectName(csv ? QStringLiteral("CsvErrorBox") : QStringLiteral("XlsxErrorBox"));
        box.exec();
        break;
    }
    case ExportResult::NameTooLong:
        // Raised as an exception. Through exportThrough the guard reports it; a direct saveCsv
        // call passes it on to its caller.
        throw std::runtime_error(CsvWriter::nameTooLongText().toStdString());
    }
}

std::optional<CalcSubject> PortalTab::calcListingOfSelectedRow() const
{
    const int row = m_controls.list->selectedRow();
    // A selection outside the model's rows also gives nothing.
    if (row < 0 || row >= m_list->count())
        return std::nullopt;
    const Listing &listing = m_list->listing(row);
    CalcSubject subject;
    subject.listing = calcListingOf(listing);
    subject.key = ListingKey::of(listing);
    subject.title = listing.Titel;
    // Empty parts are skipped so no stray separators appear. For example, street S, postcode P and
    // place O give "S, P O"; with no street the address is just "P O".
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
    // The Land comes from the address the row's search started on, which findYields records.
    subject.searchLand = Laender::fromSearchAddress(m_list->searchAddress(row));
    return subject;
}

CalcContext PortalTab::calcContextOf(const QString &searchAddress) const
{
    // Without a context function a default CalcContext is used; searchLand is always replaced from
    // the address.
    CalcContext context = m_calcContext ? m_calcContext() : CalcContext();
    context.searchLand = Laender::fromSearchAddress(searchAddress);
    return context;
}

void PortalTab::showCalcColumns(const CalcAssumptions *assumptions,
                                std::function<CalcContext()> context)
{
    m_assumptions = assumptions;
    m_calcContext = std::move(context);
    // Each row's cells are computed from its own listing and search address, so rows from
    // different searches can fall under different Länder.
    m_list->setExtraColumns(
        CalcColumns::captions(), [this](const Listing &listing, const QString &searchAddress) {
            QList<ResultListModel::ExtraCell> out;
            const CalcResult result = Calculation::compute(calcListingOf(listing), *m_assumptions,
                                                           calcContextOf(searchAddress));
            for (const CalcColumns::Cell &cell : CalcColumns::cells(result))
                out.append({cell.text, cell.note});
            return out;
        });
    // A reset of the list (its columns added, "Liste leeren") shows every column again.
    connect(m_list, &QAbstractItemModel::modelReset, this, &PortalTab::applyHiddenCalcColumns,
            Qt::UniqueConnection);
    applyHiddenCalcColumns();
    QHeaderView *header = m_controls.list->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, &PortalTab::showHeaderMenu,
            Qt::UniqueConnection);
}

void PortalTab::updateCalcColumns()
{
    m_list->updateExtraColumns();
}

CalcResult PortalTab::calcResultOfRow(int row) const
{
    // Uses the same inputs as the extra columns, so the Excel sheets and the visible columns
    // agree; it reads m_assumptions, which showCalcColumns sets.
    return Calculation::compute(calcListingOf(m_list->listing(row)), *m_assumptions,
                                calcContextOf(m_list->searchAddress(row)));
}

CalcSheetWriter::Input PortalTab::calcSheetInput() const
{
    CalcSheetWriter::Input input;
    input.assumptions = *m_assumptions;
    // The shared context gets an empty search address; each row's result below still uses the
    // row's own address.
    input.context = calcContextOf(QString());
    input.listings.reserve(size_t(m_list->count()));
    for (int row = 0; row < m_list->count(); ++row) {
        CalcSheetWriter::Listing one;
        one.listing = calcListingOf(m_list->listing(row));
        one.result = calcResultOfRow(row);
        // listRow keeps the row's position in the list next to its calculation.
        one.listRow = row;
        input.listings.push_back(std::move(one));
    }
    return input;
}

QStringList PortalTab::hiddenCalcColumns() const
{
    return m_hiddenCalc;
}

void PortalTab::setHiddenCalcColumns(const QStringList &captions)
{
    m_hiddenCalc = captions;
    applyHiddenCalcColumns();
}

void PortalTab::applyHiddenCalcColumns()
{
    // Before showCalcColumns the captions are only stored; they are applied once the columns
    // exist.
    if (!m_assumptions)
        return;
    const QStringList all = CalcColumns::captions();
    // Calculation columns start right after the list's own. For example, with 10 own captions,
    // calculation column i is view column 10 + i.
    const int first = int(m_list->captions().size());
    for (int i = 0; i < all.size(); ++i)
        m_controls.list->setColumnHidden(first + i, m_hiddenCalc.contains(all.at(i)));
}

void PortalTab::showHeaderMenu(const QPoint &pos)
{
    QMenu menu(m_controls.list);
    menu.setObjectName(QStringLiteral("CalcColumnsMenu"));
    const QStringList captions = CalcColumns::captions();
    const int first = int(m_list->captions().size());
    for (int i = 0; i < captions.size(); ++i) {
        QAction *action = menu.addAction(captions.at(i));
        action->setCheckable(true);
        action->setChecked(!m_controls.list->isColumnHidden(first + i));
        connect(action, &QAction::toggled, this, [this, caption = captions.at(i)](bool shown) {
            // Removing first and then appending keeps each caption in the hidden list at most
            // once.
            m_hiddenCalc.removeAll(caption);
            if (!shown)
                m_hiddenCalc << caption;
            applyHiddenCalcColumns();
            emit hiddenCalcColumnsChanged();
        });
    }
    // exec blocks until the menu closes; the menu and its actions go away when it leaves scope.
    menu.exec(m_controls.list->header()->viewport()->mapToGlobal(pos));
}

void PortalTab::showChart()
{
    ErrorReport::guard(dialogParent(), [&] {
        // m_chart is a QPointer, and WA_DeleteOnClose deletes the window when it closes, so the
        // next call builds a new one; an open chart is only raised and activated.
        if (!m_chart) {
            m_chart = new YieldChartWindow(*m_list, m_controls.list, dialogParent());
            m_chart->setAttribute(Qt::WA_DeleteOnClose);
        }
        m_chart->show();
        m_chart->raise();
        m_chart->activateWindow();
    });
}
