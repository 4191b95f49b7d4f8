/*
 * Builds the calculation window and keeps it in step with one listing. setSubject takes the
 * listing and, when a store and key exist, reads the user's overrides and the price sightings from
 * the history. showOverrides copies the overrides into the check boxes, spin boxes and combo, and
 * update recomputes the result and refills the figures, steps and year table from a fresh
 * CalcReport. A user edit to any of these fields reaches overridesEdited, which rebuilds the
 * overrides from the widgets, stores them and recomputes. m_loading is set while the code itself
 * writes into the widgets, so those writes do not come back as user edits.
 */
#include "app/calc/CalcWindow.h"

#include "app/calc/CalcPdf.h"
#include "app/calc/CalcReport.h"
#include "app/platform/SaveFileDialog.h"
#include "calc/Calculation.h"
#include "calc/Cents.h"
#include "export/CsvWriter.h"
#include "history/HistoryStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Spin boxes start disabled, and the check box made by ownBox enables one only while the user
// takes that value over. The German locale makes the box show and read values with a decimal
// comma.
QDoubleSpinBox *moneySpin(QWidget *parent, const char *name, const QString &accessibleName,
                          double maximum, const QString &suffix)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setLocale(QLocale(QLocale::German, QLocale::Germany));
    spin->setDecimals(2);
    spin->setRange(0, maximum);
    spin->setSuffix(suffix);
    spin->setAlignment(Qt::AlignRight);
    spin->setAccessibleName(accessibleName);
    spin->setEnabled(false);
    return spin;
}

// The box's toggled state drives the spin box's enabled state directly, so unchecking a box
// disables its field at once.
QCheckBox *ownBox(QWidget *parent, const char *name, const QString &caption, QWidget *spin)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    QObject::connect(box, &QCheckBox::toggled, spin, &QWidget::setEnabled);
    return box;
}

// Rounds rather than truncates, so a value such as 0.29 still gives 29 cents. In binary it times
// 100 is 28.999…, which truncation would turn into 28.
qint64 hundredths(const QDoubleSpinBox *spin)
{
    return std::llround(spin->value() * 100);
}

} // namespace

// Qt::Window makes this a top-level window even when it has a parent.
CalcWindow::CalcWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("CalcWindow"));
    setWindowTitle(QStringLiteral("Kalkulation"));
    resize(980, 680);

    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("TitleLabel"));
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_title->setFont(bold);
    m_title->setWordWrap(true);
    m_address = new QLabel(this);
    m_address->setObjectName(QStringLiteral("AddressLabel"));
    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("LinkLabel"));
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The page's texts are shown as written, never as markup.
    for (QLabel *label : {m_title, m_address, m_link}) {
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }

    auto *middle = new QHBoxLayout;
    layout->addLayout(middle, 3);
    auto *left = new QVBoxLayout;
    middle->addLayout(left, 2);

    auto *own = new QGroupBox(QStringLiteral("Eigene Angaben zu diesem Angebot"), this);
    auto *grid = new QGridLayout(own);
    m_rent = moneySpin(own, "RentOverride", QStringLiteral("Eigene Kaltmiete pro Monat"), 1e6,
                       QStringLiteral(" €"));
    m_ownRent = ownBox(own, "OwnRent", QStringLiteral("Kaltmiete pro Monat:"), m_rent);
    m_hausgeld =
        moneySpin(own, "HausgeldOverride", QStringLiteral("Nicht umlegbares Hausgeld pro Monat"),
                  1e5, QStringLiteral(" €"));
    m_ownHausgeld = ownBox(own, "OwnHausgeld",
                           QStringLiteral("Hausgeld, nicht umlegbar, pro Monat:"), m_hausgeld);
    m_commission = moneySpin(own, "CommissionOverride", QStringLiteral("Eigene Maklerprovision"),
                             20, QStringLiteral(" %"));
    m_ownCommission =
        ownBox(own, "OwnCommission", QStringLiteral("Maklerprovision:"), m_commission);
    m_land = new QComboBox(own);
    m_land->setObjectName(QStringLiteral("LandOverride"));
    m_land->setAccessibleName(QStringLiteral("Bundesland"));
    // Item data 0 stands for the Land as the search found it. Keys 1 to Laender::Count follow, and
    // overridesEdited turns the selected data back into a Land through Laender::fromKey.
    m_land->addItem(QStringLiteral("wie gefunden"), 0);
    for (int key = 1; key <= Laender::Count; ++key)
        m_land->addItem(Laender::name(Laender::fromKey(key)), key);
    m_buildingShare = moneySpin(own, "BuildingShareOverride",
                                QStringLiteral("Eigener Gebäudeanteil"), 100, QStringLiteral(" %"));
    m_ownBuildingShare =
        ownBox(own, "OwnBuildingShare", QStringLiteral("Gebäudeanteil (AfA):"), m_buildingShare);
    int row = 0;
    // Each check box and spin box share one grid row. Both a toggle and every value change call
    // overridesEdited, so checking a box both enables the field and recomputes with it.
    for (const auto &[box, spin] : {std::pair<QCheckBox *, QDoubleSpinBox *>{m_ownRent, m_rent},
                                    {m_ownHausgeld, m_hausgeld},
                                    {m_ownCommission, m_commission},
                                    {m_ownBuildingShare, m_buildingShare}}) {
        grid->addWidget(box, row, 0);
        grid->addWidget(spin, row++, 1);
        connect(box, &QCheckBox::toggled, this, &CalcWindow::overridesEdited);
        connect(spin, &QDoubleSpinBox::valueChanged, this, &CalcWindow::overridesEdited);
    }
    auto *landLabel = new QLabel(QStringLiteral("Bundesland:"), own);
    landLabel->setBuddy(m_land);
    grid->addWidget(landLabel, row, 0);
    grid->addWidget(m_land, row, 1);
    // The Land combo takes the row after the four pairs. The degressive check box takes the next
    // row and spans both columns.
    connect(m_land, &QComboBox::currentIndexChanged, this, &CalcWindow::overridesEdited);
    m_degressiveAfa =
        new QCheckBox(QStringLiteral("Degressive AfA 5 % (Baujahr ab 2023, prüfen)"), own);
    m_degressiveAfa->setObjectName(QStringLiteral("DegressiveAfa"));
    // Stays disabled until update finds that the result allows degressive AfA.
    m_degressiveAfa->setEnabled(false);
    grid->addWidget(m_degressiveAfa, ++row, 0, 1, 2);
    connect(m_degressiveAfa, &QCheckBox::toggled, this, &CalcWindow::overridesEdited);
    left->addWidget(own);

    m_figures = new QTreeWidget(this);
    m_figures->setObjectName(QStringLiteral("Figures"));
    m_figures->setAccessibleName(QStringLiteral("Kennzahlen"));
    m_figures->setHeaderLabels({QStringLiteral("Kennzahl"), QStringLiteral("Wert")});
    m_figures->setRootIsDecorated(false);
    m_figures->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    left->addWidget(m_figures);

    m_steps = new QListWidget(this);
    m_steps->setObjectName(QStringLiteral("Steps"));
    m_steps->setAccessibleName(QStringLiteral("Rechenweg"));
    m_steps->setWordWrap(true);
    m_steps->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    middle->addWidget(m_steps, 6);

    m_years = new QTableWidget(this);
    m_years->setObjectName(QStringLiteral("Years"));
    m_years->setAccessibleName(QStringLiteral("Die ersten zehn Jahre"));
    m_years->verticalHeader()->hide();
    m_years->verticalHeader()->setDefaultSectionSize(m_years->fontMetrics().height() + 6);
    m_years->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_years->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_years, 2);

    auto *pdf = new QPushButton(QStringLiteral("Als PDF speichern…"), this);
    pdf->setObjectName(QStringLiteral("PdfButton"));
    connect(pdf, &QPushButton::clicked, this, &CalcWindow::savePdf);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pdf);
    layout->addLayout(buttons);
}

// Order matters here. The subject's search Land is first copied into the context, then the
// history's overrides replace those the subject brought. showOverrides and update read only after
// that. Without a store or a key, the subject's own overrides and no prices are used.
void CalcWindow::setSubject(const CalcSubject &subject, const CalcAssumptions &assumptions,
                            const CalcContext &context)
{
    m_subject = subject;
    m_assumptions = assumptions;
    m_context = context;
    m_context.searchLand = subject.searchLand;
    m_prices.clear();
    // A zero from listingOf means the history knows no listing under this key, so no prices are
    // read.
    if (m_store && !subject.key.isEmpty()) {
        m_subject.listing.overrides = m_store->overrides(subject.key);
        if (const qint64 listing = m_store->listingOf(subject.key))
            for (const SightingRecord &sighting : m_store->sightings(listing))
                m_prices.append({sighting.seen, sighting.price});
    }
    m_title->setText(subject.title);
    m_address->setText(subject.address);
    m_link->setText(subject.link);
    showOverrides();
    update();
}

// Keeps the shown listing and its overrides. Only the search Land is carried over into the new
// context before recomputing.
void CalcWindow::setAssumptions(const CalcAssumptions &assumptions, const CalcContext &context)
{
    m_assumptions = assumptions;
    m_context = context;
    m_context.searchLand = m_subject.searchLand;
    update();
}

// Rates are held in thousandths of the percent shown, so 3570 units shows as 3.57 %. A field whose
// override is absent keeps its old value here, and the following update fills it with the computed
// one.
void CalcWindow::showOverrides()
{
    const CalcOverrides &o = m_subject.listing.overrides;
    m_loading = true;
    m_ownRent->setChecked(o.coldRentCents.has_value());
    if (o.coldRentCents)
        m_rent->setValue(*o.coldRentCents / 100.0);
    m_ownHausgeld->setChecked(o.hausgeldShareCents.has_value());
    if (o.hausgeldShareCents)
        m_hausgeld->setValue(*o.hausgeldShareCents / 100.0);
    m_ownCommission->setChecked(o.commission.has_value());
    if (o.commission)
        m_commission->setValue(o.commission->units / 1000.0);
    // findData gives -1 for a Land not in the combo, and qMax turns that into index 0, "wie
    // gefunden".
    m_land->setCurrentIndex(qMax(0, m_land->findData(int(o.land))));
    m_ownBuildingShare->setChecked(o.buildingShare.has_value());
    if (o.buildingShare)
        m_buildingShare->setValue(o.buildingShare->units / 1000.0);
    m_degressiveAfa->setChecked(o.degressiveAfa);
    m_loading = false;
}

// Every override is rebuilt from the widgets rather than patched, so an unchecked box drops its
// value. Rates go back as thousandths: 3.57 % becomes Rate{3570}.
void CalcWindow::overridesEdited()
{
    if (m_loading)
        return;
    CalcOverrides o;
    if (m_ownRent->isChecked())
        o.coldRentCents = hundredths(m_rent);
    if (m_ownHausgeld->isChecked())
        o.hausgeldShareCents = hundredths(m_hausgeld);
    if (m_ownCommission->isChecked())
        o.commission = Rate{std::llround(m_commission->value() * 1000)};
    o.land = Laender::fromKey(m_land->currentData().toInt());
    if (m_ownBuildingShare->isChecked())
        o.buildingShare = Rate{std::llround(m_buildingShare->value() * 1000)};
    // The degressive flag counts only while its box is enabled. A box left checked while the
    // result no longer allows degressive AfA is ignored.
    o.degressiveAfa = m_degressiveAfa->isChecked() && m_degressiveAfa->isEnabled();
    m_subject.listing.overrides = o;
    // When the store write fails, the overrides still stay in m_subject for this window and the
    // figures are still recomputed below.
    if (m_store && !m_subject.key.isEmpty() && !m_store->setOverrides(m_subject.key, o))
        QMessageBox::warning(this, QStringLiteral("Kalkulation"),
                             QStringLiteral("Die eigenen Angaben konnten nicht im Verlauf "
                                            "gespeichert werden; sie gelten nur, solange "
                                            "dieses Fenster offen ist."));
    update();
}

void CalcWindow::update()
{
    // The result is recomputed on every call. The report built here feeds only the display;
    // savePdfTo builds its own report from m_result.
    m_result = Calculation::compute(m_subject.listing, m_assumptions, m_context);
    const CalcReport report = CalcReport::make(m_subject, m_result, m_assumptions, m_context, m_prices);

    // The fields the user has not taken over show what the calculation uses.
    m_loading = true;
    if (!m_ownRent->isChecked())
        m_rent->setValue(m_result.monthlyRentCents / 100.0);
    // The Hausgeld field is per month, so it shows maintenance plus management split into twelve
    // parts through Cents::divided.
    if (!m_ownHausgeld->isChecked())
        m_hausgeld->setValue(
            Cents::divided(m_result.maintenanceCents + m_result.managementCents, 12) / 100.0);
    if (!m_ownCommission->isChecked())
        m_commission->setValue(m_result.commissionRate.units / 1000.0);
    if (!m_ownBuildingShare->isChecked())
        m_buildingShare->setValue(m_result.buildingShareRate.units / 1000.0);
    // Only the enabled state follows the result. A checked box counts in overridesEdited only
    // while it is enabled.
    m_degressiveAfa->setEnabled(m_result.afaDegressivePossible);
    m_loading = false;

    m_figures->clear();
    for (const auto &[caption, text] : report.figures)
        m_figures->addTopLevelItem(new QTreeWidgetItem({caption, text}));
    m_steps->clear();
    m_steps->addItems(report.steps);
    // clear() removes the old items and header labels. The column count comes from the captions,
    // so a row with fewer cells leaves the rest empty.
    m_years->clear();
    m_years->setColumnCount(report.yearCaptions.size());
    m_years->setHorizontalHeaderLabels(report.yearCaptions);
    m_years->setRowCount(report.years.size());
    for (int row = 0; row < report.years.size(); ++row) {
        const QStringList &cells = report.years.at(row);
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_years->setItem(row, column, item);
        }
    }
    setWindowTitle(QStringLiteral("Kalkulation – ") + m_subject.title);
}

// The dialog is created on first use and then kept, with Kalkulation.pdf as its starting name.
QFileDialog *CalcWindow::pdfDialog()
{
    if (!m_pdfDialog) {
        m_pdfDialog =
            SaveFileDialog::create(this, QStringLiteral("SaveDialogPdf"),
                                   QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("pdf"));
        m_pdfDialog->selectFile(QStringLiteral("Kalkulation.pdf"));
    }
    return m_pdfDialog;
}

// An empty name from the dialog means the user cancelled, and nothing is written.
void CalcWindow::savePdf()
{
    const QString file = SaveFileDialog::ask(pdfDialog());
    if (!file.isEmpty())
        savePdfTo(file);
}

// The message puts the writer's shared cannot-create text first. When CalcPdf::write gave a
// reason, it follows on a second line. exec makes the box modal.
bool CalcWindow::savePdfTo(const QString &path)
{
    QString error;
    if (CalcPdf::write(path, CalcReport::make(m_subject, m_result, m_assumptions, m_context, m_prices),
                       &error))
        return true;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"),
                    CsvWriter::cannotCreateText() +
                        (error.isEmpty() ? QString() : QLatin1Char('\n') + error),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("PdfErrorBox"));
    box.exec();
    return false;
}
