#include "app/window/MainUnit.h"

#include "app/about/AboutBoxUnit.h"
#include "app/calc/CalcAssumptionsDialog.h"
#include "app/calc/CalcWindow.h"
#include "app/history/SearchHistory.h"
#include "app/platform/DesktopFont.h"
#include "app/platform/ErrorReport.h"
#include "app/resultlist/ResultListView.h"
#include "app/searches/SavedSearches.h"
#include "browser/webengine/WebSession.h"
#include "harvest/immonet/ImmonetHarvester.h"
#include "harvest/is24/Is24Harvester.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "settings/BrowserEmulation.h"
#include "settings/CurrentUserRegistry.h"
#include "settings/FormStorage.h"
#include "settings/ProgramDir.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cmath>

TMainForm::TMainForm(std::unique_ptr<Registry> registry, QWidget *parent)
    : QMainWindow(parent), m_registry(registry ? std::move(registry) : createCurrentUserRegistry()),
      m_placement(*this)
{
    m_form.setupUi(this);
    m_settings = {m_form.SteuerEd,           m_form.MieteSollEd,
                  m_form.BauJahrEd,          m_form.FilterBaujahrCheck,
                  m_form.KeinGewerbeCheck,   m_form.WohnflgleichGesamtFlCheck,
                  m_form.OnlyIstRenditeCheck};
    setCaption(QStringLiteral("Morvane Tessaly " TESSALY_VERSION));
    setWindowIcon(programIcon());
    setFont(DesktopFont::withPointSize(8));

    m_formStorage = std::make_unique<FormStorage>(*m_registry, programName(), decimalSeparator());
    // Created after the form: the window deletes its children in the order they came, so the
    // views go before the pages they show.
    m_web = new WebSession(QStringLiteral("Tessaly"), this);

    SaveDialog1 = PortalTab::createSaveDialog(this, PortalTab::ExportFormat::Csv);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));

    const Ui::TMainForm &f = m_form;
    // Tab 1's searches are recorded in the listing history; their rows carry its marks.
    m_history = new SearchHistory(*this, decimalSeparator(), this);
    m_tab1 = new PortalTab({f.TabSheet1, f.Edit1, f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4,
                            f.ExportBtn, f.Label2, f.Splitter1, f.ListView1, f.WebBrowser1},
                           {QStringLiteral("immobilienscout24.de"), is24StartAddress(),
                            ResultColumns::is24Captions(), ResultColumns::is24Widths(), 218},
                           decimalSeparator(), m_web->newPage(), *this,
                           m_history->recording(searchWith<Is24Harvester>()), SaveDialog1, this);
    m_tab2 = new PortalTab({f.TabSheet2, f.Edit2, f.BitBtn5, f.BitBtn6, f.BitBtn7, f.BitBtn8,
                            f.BitBtn9, f.Label6, f.Splitter2, f.ListView2, f.WebBrowser2},
                           {QStringLiteral("immonet.de"), immonetStartAddress(),
                            ResultColumns::immonetCaptions(), ResultColumns::immonetWidths(), 226},
                           decimalSeparator(), m_web->newPage(), *this,
                           searchWith<ImmonetHarvester>(), SaveDialog1, this);
    m_tab1->setRowMenu(f.PopupMenu1);
    // Tab 1's rows show the investor's figures after their own columns.
    m_tab1->showCalcColumns(&m_assumptions, [this] { return calcContext(); });
    m_history->setCalculation([this] { return std::make_pair(m_assumptions, calcContext()); });
    for (PortalTab *tab : {m_tab1, m_tab2}) {
        connect(tab, &PortalTab::searchEnded, this, &TMainForm::updateSearchControls);
        connect(tab, &PortalTab::searchEnded, this, &TMainForm::finishPendingClose);
    }
    // The menu "Suchen", the runs of the saved searches and the watch list of tab 1; also
    // the marks of tab 1's rows.
    m_searches = new SavedSearches(*this, *this,
                                   {f.Suchen1, f.DieseSuchespeichern1, f.Suchenverwalten1,
                                    f.AlleSuchenausfuehren1, f.PopupMenu1, f.Merken1, f.Notiz1,
                                    f.PageControl1, f.Edit1, f.ListView1, f.WebBrowser1},
                                   *m_tab1, *m_history, *m_registry, programName(), this);
    connect(m_searches, &SavedSearches::runStarted, this, &TMainForm::updateSearchControls);
    connect(m_searches, &SavedSearches::runEnded, this, &TMainForm::updateSearchControls);
    connect(m_searches, &SavedSearches::runEnded, this, &TMainForm::finishPendingClose);
    connect(m_tab1, &PortalTab::searchEnded, m_searches, &SavedSearches::updateCaption);

    // The settings start at their design values; the second tab's rent and tax show those of
    // the first.
    const HarvestSettings design;
    setStoredSettings(design);
    f.RxSpinEdit1->setValue(static_cast<double>(design.MieteSollEd));
    f.RxSpinEdit2->setValue(static_cast<double>(design.SteuerEd));
    f.MaklerEd->setValue(static_cast<double>(design.MaklerEd));

    f.PageControl1->setTabVisible(1, false);
    // The tab bar's keys (arrows, Ctrl+Tab) skip disabled tabs but not hidden ones: a hidden
    // tab that becomes current hands the page back to the first tab.
    connect(f.PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && !m_form.PageControl1->isTabVisible(index))
            m_form.PageControl1->setCurrentIndex(0);
    });

    connect(f.BitBtn1, &QPushButton::clicked, this, &TMainForm::BitBtn1Click);
    connect(f.BitBtn5, &QPushButton::clicked, this, &TMainForm::BitBtn5Click);
    for (QPushButton *cancel : {f.BitBtn3, f.BitBtn7})
        connect(cancel, &QPushButton::clicked, this, &TMainForm::BitBtn3Click);
    connect(f.BitBtn2, &QPushButton::clicked, this, &TMainForm::BitBtn2Click);
    connect(f.BitBtn6, &QPushButton::clicked, this, &TMainForm::BitBtn6Click);
    connect(f.BitBtn4, &QPushButton::clicked, this, &TMainForm::BitBtn4Click);
    connect(f.BitBtn8, &QPushButton::clicked, this, &TMainForm::BitBtn8Click);
    connect(f.ListView1, &ResultListView::dblClick, this, &TMainForm::ListView1DblClick);
    connect(f.Expose1, &QAction::triggered, this, &TMainForm::ListView1DblClick);
    connect(f.ListView2, &ResultListView::dblClick, this, &TMainForm::ListView2DblClick);
    connect(f.Impressum1, &QAction::triggered, this, &TMainForm::Impressum1Click);
    connect(f.ExportBtn, &QPushButton::clicked, this, &TMainForm::AlsCSVDateiexportieren1Click);
    connect(f.AlsCSVDateiexportieren1, &QAction::triggered, this,
            &TMainForm::AlsCSVDateiexportieren1Click);
    connect(f.BitBtn9, &QPushButton::clicked, this, &TMainForm::BitBtn9Click);
    connect(f.ber1, &QAction::triggered, this, &TMainForm::ber1Click);
    connect(f.Kalkulation1, &QAction::triggered, this, &TMainForm::Kalkulation1Click);
    connect(f.KalkulationAnnahmen1, &QAction::triggered, this,
            &TMainForm::KalkulationAnnahmen1Click);
    connect(f.PopupMenu1, &QMenu::aboutToShow, this, [this] {
        m_form.Kalkulation1->setEnabled(m_tab1->calcListingOfSelectedRow().has_value());
    });
    connect(f.ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TMainForm::calcSelectionChanged);
    connect(f.AlsExcelDateiexportieren1, &QAction::triggered, m_tab1, &PortalTab::exportExcel);
    connect(m_tab1, &PortalTab::hiddenCalcColumnsChanged, this, [this] {
        if (!m_formStorage->saveHiddenColumns(m_tab1->hiddenCalcColumns()))
            QMessageBox::critical(this, QStringLiteral("Fehler"), m_formStorage->errorString());
    });
    // The figures follow the settings panel's tax and target rent.
    for (QDoubleSpinBox *edit : {f.SteuerEd, f.MieteSollEd})
        connect(edit, &QDoubleSpinBox::valueChanged, m_tab1, &PortalTab::updateCalcColumns);
    connect(f.Diagramm1, &QAction::triggered, m_tab1, &PortalTab::showChart);
    connect(f.Verlauf1, &QAction::triggered, this,
            [this] { ErrorReport::guard(this, [&] { m_history->showHistory(); }); });
    connect(f.Verlaufloeschen1, &QAction::triggered, this,
            [this] { ErrorReport::guard(this, [&] { m_history->clearHistory(); }); });

    // Client area 780 × 537 below the menu bar.
    resize(780, 537 + menuBar()->sizeHint().height());
}

TMainForm::~TMainForm()
{
    ErrorReport::guard(nullptr, [&] { saveSettings(true); });
}

template <class Harvester> PortalSearch TMainForm::searchWith()
{
    return [this](IWebBrowser2 &browser, MessagePump &pump, ResultListModel &list) {
        Harvester(browser, pump, *this, list).run();
    };
}

// The icons live in this library's resources, which a static library must load itself.
static void initWindowResources()
{
    Q_INIT_RESOURCE(tessaly_window);
}

QIcon TMainForm::programIcon()
{
    initWindowResources();
    // Rendered from packaging/tessaly.svg, so no SVG support is needed at run time.
    QIcon icon;
    for (int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/app/icons/tessaly-%1.png").arg(size), QSize(size, size));
    return icon;
}

QString TMainForm::is24StartAddress()
{
    return QStringLiteral("https://www.immobilienscout24.de/");
}

QString TMainForm::immonetStartAddress()
{
    return QStringLiteral("https://www.immonet.de/");
}

QChar TMainForm::decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

QString TMainForm::programFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString TMainForm::programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// --- SearchWindow ----------------------------------------------------------------------------

QString TMainForm::caption() const
{
    return m_caption;
}

void TMainForm::setCaption(const QString &caption)
{
    m_caption = caption;
    showCaption();
}

void TMainForm::showCaption()
{
    // The note stands only behind the caption the busy state began with: a search's progress
    // and a run's own caption say what runs themselves.
    const bool note = m_busyShown && m_caption == m_captionAtStart;
    setWindowTitle(note ? m_caption + QStringLiteral(" – Suche läuft") : m_caption);
}

void TMainForm::setSearchRunning(bool running)
{
    // Every search starts by telling the embedded browser which engine mode to use; a
    // store that cannot be written changes nothing for the search.
    if (running && !m_searchRunning)
        writeBrowserEmulation(*m_registry, programFileName());
    m_searchRunning = running;
    // A page's dialog would hold the search in its modal loop.
    m_web->setDialogsSuppressed(running);
    updateSearchControls();
}

HarvestSettings TMainForm::settingsValues() const
{
    HarvestSettings values;
    static_cast<StoredSettings &>(values) = storedSettings();
    values.MaklerEd = SettingsControls::spinValue(m_form.MaklerEd, decimalSeparator());
    return values;
}

QString TMainForm::GetProgramDir(bool create)
{
    return ::GetProgramDir(create);
}

void TMainForm::autosave()
{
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
    m_tab1->saveCsv(fname);
}

void TMainForm::SaveCSV2(const QString &fname)
{
    m_tab2->saveCsv(fname);
}

// --- Saved settings --------------------------------------------------------------------------

StoredSettings TMainForm::storedSettings() const
{
    return m_settings.values(decimalSeparator());
}

void TMainForm::setStoredSettings(const StoredSettings &settings)
{
    m_settings.show(settings);
}

void TMainForm::restoreSettings()
{
    StoredSettings settings = storedSettings();
    m_formStorage->restoreAssumptions(m_assumptions);
    m_tab1->setHiddenCalcColumns(m_formStorage->restoreHiddenColumns());
    m_tab1->updateCalcColumns();
    if (!m_formStorage->restore(m_placement, settings)) {
        // Told once, as soon as the window is on screen; the design values stay in force, and
        // a store that still cannot be written at the close is not reported a second time.
        m_settingsProblemReported = true;
        QTimer::singleShot(0, this, [this, text = m_formStorage->readProblem()] {
            QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                            QMessageBox::Ok, this);
            box.setObjectName(QStringLiteral("SettingsProblemBox"));
            box.exec();
        });
    }
    setStoredSettings(settings);
}

void TMainForm::saveSettings(bool destroying)
{
    if (!m_formStorage->save(m_placement, storedSettings(), destroying) &&
        !m_settingsProblemReported) {
        QMessageBox::critical(destroying ? nullptr : this, QStringLiteral("Fehler"),
                              m_formStorage->errorString());
    }
}

// --- Window events ---------------------------------------------------------------------------

void TMainForm::setVisible(bool visible)
{
    const bool firstShow = visible && !m_shownOnce;
    if (firstShow) {
        m_shownOnce = true;
        ErrorReport::guard(this, [&] { restoreSettings(); });
    }
    QMainWindow::setVisible(visible);
    if (firstShow)
        FormShow();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    // The settings are saved when the close is granted, also during a search; the close the
    // window carries out itself once that search has ended saves nothing more.
    const bool deferredClose = m_closePending && !busy();
    if (!deferredClose)
        ErrorReport::guard(this, [&] { saveSettings(false); });
    if (busy()) {
        // The close is granted; it is carried out once the search has seen breakit, written
        // its autosave and returned. The window stays on screen until then.
        m_closePending = true;
        event->ignore();
        return;
    }
    m_closePending = false;
    event->accept();
}

void TMainForm::finishPendingClose()
{
    if (m_closePending && !busy())
        close();
}

bool TMainForm::busy() const
{
    return m_searchRunning || (m_searches && m_searches->running());
}

void TMainForm::updateSearchControls()
{
    const bool running = busy();
    if (running != m_busyShown) {
        m_busyShown = running;
        m_captionAtStart = m_caption;
        showCaption();
    }
    const Ui::TMainForm &f = m_form;
    for (QPushButton *search : {f.BitBtn2, f.BitBtn6})
        search->setEnabled(!running);
    // A run of the saved searches opens its pages in the first tab.
    f.BitBtn1->setEnabled(!m_tab1->searching() && !(m_searches && m_searches->running()));
    f.BitBtn5->setEnabled(!m_tab2->searching());
    if (m_searches)
        m_searches->updateActions();
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    const PortalTab &tab =
        m_form.PageControl1->currentWidget() == m_form.TabSheet2 ? *m_tab2 : *m_tab1;
    QWidget *focus = focusWidget();
    const bool inBrowser = focus && (m_form.WebBrowser1->isAncestorOf(focus) ||
                                     m_form.WebBrowser2->isAncestorOf(focus) ||
                                     focus == m_form.WebBrowser1 || focus == m_form.WebBrowser2);
    // Enter of the keypad comes with the keypad modifier and acts as Return.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool plain = modifiers == Qt::NoModifier ||
                       (modifiers == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (!inBrowser && plain) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // On a row of the list that holds a listing: its calculation.
            if (focus == m_form.ListView1 && m_tab1->calcListingOfSelectedRow()) {
                Kalkulation1Click();
                event->accept();
                return;
            }
            tab.controls().open->click();
            event->accept();
            return;
        case Qt::Key_Escape:
            tab.controls().cancel->click();
            event->accept();
            return;
        default:
            break;
        }
    }
    QMainWindow::keyPressEvent(event);
}

// --- Handlers --------------------------------------------------------------------------------

void TMainForm::FormShow()
{
    m_tab1->openAddress();
    m_searches->start();
}

void TMainForm::FormCloseQuery(bool &canClose)
{
    m_breakit = true;
    canClose = true;
}

void TMainForm::ber1Click()
{
    ErrorReport::guard(this, [&] {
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
    if (!busy())
        m_tab1->findYields();
}

void TMainForm::BitBtn6Click()
{
    if (!busy())
        m_tab2->findYields();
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
    m_tab1->exportList();
}

void TMainForm::BitBtn9Click()
{
    m_tab2->exportList();
}

// --- The investor's calculation --------------------------------------------------------------

CalcContext TMainForm::calcContext() const
{
    CalcContext context;
    context.day = QDate::currentDate();
    context.settingsTax = Rate::fromDecimalText(m_form.SteuerEd->cleanText());
    context.targetRentPerSqmCents = std::llround(m_form.MieteSollEd->value() * 100);
    return context;
}

void TMainForm::Kalkulation1Click()
{
    ErrorReport::guard(this, [&] {
        const std::optional<CalcSubject> subject = m_tab1->calcListingOfSelectedRow();
        if (!subject)
            return;
        if (!m_calcWindow) {
            m_calcWindow = new CalcWindow(this);
            m_calcWindow->setAttribute(Qt::WA_DeleteOnClose);
        }
        m_calcWindow->setStore(m_history->store());
        m_calcWindow->setSubject(*subject, m_assumptions, calcContext());
        m_calcWindow->show();
        m_calcWindow->raise();
        m_calcWindow->activateWindow();
    });
}

void TMainForm::calcSelectionChanged()
{
    if (!m_calcWindow || !m_calcWindow->isVisible())
        return;
    ErrorReport::guard(this, [&] {
        if (const std::optional<CalcSubject> subject = m_tab1->calcListingOfSelectedRow())
            m_calcWindow->setSubject(*subject, m_assumptions, calcContext());
    });
}

void TMainForm::KalkulationAnnahmen1Click()
{
    ErrorReport::guard(this, [&] {
        CalcAssumptionsDialog dialog(this);
        dialog.setAssumptions(m_assumptions);
        if (dialog.exec() != QDialog::Accepted)
            return;
        m_assumptions = dialog.assumptions();
        if (!m_formStorage->saveAssumptions(m_assumptions))
            QMessageBox::critical(this, QStringLiteral("Fehler"), m_formStorage->errorString());
        m_tab1->updateCalcColumns();
        if (m_calcWindow)
            m_calcWindow->setAssumptions(m_assumptions, calcContext());
    });
}
