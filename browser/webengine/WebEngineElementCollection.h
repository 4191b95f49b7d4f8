#pragma once

#include "browser/IHTMLElementCollection.h"

#include <QVector>

#include <memory>

class CollectionSnapshot;
class PageScriptRunner;

// A collection of the page model over Qt WebEngine. The document's "all" collection is
// fetched only when it is read itself: its tags() fetches that tag's members in one script
// call from the page shown at that moment. A fetched collection is a snapshot; tags() of it
// filters the snapshot without asking the page.
class WebEngineElementCollection : public IHTMLElementCollection
{
public:
    // The document's "all" collection, not fetched yet.
    explicit WebEngineElementCollection(std::shared_ptr<PageScriptRunner> runner);
    // Members indices of snapshot, in document order.
    WebEngineElementCollection(std::shared_ptr<CollectionSnapshot> snapshot, QVector<int> indices);

    std::shared_ptr<IHTMLElementCollection> tags(const QString &tagName) override;
    int length() override;
    std::shared_ptr<IHTMLElement> item(int index) override;

private:
    void fetchAll();

    std::shared_ptr<PageScriptRunner> m_runner;
    std::shared_ptr<CollectionSnapshot> m_snapshot; // null until "all" is read
    QVector<int> m_indices;
};
