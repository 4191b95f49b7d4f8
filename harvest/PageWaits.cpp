#include "harvest/PageWaits.h"

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/IWebBrowser2.h"
#include "browser/PageError.h"
#include "harvest/HeadingWatch.h"
#include "harvest/MessagePump.h"
#include "harvest/PageElements.h"
#include "harvest/SearchWindow.h"

#include <algorithm>
#include <optional>

PageWaits::PageWaits(MessagePump &pump, SearchWindow &window) : m_pump(pump), m_window(window) {}

void PageWaits::PauseWithMessages(quint32 ms)
{
    const quint32 start = m_pump.tickCount();
    for (quint32 passed = 0; passed < ms; passed = elapsed(start, m_pump.tickCount()))
        m_pump.waitForMessages(ms - passed);
}

bool PageWaits::PauseUnlessStopped(quint32 ms)
{
    const quint32 start = m_pump.tickCount();
    for (quint32 passed = 0; passed < ms; passed = elapsed(start, m_pump.tickCount())) {
        if (m_window.breakit())
            return false;
        m_pump.waitForMessages(std::min(ms - passed, PollIntervalMs));
    }
    return !m_window.breakit();
}

bool PageWaits::WaitForHeading(IWebBrowser2 &browser, std::shared_ptr<IHTMLDocument2> &document,
                               std::shared_ptr<IHTMLElementCollection> &headings,
                               HeadingWatch *watch)
{
    m_wentBack = false;
    m_leftWithoutHeading = false;
    quint32 start = m_pump.tickCount();
    for (;;) {
        document = browser.Document();
        headings = document->all()->tags(QStringLiteral("h1"));
        if (headings->length() == 0) {
            const auto verdict = watch ? watch->noHeading(*document) : HeadingWatch::Verdict::Wait;
            if (verdict == HeadingWatch::Verdict::Leave) {
                m_leftWithoutHeading = true;
                return true;
            }
            if (verdict == HeadingWatch::Verdict::Waited) {
                start = m_pump.tickCount();
                if (m_window.breakit())
                    return false;
                continue;
            }
            PauseWithMessages(SettleMs);
            // A stop ends the wait only while the page shows no heading: one that came during
            // the pause is taken, so it is looked for again.
            if (m_window.breakit()) {
                document = browser.Document();
                headings = document->all()->tags(QStringLiteral("h1"));
            }
        }
        // Checked in every cycle, also in one whose first look found a heading.
        if (elapsed(start, m_pump.tickCount()) > HeadingLimitMs) {
            browser.GoBack();
            m_wentBack = true;
            start = m_pump.tickCount();
        }
        if (headings->length() >= 1)
            return true;
        // Looked at after the heading, so a page that shows one is taken even after a stop.
        if (m_window.breakit())
            return false;
    }
}

void PageWaits::WaitForNewHeading(IHTMLDocument2 &document, const QString &previousTitle,
                                  HeadingWatch *watch)
{
    const quint32 start = m_pump.tickCount();
    std::optional<quint32> watched; // when the watch was asked last
    for (quint32 look = 0; look < HeadingLimitMs; look = elapsed(start, m_pump.tickCount())) {
        m_pump.processMessages();
        try {
            // A stop ends the wait within one poll interval, whatever the page shows.
            if (m_window.breakit())
                return;
            // One look: the number of headings and the text of the first.
            const IHTMLDocument2::TagLook headings = document.firstOfTag(QStringLiteral("h1"));
            if (headings.length == 0 && watch &&
                (!watched || elapsed(*watched, m_pump.tickCount()) >= WatchIntervalMs)) {
                watched = m_pump.tickCount();
                if (watch->noHeading(document) != HeadingWatch::Verdict::Wait)
                    return;
            }
            if (headings.length > 0 && !headings.firstText.isEmpty() &&
                headings.firstText != previousTitle)
                return;
        } catch (const PageError &) {
            // The page is not there yet; look again in the next cycle.
        }
        sleepUntil(m_pump, start, std::min(look + PollIntervalMs, HeadingLimitMs));
    }
}

bool PageWaits::WaitForLoad(IWebBrowser2 &browser, quint32 limitMs)
{
    const quint32 start = m_pump.tickCount();
    for (;;) {
        m_pump.processMessages();
        if (m_window.breakit())
            return false;
        if (browser.loadState() != IWebBrowser2::LoadState::Loading)
            return true;
        const quint32 passed = elapsed(start, m_pump.tickCount());
        if (passed >= limitMs)
            return true;
        m_pump.waitForMessages(std::min(limitMs - passed, PollIntervalMs));
    }
}

std::shared_ptr<IHTMLElement> PageWaits::WaitForIdPrefix(MessagePump &pump,
                                                         IHTMLDocument2 &document,
                                                         const QString &tag,
                                                         const QString &idPrefix)
{
    const quint32 start = pump.tickCount();
    for (;;) {
        const quint32 look = elapsed(start, pump.tickCount());
        pump.processMessages();
        if (auto element = firstWithIdPrefix(document, tag, idPrefix))
            return element;
        if (elapsed(start, pump.tickCount()) > ElementLimitMs)
            return nullptr;
        // The next look comes no later than the first moment past the limit, for one last look.
        sleepUntil(pump, start, std::min(look + PollIntervalMs, ElementLimitMs + 1));
    }
}

void PageWaits::sleepUntil(MessagePump &pump, quint32 start, quint32 due)
{
    for (quint32 passed = elapsed(start, pump.tickCount()); passed < due;
         passed = elapsed(start, pump.tickCount()))
        pump.waitForMessages(due - passed);
}
