// The main window without a search: its controls, start-up, keys, list commands, export,
// saved settings, the info dialog and the general error report.

#include "E2eSupport.h"
#include "WindowSearch.h"

#include "app/about/AboutBoxUnit.h"
#include "app/resultlist/ResultListView.h"
#include "app/window/MainUnit.h"
#include "calc/CalcColumns.h"
#include "lists/ResultColumns.h"
#include "lists/ResultListModel.h"
#include "settings/FormStorage.h"
#include "settings/nix/IniRegistry.h"
#include "tests/portal/SamplePortalServer.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QWebEngineView>

#include <memory>

namespace {

// Builds a list-1 row with only price, return, exposé address and imprint address set, so each
// test states just the fields it checks; every other field keeps the value of a
// default-constructed Listing.
Listing row(qint32 preis, long double rendite, const QString &link, const QString &impressum)
{
    Listing listing;
    listing.Preis = preis;
    listing.Rendite = rendite;
    listing.Link = link;
    listing.Impressum = impressum;
    return listing;
}

// A row of list 2 with a price only.
Listing immonetRow(qint32 preis)
{
    Listing listing;
    listing.portal = Listing::Portal::Immonet;
    listing.Preis = preis;
    return listing;
}

// Centre of row r's cell in column 1, in viewport coordinates, which is what the QTest mouse
// helpers below take when given the viewport as target.
QPoint rowCentre(const ResultListView &view, int r)
{
    return view.visualRect(view.model()->index(r, 1)).center();
}

} // namespace

// Each slot builds its own window and, through init(), starts from no stored settings, so slots
// don't depend on each other's order.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // One local portal server for the whole run, started in initTestCase before any slot; windows
    // point their address fields at it.
    SamplePortalServer m_portal;

    // A window whose start address is the sample portal, so nothing leaves the machine.
    std::unique_ptr<TMainForm> makeWindow(bool show = true)
    {
        auto window = std::make_unique<TMainForm>();
        // Set before show() because the start-up load reads this field:
        // startOpensTab1OnlyAndEnterOpensTheAddress expects the browser to land on this "/"
        // address.
        window->form().Edit1->setText(m_portal.url(QStringLiteral("/")).toString());
        if (show) {
            window->show();
            // A window that never gets exposed only logs a warning here, so the slot goes on and
            // fails at its own checks instead.
            if (!QTest::qWaitForWindowExposed(window.get()))
                qWarning("window not exposed");
        }
        return window;
    }

    // Where the window's settings file lives; init() deletes it and several slots read or write it
    // directly.
    static QString iniPath() { return IniRegistry::defaultPath(); }
    // The section inside that file under which the main form stores its values, derived from the
    // program name.
    static QString keyPath() { return FormStorage::keyPath(TMainForm::programName()); }

private slots:
    // Later slots wait on pages served by this server, so a failed start stops the run here.
    void initTestCase() { QVERIFY(m_portal.start()); }

    // Runs before every slot: with the file gone, each window starts from the built-in defaults,
    // e.g. 3,50 and 5,00 in the two spin boxes.
    void init() { QFile::remove(iniPath()); }

    void captionClientSizeAndTabs()
    {
        auto window = makeWindow(false);
        // The title literal is joined at compile time with the version macro, so the expected
        // title follows the build's version.
        QCOMPARE(window->windowTitle(), QStringLiteral("Morvane Tessaly " TESSALY_VERSION));
        QVERIFY(!window->windowIcon().pixmap(32, 32).isNull());
        QCOMPARE(window->width(), 780);
        // The window's height includes the menu bar; subtracting its size hint leaves the
        // 537-pixel client area that the settings slot also checks after a restore.
        QCOMPARE(window->height() - window->menuBar()->sizeHint().height(), 537);
        QCOMPARE(window->form().PageControl1->count(), 2);
        QVERIFY(window->form().PageControl1->isTabVisible(0));
        // Tab 2 exists but is hidden, and the two checks below assert that neither the arrow key
        // nor a programmatic index change makes it current.
        QVERIFY(!window->form().PageControl1->isTabVisible(1));
        QCOMPARE(window->form().PageControl1->currentWidget(), window->form().TabSheet1);
        QCOMPARE(window->form().PageControl1->tabText(0), QStringLiteral("immobilienscout24.de"));
        QCOMPARE(window->form().PageControl1->tabText(1), QStringLiteral("immonet.de"));
        QCOMPARE(window->form().Panel1->height(), 145);
        QCOMPARE(window->form().Panel2->height(), 137);

        // Neither the tab bar's keys nor a change of the current tab show the hidden tab.
        QTest::keyClick(window->form().PageControl1->tabBar(), Qt::Key_Right);
        QCOMPARE(window->form().PageControl1->currentWidget(), window->form().TabSheet1);
        window->form().PageControl1->setCurrentIndex(1);
        QCOMPARE(window->form().PageControl1->currentWidget(), window->form().TabSheet1);
    }

    // One row per control: its object name, its geometry in its parent's coordinates and the text
    // it shows by default. Tab 2's controls reuse tab 1's coordinates because each tab has its own
    // parent.
    void controlPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        const auto add = [](const char *name, QRect rect, const QString &text) {
            QTest::addRow("%s", name) << QString::fromLatin1(name) << rect << text;
        };
        // The expected text is the real start address, not the portal's, so controlPlaces puts
        // that address back after makeWindow has overwritten it.
        add("Edit1", {8, 8, 377, 21}, QStringLiteral("https://www.immobilienscout24.de/"));
        add("BitBtn1", {392, 8, 145, 25}, QStringLiteral("Internetseite öffnen"));
        add("BitBtn2", {544, 8, 145, 25}, QStringLiteral("Renditen finden"));
        add("BitBtn3", {696, 8, 81, 25}, QStringLiteral("Cancel"));
        add("BitBtn4", {392, 32, 145, 25}, QStringLiteral("Liste leeren"));
        add("MieteSollEd", {104, 32, 73, 21}, QStringLiteral("5,00"));
        add("ExportBtn", {544, 32, 185, 25}, QStringLiteral("Als CSV Datei exportieren..."));
        add("SteuerEd", {288, 32, 73, 21}, QStringLiteral("3,50"));
        add("FilterBaujahrCheck", {8, 56, 97, 17}, QStringLiteral("Nur Baujahr ab:"));
        add("BauJahrEd", {104, 56, 73, 21}, QStringLiteral("1990"));
        add("KeinGewerbeCheck", {184, 56, 193, 17}, QStringLiteral("Keine Gewerbeflächen"));
        add("WohnflgleichGesamtFlCheck", {184, 72, 377, 17},
            QStringLiteral("Wohnfläche muss gleich Gesamtfläche sein"));
        add("OnlyIstRenditeCheck", {440, 72, 257, 17},
            QStringLiteral("Nur Ist Renditen berechnen"));
        add("Label2", {8, 96, 711, 41},
            QStringLiteral("Führen Sie eine Suche auf immobilienscout24.de durch und wenn Sie die "
                           "Ergebnisliste sehen, klicken Sie auf \"Renditen finden\". Durch einen "
                           "Doppelklick auf einen Eintrag in der Ergebnisliste, können Sie das "
                           "dazugehörige Expose in Ihrem Browser öffnen lassen."));
        add("Edit2", {8, 8, 377, 21}, QStringLiteral("https://www.immonet.de/"));
        add("BitBtn5", {392, 8, 145, 25}, QStringLiteral("Internetseite öffnen"));
        add("BitBtn6", {544, 8, 145, 25}, QStringLiteral("Renditen finden"));
        add("BitBtn7", {696, 8, 81, 25}, QStringLiteral("Cancel"));
        add("BitBtn8", {392, 32, 145, 25}, QStringLiteral("Liste leeren"));
        // The spin boxes show a decimal comma, e.g. "5,00", while the settings file stores a point
        // (see settingsSurviveClosingAndReopening).
        add("RxSpinEdit1", {104, 32, 73, 21}, QStringLiteral("5,00"));
        add("BitBtn9", {544, 32, 185, 25}, QStringLiteral("Als CSV Datei exportieren..."));
        add("RxSpinEdit2", {288, 32, 73, 21}, QStringLiteral("3,50"));
        add("MaklerEd", {288, 56, 73, 21}, QStringLiteral("7,00"));
        add("Label6", {8, 80, 711, 41},
            QStringLiteral("Führen Sie eine Suche auf immonet.de durch und wenn Sie die "
                           "Ergebnisliste sehen, klicken Sie auf \"Renditen finden\". Durch einen "
                           "Doppelklick auf einen Eintrag in der Ergebnisliste, können Sie das "
                           "dazugehörige Expose in Ihrem Browser öffnen lassen."));
    }

    void controlPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        auto window = makeWindow(false);
        // Undoes makeWindow's local address so Edit1's row can compare against the start address
        // given in the data.
        window->form().Edit1->setText(TMainForm::is24StartAddress());
        auto *widget = window->findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        QString shown;
        // The shown text is read according to widget kind. A checkbox is also a QAbstractButton,
        // so it takes that branch, and spin boxes report their formatted text.
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            shown = edit->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            shown = button->text();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
            shown = spin->text();
        else if (auto *label = qobject_cast<QLabel *>(widget))
            shown = label->text();
        QCOMPARE(shown, text);
        if (auto *check = qobject_cast<QCheckBox *>(widget))
            QVERIFY(!check->isChecked());
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
            QCOMPARE(spin->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        // Only the address fields (Edit1, Edit2) and the labels named Label2 and Label6 in the
        // data are required to be bold.
        if (name.startsWith(QLatin1String("Edit")) || name.startsWith(QLatin1String("Label")))
            QVERIFY(widget->font().bold());
    }

    void labelsAndMenus()
    {
        auto window = makeWindow(false);
        QCOMPARE(window->form().Label1->text(), QStringLiteral("Miete pro m² soll:"));
        QCOMPARE(window->form().Label3->text(), QStringLiteral("Grunderwerbsteuer:"));
        QCOMPARE(window->form().Label7->text(), QStringLiteral("Grunderwerbssteuer:"));
        QCOMPARE(window->form().Label9->text(), QStringLiteral("Maklerprovision:"));
        QCOMPARE(window->form().Label1->pos(), QPoint(8, 32));
        QCOMPARE(window->form().Label3->pos(), QPoint(184, 32));
        QCOMPARE(window->form().MieteSollEd->toolTip(),
                 QStringLiteral("Wird zur Berechnung der Soll Miete und Soll Rendite benutzt."));
        QCOMPARE(window->form().SteuerEd->toolTip(),
                 QStringLiteral("Wird zur Berechnung des Endpreises benötigt."));

        // Four top-level entries: the Datei and Suchen menus, the settings menu, and "Über" as a
        // plain action with no menu of its own.
        const QList<QAction *> top = window->menuBar()->actions();
        QCOMPARE(top.size(), 4);
        QCOMPARE(top.at(0)->text(), QStringLiteral("Datei"));
        QCOMPARE(top.at(1)->menu(), window->form().Suchen1);
        QCOMPARE(top.at(0)->menu(), window->form().Datei1);
        // The CSV export first, then what the listing history added.
        QStringList items;
        // Separators are written as "-", so the comparison below checks the order of items and
        // gaps in one list.
        for (const QAction *action : window->form().Datei1->actions())
            items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(items,
                 (QStringList{QStringLiteral("Als CSV Datei exportieren..."),
                              QStringLiteral("Als Excel-Datei exportieren…"), QStringLiteral("-"),
                              QStringLiteral("Verlauf…"), QStringLiteral("Diagramm…"),
                              QStringLiteral("-"), QStringLiteral("Verlauf löschen…")}));
        QCOMPARE(window->form().Datei1->actions().first(), window->form().AlsCSVDateiexportieren1);
        QCOMPARE(window->form().AlsCSVDateiexportieren1->text(),
                 QStringLiteral("Als CSV Datei exportieren..."));
        QCOMPARE(top.at(2)->text(), QStringLiteral("Einstellungen"));
        QCOMPARE(top.at(2)->menu()->actions(),
                 QList<QAction *>{window->form().KalkulationAnnahmen1});
        QCOMPARE(window->form().KalkulationAnnahmen1->text(), QStringLiteral("Kalkulation…"));
        QCOMPARE(top.at(3), window->form().ber1);
        QCOMPARE(window->form().ber1->text(), QStringLiteral("Über"));
        QVERIFY(!window->form().ber1->menu());
        QCOMPARE(window->form().Expose1->text(), QStringLiteral("Expose.."));
        QCOMPARE(window->form().Impressum1->text(), QStringLiteral("Impressum..."));
        QCOMPARE(window->form().Kalkulation1->text(), QStringLiteral("Kalkulation…"));

        // List 1 shows the investor's figures after its own 29 columns.
        const QAbstractItemModel *list1 = window->form().ListView1->model();
        // For example, with n captions in CalcColumns, list 1 has 29 + n columns, and caption i
        // sits in column 29 + i.
        QCOMPARE(list1->columnCount(), 29 + CalcColumns::captions().size());
        for (int i = 0; i < CalcColumns::captions().size(); ++i)
            QCOMPARE(list1->headerData(29 + i, Qt::Horizontal), CalcColumns::captions().at(i));
        QCOMPARE(window->form().ListView2->model()->columnCount(), 20);
        QCOMPARE(window->form().ListView1->columnWidth(7), 200);
        QCOMPARE(window->form().ListView1->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(window->form().ListView1->selectionBehavior(), QAbstractItemView::SelectRows);

        // The save dialog is found by object name as a child of the window, so it exists before
        // any export runs. The options checked here are the ones the export slot relies on.
        const auto *dialog = window->findChild<QFileDialog *>(QStringLiteral("SaveDialog1"));
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("CSV-Dateien (*.csv)")});
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("csv"));
        // With this option set, saving over an existing file asks nothing; the export slot expects
        // no message when it replaces export1.csv.
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    }

    void startOpensTab1OnlyAndEnterOpensTheAddress()
    {
        auto window = makeWindow();
        // The page load is asynchronous, so the check polls for up to 10 seconds. Tab 2's browser
        // must still be empty, because start-up loads only tab 1.
        QTRY_COMPARE_WITH_TIMEOUT(window->form().WebBrowser1->url(),
                                  m_portal.url(QStringLiteral("/")), 10000);
        QVERIFY(window->form().WebBrowser2->url().isEmpty());

        const QUrl next = m_portal.url(SamplePortalServer::is24StartPath());
        window->form().Edit1->setFocus();
        window->form().Edit1->setText(next.toString());
        // Return in the address field loads the typed address; the title check confirms the
        // portal's page was actually rendered, not just requested.
        QTest::keyClick(window->form().Edit1, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(window->form().WebBrowser1->url(), next, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window->form().WebBrowser1->title(),
                                  QStringLiteral("Eigentumswohnung kaufen in Musterstadt - "
                                                 "ImmobilienScout24"),
                                  10000);
        QVERIFY(window->form().WebBrowser2->url().isEmpty());

        // Enter of the keypad opens the address as well.
        const QUrl page2 = m_portal.url(QStringLiteral("/is24/suche/seite-2"));
        window->form().Edit1->setText(page2.toString());
        // The keypad's Enter arrives as Key_Enter with the keypad modifier, which is a different
        // key event from Return.
        QTest::keyClick(window->form().Edit1, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE_WITH_TIMEOUT(window->form().WebBrowser1->url(), page2, 10000);

        window->form().Edit2->setText(
            m_portal.url(SamplePortalServer::immonetStartPath()).toString());
        // On tab 2 the address is opened with the button rather than a key, and it loads into the
        // second browser.
        window->form().BitBtn5->click();
        QTRY_COMPARE_WITH_TIMEOUT(window->form().WebBrowser2->url(),
                                  m_portal.url(SamplePortalServer::immonetStartPath()), 10000);
    }

    void escapeAndCancelSetTheStopFlag()
    {
        auto window = makeWindow();
        // The stop flag starts cleared. Escape in a field, or either tab's Cancel button, sets it;
        // it is reset before each button so each one is proven on its own.
        QVERIFY(!window->breakit());
        window->form().MieteSollEd->setFocus();
        QTest::keyClick(window->form().MieteSollEd, Qt::Key_Escape);
        QVERIFY(window->breakit());
        for (QPushButton *cancel : {window->form().BitBtn3, window->form().BitBtn7}) {
            window->setBreakit(false);
            cancel->click();
            QVERIFY(window->breakit());
        }
    }

    void unusableAddressReachesTheErrorReport()
    {
        auto window = makeWindow();
        window->form().Edit1->setText(QStringLiteral("keine Adresse"));
        // The answerer closes modal boxes as they appear and records their object names, icons and
        // texts, which the checks below read.
        e2e::ModalAnswerer answerer;
        window->form().BitBtn1->click();
        // Exactly one box, the general error report, with a critical icon and some text; the
        // window itself stays open.
        QCOMPARE(answerer.objectNames, QStringList{QStringLiteral("ErrorReportBox")});
        QCOMPARE(answerer.icons.value(0), QMessageBox::Critical);
        QVERIFY(!answerer.texts.value(0).isEmpty());
        QVERIFY(window->isVisible());
    }

    void doubleClickAndPopupOpenOnlyWebAddresses()
    {
        auto window = makeWindow();
        // Collects the addresses the window asks to open, so the checks can inspect them without a
        // browser being started.
        e2e::OpenedUrls opened;
        ResultListModel &list = e2e::listOf(window->form().ListView1);
        list.addRow(row(100, 9.50L, QStringLiteral("https://example.test/expose/1"),
                        QStringLiteral("https://example.test/impressum/1")));
        list.addRow(
            row(200, 12.00L, QStringLiteral("file:///etc/passwd"), QStringLiteral("calc.exe")));
        list.sort();
        // After sorting, the 200 row comes first, so row 0 is the one with non-web addresses and
        // row 1 holds the example.test exposé.
        QCOMPARE(list.cells(0).at(0), QStringLiteral("200"));

        // Nothing selected: a double-click on the empty area opens nothing.
        QTest::mouseDClick(window->form().ListView1->viewport(), Qt::LeftButton, {},
                           QPoint(5, 200));
        QVERIFY(opened.urls.isEmpty());

        // Row 0 holds no web address: ignored without a message.
        QTest::mouseDClick(window->form().ListView1->viewport(), Qt::LeftButton, {},
                           rowCentre(*window->form().ListView1, 0));
        // The double-click still selects row 0; only the opening is skipped, and no box is shown.
        QCOMPARE(window->form().ListView1->selectedRow(), 0);
        QVERIFY(opened.urls.isEmpty());

        // Only the left button's double-click opens the exposé.
        QTest::mouseDClick(window->form().ListView1->viewport(), Qt::MiddleButton, {},
                           rowCentre(*window->form().ListView1, 1));
        QVERIFY(opened.urls.isEmpty());
        QTest::mouseDClick(window->form().ListView1->viewport(), Qt::LeftButton, {},
                           rowCentre(*window->form().ListView1, 1));
        // Only the left double-click on row 1 records an address, and that address is row 1's
        // exposé.
        QCOMPARE(opened.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.test/expose/1"))});

        // A right press on a row selects it and opens the popup at the press.
        window->form().ListView1->clearSelection();
        const QPoint at = rowCentre(*window->form().ListView1, 1);
        QTest::mousePress(window->form().ListView1->viewport(), Qt::RightButton, {}, at);
        QCOMPARE(window->form().ListView1->selectedRow(), 1);
        // The popup is shown through the event loop, so the check polls. It must open at the press
        // point, mapped from viewport to screen coordinates.
        QTRY_VERIFY(window->form().PopupMenu1->isVisible());
        QCOMPARE(window->form().PopupMenu1->pos(),
                 window->form().ListView1->viewport()->mapToGlobal(at));
        // Every row holds a listing to calculate.
        QVERIFY(window->form().Kalkulation1->isEnabled());
        window->form().PopupMenu1->close();
        window->form().Impressum1->trigger();
        window->form().Expose1->trigger();
        // Three addresses in all: the earlier double-click, then the imprint and the exposé of row
        // 1, which the right press left selected.
        QCOMPARE(opened.urls.size(), 3);
        QCOMPARE(opened.urls.at(1), QUrl(QStringLiteral("https://example.test/impressum/1")));
        QCOMPARE(opened.urls.at(2), QUrl(QStringLiteral("https://example.test/expose/1")));

        // A right press on the empty area leaves no row selected and opens no popup.
        QTest::mousePress(window->form().ListView1->viewport(), Qt::RightButton, {},
                          QPoint(5, 120));
        // The right press on the empty area clears the selection. The short wait gives a popup
        // time to show if one were going to, and Expose1 with no row selected adds nothing.
        QCOMPARE(window->form().ListView1->selectedRow(), -1);
        QTest::qWait(50);
        QVERIFY(!window->form().PopupMenu1->isVisible());
        window->form().Expose1->trigger();
        QCOMPARE(opened.urls.size(), 3);

        // "Liste leeren" on tab 1 leaves list 2 alone.
        e2e::listOf(window->form().ListView2).addRow(immonetRow(1));
        window->form().BitBtn4->click();
        QCOMPARE(list.count(), 0);
        QCOMPARE(e2e::listOf(window->form().ListView2).count(), 1);
        window->form().BitBtn8->click();
        QCOMPARE(e2e::listOf(window->form().ListView2).count(), 0);
    }

    void firstColumnEditsInPlaceAndIsExported()
    {
        auto window = makeWindow();
        ResultListModel &list = e2e::listOf(window->form().ListView1);
        list.addRow(row(100, 9.50L, QString(), QString()));
        const QModelIndex caption = list.index(0, 0);
        // Only column 0 of the model may be edited; column 1 is checked as read-only.
        QVERIFY(list.flags(caption) & Qt::ItemIsEditable);
        QVERIFY(!(list.flags(list.index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(window->form().ListView1->editTriggers() & QAbstractItemView::EditKeyPressed);
        // The view maps model rows to its own indexes through viewIndex. Making the cell current
        // before edit() opens the in-place editor on that cell.
        window->form().ListView1->setCurrentIndex(window->form().ListView1->viewIndex(0));
        window->form().ListView1->edit(window->form().ListView1->viewIndex(0));
        // The editor is a QLineEdit created inside the viewport. Return commits it, and the QTRY
        // check allows for the commit reaching the model later.
        auto *line = window->form().ListView1->viewport()->findChild<QLineEdit *>();
        QVERIFY(line);
        line->setText(QStringLiteral("99"));
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_COMPARE(list.cells(0).at(0), QStringLiteral("99"));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("liste.csv"));
        // SaveCSV writes straight to the given path without a dialog. The header fields are quoted
        // and separated by semicolons, and the edited "99" leads the data row.
        window->SaveCSV(file);
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Splitting on '\n' leaves a trailing '\r' on each line when rows end in CRLF, which
        // doesn't affect the startsWith checks.
        const QList<QByteArray> lines = csv.readAll().split('\n');
        QVERIFY(lines.at(0).startsWith("\"Preis\";\"Miete\""));
        QVERIFY(lines.at(1).startsWith("\"99\";"));
    }

    void exportAsksForAFileAndReportsFailures()
    {
        auto window = makeWindow();
        e2e::listOf(window->form().ListView1).addRow(row(1, 1.00L, {}, {}));
        e2e::listOf(window->form().ListView2).addRow(immonetRow(2));
        QTemporaryDir dir;
        QString answer;
        e2e::ModalAnswerer answerer;
        // Handles the save dialog each export opens. An empty answer rejects it, as Cancel would;
        // otherwise the answer's folder and file name are entered and the dialog is accepted.
        answerer.onOther = [&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            if (answer.isEmpty()) {
                dialog->reject();
                return;
            }
            const QFileInfo target(answer);
            dialog->setDirectory(target.absolutePath());
            // A file the dialog selected before (the last export's, once the folder is read)
            // would win over the typed name: a user picks one or the other.
            if (auto *files = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView")))
                files->clearSelection();
            // The name typed into the dialog's file-name field, as a user does.
            auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(nameEdit);
            nameEdit->setText(target.fileName());
            // Accepting through the dialog's own accept slot goes through the same name checks,
            // including the default suffix, that a click on Save would.
            QMetaObject::invokeMethod(dialog, "accept");
        };

        // Cancel writes nothing.
        window->form().ExportBtn->click();
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

        // Name without extension: the dialog adds ".csv"; the menu item exports list 1.
        answer = dir.filePath(QStringLiteral("export1"));
        window->form().AlsCSVDateiexportieren1->trigger();
        // Typing "export1" yields "export1.csv" because of the dialog's default suffix set to
        // "csv".
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("export1.csv"))));

        // The Excel export holds the list and the investor's calculation of its rows.
        answer = dir.filePath(QStringLiteral("export1.xlsx"));
        window->form().AlsExcelDateiexportieren1->trigger();
        // The Excel file must contain exactly these four sheets, in this order.
        QCOMPARE(e2e::sheetNames(answer),
                 (QStringList{QStringLiteral("Ergebnisliste"), QStringLiteral("Annahmen"),
                              QStringLiteral("Kalkulation"), QStringLiteral("Zehn Jahre")}));

        // BitBtn9 exports list 2 and replaces an existing file without a question.
        answer = dir.filePath(QStringLiteral("export1.csv"));
        window->form().BitBtn9->click();
        QFile second(answer);
        QVERIFY(second.open(QIODevice::ReadOnly));
        // The header ends with the Impressum column and a CRLF, and list 2's row follows with
        // price 2 and a 0 in the next field. This proves the file now holds list 2 rather than
        // list 1's earlier export.
        QVERIFY(second.readAll().contains("\"Impressum\"\r\n\"2\";\"0\";"));
        // No text was recorded, so replacing the existing file raised neither a question nor an
        // error.
        QVERIFY(answerer.texts.isEmpty());

        // A folder that does not exist: the error box of the writer, and SaveCSV returns.
        window->SaveCSV(dir.filePath(QStringLiteral("fehlt/liste.csv")));
        QTRY_COMPARE(answerer.objectNames, QStringList{QStringLiteral("CsvErrorBox")});
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("Konnte die Datei nicht erstellen.")});
        QCOMPARE(answerer.icons, QList<QMessageBox::Icon>{QMessageBox::Critical});

        // A name longer than 259 characters: the general error report.
        answerer.objectNames.clear();
        // The name is 245 'a' characters plus ".csv", 249 in all; with the temporary folder and a
        // separator in front, the full path is checked to exceed 259.
        answer = dir.filePath(QString(245, QLatin1Char('a')) + QStringLiteral(".csv"));
        QVERIFY(answer.size() > 259);
        window->form().ExportBtn->click();
        // A path that long surfaces as the general error report rather than the writer's box, and
        // no file is left behind.
        QCOMPARE(answerer.objectNames, QStringList{QStringLiteral("ErrorReportBox")});
        QVERIFY(!QFile::exists(answer));
    }

    void settingsSurviveClosingAndReopening()
    {
        {
            auto first = makeWindow();
            QCOMPARE(first->form().SteuerEd->text(), QStringLiteral("3,50"));
            // These values differ from the defaults, so a restore is distinguishable from a fresh
            // start. MaklerEd sits on tab 2, which is not stored.
            first->form().SteuerEd->setValue(3.57);
            first->form().MieteSollEd->setValue(6.25);
            first->form().BauJahrEd->setValue(1975);
            first->form().FilterBaujahrCheck->setChecked(true);
            first->form().OnlyIstRenditeCheck->setChecked(true);
            first->form().MaklerEd->setValue(5);
            first->move(40, 30);
            // An explicit close saves the settings; the checks below read the file only after the
            // window has been destroyed at the end of this block.
            QVERIFY(first->close());
            QVERIFY(!first->isVisible());
        }
        IniRegistry registry(iniPath());
        const auto stored = [&](const char *name) {
            return registry.readString(keyPath(), QLatin1String(name))
                .value_or(QStringLiteral("-"));
        };
        // Numbers are stored with a decimal point and shown with a comma: "3.57" in the file
        // appears as "3,57" in the field. Checkboxes are stored as "True" or "False".
        QCOMPARE(stored("SteuerEd_Value"), QStringLiteral("3.57"));
        QCOMPARE(stored("MieteSollEd_Value"), QStringLiteral("6.25"));
        QCOMPARE(stored("BauJahrEd_Value"), QStringLiteral("1975"));
        QCOMPARE(stored("FilterBaujahrCheck_Checked"), QStringLiteral("True"));
        QCOMPARE(stored("KeinGewerbeCheck_Checked"), QStringLiteral("False"));
        // After a close the stored "Visible" is "0"; the destroy-without-close case at the end of
        // this slot stores "1".
        QCOMPARE(stored("Visible"), QStringLiteral("0"));
        QCOMPARE(stored("ShowCmd"), QStringLiteral("1"));

        auto second = makeWindow();
        QCOMPARE(second->form().SteuerEd->text(), QStringLiteral("3,57"));
        QCOMPARE(second->form().MieteSollEd->text(), QStringLiteral("6,25"));
        QCOMPARE(second->form().BauJahrEd->value(), 1975);
        QVERIFY(second->form().FilterBaujahrCheck->isChecked());
        QVERIFY(!second->form().KeinGewerbeCheck->isChecked());
        QVERIFY(second->form().OnlyIstRenditeCheck->isChecked());
        // MaklerEd is back at its default 7,00 even though the first window set it to 5.
        QCOMPARE(second->form().MaklerEd->text(), QStringLiteral("7,00")); // tab 2 is not kept
        QCOMPARE(second->pos(), QPoint(40, 30));
        // The restored size is the 780 × 537 client area plus the menu bar, the same size a fresh
        // window gets.
        QCOMPARE(second->size(), QSize(780, 537 + second->menuBar()->sizeHint().height()));

        // The harvesters see exactly what the fields show.
        const HarvestSettings values = second->settingsValues();
        QCOMPARE(values.SteuerEd, 3.57L);
        QCOMPARE(values.MieteSollEd, 6.25L);
        QCOMPARE(values.BauJahrEd, 1975.0L);
        QCOMPARE(values.MaklerEd, 7.0L);
        QVERIFY(values.FilterBaujahrCheck && values.OnlyIstRenditeCheck &&
                !values.KeinGewerbeCheck);

        // Destroyed without closing: saved then, with "Visible" 1.
        second->form().KeinGewerbeCheck->setChecked(true);
        // Destroying the window without close() still saves, so the checkbox change made just
        // before is found in the file.
        second.reset();
        IniRegistry after(iniPath());
        QCOMPARE(after.readString(keyPath(), QStringLiteral("Visible")).value_or(QString()),
                 QStringLiteral("1"));
        QCOMPARE(after.readString(keyPath(), QStringLiteral("KeinGewerbeCheck_Checked"))
                     .value_or(QString()),
                 QStringLiteral("True"));
    }

    // "Einstellungen" → "Kalkulation…": what the dialog keeps is in force at once and stored
    // beside the settings under names of its own; Cancel keeps nothing.
    void calculationAssumptionsThroughTheMenu()
    {
        {
            auto window = makeWindow();
            e2e::ModalAnswerer answerer;
            bool accept = false;
            answerer.onOther = [&](QWidget *modal) {
                auto *dialog = qobject_cast<QDialog *>(modal);
                auto *interest = modal->findChild<QDoubleSpinBox *>("Kalkulation_Zins");
                QVERIFY(dialog && interest);
                // The interest field is changed in both runs. The first run rejects the dialog and
                // the interest stays at 3.6 percent; the second accepts it and 4.1 takes effect at
                // once.
                interest->setValue(4.1);
                accept ? dialog->accept() : dialog->reject();
            };
            window->form().KalkulationAnnahmen1->trigger();
            QCOMPARE(window->calcAssumptions().interest, Rate::percent(3.6));
            accept = true;
            window->form().KalkulationAnnahmen1->trigger();
            QCOMPARE(window->calcAssumptions().interest, Rate::percent(4.1));
            QVERIFY(window->close());
        }
        IniRegistry registry(iniPath());
        // The accepted interest is stored under its own key in the same section. The form's own
        // values are written too, even unchanged: the default 3,50 appears as "3.5".
        QCOMPARE(registry.readString(keyPath(), QStringLiteral("Kalkulation_Zins")),
                 std::optional<QString>(QStringLiteral("4.1")));
        QCOMPARE(registry.readString(keyPath(), QStringLiteral("SteuerEd_Value")),
                 std::optional<QString>(QStringLiteral("3.5")));
        auto again = makeWindow();
        // A new window reads the stored interest back, so the accepted value survives a restart.
        QCOMPARE(again->calcAssumptions().interest, Rate::percent(4.1));
    }

    void storedValuesTheControlsCannotHoldAreIgnored()
    {
        QVERIFY(QDir().mkpath(QFileInfo(iniPath()).path()));
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The section is written by hand in the settings file's format. Each number lies outside
        // what its control accepts, and 1e999 doesn't even fit a double.
        file.write("[Software\\" + TMainForm::programName().toUtf8() +
                   "\\TMainForm]\nSteuerEd_Value=1e999\nMieteSollEd_Value=-5e12\n"
                   "BauJahrEd_Value=1e10\nFilterBaujahrCheck_Checked=True\n");
        file.close();
        e2e::ModalAnswerer answerer;
        auto window = makeWindow();
        QTest::qWait(100);
        // Each out-of-range value is dropped and the field keeps its default. The valid checkbox
        // entry in the same section still applies, and no box is shown.
        QCOMPARE(window->form().SteuerEd->text(), QStringLiteral("3,50"));
        QCOMPARE(window->form().MieteSollEd->text(), QStringLiteral("5,00"));
        QCOMPARE(window->form().BauJahrEd->value(), 1990);
        QVERIFY(window->form().FilterBaujahrCheck->isChecked());
        QVERIFY(answerer.objectNames.isEmpty());
    }

    void damagedSettingsReportedOnceAtStart_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addRow("not text") << false;
        QTest::addRow("a folder in its place") << true;
    }

    void damagedSettingsReportedOnceAtStart()
    {
        QFETCH(bool, folder);
        QVERIFY(QDir().mkpath(QFileInfo(iniPath()).path()));
        // Two ways the settings file can be unreadable: a folder where the file should be, or a
        // file with bytes that aren't text.
        if (folder) {
            QVERIFY(QDir().mkpath(iniPath()));
        } else {
            QFile file(iniPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Software\\tessaly\\TMainForm]\nSteuerEd_Value=7\n\xff\xfe\0");
        }
        e2e::ModalAnswerer answerer;
        {
            auto window = makeWindow();
            // Start-up reports the problem once, in a box whose text mentions "Voreinstellungen",
            // and falls back to defaults, e.g. 3,50.
            QTRY_COMPARE(answerer.objectNames, QStringList{QStringLiteral("SettingsProblemBox")});
            QVERIFY2(answerer.texts.value(0).contains(QStringLiteral("Voreinstellungen")),
                     qPrintable(answerer.texts.value(0)));
            QCOMPARE(window->form().SteuerEd->text(), QStringLiteral("3,50"));
            window->form().SteuerEd->setValue(4);
            QVERIFY(window->close());
            QTest::qWait(100);
        }
        // Not told a second time at the close; a store that could be replaced now holds the
        // settings.
        QCOMPARE(answerer.objectNames.size(), 1);
        if (folder) {
            // init() removes the settings path with QFile::remove, which does not delete a folder,
            // so the slot removes the folder itself.
            QVERIFY(QDir().rmdir(iniPath()));
        } else {
            IniRegistry registry(iniPath());
            QCOMPARE(registry.readString(keyPath(), QStringLiteral("SteuerEd_Value")),
                     std::optional<QString>(QStringLiteral("4")));
        }
    }

    void windowNeverShownSavesNothing()
    {
        // A window destroyed without ever being shown leaves no settings file behind.
        makeWindow(false).reset();
        QVERIFY(!QFile::exists(iniPath()));
    }

    void aboutMenuShowsTheInfoDialogModally()
    {
        auto window = makeWindow();
        TAboutBox about(window.get());
        // The window is given a box to show; the answerer closes it once it has been shown
        // modally.
        window->setAboutBox(&about);
        e2e::ModalAnswerer answerer;
        window->form().ber1->trigger();
        QCOMPARE(answerer.objectNames, QStringList{QStringLiteral("AboutBox")});
        QVERIFY(!about.isVisible());
        // Locals are destroyed in reverse order, so the box goes before the window; clearing the
        // pointer here leaves the window without a reference to it.
        window->setAboutBox(nullptr);
    }
};

TESSALY_E2E_MAIN(TestMainWindow)

#include "moc_E2eSupport.cpp"
#include "tst_mainwindow.moc"
