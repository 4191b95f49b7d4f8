#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The info dialog: the product picture, a few lines about the maker Morvane, the rights line
// with the year at program start, a button that opens the maker's web site and OK. Created
// once at start-up and shown modally by "Über".
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    // year: the year written into the rights line; by default the current local year.
    explicit TAboutBox(QWidget *parent = nullptr, int year = 0);

    // The maker's web address, the caption of the web button.
    static QString webAddress();
    // The source note of the rent level per Kreis, as its licence words it.
    static QString rentAttribution();
    // The rights line text with its placeholder "XXXX".
    static QString rightsTemplate();
    // text with the first "XXXX" replaced by year in decimal digits.
    static QString fillYear(const QString &text, int year);

    QFrame *Panel1 = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Copyright = nullptr;
    QLabel *Comments = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *DataAttribution = nullptr; // the source and licence of the post-code table
    QLabel *RentAttribution = nullptr; // the source and licence of the rent level per Kreis
    QPushButton *BitBtnXP1 = nullptr;
    QPushButton *BitBtn1 = nullptr;

public slots:
    void BitBtnXP1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Fills the year into the rights line.
    void FormCreate(int year);
};
