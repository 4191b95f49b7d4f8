#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class PageCallObserver;
class QWebEnginePage;
struct PageCall;
struct PageScript;

// Runs the page model's scripts on one page, in the application's isolated script world,
// so a page's own scripts can neither see nor replace the functions they use. run() is
// synchronous: it handles events in a local event loop until the answer arrives, and is
// bounded by a timeout, so a page whose script never yields cannot hang the program.
class PageScriptRunner
{
public:
    static constexpr int DefaultTimeoutMs = 5000;

    // The page is not owned; when it is destroyed every later call throws PageError.
    explicit PageScriptRunner(QWebEnginePage *page);

    QWebEnginePage *page() const;
    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // Looked at every StopPollMs while a call waits; when it answers true the call gives up
    // at once with a PageError (the user stopped what waited for it).
    void setStopCheck(std::function<bool()> stopped) { m_stopped = std::move(stopped); }
    static constexpr int StopPollMs = 100;

    // Runs a script built by PageScripts (an expression that gives {ok: true, v: value}
    // or {ok: false, ...}) and returns its value. Throws PageError when the page is gone,
    // the call times out, the element's page is no longer shown or the script failed.
    // A page that has never loaded anything gives an invalid QVariant without a script.
    QVariant run(const PageScript &script) const;
    // Starts a script without waiting for its end; nothing of it comes back.
    void post(const PageScript &script) const;

    // Told of every call to the page: each script run or posted here and each navigation
    // noted (note()). Not owned; nullptr (the default) tells no one.
    void setObserver(PageCallObserver *observer) { m_observer = observer; }
    // Tells the observer of a call to the page made without a script (a navigation).
    void note(const PageCall &call) const;
    // The page may forget the page-side collection number: it does so at the start of the
    // next call to it, which saves a call of its own (and the answer that would wake a
    // waiting search). On a page shown since, forgetting does nothing.
    void releaseLater(qint64 number) const;

    // True when the last call got no answer within its time: the page process is busy (an
    // endless script, a huge page) and will not load another page either until it is ended.
    bool pageUnresponsive() const { return m_unresponsive; }
    void setPageUnresponsive(bool unresponsive) const { m_unresponsive = unresponsive; }

    // A number for a new page-side collection, unique in the whole program, so a number
    // never names a collection of another page.
    static qint64 nextCollectionNumber();

private:
    // The releases that go with the next call; more than this many go at once on their own.
    static constexpr int MaxPendingReleases = 256;

    QPointer<QWebEnginePage> m_page;
    int m_timeoutMs = DefaultTimeoutMs;
    mutable bool m_unresponsive = false;
    std::function<bool()> m_stopped;
    PageCallObserver *m_observer = nullptr;
    mutable QList<qint64> m_pendingReleases;
};
