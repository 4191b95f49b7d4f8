#pragma once

#include "browser/IHTMLElementCollection.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

class PageScriptRunner;

// The elements of one selector query, fetched in one script call: tag name, resolved href,
// every attribute of each member, and a script element's source text. The page keeps the members
// under the selection's number for as long as the selection lives, so a member's text and click
// reach that element.
class WebEngineSelection : public IHTMLElementCollection
{
public:
    struct Member
    {
        QString tagName; // lower case
        QString href;    // the resolved href property (absolute), or the attribute as written
        QHash<QString, QString> attributes; // by lower-case name
        QString scriptText; // a script element's source text; null for other elements
    };
    struct Snapshot
    {
        std::shared_ptr<PageScriptRunner> runner;
        qint64 number = 0;
        QVector<Member> members;
        ~Snapshot();
    };

    // Queries the page shown now.
    static std::shared_ptr<WebEngineSelection>
    select(const std::shared_ptr<PageScriptRunner> &runner, const QString &selectors);

    WebEngineSelection(std::shared_ptr<Snapshot> snapshot, QVector<int> indices);

    // The members with that tag name, from the snapshot without asking the page.
    std::shared_ptr<IHTMLElementCollection> tags(const QString &tagName) override;
    int length() override;
    std::shared_ptr<IHTMLElement> item(int index) override;

private:
    std::shared_ptr<Snapshot> m_snapshot;
    QVector<int> m_indices;
};
