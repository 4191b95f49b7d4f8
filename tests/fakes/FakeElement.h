#pragma once

#include "browser/IHTMLElement.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>

struct FakePageContext;

// An element of a fake page. The fields may be changed by a test at any time; the
// operations answer from their values at the moment of the call.
class FakeElement : public IHTMLElement
{
public:
    explicit FakeElement(QString tag, QMap<QString, QString> attributes = {}, QString text = {});

    // The attribute of that name in any case; "classname" answers the "class" attribute; an
    // absent attribute "".
    QString getAttribute(const QString &name, int flags = 0) override;
    // Answers text.
    QString innerText() override;
    // Runs onClick when set; otherwise a click on an "a" with an "href" navigates the
    // page's browser there (after the browser's load delay).
    void click() override;

    QString tag;
    QMap<QString, QString> attributes;
    QString text;
    std::function<void()> onClick;
    // The enclosing element, for selectors with descendants; none by default.
    std::weak_ptr<FakeElement> parent;

    // Set by the document the element is added to.
    void setContext(std::shared_ptr<FakePageContext> context) { m_context = std::move(context); }
    int clicks() const { return m_clicks; }
    // How often innerText was asked for.
    int textReads() const { return m_textReads; }

private:
    void operation(const QString &name) const;

    std::shared_ptr<FakePageContext> m_context;
    int m_clicks = 0;
    int m_textReads = 0;
};
