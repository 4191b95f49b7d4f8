/*
 * Builds the info dialog by hand at fixed pixel positions. One sunken, coloured panel holds the
 * picture, the labels made through one helper and the web button, and the OK button sits below it.
 * The constructor loads the picture resource, lays everything out, then fills the year into the
 * rights line: FormCreate applies fillYear to the placeholder that rightsTemplate puts there.
 * showEvent centres the dialog on its screen each time it is shown.
 */
#include "app/about/AboutBoxUnit.h"

#include "app/platform/DesktopFont.h"
#include "app/platform/WebLink.h"

#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

// The product picture lives in this library's resources, which a static library must load
// itself.
static void initAppResources()
{
    // The argument is the resource file's base name as an identifier, not a string.
    Q_INIT_RESOURCE(tessaly_about);
}

namespace {

// The parent owns the new label; wrapping is off unless asked for.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                  bool wrap = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setWordWrap(wrap);
    // Top alignment makes wrapped texts start at the top edge of their fixed box.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent, int year) : QDialog(parent)
{
    initAppResources();
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The children sit at absolute coordinates without a layout, so a resized dialog would not
    // move them.
    setFixedSize(664, 453);
    setModal(true);

    // The dialog's texts: a sans-serif font 11 pixels high.
    setFont(DesktopFont::withPixelSize(11));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Spans x 8 to 657 of the 664 pixel width and y 8 to 393, leaving room below for the OK button
    // at y 404.
    Panel1->setGeometry(8, 8, 649, 385);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    // Without filling its background the frame would not paint the palette's window colour set
    // below.
    Panel1->setAutoFillBackground(true);
    QPalette colours = Panel1->palette();
    colours.setColor(QPalette::Window, QColor(240, 202, 166));
    colours.setColor(QPalette::WindowText, Qt::black);
    Panel1->setPalette(colours);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(16, 40, 306, 322);
    // The picture is stretched to the 306 by 322 box whatever its own size.
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/app/tessaly_product.jpg")));

    ProductName = makeLabel(Panel1, "ProductName",
                            QStringLiteral("Ein echtes Programm von Morvane"), {8, 8, 406, 29});
    // If this family is not installed, Qt substitutes another one.
    QFont headline(QStringLiteral("Arial Narrow"));
    headline.setPixelSize(24);
    headline.setBold(true);
    ProductName->setFont(headline);

    Copyright = makeLabel(Panel1, "Copyright", rightsTemplate(), {336, 40, 208, 13});
    Comments = makeLabel(Panel1, "Comments",
                         QStringLiteral("Eine Softwareproduktion von Morvane. Fragen und "
                                        "Anregungen bitte an info@morvane.de."),
                         {336, 56, 257, 33}, true);
    Label1 = makeLabel(Panel1, "Label1",
                       QStringLiteral("Software aus Deutschland: Qualität, die rechnet."),
                       {336, 96, 283, 13});
    // Only the weight is set; the other font properties resolve against the dialog's 11 pixel font
    // when set on the label.
    QFont bold;
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = makeLabel(Panel1, "Label2", QStringLiteral("Seit 1998 entwickeln wir in Deutschland."),
                       {336, 112, 238, 13});
    Label3 = makeLabel(
        Panel1, "Label3",
        QStringLiteral("Morvane bietet Programme für Anleger, Vermieter und Selbständige: "
                       "vom Renditerechner bis zur Nebenkostenabrechnung. Besuchen Sie unsere "
                       "Internetseite und entdecken Sie das ganze Angebot. Mit jedem Kauf "
                       "unterstützen Sie einen deutschen Softwarehersteller."),
        {336, 131, 238, 121}, true);

    // The post codes' Länder and Kreise come from OpenStreetMap data, the rent level per Kreis
    // from the Zensus 2022; both licences ask for their notice where users see the data. The
    // notices' smaller font keeps them inside the panel.
    QFont small = font();
    small.setPixelSize(9);
    DataAttribution =
        makeLabel(Panel1, "DataAttribution",
                  QStringLiteral("Zuordnung der Postleitzahlen zu Ländern und Kreisen: "
                                 "© OpenStreetMap-Mitwirkende, Open Database License (ODbL) 1.0."),
                  {336, 270, 300, 24}, true);
    DataAttribution->setFont(small);
    RentAttribution =
        makeLabel(Panel1, "RentAttribution", rentAttribution(), {336, 296, 300, 84}, true);
    RentAttribution->setFont(small);

    BitBtnXP1 =
        new QPushButton(style()->standardIcon(QStyle::SP_DriveNetIcon), webAddress(), Panel1);
    BitBtnXP1->setObjectName(QStringLiteral("BitBtnXP1"));
    BitBtnXP1->setGeometry(336, 240, 169, 25);
    // Keeps Enter from going to the web button while it has focus; OK stays the default button.
    BitBtnXP1->setAutoDefault(false);
    connect(BitBtnXP1, &QPushButton::clicked, this, &TAboutBox::BitBtnXP1Click);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                              QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(241, 404, 181, 37);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // Any year of 0 or below, the constructor's default, takes the current local year instead.
    FormCreate(year > 0 ? year : QDate::currentDate().year());
}

QString TAboutBox::webAddress()
{
    return QStringLiteral("https://www.morvane.de");
}

QString TAboutBox::rentAttribution()
{
    return QStringLiteral(
        "Mietniveau: © Statistische Ämter des Bundes und der Länder, Zensus 2022 (Regionaltabelle "
        "„Gebäude und Wohnungen\", Stichtag 15.05.2022). Datenlizenz Deutschland – Namensnennung – "
        "Version 2.0, www.govdata.de/dl-de/by-2-0. Datensatz: "
        "www.destatis.de/static/DE/zensus/gitterdaten/Regionaltabelle_Gebaeude_Wohnungen.xlsx. "
        "Daten verändert: Auswahl der Kreiswerte, neu formatiert.");
}

QString TAboutBox::rightsTemplate()
{
    return QStringLiteral("Copyright © XXXX Morvane");
}

QString TAboutBox::fillYear(const QString &text, int year)
{
    QString result = text;
    // Only the first placeholder is replaced, and a text without one comes back unchanged. The
    // digits need not be four: year 12345 puts five characters in place of the four.
    const int at = result.indexOf(QLatin1String("XXXX"));
    if (at >= 0)
        result.replace(at, 4, QString::number(year));
    return result;
}

void TAboutBox::FormCreate(int year)
{
    // The label's own text is the source, so a second call finds no placeholder and keeps the
    // first year.
    Copyright->setText(fillYear(Copyright->text(), year));
}

void TAboutBox::BitBtnXP1Click()
{
    WebLink::open(webAddress());
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // Centred on the screen, not over the main window.
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        // The frame geometry includes the title bar and border, so the whole window is centred,
        // not only its client area.
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
