#pragma once

#include <QApplication>

// The application object. An exception that leaves an event handler reaches the general
// error report here instead of ending the program.
class TessalyApplication : public QApplication
{
    Q_OBJECT

public:
    TessalyApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
