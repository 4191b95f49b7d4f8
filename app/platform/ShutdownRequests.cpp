#include "app/platform/ShutdownRequests.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

void ShutdownRequests::closeOnRequest(QWidget &window)
{
    QPointer<QWidget> target(&window);
    connect(this, &ShutdownRequests::requested, &window, [target] {
        if (target)
            closeForShutdown(*target);
    });
}

void closeForShutdown(QWidget &window)
{
    // A dialog answered here returns from its exec() once this handler is done; a bound on
    // the rounds keeps a dialog that refuses to close from holding the request.
    for (int round = 0; round < 16; ++round) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == &window)
            break;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
    window.close();
}
