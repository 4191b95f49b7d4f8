/*
 * A dialog that edits its own copy of the saved searches (m_searches) and shows the schedule in a
 * check box and spin box. Each rename, delete or move changes m_searches first and then calls
 * fill, which rebuilds the list from it and selects a row. Because of that, a list row and the
 * m_searches index are always the same number, so the handlers index m_searches with currentRow
 * directly. updateButtons then enables each button by the selected row. schedule() and searches()
 * read the result back after the dialog closes.
 */
#include "app/searches/ManageSearchesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

ManageSearchesDialog::ManageSearchesDialog(const QList<SavedSearch> &searches,
                                           const ScheduleSettings &schedule, QWidget *parent)
    : QDialog(parent), m_searches(searches)
{
    setObjectName(QStringLiteral("ManageSearchesDialog"));
    setWindowTitle(QStringLiteral("Suchen verwalten"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("SavedSearchList"));
    m_list->setAccessibleName(QStringLiteral("Gespeicherte Suchen"));
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setUniformItemSizes(true);
    const auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // The accessible name drops the ellipsis, so "Umbenennen…" is read as "Umbenennen".
        b->setAccessibleName(QString(text).remove(QChar(0x2026)));
        return b;
    };
    m_rename = button(QStringLiteral("Umbenennen…"), "RenameSearchButton");
    m_delete = button(QStringLiteral("Löschen"), "DeleteSearchButton");
    m_up = button(QStringLiteral("Nach oben"), "MoveSearchUpButton");
    m_down = button(QStringLiteral("Nach unten"), "MoveSearchDownButton");
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {m_rename, m_delete, m_up, m_down})
        side->addWidget(b);
    side->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(side);

    auto *runs =
        new QGroupBox(QStringLiteral("Von selbst ausführen, solange Tessaly offen ist"), this);
    m_atStart = new QCheckBox(QStringLiteral("Beim Programmstart"), runs);
    m_atStart->setObjectName(QStringLiteral("AutoRunAtStartCheck"));
    m_atStart->setAccessibleName(QStringLiteral("Beim Programmstart ausführen"));
    m_every = new QCheckBox(QStringLiteral("Alle"), runs);
    m_every->setObjectName(QStringLiteral("AutoRunEveryCheck"));
    m_every->setAccessibleName(QStringLiteral("Regelmäßig ausführen"));
    m_hours = new QSpinBox(runs);
    m_hours->setObjectName(QStringLiteral("AutoRunHoursEd"));
    m_hours->setAccessibleName(QStringLiteral("Abstand in Stunden"));
    // The range starts at 1 because a schedule without repeated runs is held by m_every being
    // unticked, not by a value of 0.
    m_hours->setRange(1, ScheduleSettings::MaxHours);
    m_hours->setSuffix(QStringLiteral(" Stunden"));
    // An everyHours of 0 means no repeated runs. The box is then unticked and the spin box offers
    // 6, so ticking the box starts at 6 hours rather than at 1.
    m_every->setChecked(schedule.everyHours > 0);
    m_hours->setValue(schedule.everyHours > 0 ? schedule.everyHours : 6);
    // Set by hand because the toggled connection below is made later and would not fire for the
    // initial state.
    m_hours->setEnabled(m_every->isChecked());
    m_atStart->setChecked(schedule.atStart);
    auto *every = new QHBoxLayout;
    every->addWidget(m_every);
    every->addWidget(m_hours);
    every->addStretch(1);
    auto *runsLayout = new QVBoxLayout(runs);
    runsLayout->addWidget(m_atStart);
    runsLayout->addLayout(every);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("ManageOkButton"));
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("ManageCancelButton"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(runs);
    layout->addWidget(buttons);
    resize(520, 360);

    // Keeps the spin box enabled only while "Alle" is ticked.
    connect(m_every, &QCheckBox::toggled, m_hours, &QWidget::setEnabled);
    connect(m_rename, &QPushButton::clicked, this, &ManageSearchesDialog::renameSelected);
    connect(m_delete, &QPushButton::clicked, this, &ManageSearchesDialog::deleteSelected);
    connect(m_up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(m_list, &QListWidget::currentRowChanged, this, &ManageSearchesDialog::updateButtons);
    // Activating a row (double-click or Enter) renames it, just as the button does.
    connect(m_list, &QListWidget::itemActivated, this, &ManageSearchesDialog::renameSelected);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Selects the first search, or no row when the list is empty.
    fill(m_searches.isEmpty() ? -1 : 0);
}

ScheduleSettings ManageSearchesDialog::schedule() const
{
    ScheduleSettings settings;
    settings.atStart = m_atStart->isChecked();
    // An unticked "Alle" gives 0 whatever the spin box shows.
    settings.everyHours = m_every->isChecked() ? m_hours->value() : 0;
    return settings;
}

void ManageSearchesDialog::fill(int selected)
{
    m_list->clear();
    for (const SavedSearch &search : m_searches)
        m_list->addItem(search.name); // a list item's text is plain text
    // After clear() the current row is already -1, so setCurrentRow(-1) changes nothing and emits
    // no currentRowChanged; the explicit updateButtons call below still disables the buttons in
    // that case.
    m_list->setCurrentRow(selected);
    updateButtons();
}

void ManageSearchesDialog::updateButtons()
{
    const int row = m_list->currentRow();
    m_rename->setEnabled(row >= 0);
    m_delete->setEnabled(row >= 0);
    m_up->setEnabled(row > 0);
    // Down needs a row after the selected one: with 3 searches and row 2 selected, 3 < 3 fails and
    // Down is disabled.
    m_down->setEnabled(row >= 0 && row + 1 < m_searches.size());
}

void ManageSearchesDialog::renameSelected()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("RenameSearchDialog"));
    ask.setWindowTitle(QStringLiteral("Suche umbenennen"));
    ask.setLabelText(QStringLiteral("Neuer Name der Suche:"));
    ask.setTextValue(m_searches.at(row).name);
    ask.setOkButtonText(QStringLiteral("OK"));
    ask.setCancelButtonText(QStringLiteral("Abbrechen"));
    // A cancelled dialog or a blank name keeps the old name. The stored name is trimmed, so "
    // Leipzig " becomes "Leipzig".
    if (ask.exec() != QDialog::Accepted || ask.textValue().trimmed().isEmpty())
        return;
    m_searches[row].name = ask.textValue().trimmed();
    fill(row);
}

void ManageSearchesDialog::deleteSelected()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    m_searches.removeAt(row);
    // Keeps the selection at the same place, or moves it to the new last row. With 3 searches,
    // deleting row 2 gives min(2, 1) = 1. Deleting the only search gives min(0, -1) = -1, which
    // means no selection.
    fill(std::min(row, int(m_searches.size()) - 1));
}

void ManageSearchesDialog::moveSelected(int step)
{
    const int row = m_list->currentRow();
    const int to = row + step;
    // Moving the first search up (to = -1) or the last one down (to = size) does nothing.
    if (row < 0 || to < 0 || to >= m_searches.size())
        return;
    m_searches.move(row, to);
    fill(to);
}
