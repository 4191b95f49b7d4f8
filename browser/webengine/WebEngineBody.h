#pragma once

#include "browser/IHTMLElement.h"

#include <memory>

class PageScriptRunner;

// The body of the page shown at the moment of each call; a page without one (or without
// an HTML document) gives empty texts and ignores the click.
class WebEngineBody : public IHTMLElement
{
public:
    explicit WebEngineBody(std::shared_ptr<PageScriptRunner> runner);

    QString getAttribute(const QString &name, int flags = 0) override;
    QString innerText() override;
    void click() override;

private:
    std::shared_ptr<PageScriptRunner> m_runner;
};
