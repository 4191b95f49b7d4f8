/*
 * Builds the main window from its designer form and wires two portal tabs, their searches and
 * exports, the investor's calculation, the listing history and the saved searches together. Tab 1
 * searches with Is24Harvester through the history's recording and has the calculation and the
 * Excel export; tab 2 searches with ImmonetHarvester. The SearchLock answers busy() and holds the
 * caption; each search end and run end refreshes it and gives a deferred close its chance. Cancel
 * buttons and close requests set m_breakit, and finishPendingClose() carries out a close granted
 * during a search once that search has returned.
 */
#include "app/window/MainUnit.h"

#include "app/about/AboutBoxUnit.h"
#include "app/calc/CalcActions.h"
#include "app/calc/ListCalcColumns.h"
#include "app/history/SearchHistory.h"
#include "app/platform/DesktopFont.h"
#include "app/platform/ErrorReport.h"
#include "app/resultlist/ResultListView.h"
#include "app/searches/SavedSearches.h"
#include "app/window/ListExport.h"
#include "app/window/PortalSearchRun.h"
#include "app/window/PortalTab.h"
#include "app/window/SearchLock.h"
#include "app/window/WindowSettings.h"
#include "browser/webengine/WebSession.h"
#include "harvest/immonet/ImmonetHarvester.h"
#include "harvest/is24/Is24Harvester.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "settings/BrowserEmulation.h"
#include "settings/CurrentUserRegistry.h"
#include "settings/ProgramDir.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// Without an injected registry, the current user's registry is used.
TMainForm::TMainForm(std::unique_ptr<Registry> registry, QWidget *parent)
    : QMainWindow(parent), m_registry(registry ? std::move(registry) : createCurrentUserRegistry())
{
    // Must come first, because every control below is taken from m_form.
    m_form.setupUi(this);
    // These are the controls the harvest settings are read from; settingsValues() reads them with
    // the decimal separator.
    m_settings = {m_form.SteuerEd,
                  m_form.MieteSollEd,
                  m_form.BauJahrEd,
                  m_form.FilterBaujahrCheck,
                  m_form.KeinGewerbeCheck,
                  m_form.WohnflgleichGesamtFlCheck,
                  m_form.OnlyIstRenditeCheck,
                  m_form.MaklerEd};
    setWindowIcon(programIcon());
    setFont(DesktopFont::withPointSize(8));

    // The settings start at their design values; the second tab's rent and tax show those of
    // the first.
    m_windowSettings = std::make_unique<WindowSettings>(*this, m_settings, *m_registry,
                                                        programName(), decimalSeparator());
    const HarvestSettings design;
    m_form.RxSpinEdit1->setValue(static_cast<double>(design.MieteSollEd));
    m_form.RxSpinEdit2->setValue(static_cast<double>(design.SteuerEd));
    // MaklerEd also starts at its design value.
    m_form.MaklerEd->setValue(static_cast<double>(design.MaklerEd));
    // Created after the form: the window deletes its children in the order they came, so the
    // views go before the pages they show.
    m_web = new WebSession(QStringLiteral("Tessaly"), this);

    // One CSV dialog, shared by the exports of both tabs below.
    SaveDialog1 = ListExport::createSaveDialog(this, ListExport::ExportFormat::Csv);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));

    const Ui::TMainForm &f = m_form;
    // Tab 1's searches are recorded in the listing history; their rows carry its marks.
    m_history = new SearchHistory(*this, decimalSeparator(), this);
    // Each tab gets its controls, its portal's host, start address and columns, and a page of its
    // own from the shared WebSession.
    m_tab1 = new PortalTab({f.TabSheet1, f.Edit1, f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4,
                            f.ExportBtn, f.Label2, f.Splitter1, f.ListView1, f.WebBrowser1},
                           {QStringLiteral("immobilienscout24.de"), is24StartAddress(),
                            ResultColumns::is24Captions(), ResultColumns::is24Widths(), 218},
                           decimalSeparator(), m_web->newPage(), *this, this);
    m_tab2 = new PortalTab({f.TabSheet2, f.Edit2, f.BitBtn5, f.BitBtn6, f.BitBtn7, f.BitBtn8,
                            f.BitBtn9, f.Label6, f.Splitter2, f.ListView2, f.WebBrowser2},
                           {QStringLiteral("immonet.de"), immonetStartAddress(),
                            ResultColumns::immonetCaptions(), ResultColumns::immonetWidths(), 226},
                           decimalSeparator(), m_web->newPage(), *this, this);
    m_tab1->setRowMenu(f.PopupMenu1);
    // Only tab 1's search goes through the history's recording; tab 2's search runs the harvester
    // directly.
    m_search1 = new PortalSearchRun(*m_tab1, *this,
                                    m_history->recording(searchWith<Is24Harvester>()), this);
    m_search2 = new PortalSearchRun(*m_tab2, *this, searchWith<ImmonetHarvester>(), this);
    // One search at a time; the lock shows the caption.
    m_lock = new SearchLock(*this, *this, {f.BitBtn1, f.BitBtn2, f.BitBtn5, f.BitBtn6}, *m_search1,
                            *m_search2, this);
    setCaption(QStringLiteral("Morvane Tessaly " TESSALY_VERSION));
    // When either search ends, the lock refreshes and a close put off during the search can go
    // ahead.
    for (PortalSearchRun *search : {m_search1, m_search2}) {
        connect(search, &PortalSearchRun::searchEnded, m_lock, &SearchLock::update);
        connect(search, &PortalSearchRun::searchEnded, this, &TMainForm::finishPendingClose);
    }
    m_export1 = new ListExport(m_tab1->list(), SaveDialog1, this, this);
    m_export2 = new ListExport(m_tab2->list(), SaveDialog1, this, this);

    // Tab 1's rows show the investor's figures after their own columns.
    m_calcColumns = new ListCalcColumns(m_tab1->list(), *f.ListView1, this);
    // Only tab 1's export gets the calculation, and only tab 1's Excel action is connected.
    m_export1->setCalcColumns(m_calcColumns);
    // The lambdas read the settings and the history's store when they are called, not now.
    m_calc = new CalcActions(
        *this,
        {f.Kalkulation1, f.KalkulationAnnahmen1, f.PopupMenu1, f.ListView1, f.SteuerEd,
         f.MieteSollEd},
        *m_calcColumns, m_windowSettings->storage(), [this] { return settingsValues(); },
        [this] { return m_history->store(); }, this);
    // Also read when called, so the history gets the assumptions as they are when it asks.
    m_history->setCalculation(
        [this] { return std::make_pair(m_calc->assumptions(), m_calc->context()); });

    // The menu "Suchen", the runs of the saved searches and the watch list of tab 1; also
    // the marks of tab 1's rows.
    m_searches = new SavedSearches(*this, *this,
                                   {f.Suchen1, f.DieseSuchespeichern1, f.Suchenverwalten1,
                                    f.AlleSuchenausfuehren1, f.PopupMenu1, f.Merken1, f.Notiz1,
                                    f.PageControl1, f.Edit1, f.ListView1, f.WebBrowser1},
                                   *m_search1, *m_history, *m_registry, programName(), this);
    // The lock is told of the runs of saved searches too; their start and end refresh it, and
    // their end may finish a deferred close.
    m_lock->setSavedSearches(m_searches);
    connect(m_searches, &SavedSearches::runStarted, m_lock, &SearchLock::update);
    connect(m_searches, &SavedSearches::runEnded, m_lock, &SearchLock::update);
    connect(m_searches, &SavedSearches::runEnded, this, &TMainForm::finishPendingClose);
    // A tab 1 search that ends lets the saved searches update the caption.
    connect(m_search1, &PortalSearchRun::searchEnded, m_searches, &SavedSearches::updateCaption);

    // Tab index 1 is hidden, and the handler below keeps it from becoming current.
    f.PageControl1->setTabVisible(1, false);
    // The tab bar's keys (arrows, Ctrl+Tab) skip disabled tabs but not hidden ones: a hidden
    // tab that becomes current hands the page back to the first tab.
    connect(f.PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && !m_form.PageControl1->isTabVisible(index))
            m_form.PageControl1->setCurrentIndex(0);
    });

    connect(f.BitBtn1, &QPushButton::clicked, this, &TMainForm::BitBtn1Click);
    connect(f.BitBtn5, &QPushButton::clicked, this, &TMainForm::BitBtn5Click);
    // Both cancel buttons set m_breakit through the same handler.
    for (QPushButton *cancel : {f.BitBtn3, f.BitBtn7})
        connect(cancel, &QPushButton::clicked, this, &TMainForm::BitBtn3Click);
    connect(f.BitBtn2, &QPushButton::clicked, this, &TMainForm::BitBtn2Click);
    connect(f.BitBtn6, &QPushButton::clicked, this, &TMainForm::BitBtn6Click);
    connect(f.BitBtn4, &QPushButton::clicked, this, &TMainForm::BitBtn4Click);
    connect(f.BitBtn8, &QPushButton::clicked, this, &TMainForm::BitBtn8Click);
    connect(f.ListView1, &ResultListView::dblClick, this, &TMainForm::ListView1DblClick);
    // The Expose action does what a double-click on tab 1's list does.
    connect(f.Expose1, &QAction::triggered, this, &TMainForm::ListView1DblClick);
    connect(f.ListView2, &ResultListView::dblClick, this, &TMainForm::ListView2DblClick);
    connect(f.Impressum1, &QAction::triggered, this, &TMainForm::Impressum1Click);
    connect(f.ExportBtn, &QPushButton::clicked, this, &TMainForm::AlsCSVDateiexportieren1Click);
    connect(f.AlsCSVDateiexportieren1, &QAction::triggered, this,
            &TMainForm::AlsCSVDateiexportieren1Click);
    connect(f.BitBtn9, &QPushButton::clicked, this, &TMainForm::BitBtn9Click);
    connect(f.ber1, &QAction::triggered, this, &TMainForm::ber1Click);
    // The Excel export is connected for tab 1 only.
    connect(f.AlsExcelDateiexportieren1, &QAction::triggered, m_export1, &ListExport::exportExcel);
    connect(f.Diagramm1, &QAction::triggered, m_tab1, &PortalTab::showChart);
    // The history actions run under ErrorReport::guard, so a failure is reported instead of
    // escaping the slot.
    connect(f.Verlauf1, &QAction::triggered, this,
            [this] { ErrorReport::guard(this, [&] { m_history->showHistory(); }); });
    connect(f.Verlaufloeschen1, &QAction::triggered, this,
            [this] { ErrorReport::guard(this, [&] { m_history->clearHistory(); }); });

    // Client area 780 × 537 below the menu bar.
    resize(780, 537 + menuBar()->sizeHint().height());
}

TMainForm::~TMainForm()
{
    // Saves with true here, while closeEvent saves with false; the guard has no parent because the
    // window is going away.
    ErrorReport::guard(nullptr, [&] { m_windowSettings->save(true); });
}

template <class Harvester> PortalSearch TMainForm::searchWith()
{
    // A fresh harvester is built for each search, with the browser, pump and list of that call and
    // this window; the lambda captures this.
    return [this](IWebBrowser2 &browser, MessagePump &pump, ResultListModel &list) {
        Harvester(browser, pump, *this, list).run();
    };
}

// --- SearchWindow ----------------------------------------------------------------------------

QString TMainForm::caption() const
{
    // The caption lives in the lock, which shows it.
    return m_lock->caption();
}

void TMainForm::setCaption(const QString &caption)
{
    m_lock->setCaption(caption);
}

void TMainForm::setSearchRunning(bool running)
{
    // Every search starts by telling the embedded browser which engine mode to use; a
    // store that cannot be written changes nothing for the search.
    if (running && !m_searchRunning)
        writeBrowserEmulation(*m_registry, programFileName());
    // m_searchRunning still holds the old state above, so the emulation is written only on the
    // change from idle to running, and repeated true calls skip it.
    m_searchRunning = running;
    // A page's dialog would hold the search in its modal loop.
    m_web->setDialogsSuppressed(running);
    // Refreshes the lock after the flag changed.
    m_lock->update();
}

HarvestSettings TMainForm::settingsValues() const
{
    return m_settings.values(decimalSeparator());
}

const CalcAssumptions &TMainForm::calcAssumptions() const
{
    return m_calc->assumptions();
}

QString TMainForm::GetProgramDir(bool create)
{
    return ::GetProgramDir(create);
}

void TMainForm::autosave()
{
    // Writes only tab 1's list, without a dialog; an error for a name that is too long is thrown
    // to the caller.
    SaveCSV(GetProgramDir(true) + autosaveFileName());
}

void TMainForm::exposesFound(const QStringList &links)
{
    m_history->exposesFound(links);
}

void TMainForm::alertUser()
{
    QApplication::alert(this);
}

void TMainForm::SaveCSV(const QString &fname)
{
    m_export1->saveCsv(fname);
}

void TMainForm::SaveCSV2(const QString &fname)
{
    m_export2->saveCsv(fname);
}

// --- Window events ---------------------------------------------------------------------------

void TMainForm::setVisible(bool visible)
{
    // Settings are restored only once, before the first show, so the window appears with them;
    // FormShow() follows once the window is on screen.
    const bool firstShow = visible && !m_shownOnce;
    if (firstShow) {
        m_shownOnce = true;
        ErrorReport::guard(this, [&] {
            m_calc->restore();
            m_windowSettings->restore();
        });
    }
    QMainWindow::setVisible(visible);
    if (firstShow)
        FormShow();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    // Sets m_breakit, so a running search is asked to stop whatever happens next.
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    // The settings are saved when the close is granted, also during a search; the close the
    // window carries out itself once that search has ended saves nothing more.
    const bool deferredClose = m_closePending && !busy();
    // Trace: a close during a search saves the settings, sets m_closePending and is ignored. When
    // the search ends, finishPendingClose() calls close(), and this runs again with m_closePending
    // set and nothing busy, so it skips the save and accepts.
    if (!deferredClose)
        ErrorReport::guard(this, [&] { m_windowSettings->save(false); });
    if (busy()) {
        // The close is granted; it is carried out once the search has seen breakit, written
        // its autosave and returned. The window stays on screen until then.
        m_closePending = true;
        event->ignore();
        return;
    }
    // Cleared, so that a later close saves as usual.
    m_closePending = false;
    event->accept();
}

void TMainForm::finishPendingClose()
{
    // Runs after each search end and run end, and does nothing unless a close was granted while
    // busy.
    if (m_closePending && !busy())
        close();
}

bool TMainForm::busy() const
{
    // busy() is the lock's view of whether a search or a run holds the window.
    return m_lock->holds();
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // Return and Escape act on the tab whose page is current; any other page counts as tab 1.
    const PortalTab &tab =
        m_form.PageControl1->currentWidget() == m_form.TabSheet2 ? *m_tab2 : *m_tab1;
    QWidget *focus = focusWidget();
    // Keys inside either browser stay with the page.
    const bool inBrowser = focus && (m_form.WebBrowser1->isAncestorOf(focus) ||
                                     m_form.WebBrowser2->isAncestorOf(focus) ||
                                     focus == m_form.WebBrowser1 || focus == m_form.WebBrowser2);
    // Enter of the keypad comes with the keypad modifier and acts as Return.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Shift+Return is not plain and passes on; keypad Enter with only the keypad modifier counts
    // as plain.
    const bool plain = modifiers == Qt::NoModifier ||
                       (modifiers == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (!inBrowser && plain) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // On a row of the list that holds a listing: its calculation.
            if (focus == m_form.ListView1 && m_calc->showSelected()) {
                event->accept();
                return;
            }
            // Otherwise Return presses the current tab's open button through its click handler.
            tab.controls().open->click();
            event->accept();
            return;
        case Qt::Key_Escape:
            // Escape presses the tab's cancel button, which sets m_breakit.
            tab.controls().cancel->click();
            event->accept();
            return;
        default:
            break;
        }
    }
    // All other keys, and all keys inside the browser, get the default handling.
    QMainWindow::keyPressEvent(event);
}

// --- Handlers --------------------------------------------------------------------------------

void TMainForm::FormShow()
{
    m_tab1->openAddress();
    // The saved searches start only after the first show.
    m_searches->start();
}

void TMainForm::FormCloseQuery(bool &canClose)
{
    // Each close request stops a running search; the close itself is not refused here.
    m_breakit = true;
    canClose = true;
}

void TMainForm::ber1Click()
{
    ErrorReport::guard(this, [&] {
        // Without an about box, the menu item does nothing.
        if (m_aboutBox)
            m_aboutBox->exec();
    });
}

void TMainForm::BitBtn1Click()
{
    m_tab1->openAddress();
}

void TMainForm::BitBtn5Click()
{
    m_tab2->openAddress();
}

void TMainForm::BitBtn3Click()
{
    m_breakit = true;
}

void TMainForm::BitBtn2Click()
{
    // Ignored while a search or a run holds the lock, so a second search cannot start.
    if (!busy())
        m_search1->findYields();
}

void TMainForm::BitBtn6Click()
{
    if (!busy())
        m_search2->findYields();
}

void TMainForm::BitBtn4Click()
{
    m_tab1->clearList();
}

void TMainForm::BitBtn8Click()
{
    m_tab2->clearList();
}

void TMainForm::ListView1DblClick()
{
    m_tab1->openExpose();
}

void TMainForm::ListView2DblClick()
{
    m_tab2->openExpose();
}

void TMainForm::Impressum1Click()
{
    m_tab1->openImprint();
}

void TMainForm::AlsCSVDateiexportieren1Click()
{
    // ExportBtn and the CSV menu item both export tab 1; tab 2 exports through BitBtn9.
    m_export1->exportList();
}

void TMainForm::BitBtn9Click()
{
    m_export2->exportList();
}
