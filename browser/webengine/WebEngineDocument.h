#pragma once

#include "browser/IHTMLDocument2.h"

#include <QHash>
#include <QString>

#include <memory>

class PageScriptRunner;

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

private:
    std::shared_ptr<PageScriptRunner> m_runner;
    // The number under which each question of firstWithIdPrefix keeps what it finds.
    QHash<QString, qint64> m_lookNumbers;
};
