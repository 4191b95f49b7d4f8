#pragma once

#include "browser/IHTMLElementCollection.h"

#include <QString>
#include <QVector>

#include <memory>

class PageList;
class PageScriptRunner;

// A collection of the page model over Qt WebEngine, built only as far as it is read. The
// document's "all" collection and its tags() ask the page nothing until their length or a
// member is read; then one script call keeps the members page-side and gives their count
// (a PageList). A selector query's collection is its list, filled at once. Members are
// built when item() asks for them, and what is read of them through the list. tags() of a
// read collection filters the list by the members' tag names without taking the members
// anew.
class WebEngineElementCollection : public IHTMLElementCollection
{
public:
    // The document's "all" collection (tagName "*"), or its tags(tagName), not read yet.
    explicit WebEngineElementCollection(std::shared_ptr<PageScriptRunner> runner,
                                        QString tagName = QStringLiteral("*"));
    // Every member of list.
    explicit WebEngineElementCollection(std::shared_ptr<PageList> list);
    // Members indices of list, in document order.
    WebEngineElementCollection(std::shared_ptr<PageList> list, QVector<int> indices);

    // Throws PageError when the browser's page is gone.
    std::shared_ptr<IHTMLElementCollection> tags(const QString &tagName) override;
    int length() override;
    std::shared_ptr<IHTMLElement> item(int index) override;

private:
    void read();

    std::shared_ptr<PageScriptRunner> m_runner;
    QString m_tagName;                // what the page is asked for when read
    std::shared_ptr<PageList> m_list; // null until read
    QVector<int> m_indices;           // the members of the list; empty while all of them
    bool m_allMembers = true;
};
