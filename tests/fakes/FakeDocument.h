#pragma once

#include "browser/IHTMLDocument2.h"
#include "tests/fakes/FakeElement.h"

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

struct FakePageContext;

// An in-memory page: a flat list of elements in document order.
class FakeDocument : public IHTMLDocument2
{
public:
    FakeDocument();

    // Every element, in document order (a snapshot taken now).
    std::shared_ptr<IHTMLElementCollection> all() override;
    // An element "body" whose innerText is bodyText, or, while bodyText is null, the
    // texts of all elements but scripts joined by "\n".
    std::shared_ptr<IHTMLElement> body() override;
    // The elements that FakeSelector matches, in document order (a snapshot taken now).
    std::shared_ptr<IHTMLElementCollection> querySelectorAll(const QString &selectors) override;
    QString title() override;
    QString readyState() override;

    // Appends an element and returns it for further set-up.
    std::shared_ptr<FakeElement> add(const QString &tag, QMap<QString, QString> attributes = {},
                                     const QString &text = {});
    std::shared_ptr<FakeElement> h1(const QString &text);
    std::shared_ptr<FakeElement> a(const QString &href, QMap<QString, QString> attributes = {});
    std::shared_ptr<FakeElement> div(QMap<QString, QString> attributes, const QString &text = {});
    std::shared_ptr<FakeElement> dd(const QString &className, const QString &text);
    std::shared_ptr<FakeElement> span(const QString &id, const QString &text);
    // Appends an element inside parent (for selectors with descendants).
    std::shared_ptr<FakeElement> child(const std::shared_ptr<FakeElement> &parent,
                                       const QString &tag, QMap<QString, QString> attributes = {},
                                       const QString &text = {});
    // Appends a script element whose source text is text.
    std::shared_ptr<FakeElement> script(const QString &text, const QString &type = {});

    // The elements, for a test to change, reorder or remove.
    std::vector<std::shared_ptr<FakeElement>> &elements() { return m_elements; }
    const std::shared_ptr<FakePageContext> &context() const { return m_context; }

    // The body's text; a null QString (the default) means the joined element texts.
    QString bodyText;
    // What title() and readyState() answer.
    QString pageTitle;
    QString pageReadyState = QStringLiteral("complete");

private:
    std::shared_ptr<FakePageContext> m_context;
    std::vector<std::shared_ptr<FakeElement>> m_elements;
};
