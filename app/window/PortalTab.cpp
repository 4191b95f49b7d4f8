#include "app/window/PortalTab.h"

#include "app/chart/YieldChartWindow.h"
#include "app/platform/ErrorReport.h"
#include "app/platform/WebLink.h"
#include "app/resultlist/ResultListView.h"
#include "browser/webengine/PortalPage.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "harvest/SearchWindow.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QWebEngineView>

namespace {

// The glyph of an "all" button: two green check marks.
QIcon allIcon()
{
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
    painter.end();
    return QIcon(pixmap);
}

// The list's height before the user moves the splitter, in pixels.
constexpr int ListHeight = 143;

} // namespace

PortalTab::PortalTab(const PortalTabControls &controls, const PortalTabSetup &setup,
                     QChar decimalSeparator, PortalPage *page, SearchWindow &window,
                     QObject *parent)
    : QObject(parent), m_controls(controls),
      m_list(new ResultListModel(setup.captions, decimalSeparator, this)),
      m_browser(std::make_unique<WebEngineBrowser>(page)), m_window(window)
{
    // A stop of the search ends a page call that waits for a busy page at once.
    m_browser->setStopCheck([this] { return m_window.searchRunning() && m_window.breakit(); });
    const PortalTabControls &c = m_controls;
    setObjectName(c.sheet->objectName());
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

    c.list->setList(m_list);
    c.list->setColumnWidths(setup.widths);
    c.view->setPage(page);
    c.splitter->setStretchFactor(0, 0);
    c.splitter->setStretchFactor(1, 1);
    c.splitter->setSizes({ListHeight, setup.browserHeight});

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

QWidget *PortalTab::dialogParent() const
{
    return m_controls.sheet->window();
}

void PortalTab::openAddress()
{
    ErrorReport::guard(dialogParent(), [&] { m_browser->Navigate(m_controls.address->text()); });
}

void PortalTab::clearList()
{
    m_list->clear();
}

void PortalTab::openCell(int column)
{
    ErrorReport::guard(dialogParent(), [&] {
        const int row = m_controls.list->selectedRow();
        if (row < 0)
            return;
        const QStringList cells = m_list->cells(row);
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

void PortalTab::showChart()
{
    ErrorReport::guard(dialogParent(), [&] {
        if (!m_chart) {
            m_chart = new YieldChartWindow(*m_list, m_controls.list, dialogParent());
            m_chart->setAttribute(Qt::WA_DeleteOnClose);
        }
        m_chart->show();
        m_chart->raise();
        m_chart->activateWindow();
    });
}
