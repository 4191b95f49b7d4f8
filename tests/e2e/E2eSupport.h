#pragma once

// What the window's end-to-end tests share: a private home for settings, data and the web
// profile, the German number format, capture of addresses handed to the default browser,
// and answering the modal boxes that handlers open.

#include <QApplication>
#include <QByteArray>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace e2e {

// Points every per-user location at a fresh temporary folder before the application starts,
// so no test reads or writes the real user's settings, data folder or browser profile.
inline QTemporaryDir &privateHome()
{
    static QTemporaryDir home;
    return home;
}

inline void usePrivateHome()
{
    const QByteArray root = privateHome().path().toUtf8();
    qputenv("HOME", root + "/home");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QDir().mkpath(QString::fromUtf8(root + "/runtime"));
    QFile::setPermissions(QString::fromUtf8(root + "/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
}

// The names of a workbook's sheets in their order, read from its workbook.xml; empty when
// the file is no workbook.
inline QStringList sheetNames(const QString &xlsx)
{
    QProcess unzip;
    unzip.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, zipfile; "
                                "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1])"
                                ".read('xl/workbook.xml'))"),
                 xlsx});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    QStringList names;
    static const QRegularExpression sheet(QStringLiteral("<sheet name=\"([^\"]*)\""));
    for (const QRegularExpressionMatch &m :
         sheet.globalMatch(QString::fromUtf8(unzip.readAllStandardOutput())))
        names << m.captured(1);
    return names;
}

// Collects the addresses that the program hands to the default browser instead of opening
// them.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    OpenedUrls()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~OpenedUrls() override
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// Answers the next modal box: records its text and icon and presses its default button.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit ModalAnswerer(int pollMs = 20)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
        m_timer.start(pollMs);
    }
    QStringList texts;
    QList<QMessageBox::Icon> icons;
    QStringList objectNames;
    // Runs on a modal widget that is not a message box; when empty, such a widget is rejected.
    std::function<void(QWidget *)> onOther;

private slots:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts.append(box->text());
            icons.append(box->icon());
            objectNames.append(box->objectName());
            box->accept();
        } else if (onOther) {
            onOther(modal);
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            objectNames.append(dialog->objectName());
            dialog->reject();
        }
    }

private:
    QTimer m_timer;
};

} // namespace e2e

// A main() for window tests: private home, German numbers, the application named as the
// program names it.
#define TESSALY_E2E_MAIN(TestClass)                                                                \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        e2e::usePrivateHome();                                                                     \
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");                                               \
        if (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").isEmpty())                                       \
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");                                \
        QApplication application(argc, argv);                                                      \
        QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));                          \
        QCoreApplication::setApplicationName(QStringLiteral("Tessaly"));                           \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));                           \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
