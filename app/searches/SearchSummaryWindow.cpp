/*
 * Builds the summary dialog of a run of saved searches and fills it from a list of SearchOutcome
 * values. showRun() keeps that list and sets the heading and the watched lines from RunReport. It
 * then writes one table line per outcome in list order and shows the dialog without blocking.
 * Because line index and list index stay equal, openCurrent() maps the current line back to its
 * outcome and emits historyAsked() with it.
 */
#include "app/searches/SearchSummaryWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A screen reader reads a line as it is shown: its accessible name is its text, set with it.
// (A label without a name of its own would give its text with every "&" taken for a
// shortcut mark.)
void setShownText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

QLabel *plainLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Names and titles from the portal and the user are shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Selectable with the mouse so that a name can be copied, but not editable.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The note of a line: why it has no figures, or what cut it short.
QString noteOf(const SearchOutcome &outcome)
{
    // The checks run in this order, so a failed load wins over a stop, and a stopped search reads
    // "abgebrochen" even when nothing was recorded.
    if (outcome.loadFailed)
        return QStringLiteral("Ergebnisliste nicht geladen: ") + outcome.loadError;
    if (outcome.stopped)
        return QStringLiteral("abgebrochen");
    if (!outcome.recorded)
        return QStringLiteral("nicht im Verlauf");
    return QString();
}

} // namespace

SearchSummaryWindow::SearchSummaryWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SearchSummaryWindow"));
    setWindowTitle(QStringLiteral("Suchlauf"));
    auto *layout = new QVBoxLayout(this);
    m_heading = plainLabel(this);
    m_heading->setObjectName(QStringLiteral("SummaryHeading"));
    m_heading->setAccessibleDescription(QStringLiteral("Suchlauf"));
    m_watched = plainLabel(this);
    m_watched->setObjectName(QStringLiteral("SummaryWatched"));
    m_watched->setAccessibleDescription(QStringLiteral("Gemerkte Angebote"));
    QFont bold = m_watched->font();
    bold.setBold(true);
    m_watched->setFont(bold);

    m_table = new QTreeWidget(this);
    m_table->setObjectName(QStringLiteral("SummaryTable"));
    m_table->setAccessibleName(QStringLiteral("Ergebnis je Suche"));
    m_table->setRootIsDecorated(false);
    m_table->setUniformRowHeights(true);
    m_table->setColumnCount(ColumnCount);
    m_table->setHeaderLabels({QStringLiteral("Suche"), QStringLiteral("Zeilen"),
                              QStringLiteral("Neu"), QStringLiteral("Günstiger"),
                              QStringLiteral("Teurer"), QStringLiteral("Nicht mehr gefunden"),
                              QStringLiteral("Hinweis")});
    m_table->setColumnWidth(NameColumn, 220);
    // Relies on the enum keeping the figure columns contiguous from RowsColumn to GoneColumn.
    for (int column = RowsColumn; column <= GoneColumn; ++column)
        m_table->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *history =
        buttons->addButton(QStringLiteral("Im Verlauf zeigen"), QDialogButtonBox::ActionRole);
    history->setObjectName(QStringLiteral("SummaryHistoryButton"));
    QPushButton *close =
        buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("SummaryCloseButton"));

    layout->addWidget(m_heading);
    layout->addWidget(m_watched);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(720, 300);

    connect(m_table, &QTreeWidget::itemActivated, this, &SearchSummaryWindow::openCurrent);
    connect(history, &QPushButton::clicked, this, &SearchSummaryWindow::openCurrent);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SearchSummaryWindow::showRun(const QList<SearchOutcome> &outcomes, const QDateTime &ended,
                                  bool byItself)
{
    m_outcomes = outcomes;
    // Only the last outcome is checked, since a stop ends the whole run; an empty list never
    // counts as stopped.
    const bool stopped = !outcomes.isEmpty() && outcomes.last().stopped;
    // The heading reads, for example, "Automatischer Suchlauf am dd.MM.yyyy um HH:mm" for a run
    // that started by itself; a stop overrides byItself.
    setShownText(m_heading, QStringLiteral("%1 am %2 um %3")
                                .arg(stopped    ? QStringLiteral("Suchlauf abgebrochen")
                                     : byItself ? QStringLiteral("Automatischer Suchlauf")
                                                : QStringLiteral("Alle Suchen ausgeführt"),
                                     ended.toString(QStringLiteral("dd.MM.yyyy")),
                                     ended.toString(QStringLiteral("HH:mm"))));
    const QStringList watched = RunReport::watchedLines(outcomes);
    setShownText(m_watched, watched.join(QLatin1Char('\n')));
    // The bold line is hidden when RunReport gives no watched lines.
    m_watched->setVisible(!watched.isEmpty());

    m_table->clear();
    for (const SearchOutcome &outcome : outcomes) {
        auto *item = new QTreeWidgetItem(m_table);
        item->setText(NameColumn, RunReport::shortName(outcome.search.name, 200));
        // Figures appear only for searches that are in the history; the others keep empty cells,
        // and the note column says why.
        if (outcome.recorded) {
            const SearchChanges &c = outcome.changes;
            const int figures[] = {c.rows, c.added, c.cheaper, c.dearer, c.gone};
            for (int column = RowsColumn; column <= GoneColumn; ++column) {
                // The array follows the column order: CheaperColumn 3 minus RowsColumn 1 picks
                // index 2, which is c.cheaper.
                item->setText(column, QString::number(figures[column - RowsColumn]));
                item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
            }
        }
        item->setText(NoteColumn, noteOf(outcome));
    }
    if (m_table->topLevelItemCount() > 0)
        m_table->setCurrentItem(m_table->topLevelItem(0));
    // Not exec(): the call returns at once, and the user closes the window when done.
    QDialog::show();
}

void SearchSummaryWindow::openCurrent()
{
    const int line = m_table->indexOfTopLevelItem(m_table->currentItem());
    // With no current line, indexOfTopLevelItem gives −1 and nothing is emitted.
    if (line >= 0 && line < m_outcomes.size())
        emit historyAsked(m_outcomes.at(line));
}
