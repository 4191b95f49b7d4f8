#pragma once

#include <QObject>

#include <memory>

class QWidget;

// Requests from outside to end the program, which it answers as a close of its window: on
// POSIX the signals SIGTERM, SIGINT and SIGHUP (shutdown, logout, kill, Ctrl+C, a closed
// terminal); on Windows the end of the session and the close of the console. So a running
// search stops at its next point and writes its autosave, the settings are saved, and the
// program ends. One implementation per platform folder; one instance at a time.
class ShutdownRequests : public QObject
{
    Q_OBJECT

public:
    explicit ShutdownRequests(QObject *parent = nullptr);
    ~ShutdownRequests() override;

    // Every request from now on closes window: open modal dialogs are dismissed first (each
    // would otherwise hold the close in its own loop), then the window is asked to close.
    void closeOnRequest(QWidget &window);

signals:
    void requested();

private:
    struct Platform;
    std::unique_ptr<Platform> m_platform;
};

// Dismisses the modal dialogs on screen and asks the window to close.
void closeForShutdown(QWidget &window);
