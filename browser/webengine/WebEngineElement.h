#pragma once

#include "browser/IHTMLElement.h"

#include <memory>

class CollectionSnapshot;

// One member of a collection. getAttribute reads through the collection's snapshot (one
// script call for all members when an attribute is first asked for, then from what was
// read); innerText and click address the member on the page by collection number and
// index, one script call each. A call that must ask the page throws PageError when the page
// has been replaced since the collection was read.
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
