#pragma once

#include "browser/IHTMLElement.h"
#include "browser/webengine/WebEngineSelection.h"

#include <memory>

// One member of a selector query. getAttribute answers from the snapshot ("classname" gives
// the class attribute, "href" the absolute address, any other name that attribute); innerText
// and click address the member on the page and throw PageError when the page has been
// replaced since the query.
class WebEngineSelectedElement : public IHTMLElement
{
public:
    WebEngineSelectedElement(std::shared_ptr<WebEngineSelection::Snapshot> snapshot, int index);

    QString getAttribute(const QString &name, int flags = 0) override;
    QString innerText() override;
    void click() override;

private:
    std::shared_ptr<WebEngineSelection::Snapshot> m_snapshot;
    int m_index;
};
