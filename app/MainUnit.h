#pragma once

#include "harvest/SearchWindow.h"
#include "settings/Registry.h"
#include "settings/WindowPlacement.h"

#include <QMainWindow>

#include <memory>

class FormStorage;
class IWebBrowser2;
class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class PortalPage;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class ResultListModel;
class ResultListView;
class TAboutBox;
struct StoredSettings;

// The program's one working window: one tab per listing portal (the immonet tab is hidden),
// each with its settings panel, result list and embedded browser. A search runs inside the
// click handler of "Renditen finden" and talks to the window through SearchWindow.
class TMainForm : public QMainWindow, public SearchWindow, public WindowPlacement
{
    Q_OBJECT

public:
    // registry: the current user's registry for the saved settings and the browser value;
    // when null, the platform's own store is used.
    explicit TMainForm(std::unique_ptr<Registry> registry = nullptr, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The info dialog shown by "Über"; created after the window, owned by the caller.
    void setAboutBox(TAboutBox *aboutBox) { m_aboutBox = aboutBox; }

    // SearchWindow
    QString caption() const override;
    void setCaption(const QString &caption) override;
    bool breakit() const override { return m_breakit; }
    void setBreakit(bool value) override { m_breakit = value; }
    bool searchRunning() const override { return m_searchRunning; }
    void setSearchRunning(bool running) override;
    HarvestSettings settingsValues() const override;
    QString GetProgramDir(bool create) override;
    void SaveCSV(const QString &fname) override;
    void SaveCSV2(const QString &fname);

    // WindowPlacement
    PlacementData placement() const override;
    int pixelsPerInch() const override;
    QSize primaryScreenSize() const override;
    void applyPlacement(const PlacementData &placement) override;
    void applyShowState(ShowState state) override;

    // The seven saved settings as the controls hold them now, and back.
    StoredSettings storedSettings() const;
    void setStoredSettings(const StoredSettings &settings);

    ResultListModel &list1() const { return *m_list1; }
    ResultListModel &list2() const { return *m_list2; }
    IWebBrowser2 &browser1() const { return *m_browser1; }
    IWebBrowser2 &browser2() const { return *m_browser2; }
    Registry &registry() const { return *m_registry; }
    // True once the window has been closed for good (after a running search ended).
    bool closeDone() const { return m_closeDone; }

    // The decimal separator of the user's regional settings.
    static QChar decimalSeparator();
    // The running program's file name with and without extension ("tessaly").
    static QString programFileName();
    static QString programName();

    // Controls, named as the program's design names them.
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;

    QFrame *Panel1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QLabel *Label1 = nullptr;
    QDoubleSpinBox *MieteSollEd = nullptr;
    QPushButton *ExportBtn = nullptr;
    QLabel *Label3 = nullptr;
    QDoubleSpinBox *SteuerEd = nullptr;
    QLabel *Label4 = nullptr;
    QCheckBox *FilterBaujahrCheck = nullptr;
    QSpinBox *BauJahrEd = nullptr;
    QCheckBox *KeinGewerbeCheck = nullptr;
    QCheckBox *WohnflgleichGesamtFlCheck = nullptr;
    QCheckBox *OnlyIstRenditeCheck = nullptr;
    QLabel *Label2 = nullptr;
    QSplitter *Splitter1 = nullptr;
    ResultListView *ListView1 = nullptr;
    QWebEngineView *WebBrowser1 = nullptr;

    QFrame *Panel2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QPushButton *BitBtn6 = nullptr;
    QPushButton *BitBtn7 = nullptr;
    QPushButton *BitBtn8 = nullptr;
    QLabel *Label5 = nullptr;
    QDoubleSpinBox *RxSpinEdit1 = nullptr;
    QPushButton *BitBtn9 = nullptr;
    QLabel *Label7 = nullptr;
    QDoubleSpinBox *RxSpinEdit2 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QDoubleSpinBox *MaklerEd = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label6 = nullptr;
    QSplitter *Splitter2 = nullptr;
    ResultListView *ListView2 = nullptr;
    QWebEngineView *WebBrowser2 = nullptr;

    QMenu *Datei1 = nullptr;
    QAction *AlsCSVDateiexportieren1 = nullptr;
    QAction *ber1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Expose1 = nullptr;
    QAction *Impressum1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;

    // The start addresses and domain names of the two portals.
    static QString is24StartAddress();
    static QString immonetStartAddress();
    // The instruction text above the list for a portal's domain name.
    static QString instructionText(const QString &domain);

public slots:
    // Handlers; each one shows an escaping error in the general error report.
    void FormShow();
    void FormCloseQuery(bool &canClose);
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn3Click();
    void ber1Click();
    void BitBtn2Click();
    void BitBtn6Click();
    void BitBtn4Click();
    void BitBtn8Click();
    void ListView1DblClick();
    void ListView2DblClick();
    void Impressum1Click();
    void ListView1MouseDown(Qt::MouseButton button, const QPoint &viewportPos);
    void AlsCSVDateiexportieren1Click();
    void BitBtn9Click();

protected:
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void createPanel1();
    void createPanel2();
    void createMenus();
    void setTabOrders();
    // Restores the saved settings and placement once, before the window is first shown.
    void restoreSettings();
    // Saves them; destroying marks a save while the window is destroyed.
    void saveSettings(bool destroying);
    // Asks for a file name with SaveDialog1; empty when the user cancelled.
    QString askExportFileName();
    void writeCsv(const QString &fname, const ResultListModel &list);
    static void openCell(const ResultListView &view, const ResultListModel &list, int column);
    // After a search: a close that came while it ran is carried out now.
    void finishPendingClose();

    std::unique_ptr<Registry> m_registry;
    std::unique_ptr<FormStorage> m_formStorage;
    ResultListModel *m_list1 = nullptr;
    ResultListModel *m_list2 = nullptr;
    // The browser profile outlives its pages; the pages outlive nothing of the views.
    QWebEngineProfile *m_profile = nullptr;
    PortalPage *m_page1 = nullptr;
    PortalPage *m_page2 = nullptr;
    std::unique_ptr<IWebBrowser2> m_browser1;
    std::unique_ptr<IWebBrowser2> m_browser2;
    TAboutBox *m_aboutBox = nullptr;

    bool m_breakit = false;
    bool m_searchRunning = false;
    bool m_shownOnce = false;
    bool m_closePending = false;
    bool m_closeDone = false;
};
