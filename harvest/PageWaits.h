#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class HeadingWatch;
class IHTMLDocument2;
class IHTMLElement;
class IHTMLElementCollection;
class IWebBrowser2;
class MessagePump;
class SearchWindow;

// The waits with which a search lets the browser load pages while the window stays
// responsive. Every elapsed time is the difference of two tick counts in unsigned 32-bit
// arithmetic, so a wait has the same length at every tick value, also across the wrap.
// No wait spins: between its looks at a page it handles events, sleeping in the pump until
// the next event or the next look. A look costs one small call to the page whatever the
// page's size, and comes at most every PollIntervalMs, however many events the page sends.
class PageWaits
{
public:
    // Time limit of WaitForHeading (before going back) and of WaitForNewHeading, in ms.
    static constexpr quint32 HeadingLimitMs = 10000;
    // The time from one look at a page to the next, in ms: a page is read at most 20 times a
    // second, and a change is seen at most this long after it happened.
    static constexpr quint32 PollIntervalMs = 50;

    // The pause a search gives a page to settle before it looks at it, in ms.
    static constexpr quint32 SettleMs = 1000;
    // How often WaitForNewHeading asks its watch about a page without a heading, in ms.
    static constexpr quint32 WatchIntervalMs = 1000;

    // Time limit of WaitForIdPrefix, in ms.
    static constexpr quint32 ElementLimitMs = 10000;

    PageWaits(MessagePump &pump, SearchWindow &window);

    // Looks at the document, handling events first, for the first element of the tag whose
    // id begins with idPrefix, again and again while no more than 10000 ms have passed,
    // sleeping between looks; nullptr when none showed. Every look takes the tag's elements
    // afresh. Used for the provider's box, which a page may add after it has loaded.
    static std::shared_ptr<IHTMLElement> WaitForIdPrefix(MessagePump &pump,
                                                         IHTMLDocument2 &document,
                                                         const QString &tag,
                                                         const QString &idPrefix);

    // Returns when at least ms milliseconds have passed, handling events meanwhile.
    void PauseWithMessages(quint32 ms);
    // The same, ended by a stop within PollIntervalMs; false when a stop ended it.
    bool PauseUnlessStopped(quint32 ms);

    // Waits until the browser's document, fetched afresh, has an "h1"; goes back in the
    // history after 10000 ms without one. document and headings receive what it fetched
    // last. Returns false when it ended because breakit was set while no heading showed,
    // also after a look once more at the end of the pause in which the stop came.
    // A failing document call is not absorbed: the PageError reaches the caller.
    // A watch, where given, is asked about every page that shows no heading; when it
    // leaves, the wait returns true without a heading (leftWithoutHeading()).
    bool WaitForHeading(IWebBrowser2 &browser, std::shared_ptr<IHTMLDocument2> &document,
                        std::shared_ptr<IHTMLElementCollection> &headings,
                        HeadingWatch *watch = nullptr);
    // Whether the last WaitForHeading went back in the history, and whether its watch
    // ended it without a heading.
    bool wentBack() const { return m_wentBack; }
    bool leftWithoutHeading() const { return m_leftWithoutHeading; }

    // Returns when the document's first "h1" has a text that is not empty and differs
    // from previousTitle, or after 10000 ms, or at a stop; the caller is not told which and
    // looks at breakit itself: after a stop the page may still show the page before. A
    // PageError while looking at the page counts as a page not loaded yet.
    // A watch, where given, is asked about the page at most once a second while it shows
    // no heading; the wait ends when the watch waited or left.
    void WaitForNewHeading(IHTMLDocument2 &document, const QString &previousTitle,
                           HeadingWatch *watch = nullptr);

    // Waits while the browser reports its load as running, at most limitMs, handling events
    // and sleeping between looks. False when a stop ended the wait.
    bool WaitForLoad(IWebBrowser2 &browser, quint32 limitMs);

    // Milliseconds from start to now, modulo 2^32.
    static quint32 elapsed(quint32 start, quint32 now) { return now - start; }

    // Handles events, sleeping in the pump, until due milliseconds have passed since start.
    static void sleepUntil(MessagePump &pump, quint32 start, quint32 due);

private:
    MessagePump &m_pump;
    SearchWindow &m_window;
    bool m_wentBack = false;
    bool m_leftWithoutHeading = false;
};
