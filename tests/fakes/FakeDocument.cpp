/*
 * Builds fake pages as a flat, document-ordered list of elements that all share the document's
 * page context, so their operations are reported through it and their clicked links reach the
 * context's browser. Queries copy the list of element pointers into a FakeElementCollection.
 * Elements added or removed later are therefore not seen, while later changes to an element's
 * fields are. body() builds a new element on every call instead of storing one.
 */
#include "tests/fakes/FakeDocument.h"

#include "tests/fakes/FakeElementCollection.h"
#include "tests/fakes/FakePageContext.h"
#include "tests/fakes/FakeSelector.h"

#include <QStringList>

// The one context goes to every element and collection of the page, so clearing its browser field
// detaches them all at once.
FakeDocument::FakeDocument() : m_context(std::make_shared<FakePageContext>()) {}

std::shared_ptr<IHTMLElementCollection> FakeDocument::all()
{
    m_context->operation(QStringLiteral("all"));
    // The collection gets a copy of the pointer list, which is why later additions do not appear
    // in it.
    return std::make_shared<FakeElementCollection>(m_context, m_elements);
}

std::shared_ptr<IHTMLElement> FakeDocument::body()
{
    m_context->operation(QStringLiteral("body"));
    QString text = bodyText;
    // Only a null bodyText falls back to the joined texts; an empty one gives an empty body. With
    // h1 "A", script "x", an untexted a and div "B", the body reads "A\n\nB", because empty texts
    // still take a line.
    if (text.isNull()) {
        QStringList texts;
        for (const auto &element : m_elements) {
            // A script's source is no rendered text.
            if (element->tag.compare(QLatin1String("script"), Qt::CaseInsensitive) != 0)
                texts.append(element->text);
        }
        text = texts.join(QLatin1Char('\n'));
    }
    // A new element on each call and never added to m_elements, so all() and querySelectorAll
    // never return it and each call's counters start at zero.
    auto element =
        std::make_shared<FakeElement>(QStringLiteral("body"), QMap<QString, QString>{}, text);
    element->setContext(m_context);
    return element;
}

std::shared_ptr<FakeElement>
FakeDocument::add(const QString &tag, QMap<QString, QString> attributes, const QString &text)
{
    auto element = std::make_shared<FakeElement>(tag, std::move(attributes), text);
    // The context is set before the element is stored, so its very first operation is already
    // reported.
    element->setContext(m_context);
    m_elements.push_back(element);
    return element;
}

std::shared_ptr<FakeElement> FakeDocument::h1(const QString &text)
{
    return add(QStringLiteral("h1"), {}, text);
}

std::shared_ptr<FakeElement> FakeDocument::a(const QString &href, QMap<QString, QString> attributes)
{
    // The href argument replaces any "href" passed in attributes.
    attributes.insert(QStringLiteral("href"), href);
    return add(QStringLiteral("a"), std::move(attributes));
}

std::shared_ptr<FakeElement> FakeDocument::div(QMap<QString, QString> attributes,
                                               const QString &text)
{
    return add(QStringLiteral("div"), std::move(attributes), text);
}

std::shared_ptr<FakeElement> FakeDocument::dd(const QString &className, const QString &text)
{
    return add(QStringLiteral("dd"), {{QStringLiteral("class"), className}}, text);
}

std::shared_ptr<FakeElement> FakeDocument::span(const QString &id, const QString &text)
{
    return add(QStringLiteral("span"), {{QStringLiteral("id"), id}}, text);
}

std::shared_ptr<IHTMLElementCollection> FakeDocument::querySelectorAll(const QString &selectors)
{
    m_context->operation(QStringLiteral("querySelectorAll"));
    std::vector<std::shared_ptr<FakeElement>> matching;
    for (const auto &element : m_elements) {
        // Whether a selector matches is left entirely to FakeSelector, asked once per element in
        // document order.
        if (FakeSelector::matches(*element, selectors))
            matching.push_back(element);
    }
    return std::make_shared<FakeElementCollection>(m_context, std::move(matching));
}

QString FakeDocument::title()
{
    m_context->operation(QStringLiteral("title"));
    return pageTitle;
}

QString FakeDocument::readyState()
{
    m_context->operation(QStringLiteral("readyState"));
    return pageReadyState;
}

std::shared_ptr<FakeElement> FakeDocument::child(const std::shared_ptr<FakeElement> &parent,
                                                 const QString &tag,
                                                 QMap<QString, QString> attributes,
                                                 const QString &text)
{
    auto element = add(tag, std::move(attributes), text);
    // Only the parent link is set: the child is still appended at the end of the list, so it
    // follows everything added earlier, not just its parent.
    element->parent = parent;
    return element;
}

std::shared_ptr<FakeElement> FakeDocument::script(const QString &text, const QString &type)
{
    QMap<QString, QString> attributes;
    // An empty type adds no "type" attribute at all.
    if (!type.isEmpty())
        attributes.insert(QStringLiteral("type"), type);
    return add(QStringLiteral("script"), std::move(attributes), text);
}
