/*
 * Holds a fixed vector of element pointers together with the page context they share. tags()
 * filters that vector into a new collection with the same context. Every operation is reported
 * through the context when there is one, before it answers.
 */
#include "tests/fakes/FakeElementCollection.h"

#include "tests/fakes/FakePageContext.h"

#include <utility>

FakeElementCollection::FakeElementCollection(std::shared_ptr<FakePageContext> context,
                                             std::vector<std::shared_ptr<FakeElement>> elements)
    : m_context(std::move(context)), m_elements(std::move(elements))
{
}

std::shared_ptr<IHTMLElementCollection> FakeElementCollection::tags(const QString &tagName)
{
    operation(QStringLiteral("tags"));
    std::vector<std::shared_ptr<FakeElement>> matching;
    for (const auto &element : m_elements) {
        if (element->tag.compare(tagName, Qt::CaseInsensitive) == 0)
            matching.push_back(element);
    }
    // The filtered collection shares the context, so its own operations are reported too.
    return std::make_shared<FakeElementCollection>(m_context, std::move(matching));
}

int FakeElementCollection::length()
{
    operation(QStringLiteral("length"));
    return int(m_elements.size());
}

std::shared_ptr<IHTMLElement> FakeElementCollection::item(int index)
{
    operation(QStringLiteral("item"));
    // Any index out of range, negative ones included, yields nullptr instead of throwing; the
    // report has already happened.
    if (index < 0 || index >= int(m_elements.size()))
        return nullptr;
    return m_elements[size_t(index)];
}

void FakeElementCollection::operation(const QString &name) const
{
    if (m_context)
        m_context->operation(name);
}
