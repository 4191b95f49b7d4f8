#include "app/platform/TessalyApplication.h"

#include "app/platform/ErrorReport.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

TessalyApplication::TessalyApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    loadQtTranslations();
    installEventFilter(&m_screenFit);
}

// German always, not by the desktop's language: every text of the program is German, so on
// any desktop Qt's buttons and dialogs take its language rather than mix English into it.
// Qt's catalogues come from its translations folder (Debian: qt6-translations-l10n), or from
// "translations" beside the program, where Qt's deployment tool on Windows puts one catalogue
// "qt" that holds all modules. Without them Qt's texts stay English and the program works.
void TessalyApplication::loadQtTranslations()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QStringList folders = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(applicationDirPath()).filePath(QStringLiteral("translations"))};
    const auto load = [&](QTranslator &translator, const QStringList &catalogues) {
        for (const QString &catalogue : catalogues) {
            for (const QString &folder : folders) {
                if (translator.load(german, catalogue, QStringLiteral("_"), folder)) {
                    installTranslator(&translator);
                    return;
                }
            }
        }
    };
    load(m_qtBase, {QStringLiteral("qtbase"), QStringLiteral("qt")});
    load(m_qtWebEngine, {QStringLiteral("qtwebengine")});
}

bool TessalyApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorReport::show(ErrorReport::currentExceptionText(), activeWindow());
        return false;
    }
}
