#pragma once

#include "browser/IHTMLDocument2.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class PageScriptRunner;
struct PageScript;

// A live document: every call answers from the page its browser shows at that moment.
class WebEngineDocument : public IHTMLDocument2
{
public:
    explicit WebEngineDocument(std::shared_ptr<PageScriptRunner> runner);

    // No script runs until the collection (or its tags()) is read.
    std::shared_ptr<IHTMLElementCollection> all() override;
    std::shared_ptr<IHTMLElement> body() override;
    // One script call each, on the page shown at the moment of the call.
    std::shared_ptr<IHTMLElementCollection> querySelectorAll(const QString &selectors) override;
    QString title() override;
    QString readyState() override;

    // One script call each, which reads of the page only what it answers.
    TagLook firstOfTag(const QString &tagName) override;
    std::shared_ptr<IHTMLElement> firstWithIdPrefix(const QString &tagName,
                                                    const QString &idPrefix) override;
    // For selectors of elements and attributes only (no :checked, :focus, :hover): the page
    // answers a look at an unchanged page after one that found nothing at once.
    std::shared_ptr<IHTMLElement> firstMatching(const QString &selectors) override;
    // Searched in the page; only the answer comes back.
    bool bodyTextContains(const QString &word, const QString &without = QString()) override;
    // The values' number, total length and two 32-bit hashes, hashed in the page only when
    // the values differ from those of its last look.
    QString attributeDigest(const QString &tagName, const QString &name) override;

private:
    // The element a look (the script for a page-side number) kept as a list of one; nullptr
    // when it found none.
    std::shared_ptr<IHTMLElement> firstKept(const QString &question,
                                            const std::function<PageScript(qint64 number)> &look);

    std::shared_ptr<PageScriptRunner> m_runner;
    // The number under which each question of firstWithIdPrefix and firstMatching keeps
    // what it finds.
    QHash<QString, qint64> m_lookNumbers;
};
