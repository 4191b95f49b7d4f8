#pragma once

// Driving the main window in end-to-end tests: a window on a page of a portal the test
// serves, and a search started by a click on its button. Each call answers whether it got
// there in time, for the test to QVERIFY.

#include "app/resultlist/ResultListView.h"
#include "app/window/MainUnit.h"
#include "lists/ResultListModel.h"

#include <QLineEdit>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <QtTest>

#include <functional>
#include <memory>

namespace e2e {

// Waits until the tab-1 browser has loaded url (a title, no load running); false after 15 s,
// with what the browser shows in the test's log.
[[nodiscard]] inline bool waitForPage(TMainForm &window, const QUrl &url)
{
    QWebEngineView *browser = window.form().WebBrowser1;
    const bool loaded = QTest::qWaitFor(
        [&] {
            return browser->url() == url && !browser->title().isEmpty() &&
                   !browser->page()->isLoading();
        },
        15000);
    if (!loaded)
        qWarning("page %s not loaded: the browser shows %s, title \"%s\", loading %d",
                 qPrintable(url.toString()), qPrintable(browser->url().toString()),
                 qPrintable(browser->title()), int(browser->page()->isLoading()));
    return loaded;
}

// Makes and shows a window whose start address is url and waits until its browser shows it.
[[nodiscard]] inline bool openWindowOn(std::unique_ptr<TMainForm> &window, const QUrl &url)
{
    window = std::make_unique<TMainForm>();
    window->form().Edit1->setText(url.toString());
    window->show();
    return waitForPage(*window, url);
}

// The result list a list view of the window shows.
inline ResultListModel &listOf(const ResultListView *view)
{
    return *view->list();
}

// Clicks button (tab 1's "Renditen finden" when null) from a timer and waits until its
// handler has returned; during runs every 10 ms meanwhile. False when the handler had not
// returned after timeoutMs.
[[nodiscard]] inline bool runSearch(TMainForm &window, QAbstractButton *button = nullptr,
                                    const std::function<void()> &during = {},
                                    int timeoutMs = 240000)
{
    bool returned = false;
    QTimer poll;
    if (during) {
        QObject::connect(&poll, &QTimer::timeout, &window, during);
        poll.start(10);
    }
    QTimer::singleShot(0, &window, [&] {
        (button ? button : window.form().BitBtn2)->click();
        returned = true;
    });
    return QTest::qWaitFor([&] { return returned; }, timeoutMs);
}

} // namespace e2e
