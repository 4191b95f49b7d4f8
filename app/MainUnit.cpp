/*
 * Builds the main window and routes its user actions. The constructor creates the registry, the
 * settings storage, two result models and one web profile shared by two pages. It then builds the
 * tabs, wraps each page in a browser object, adds the menus and sets the tab order. Each tab holds
 * a fixed settings panel above a splitter that puts a result list over a browser view. A "Renditen
 * finden" click runs a harvester to completion inside the handler, and the harvester reads the
 * panel values and the breakit flag through the SearchWindow interface. Settings are restored on
 * the first show and saved when a close is granted and when the window is destroyed; a close that
 * arrives during a search is carried out once the harvester returns.
 */
#include "app/MainUnit.h"

#include "app/AboutBoxUnit.h"
#include "app/DesktopFont.h"
#include "app/ErrorReport.h"
#include "app/ResultListView.h"
#include "app/WebLink.h"
#include "browser/IWebBrowser2.h"
#include "browser/webengine/PortalPage.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "harvest/QtMessagePump.h"
#include "harvest/immonet/ImmonetHarvester.h"
#include "harvest/is24/Is24Harvester.h"
#include "lists/CsvWriter.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "settings/CurrentUserRegistry.h"
#include "settings/FormStorage.h"
#include "settings/ProgramDir.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The two portal domains, used as the tab titles and inserted into each panel's instruction text.
const char *const Is24Domain = "immobilienscout24.de";
const char *const ImmonetDomain = "immonet.de";

// Spin edits have no bounds in practice.
constexpr double SpinLimit = 1e9;

// Returns the same pointer it was given, so creating, naming and assigning a control fit in one
// expression.
template <class Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The default font with only the bold flag set; used for both address edits and both instruction
// labels.
QFont boldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

// The glyph of an "all" button: two green check marks.
QIcon allIcon()
{
    // A 16 by 16 transparent pixmap holds the icon. The tick path (1.5,8.5) to (4,12) to (9,3.5)
    // is drawn twice, and the second copy is shifted 6 px to (7.5,8.5) to (10,12) to (15,3.5),
    // which still fits inside the 16 px width.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int dx : {0, 6}) {
        QPainterPath tick;
        tick.moveTo(1.5 + dx, 8.5);
        tick.lineTo(4.0 + dx, 12.0);
        tick.lineTo(9.0 + dx, 3.5);
        painter.drawPath(tick);
    }
    // The painter must finish on the pixmap before the pixmap is turned into an icon.
    painter.end();
    return QIcon(pixmap);
}

// Buttons are placed at absolute panel coordinates; the panels use no layout.
QPushButton *makeButton(QWidget *panel, const char *name, const QString &text, const QIcon &icon,
                        const QRect &geometry)
{
    auto *button = named(new QPushButton(icon, text, panel), name);
    button->setGeometry(geometry);
    // A focused button takes Enter itself; elsewhere Enter goes to the tab's default button.
    button->setAutoDefault(true);
    return button;
}

// Only a position is given, so adjustSize sizes the label to fit its text.
QLabel *makeLabel(QWidget *panel, const char *name, const QString &text, const QPoint &pos)
{
    auto *label = named(new QLabel(text, panel), name);
    label->move(pos);
    label->adjustSize();
    return label;
}

// The range is set before the value so that the value is not clamped to the default range of a
// QDoubleSpinBox.
QDoubleSpinBox *makeFloatSpin(QWidget *panel, const char *name, double value, const QRect &geometry,
                              const QString &hint)
{
    auto *spin = named(new QDoubleSpinBox(panel), name);
    spin->setDecimals(2);
    spin->setRange(-SpinLimit, SpinLimit);
    spin->setSingleStep(1.0);
    spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spin->setValue(value);
    spin->setGeometry(geometry);
    spin->setToolTip(hint);
    return spin;
}

QCheckBox *makeCheck(QWidget *panel, const char *name, const QString &text, const QRect &geometry)
{
    auto *check = named(new QCheckBox(text, panel), name);
    check->setGeometry(geometry);
    return check;
}

// The value of a floating-point spin edit as its text shows it, in extended precision: the
// text "3,57" gives 3.57L, not the double nearest to 3.57.
long double spinValue(const QDoubleSpinBox *spin, QChar decimalSeparator)
{
    // When the text does not parse with the given separator, the function falls back to the double
    // the spin holds, widened to long double.
    long double value = 0;
    if (ResultListModel::textToFloat(spin->cleanText(), decimalSeparator, value))
        return value;
    return static_cast<long double>(spin->value());
}

// Tooltip texts: rentHint is used by both rent spins, and taxHint by both tax spins and by
// MaklerEd.
QString rentHint()
{
    return QStringLiteral("Wird zur Berechnung der Soll Miete und Soll Rendite benutzt.");
}
QString taxHint()
{
    return QStringLiteral("Wird zur Berechnung des Endpreises benötigt.");
}

} // namespace

// A null registry is replaced with the current user's store. Order matters here: the models and
// pages must exist before createControls attaches them, the browser wrappers are built from the
// pages afterwards, and setTabOrders needs every widget in place.
TMainForm::TMainForm(std::unique_ptr<Registry> registry, QWidget *parent)
    : QMainWindow(parent), m_registry(registry ? std::move(registry) : createCurrentUserRegistry())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Morvane Tessaly " TESSALY_VERSION));

    // Applied to the window, this 8-point font is inherited by every child control that does not
    // set its own.
    setFont(DesktopFont::withPointSize(8));

    // The storage holds a reference to *m_registry. m_registry is declared before m_formStorage,
    // so the registry is destroyed after the storage.
    m_formStorage = std::make_unique<FormStorage>(*m_registry, programName(), decimalSeparator());
    m_list1 = new ResultListModel(ResultColumns::is24Captions(), decimalSeparator(), this);
    m_list2 = new ResultListModel(ResultColumns::immonetCaptions(), decimalSeparator(), this);

    // One named profile backs both pages, so the two portals share cookies and cached data.
    m_profile = new QWebEngineProfile(QStringLiteral("Tessaly"), this);
    m_page1 = new PortalPage(m_profile, this);
    m_page2 = new PortalPage(m_profile, this);

    createControls();
    m_browser1 = std::make_unique<WebEngineBrowser>(m_page1);
    m_browser2 = std::make_unique<WebEngineBrowser>(m_page2);
    createMenus();
    setTabOrders();

    // Client area 780 × 537 below the menu bar.
    resize(780, 537 + menuBar()->sizeHint().height());
}

TMainForm::~TMainForm()
{
    // The save runs with destroying set to true. It is wrapped in a guard with no parent window,
    // so no exception leaves the destructor and no report is tied to a half-destroyed window.
    ErrorReport::guard(nullptr, [&] { saveSettings(true); });
    // The views go first, then the pages, then the profile that the pages use.
    m_browser1.reset();
    m_browser2.reset();
    // Deleting the tab widget destroys the web views, its descendants, before the pages go. The
    // pointer is nulled so nothing later uses the deleted widget.
    delete PageControl1;
    PageControl1 = nullptr;
    // The pages and the profile are deleted by hand. Left to the QObject parent, the profile,
    // which was created before the pages, would be deleted first.
    delete m_page1;
    delete m_page2;
    delete m_profile;
}

QString TMainForm::is24StartAddress()
{
    return QStringLiteral("https://www.immobilienscout24.de/");
}
QString TMainForm::immonetStartAddress()
{
    return QStringLiteral("https://www.immonet.de/");
}

// The domain is inserted after the first words, so each tab's label names its own portal.
QString TMainForm::instructionText(const QString &domain)
{
    return QStringLiteral("Führen Sie eine Suche auf ") + domain +
           QStringLiteral(" durch und wenn Sie die Ergebnisliste sehen, klicken Sie auf "
                          "\"Renditen finden\". Durch einen Doppelklick auf einen Eintrag in der "
                          "Ergebnisliste, können Sie das dazugehörige Expose in Ihrem Browser "
                          "öffnen lassen.");
}

// Uses the first character of the default locale's decimal point, or '.' when that string is
// empty.
QChar TMainForm::decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

// fileName keeps the extension, while completeBaseName drops only the last suffix: "a.b.exe" gives
// "a.b".
QString TMainForm::programFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString TMainForm::programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void TMainForm::createControls()
{
    // Document mode plus setCentralWidget make the tab widget fill the client area below the menu
    // bar.
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // No frame around the pages: the panels' controls reach nearly to the right edge.
    PageControl1->setDocumentMode(true);
    setCentralWidget(PageControl1);

    // Builds one tab: a zero-margin vertical layout holds a raised panel of fixed height above a
    // splitter with the list over the browser. The reference parameters fill the caller's member
    // pointers.
    const auto makeSheet = [&](const char *name, QFrame *&panel, int panelHeight,
                               QSplitter *&splitter, const char *splitterName,
                               ResultListView *&list, const char *listName, ResultListModel *model,
                               const QList<int> &widths, QWebEngineView *&browser,
                               const char *browserName, QWebEnginePage *page, int browserHeight) {
        auto *sheet = named(new QWidget, name);
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);

        panel = new QFrame(sheet);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setFixedHeight(panelHeight);
        layout->addWidget(panel);

        // A 3 px handle, and neither pane can be dragged down to nothing.
        splitter = named(new QSplitter(Qt::Vertical, sheet), splitterName);
        splitter->setHandleWidth(3);
        splitter->setChildrenCollapsible(false);
        list = named(new ResultListView(splitter), listName);
        list->setModel(model);
        list->setColumnWidths(widths);
        browser = named(new QWebEngineView(splitter), browserName);
        browser->setPage(page);
        splitter->addWidget(list);
        splitter->addWidget(browser);
        // When the window is resized, only the browser pane grows or shrinks, and the list keeps
        // its height. Both sheets add up to the same height: 145+3+143+218 = 509 and 137+3+143+226
        // = 509.
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({143, browserHeight});
        layout->addWidget(splitter, 1);
        return sheet;
    };

    TabSheet1 =
        makeSheet("TabSheet1", Panel1, 145, Splitter1, "Splitter1", ListView1, "ListView1", m_list1,
                  ResultColumns::is24Widths(), WebBrowser1, "WebBrowser1", m_page1, 218);
    // makeSheet does not name the panel, so the panel gets its object name here.
    Panel1->setObjectName(QStringLiteral("Panel1"));
    TabSheet2 =
        makeSheet("TabSheet2", Panel2, 137, Splitter2, "Splitter2", ListView2, "ListView2", m_list2,
                  ResultColumns::immonetWidths(), WebBrowser2, "WebBrowser2", m_page2, 226);
    Panel2->setObjectName(QStringLiteral("Panel2"));

    PageControl1->addTab(TabSheet1, QString::fromLatin1(Is24Domain));
    PageControl1->addTab(TabSheet2, QString::fromLatin1(ImmonetDomain));
    // The second tab stays in the widget but is hidden; index 0 is the first portal.
    PageControl1->setTabVisible(1, false);
    PageControl1->setCurrentIndex(0);
    // The tab bar's keys (arrows, Ctrl+Tab) skip disabled tabs but not hidden ones: a hidden
    // tab that becomes current hands the page back to the first tab.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 when no tab is current, and that case is left alone.
        if (index >= 0 && !PageControl1->isTabVisible(index))
            PageControl1->setCurrentIndex(0);
    });

    createPanel1();
    createPanel2();

    // Both lists open a row on double click; only the first list reacts to mouse-down to show the
    // popup.
    connect(ListView1, &ResultListView::dblClick, this, &TMainForm::ListView1DblClick);
    connect(ListView2, &ResultListView::dblClick, this, &TMainForm::ListView2DblClick);
    connect(ListView1, &ResultListView::mouseDown, this, &TMainForm::ListView1MouseDown);
}

// Fills the first panel at absolute coordinates. The address edit starts with the portal's start
// address, and BitBtn1 is marked as the default button.
void TMainForm::createPanel1()
{
    QStyle *s = style();
    QWidget *p = Panel1;
    Edit1 = named(new QLineEdit(is24StartAddress(), p), "Edit1");
    Edit1->setGeometry(8, 8, 377, 21);
    Edit1->setFont(boldFont());
    BitBtn1 = makeButton(p, "BitBtn1", QStringLiteral("Internetseite öffnen"),
                         s->standardIcon(QStyle::SP_DialogOkButton), {392, 8, 145, 25});
    BitBtn1->setDefault(true);
    BitBtn2 = makeButton(p, "BitBtn2", QStringLiteral("Renditen finden"),
                         s->standardIcon(QStyle::SP_BrowserReload), {544, 8, 145, 25});
    BitBtn3 = makeButton(p, "BitBtn3", QStringLiteral("Cancel"),
                         s->standardIcon(QStyle::SP_DialogCancelButton), {696, 8, 81, 25});
    BitBtn4 = makeButton(p, "BitBtn4", QStringLiteral("Liste leeren"),
                         s->standardIcon(QStyle::SP_DialogDiscardButton), {392, 32, 145, 25});
    Label1 = makeLabel(p, "Label1", QStringLiteral("Miete pro m² soll:"), {8, 32});
    MieteSollEd = makeFloatSpin(p, "MieteSollEd", 5, {104, 32, 73, 21}, rentHint());
    ExportBtn = makeButton(p, "ExportBtn", QStringLiteral("Als CSV Datei exportieren..."),
                           allIcon(), {544, 32, 185, 25});
    Label3 = makeLabel(p, "Label3", QStringLiteral("Grunderwerbsteuer:"), {184, 32});
    SteuerEd = makeFloatSpin(p, "SteuerEd", 3.5, {288, 32, 73, 21}, taxHint());
    Label4 = makeLabel(p, "Label4", QStringLiteral("%"), {368, 32});
    FilterBaujahrCheck =
        makeCheck(p, "FilterBaujahrCheck", QStringLiteral("Nur Baujahr ab:"), {8, 56, 97, 17});
    // The range is widened before the value is set: a QSpinBox's default range of 0 to 99 would
    // clamp 1990 down to 99.
    BauJahrEd = named(new QSpinBox(p), "BauJahrEd");
    BauJahrEd->setRange(-1000000000, 1000000000);
    BauJahrEd->setSingleStep(1);
    BauJahrEd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BauJahrEd->setValue(1990);
    BauJahrEd->setGeometry(104, 56, 73, 21);
    // The explanation of the year filter is shown as a tooltip like the other hints.
    BauJahrEd->setToolTip(QStringLiteral(
        "Da Sie im Immobilienscout24 bei den Anlageobjekten nicht nach Baujahr filtern können, "
        "können Sie hier noch einen Filter nach Baujahr hinzufügen."));
    KeinGewerbeCheck = makeCheck(p, "KeinGewerbeCheck", QStringLiteral("Keine Gewerbeflächen"),
                                 {184, 56, 193, 17});
    WohnflgleichGesamtFlCheck =
        makeCheck(p, "WohnflgleichGesamtFlCheck",
                  QStringLiteral("Wohnfläche muss gleich Gesamtfläche sein"), {184, 72, 377, 17});
    OnlyIstRenditeCheck = makeCheck(
        p, "OnlyIstRenditeCheck", QStringLiteral("Nur Ist Renditen berechnen"), {440, 72, 257, 17});
    Label2 = named(new QLabel(instructionText(QString::fromLatin1(Is24Domain)), p), "Label2");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setFont(boldFont());
    Label2->setGeometry(8, 96, 711, 41);

    // BitBtn3 only sets the breakit flag; a running search has to notice the flag itself.
    connect(BitBtn1, &QPushButton::clicked, this, &TMainForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TMainForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TMainForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TMainForm::BitBtn4Click);
    connect(ExportBtn, &QPushButton::clicked, this, &TMainForm::AlsCSVDateiexportieren1Click);
}

// Mirrors the first panel without the year filter and the check boxes, and adds the commission
// spin MaklerEd.
void TMainForm::createPanel2()
{
    QStyle *s = style();
    QWidget *p = Panel2;
    Edit2 = named(new QLineEdit(immonetStartAddress(), p), "Edit2");
    Edit2->setGeometry(8, 8, 377, 21);
    Edit2->setFont(boldFont());
    BitBtn5 = makeButton(p, "BitBtn5", QStringLiteral("Internetseite öffnen"),
                         s->standardIcon(QStyle::SP_DialogOkButton), {392, 8, 145, 25});
    BitBtn5->setDefault(true);
    BitBtn6 = makeButton(p, "BitBtn6", QStringLiteral("Renditen finden"),
                         s->standardIcon(QStyle::SP_BrowserReload), {544, 8, 145, 25});
    BitBtn7 = makeButton(p, "BitBtn7", QStringLiteral("Cancel"),
                         s->standardIcon(QStyle::SP_DialogCancelButton), {696, 8, 81, 25});
    BitBtn8 = makeButton(p, "BitBtn8", QStringLiteral("Liste leeren"),
                         s->standardIcon(QStyle::SP_DialogDiscardButton), {392, 32, 145, 25});
    Label5 = makeLabel(p, "Label5", QStringLiteral("Miete pro m² soll:"), {8, 32});
    RxSpinEdit1 = makeFloatSpin(p, "RxSpinEdit1", 5, {104, 32, 73, 21}, rentHint());
    BitBtn9 = makeButton(p, "BitBtn9", QStringLiteral("Als CSV Datei exportieren..."), allIcon(),
                         {544, 32, 185, 25});
    Label7 = makeLabel(p, "Label7", QStringLiteral("Grunderwerbssteuer:"), {184, 32});
    RxSpinEdit2 = makeFloatSpin(p, "RxSpinEdit2", 3.5, {288, 32, 73, 21}, taxHint());
    Label8 = makeLabel(p, "Label8", QStringLiteral("%"), {368, 32});
    Label9 = makeLabel(p, "Label9", QStringLiteral("Maklerprovision:"), {184, 56});
    MaklerEd = makeFloatSpin(p, "MaklerEd", 7, {288, 56, 73, 21}, taxHint());
    Label10 = makeLabel(p, "Label10", QStringLiteral("%"), {368, 56});
    Label6 = named(new QLabel(instructionText(QString::fromLatin1(ImmonetDomain)), p), "Label6");
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label6->setFont(boldFont());
    Label6->setGeometry(8, 80, 711, 41);

    connect(BitBtn5, &QPushButton::clicked, this, &TMainForm::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TMainForm::BitBtn6Click);
    // Both Cancel buttons share BitBtn3Click, because both tabs stop a search through the same
    // m_breakit flag.
    connect(BitBtn7, &QPushButton::clicked, this, &TMainForm::BitBtn3Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TMainForm::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TMainForm::BitBtn9Click);
}

void TMainForm::createMenus()
{
    // The "Datei" menu holds only the export action, and that action exports the first list.
    Datei1 = named(menuBar()->addMenu(QStringLiteral("Datei")), "Datei1");
    AlsCSVDateiexportieren1 =
        named(Datei1->addAction(QStringLiteral("Als CSV Datei exportieren...")),
              "AlsCSVDateiexportieren1");
    // "Über" is an action placed directly on the menu bar, with no submenu.
    ber1 = named(menuBar()->addAction(QStringLiteral("Über")), "ber1");
    connect(AlsCSVDateiexportieren1, &QAction::triggered, this,
            &TMainForm::AlsCSVDateiexportieren1Click);
    connect(ber1, &QAction::triggered, this, &TMainForm::ber1Click);

    // The context menu is only shown for ListView1. Both of its actions act on the selected row of
    // the first list.
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    Expose1 = named(PopupMenu1->addAction(QStringLiteral("Expose..")), "Expose1");
    Impressum1 = named(PopupMenu1->addAction(QStringLiteral("Impressum...")), "Impressum1");
    connect(Expose1, &QAction::triggered, this, &TMainForm::ListView1DblClick);
    connect(Impressum1, &QAction::triggered, this, &TMainForm::Impressum1Click);

    // One dialog is reused for both exports. It starts in the Documents folder, appends "csv" to a
    // name that has no suffix, and does not ask before overwriting an existing file.
    SaveDialog1 = named(new QFileDialog(this), "SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilter(QStringLiteral("CSV-Dateien (*.csv)"));
    SaveDialog1->setDefaultSuffix(QStringLiteral("csv"));
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, true);
    SaveDialog1->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void TMainForm::setTabOrders()
{
    // Consecutive pairs are chained with setTabOrder. The 15 widgets here give 14 links (Edit1 to
    // BitBtn1, BitBtn1 to BitBtn2, and so on), and the 11 widgets of order2 give 10.
    const QList<QWidget *> order1 = {Edit1,
                                     BitBtn1,
                                     BitBtn2,
                                     BitBtn3,
                                     BitBtn4,
                                     MieteSollEd,
                                     ExportBtn,
                                     SteuerEd,
                                     FilterBaujahrCheck,
                                     BauJahrEd,
                                     KeinGewerbeCheck,
                                     WohnflgleichGesamtFlCheck,
                                     OnlyIstRenditeCheck,
                                     ListView1,
                                     WebBrowser1};
    const QList<QWidget *> order2 = {Edit2,    BitBtn5,     BitBtn6,    BitBtn7,
                                     BitBtn8,  RxSpinEdit1, BitBtn9,    RxSpinEdit2,
                                     MaklerEd, ListView2,   WebBrowser2};
    for (const auto &order : {order1, order2})
        for (int i = 1; i < order.size(); ++i)
            setTabOrder(order.at(i - 1), order.at(i));
}

// --- SearchWindow ----------------------------------------------------------------------------

QString TMainForm::caption() const
{
    // For SearchWindow, the caption is the window title.
    return windowTitle();
}

void TMainForm::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

HarvestSettings TMainForm::settingsValues() const
{
    // Rent, tax, year and the four checks come from the first panel; only Makler comes from the
    // second panel's MaklerEd. Float values keep the precision of their text through spinValue.
    const QChar separator = decimalSeparator();
    HarvestSettings values;
    values.MieteSoll = spinValue(MieteSollEd, separator);
    values.Steuer = spinValue(SteuerEd, separator);
    values.BauJahr = BauJahrEd->value();
    values.FilterBaujahr = FilterBaujahrCheck->isChecked();
    values.KeinGewerbe = KeinGewerbeCheck->isChecked();
    values.WohnflgleichGesamtFl = WohnflgleichGesamtFlCheck->isChecked();
    values.OnlyIstRendite = OnlyIstRenditeCheck->isChecked();
    values.Makler = spinValue(MaklerEd, separator);
    return values;
}

// The leading :: reaches the free function, which this member's own name would otherwise hide.
QString TMainForm::GetProgramDir(bool create)
{
    return ::GetProgramDir(create);
}

void TMainForm::SaveCSV(const QString &fname)
{
    writeCsv(fname, *m_list1);
}

void TMainForm::SaveCSV2(const QString &fname)
{
    writeCsv(fname, *m_list2);
}

// Handles each writer result differently: Written does nothing, CannotCreate shows a modal error
// box, and NameTooLong throws. In the export handlers, the surrounding guard reports that
// exception.
void TMainForm::writeCsv(const QString &fname, const ResultListModel &list)
{
    switch (CsvWriter::write(fname, list)) {
    case CsvWriter::Result::Written:
        break;
    case CsvWriter::Result::CannotCreate: {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"),
                        CsvWriter::cannotCreateText(), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("CsvErrorBox"));
        box.exec();
        break;
    }
    case CsvWriter::Result::NameTooLong:
        throw std::runtime_error(CsvWriter::nameTooLongText().toStdString());
    }
}

// --- Saved settings and placement ------------------------------------------------------------

StoredSettings TMainForm::storedSettings() const
{
    // Only the seven stored values are collected; neither MaklerEd nor the second panel's spins
    // are included.
    const QChar separator = decimalSeparator();
    StoredSettings settings;
    settings.SteuerEd = spinValue(SteuerEd, separator);
    settings.MieteSollEd = spinValue(MieteSollEd, separator);
    settings.BauJahrEd = BauJahrEd->value();
    settings.FilterBaujahrCheck = FilterBaujahrCheck->isChecked();
    settings.KeinGewerbeCheck = KeinGewerbeCheck->isChecked();
    settings.WohnflgleichGesamtFlCheck = WohnflgleichGesamtFlCheck->isChecked();
    settings.OnlyIstRenditeCheck = OnlyIstRenditeCheck->isChecked();
    return settings;
}

void TMainForm::setStoredSettings(const StoredSettings &settings)
{
    // The long double values are narrowed to double, and each spin clamps them to its own range.
    SteuerEd->setValue(static_cast<double>(settings.SteuerEd));
    MieteSollEd->setValue(static_cast<double>(settings.MieteSollEd));
    // A NaN or infinite year leaves the spin unchanged. Other values are clamped to the spin's
    // range and then rounded: 1990.6 gives 1991, and 5e12 gives 1000000000.
    if (std::isfinite(settings.BauJahrEd))
        BauJahrEd->setValue(static_cast<int>(std::llround(std::clamp<long double>(
            settings.BauJahrEd, BauJahrEd->minimum(), BauJahrEd->maximum()))));
    FilterBaujahrCheck->setChecked(settings.FilterBaujahrCheck);
    KeinGewerbeCheck->setChecked(settings.KeinGewerbeCheck);
    WohnflgleichGesamtFlCheck->setChecked(settings.WohnflgleichGesamtFlCheck);
    OnlyIstRenditeCheck->setChecked(settings.OnlyIstRenditeCheck);
}

PlacementData TMainForm::placement() const
{
    PlacementData data;
    // The window counts as minimized when it is minimized itself or when the application state is
    // hidden.
    if (isMinimized() || QGuiApplication::applicationState() == Qt::ApplicationHidden)
        data.showCmd = static_cast<int>(ShowState::Minimized);
    else if (isMaximized())
        data.showCmd = static_cast<int>(ShowState::Maximized);
    else
        data.showCmd = static_cast<int>(ShowState::Normal);
    // A window that never was minimized or maximized has no positions for those states.
    data.minPosition = QPoint(-1, -1);
    data.maxPosition = QPoint(-1, -1);
    // The normal rectangle is the client rectangle (without the frame), so that a restore
    // puts the window exactly where it was whatever frame the window manager adds.
    const QRect normal =
        (isMaximized() || isMinimized() || isFullScreen()) && normalGeometry().isValid()
            ? normalGeometry()
            : geometry();
    // The rectangle is stored as edges with right = left + width. For example, geometry (10,20) of
    // size 780x560 gives right 790 and bottom 580, and applyPlacement subtracts the edges to get
    // the size back.
    data.normalRect = {normal.left(), normal.top(), normal.left() + normal.width(),
                       normal.top() + normal.height()};
    return data;
}

int TMainForm::pixelsPerInch() const
{
    // Falls back to the primary screen, then to 96 dpi when there is no screen at all.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

QSize TMainForm::primaryScreenSize() const
{
    const QScreen *s = QGuiApplication::primaryScreen();
    // Returns an invalid, empty size when there is no primary screen.
    return s ? s->size() : QSize();
}

void TMainForm::applyPlacement(const PlacementData &placement)
{
    const PlacementRect &r = placement.normalRect;
    // The exact inverse of the edge conversion in placement().
    setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TMainForm::applyShowState(ShowState state)
{
    // Clears only the minimized and maximized bits and keeps the others, such as full screen.
    // Normal adds neither bit.
    Qt::WindowStates states = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == ShowState::Maximized)
        states |= Qt::WindowMaximized;
    else if (state == ShowState::Minimized)
        states |= Qt::WindowMinimized;
    setWindowState(states);
}

void TMainForm::restoreSettings()
{
    // Starting from the current control values means any value the storage does not restore keeps
    // the constructor's default.
    StoredSettings settings = storedSettings();
    m_formStorage->restore(*this, settings);
    setStoredSettings(settings);
}

void TMainForm::saveSettings(bool destroying)
{
    // A failed save is reported with the storage's error text. While the window is being
    // destroyed, the box gets no parent.
    if (!m_formStorage->save(*this, storedSettings(), destroying)) {
        QMessageBox::critical(destroying ? nullptr : this, QStringLiteral("Fehler"),
                              m_formStorage->errorString());
    }
}

// --- Window events ---------------------------------------------------------------------------

void TMainForm::setVisible(bool visible)
{
    // m_shownOnce makes the restore happen only once. It runs before the base setVisible, so the
    // placement applies before the window appears; FormShow runs after, on the visible window.
    const bool firstShow = visible && !m_shownOnce;
    if (firstShow) {
        m_shownOnce = true;
        ErrorReport::guard(this, [&] { restoreSettings(); });
    }
    QMainWindow::setVisible(visible);
    if (firstShow)
        FormShow();
}

void TMainForm::setSearchRunning(bool running)
{
    // The flag is read back through searchRunning(), both by closeEvent and by finishPendingClose.
    m_searchRunning = running;
    // A page's dialog would hold the search in its modal loop.
    m_page1->setDialogsSuppressed(running);
    m_page2->setDialogsSuppressed(running);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // FormCloseQuery always grants the close, and it also sets breakit so that a running search
    // stops.
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    // The settings are saved when the close is granted, also during a search; the close the
    // window carries out itself once that search has ended saves nothing more.
    const bool deferredClose = m_closePending && !m_searchRunning;
    if (!deferredClose)
        ErrorReport::guard(this, [&] { saveSettings(false); });
    if (m_searchRunning) {
        // The close is granted; it is carried out once the search has seen breakit, written
        // its autosave and returned. The window stays on screen until then.
        m_closePending = true;
        event->ignore();
        return;
    }
    // Once the close is accepted, closeDone reports true.
    m_closePending = false;
    m_closeDone = true;
    event->accept();
}

void TMainForm::finishPendingClose()
{
    // Called after each harvester run returns. It closes the window only if a close came in during
    // that run and no search is still running.
    if (m_closePending && !m_searchRunning)
        close();
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // Keys pressed inside either browser view, or inside a child of one, go to the web page
    // untouched.
    QWidget *focus = focusWidget();
    const bool inBrowser =
        focus && (WebBrowser1->isAncestorOf(focus) || WebBrowser2->isAncestorOf(focus) ||
                  focus == WebBrowser1 || focus == WebBrowser2);
    // The current tab decides which panel's buttons Enter and Escape press.
    const bool tab2 = PageControl1->currentWidget() == TabSheet2;
    // Enter of the keypad comes with the keypad modifier and acts as Return.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // A key counts as plain only with no modifiers at all, or with the keypad modifier together
    // with Enter; Ctrl+Return, for example, passes through.
    const bool plain = modifiers == Qt::NoModifier ||
                       (modifiers == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (!inBrowser && plain) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            (tab2 ? BitBtn5 : BitBtn1)->click();
            event->accept();
            return;
        case Qt::Key_Escape:
            (tab2 ? BitBtn7 : BitBtn3)->click();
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
    // The first show opens the first tab's address in the first browser; the second browser is not
    // navigated here.
    ErrorReport::guard(this, [&] { BitBtn1Click(); });
}

void TMainForm::FormCloseQuery(bool &canClose)
{
    m_breakit = true;
    canClose = true;
}

void TMainForm::BitBtn1Click()
{
    // Navigates to whatever text Edit1 holds, unchecked; errors go to the error report.
    ErrorReport::guard(this, [&] { m_browser1->Navigate(Edit1->text()); });
}

void TMainForm::BitBtn5Click()
{
    ErrorReport::guard(this, [&] { m_browser2->Navigate(Edit2->text()); });
}

void TMainForm::BitBtn3Click()
{
    m_breakit = true;
}

void TMainForm::ber1Click()
{
    ErrorReport::guard(this, [&] {
        // Nothing happens when no about box has been set.
        if (m_aboutBox)
            m_aboutBox->exec();
    });
}

void TMainForm::BitBtn2Click()
{
    // The harvester runs to completion inside this call, with a local pump, the window as
    // SearchWindow, the first model and the registry. finishPendingClose runs after the guard, so
    // a close that came during the search is carried out even if the harvest threw.
    ErrorReport::guard(this, [&] {
        QtMessagePump pump;
        Is24Harvester harvester(*m_browser1, pump, *this, *m_list1, *m_registry, programFileName(),
                                decimalSeparator());
        harvester.run();
    });
    finishPendingClose();
}

void TMainForm::BitBtn6Click()
{
    ErrorReport::guard(this, [&] {
        // Same as BitBtn2Click, but for the second browser and list with the second harvester.
        QtMessagePump pump;
        ImmonetHarvester harvester(*m_browser2, pump, *this, *m_list2, *m_registry,
                                   programFileName(), decimalSeparator());
        harvester.run();
    });
    finishPendingClose();
}

void TMainForm::BitBtn4Click()
{
    // Clears only the first list; BitBtn8 clears the second.
    m_list1->clear();
}

void TMainForm::BitBtn8Click()
{
    m_list2->clear();
}

void TMainForm::openCell(const ResultListView &view, const ResultListModel &list, int column)
{
    // selectedRow is below 0 when no row is selected. A column past the row's cells opens nothing:
    // a row of 3 cells asked for column 5 is ignored.
    const int row = view.selectedRow();
    if (row < 0)
        return;
    const QStringList cells = list.cells(row);
    if (column < cells.size())
        WebLink::open(cells.at(column));
}

void TMainForm::ListView1DblClick()
{
    // Opens the link column of the selected row in the first list; the popup's Expose action uses
    // the same handler.
    ErrorReport::guard(this, [&] { openCell(*ListView1, *m_list1, ResultColumns::LinkColumn); });
}

void TMainForm::ListView2DblClick()
{
    ErrorReport::guard(this, [&] { openCell(*ListView2, *m_list2, ResultColumns::LinkColumn); });
}

void TMainForm::Impressum1Click()
{
    // Opens the selected row's imprint column of the first list.
    ErrorReport::guard(this,
                       [&] { openCell(*ListView1, *m_list1, ResultColumns::ImpressumColumn); });
}

void TMainForm::ListView1MouseDown(Qt::MouseButton button, const QPoint &viewportPos)
{
    // The popup appears only on a right click while a row is selected. The viewport point is
    // mapped to screen coordinates.
    if (button != Qt::RightButton || ListView1->selectedRow() < 0)
        return;
    PopupMenu1->popup(ListView1->viewport()->mapToGlobal(viewportPos));
}

QString TMainForm::askExportFileName()
{
    // Returns empty when the dialog is cancelled or when no file is selected.
    if (SaveDialog1->exec() != QDialog::Accepted)
        return {};
    const QStringList files = SaveDialog1->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void TMainForm::AlsCSVDateiexportieren1Click()
{
    // The menu action and ExportBtn share this handler; both export the first list.
    ErrorReport::guard(this, [&] {
        const QString fname = askExportFileName();
        if (!fname.isEmpty())
            SaveCSV(fname);
    });
}

void TMainForm::BitBtn9Click()
{
    // The second tab's export button writes the second list through SaveCSV2.
    ErrorReport::guard(this, [&] {
        const QString fname = askExportFileName();
        if (!fname.isEmpty())
            SaveCSV2(fname);
    });
}
