#pragma once

#include "app/platform/ScreenFit.h"

#include <QApplication>
#include <QTranslator>

// The application object. An exception that leaves an event handler reaches the general
// error report here instead of ending the program. Qt's own texts (standard buttons, the file
// dialog, the browser's context menu) are German from its construction on. Every window fits
// the screen it opens on (ScreenFit).
class TessalyApplication : public QApplication
{
    Q_OBJECT

public:
    TessalyApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void loadQtTranslations();

    QTranslator m_qtBase;
    QTranslator m_qtWebEngine;
    ScreenFit m_screenFit;
};
