#pragma once

#include "browser/IHTMLElement.h"

#include <memory>

class CollectionSnapshot;

// One member of a fetched collection. getAttribute answers from the snapshot; innerText
// and click address the member on the page by collection number and index, one script
// call each, and throw PageError when the page has been replaced since the fetch.
class WebEngineElement : public IHTMLElement
{
public:
    WebEngineElement(std::shared_ptr<CollectionSnapshot> snapshot, int index);

    QString getAttribute(const QString &name, int flags = 0) override;
    QString innerText() override;
    void click() override;

private:
    std::shared_ptr<CollectionSnapshot> m_snapshot;
    int m_index;
};
