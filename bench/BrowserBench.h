#pragma once

// What the benchmarks that drive the real browser share: the headless environment and a page
// load that waits for its end.

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>

#include <unistd.h>

#include <optional>

namespace bench {

// Headless Qt WebEngine unless the caller's environment says otherwise: no display, no GPU,
// and no Chromium sandbox as root (it refuses to run there).
inline void headlessDefaults()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Loads address and waits until the load has ended, at most 30 s; true when it succeeded.
inline bool load(QWebEnginePage &page, const QUrl &address)
{
    QEventLoop loop;
    bool ok = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto connection =
        QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool finished) {
            ok = finished;
            loop.quit();
        });
    page.load(address);
    limit.start(30000);
    loop.exec();
    QObject::disconnect(connection);
    return ok;
}

} // namespace bench
