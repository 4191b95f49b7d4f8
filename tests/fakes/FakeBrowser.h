#pragma once

#include "browser/IWebBrowser2.h"
#include "tests/fakes/FakeDocument.h"
#include "tests/fakes/FakeMessagePump.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A browser that "loads" in-memory pages on a virtual clock. Navigate, a link click
// and GoBack take effect loadDelayMs of virtual time after the call; a later one of
// them supersedes a load still pending. Before any page is shown the browser shows
// an empty page at the address "".
class FakeBrowser : public IWebBrowser2
{
public:
    explicit FakeBrowser(FakeMessagePump &pump, quint32 loadDelayMs = 200);
    ~FakeBrowser() override;
    FakeBrowser(const FakeBrowser &) = delete;
    FakeBrowser &operator=(const FakeBrowser &) = delete;

    // The page that Navigate(url) or a click on a link to url shows.
    void addPage(const QString &url, std::shared_ptr<FakeDocument> page);
    // Shows the page for url at once and starts the history with it (test set-up).
    void show(const QString &url);

    // After loadDelayMs the page for url (an empty page when none was added) is
    // shown and joins the history, dropping entries ahead of the current one.
    void Navigate(const QString &url) override;
    // With live documents (the default): a document that answers every call from
    // the page shown at the moment of that call. Otherwise the current page's own
    // document, which keeps showing that page after a navigation.
    std::shared_ptr<IHTMLDocument2> Document() override;
    QString LocationURL() override;
    // After loadDelayMs the previous history entry is shown; nothing happens at the
    // first entry.
    void GoBack() override;

    // Loading while a navigation or GoBack waits for its load delay, then Loaded, or Failed
    // for an address given to failLoads.
    LoadState loadState() override;
    QString loadError() override;

    // The next times loads of url fail with error (every load when times is negative): the
    // page for url is still shown, as a server's error page is.
    void failLoads(const QString &url, const QString &error, int times = -1);
    // Loads of url take ms instead of the load delay.
    void setLoadDelayFor(const QString &url, quint32 ms) { m_delays.insert(url, ms); }

    void setLiveDocuments(bool live) { m_liveDocuments = live; }
    void setLoadDelay(quint32 ms) { m_loadDelayMs = ms; }
    quint32 loadDelay() const { return m_loadDelayMs; }

    // Every address navigated to or clicked to, in call order.
    QStringList navigations() const { return m_navigations; }
    int goBacks() const { return m_goBacks; }
    // What is shown now, without going through onOperation.
    QString currentUrl() const { return m_currentUrl; }
    std::shared_ptr<FakeDocument> currentPage() const { return m_current; }
    // The addresses of the history, oldest first, and the position shown.
    QStringList history() const;
    int historyIndex() const { return m_historyIndex; }
    // True while a navigation or GoBack waits for its load delay.
    bool loading() const { return m_loading; }

    // Called at the start of every operation of this browser and of the documents,
    // collections and elements of its pages: "Navigate", "Document", "LocationURL",
    // "GoBack", "all", "body", "querySelectorAll", "title", "readyState", "tags", "length", "item",
    // "getAttribute:<name>" (the attribute name as passed, e.g. "getAttribute:data-is24-qa"),
    // "innerText", "click". Throwing PageError from it makes that operation fail without effect.
    std::function<void(const QString &operation)> onOperation;

    // Used by the pages' elements: reports an operation, follows a clicked link.
    void reportOperation(const QString &operation);
    void followLink(const QString &url);

private:
    std::shared_ptr<FakeDocument> pageFor(const QString &url);
    void startLoad(std::function<void()> load, quint32 delayMs);
    void showEntry(int index);

    FakeMessagePump &m_pump;
    quint32 m_loadDelayMs;
    bool m_liveDocuments = true;
    bool m_loading = false;
    quint64 m_loadSerial = 0;
    int m_goBacks = 0;
    QMap<QString, std::shared_ptr<FakeDocument>> m_pages;
    std::vector<std::pair<QString, std::shared_ptr<FakeDocument>>> m_history;
    int m_historyIndex = -1;
    QString m_currentUrl;
    std::shared_ptr<FakeDocument> m_current;
    QStringList m_navigations;
    QString m_loadError;                               // of the last load; empty when it succeeded
    QMap<QString, std::pair<QString, int>> m_failures; // error and loads left to fail
    QMap<QString, quint32> m_delays;
    // Scheduled loads hold a weak reference, so a browser destroyed first is not touched.
    std::shared_ptr<FakeBrowser *> m_self;
};
