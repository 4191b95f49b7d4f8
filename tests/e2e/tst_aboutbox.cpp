// The info dialog and the check that only web addresses reach the default browser.

#include "E2eSupport.h"

#include "app/about/AboutBoxUnit.h"
#include "app/platform/WebLink.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Whether the README at path (from the tests folder) has text as a quoted line of its own.
bool readmeQuotes(const QString &path, const QString &text)
{
    // The path is appended to the tests' source folder, so "/../README.md" reaches the folder
    // above it. A file that is missing or cannot be opened counts as not quoting the text.
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR) + path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Lines are split on '\n' alone and each must equal "> " plus the text exactly, so a partial
    // match does not count and a line ending in '\r' does not match.
    const QList<QByteArray> lines = file.readAll().split('\n');
    return lines.contains(QByteArray("> ") + text.toUtf8());
}

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void onlyWebAddressesAreOpened_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opened");
        QTest::addRow("https exposé") << "https://www.immobilienscout24.de/expose/123" << true;
        QTest::addRow("http with port") << "http://127.0.0.1:8024/is24/expose/1" << true;
        QTest::addRow("scheme in capitals") << "HTTPS://www.morvane.de" << true;
        QTest::addRow("empty cell") << "" << false;
        QTest::addRow("file address") << "file:///etc/passwd" << false;
        QTest::addRow("script") << "javascript:alert(1)" << false;
        QTest::addRow("local path") << "/usr/bin/xterm" << false;
        QTest::addRow("program") << "calc.exe" << false;
        QTest::addRow("windows path") << "C:\\Windows\\system32\\cmd.exe" << false;
        QTest::addRow("no host") << "http:///nur/pfad" << false;
        QTest::addRow("other scheme") << "ftp://example.test/datei" << false;
        QTest::addRow("relative") << "/is24/expose/1" << false;
    }

    void onlyWebAddressesAreOpened()
    {
        QFETCH(QString, text);
        QFETCH(bool, opened);
        // The capture is installed before open() runs, so an accepted address is recorded instead
        // of launched. It is destroyed with each row, which unregisters its handlers.
        e2e::OpenedUrls urls;
        // isWebAddress and open must give the same verdict. An accepted text must hand over
        // exactly one address, a refused one none.
        QCOMPARE(WebLink::isWebAddress(text), opened);
        QCOMPARE(WebLink::open(text), opened);
        QCOMPARE(urls.urls.size(), opened ? 1 : 0);
    }

    // Only the first "XXXX" is replaced, as in "XXXX-XXXX" with 2031 giving "2031-XXXX". The year
    // is written without padding, so 987 gives "(987)".
    void yearReplacesThePlaceholder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        QTest::addRow("rights line")
            << TAboutBox::rightsTemplate() << 2024 << QStringLiteral("Copyright © 2024 Morvane");
        QTest::addRow("first placeholder only") << "XXXX-XXXX" << 2031 << "2031-XXXX";
        QTest::addRow("no leading zeros") << "(XXXX)" << 987 << "(987)";
    }

    void yearReplacesThePlaceholder()
    {
        QFETCH(QString, text);
        QFETCH(int, year);
        QFETCH(QString, expected);
        QCOMPARE(TAboutBox::fillYear(text, year), expected);
        // The real template must hold exactly one placeholder, or the first-only replacement would
        // leave an "XXXX" in the shown rights line.
        QCOMPARE(TAboutBox::rightsTemplate().count(QLatin1String("XXXX")), 1);
    }

    void dialogLayout()
    {
        // The year 2024 is passed in, so the expected rights text does not depend on today's date.
        TAboutBox box(nullptr, 2024);
        QCOMPARE(box.windowTitle(), QStringLiteral("Info"));
        QCOMPARE(box.size(), QSize(664, 453));
        // Equal minimum and maximum sizes mean the dialog cannot be resized, so the fixed
        // geometries below stay valid.
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QCOMPARE(box.Copyright->text(), QStringLiteral("Copyright © 2024 Morvane"));
        QCOMPARE(box.Panel1->geometry(), QRect(8, 8, 649, 385));
        QCOMPARE(box.Panel1->palette().color(QPalette::Window), QColor(240, 202, 166));
        QVERIFY(box.Panel1->autoFillBackground());
        QCOMPARE(box.ProgramIcon->geometry(), QRect(16, 40, 306, 322));
        QCOMPARE(box.ProgramIcon->pixmap().size(), QSize(306, 322));
        QCOMPARE(box.BitBtnXP1->text(), TAboutBox::webAddress());
        QVERIFY(WebLink::isWebAddress(TAboutBox::webAddress()));
        QCOMPARE(box.BitBtn1->geometry(), QRect(241, 404, 181, 37));
        QVERIFY(box.ProductName->text().contains(QLatin1String("Morvane")));
        for (QLabel *label : {box.Comments, box.Label1, box.Label2, box.Label3})
            QVERIFY(!label->text().isEmpty());
        // The post-code table's source and licence, and the rent level's source note as the
        // data's README gives it, each inside the panel, clear of the button and the other,
        // and wholly within its label's place.
        QVERIFY(
            box.DataAttribution->text().contains(QStringLiteral("© OpenStreetMap-Mitwirkende")));
        QVERIFY(box.DataAttribution->text().contains(QStringLiteral("ODbL) 1.0")));
        QCOMPARE(box.RentAttribution->text(), TAboutBox::rentAttribution());
        QVERIFY(
            readmeQuotes(QStringLiteral("/../calc/data/README.md"), TAboutBox::rentAttribution()));
        QVERIFY(readmeQuotes(QStringLiteral("/../README.md"), TAboutBox::rentAttribution()));
        for (QLabel *label : {box.DataAttribution, box.RentAttribution}) {
            QVERIFY(box.Panel1->contentsRect().contains(label->geometry()));
            QVERIFY(!label->geometry().intersects(box.BitBtnXP1->geometry()));
            QVERIFY(!label->geometry().intersects(box.Label3->geometry()));
            // The wrapped text's extent is measured with the label's own font, alignment and
            // contents rectangle. If the text needs more room than the label gives, the check
            // fails and names the label.
            const QRect text = label->fontMetrics().boundingRect(
                label->contentsRect(), Qt::TextWordWrap | label->alignment(), label->text());
            QVERIFY2(label->contentsRect().contains(text), qPrintable(label->objectName()));
        }
        QVERIFY(!box.DataAttribution->geometry().intersects(box.RentAttribution->geometry()));
    }

    void buttonsOpenTheSiteAndClose()
    {
        TAboutBox box(nullptr, 2024);
        e2e::OpenedUrls urls;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Centred on the screen.
        const QRect screen = box.screen()->availableGeometry();
        // Up to one pixel is allowed either way, since centring a frame of odd size rounds by half
        // a pixel.
        QVERIFY(qAbs(box.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(box.frameGeometry().center().y() - screen.center().y()) <= 1);
        // The site button hands over exactly the dialog's web address and leaves the dialog open.
        // Only the close button hides it, with an accepted result.
        box.BitBtnXP1->click();
        QCOMPARE(urls.urls, QList<QUrl>{QUrl(TAboutBox::webAddress())});
        QVERIFY(box.isVisible());
        box.BitBtn1->click();
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }
};

// The shared main gives the tests a private home, the German number format and the program's
// application name.
TESSALY_E2E_MAIN(TestAboutBox)

#include "moc_E2eSupport.cpp"
#include "tst_aboutbox.moc"
