#include "browser/webengine/PageScriptRunner.h"

#include "browser/PageError.h"
#include "browser/webengine/PageCallObserver.h"
#include "browser/webengine/PageScripts.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <atomic>
#include <memory>

namespace {

// What a call knows of its answer; shared with the callback, which may come after the
// call has given up or never at all.
struct CallState
{
    bool answered = false;
    QVariant answer;
    QEventLoop *loop = nullptr;
};

// Tells the observer, if any, of a call from its start to its end (also an end by an error).
class Reported
{
public:
    Reported(PageCallObserver *observer, const PageCall &call) : m_observer(observer), m_call(call)
    {
        if (m_observer)
            m_observer->started(m_call);
    }
    ~Reported()
    {
        if (m_observer)
            m_observer->ended(m_call, answer);
    }
    Reported(const Reported &) = delete;
    Reported &operator=(const Reported &) = delete;

    QVariant answer;

private:
    PageCallObserver *m_observer;
    const PageCall &m_call;
};

} // namespace

PageScriptRunner::PageScriptRunner(QWebEnginePage *page) : m_page(page) {}

QVariant PageScriptRunner::run(const PageScript &script) const
{
    Reported reported(m_observer, script.call);
    QWebEnginePage *page = m_page;
    if (!page)
        throw PageError(QStringLiteral("Die Seite des Browsers ist nicht mehr da."));
    // A page that has never loaded anything has no document to ask.
    if (page->url().isEmpty())
        return QVariant();

    auto state = std::make_shared<CallState>();
    QEventLoop loop;
    bool processEnded = false;
    const QString call = PageScripts::afterReleasing(m_pendingReleases, script.source);
    m_pendingReleases.clear();
    page->runJavaScript(call, QWebEngineScript::ApplicationWorld, [state](const QVariant &v) {
        if (state->answered)
            return;
        state->answered = true;
        state->answer = v;
        if (state->loop)
            state->loop->quit();
    });
    if (!state->answered) {
        state->loop = &loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(page, &QObject::destroyed, &loop, &QEventLoop::quit);
        QObject::connect(page, &QWebEnginePage::renderProcessTerminated, &loop,
                         [&loop, &processEnded] {
                             processEnded = true;
                             loop.quit();
                         });
        QTimer stopPoll;
        bool stopped = false;
        if (m_stopped) {
            QObject::connect(&stopPoll, &QTimer::timeout, &loop, [&] {
                if (m_stopped()) {
                    stopped = true;
                    loop.quit();
                }
            });
            stopPoll.start(StopPollMs);
        }
        timer.start(m_timeoutMs);
        // The user's input waits for the search's next pause: a click or key handled in the
        // middle of reading a page could start what the search does not expect (another
        // load, a second search) and end it with an error.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        state->loop = nullptr;
        if (!state->answered && stopped) {
            state->answered = true; // a late answer is dropped
            throw PageError(QStringLiteral("Die Suche wurde abgebrochen."));
        }
    }
    if (!state->answered) {
        state->answered = true; // a late answer is dropped
        if (!m_page)
            throw PageError(QStringLiteral("Die Seite des Browsers ist nicht mehr da."));
        if (processEnded)
            throw PageError(QStringLiteral("Der Prozess der Seite ist beendet."));
        m_unresponsive = true;
        throw PageError(QStringLiteral("Die Seite hat nicht innerhalb von %1 ms geantwortet.")
                            .arg(m_timeoutMs));
    }
    m_unresponsive = false;

    const QVariantMap result = state->answer.toMap();
    if (result.value(QStringLiteral("ok")).toBool()) {
        reported.answer = result.value(QStringLiteral("v"));
        return reported.answer;
    }
    if (result.value(QStringLiteral("stale")).toBool())
        throw PageError(
            QStringLiteral("Das Element gehört zu einer Seite, die nicht mehr angezeigt wird."));
    if (result.contains(QStringLiteral("e")))
        throw PageError(QStringLiteral("Ein Skript der Seite ist fehlgeschlagen: %1")
                            .arg(result.value(QStringLiteral("e")).toString()));
    // No answer object: the document went away while the script was on its way.
    throw PageError(QStringLiteral("Die Seite hat keine Antwort gegeben."));
}

void PageScriptRunner::post(const PageScript &script) const
{
    const Reported reported(m_observer, script.call);
    if (m_page && !m_page->url().isEmpty())
        m_page->runJavaScript(script.source, QWebEngineScript::ApplicationWorld);
}

void PageScriptRunner::note(const PageCall &call) const
{
    const Reported reported(m_observer, call);
}

void PageScriptRunner::releaseLater(qint64 number) const
{
    m_pendingReleases.append(number);
    if (m_pendingReleases.size() >= MaxPendingReleases) {
        post(PageScripts::release(m_pendingReleases));
        m_pendingReleases.clear();
    }
}

qint64 PageScriptRunner::nextCollectionNumber()
{
    static std::atomic<qint64> last{0};
    return ++last;
}

QWebEnginePage *PageScriptRunner::page() const
{
    return m_page;
}
