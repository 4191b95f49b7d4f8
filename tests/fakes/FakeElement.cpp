/*
 * Answers element operations from the public fields as they are at the moment of the call. Each
 * operation is first reported through the page context when the element has one. An element
 * created outside a FakeDocument has no context, so it reports nothing and a click on it cannot
 * navigate.
 */
#include "tests/fakes/FakeElement.h"

#include "tests/fakes/FakePageContext.h"

#include <utility>

FakeElement::FakeElement(QString tag, QMap<QString, QString> attributes, QString text)
    : tag(std::move(tag)), attributes(std::move(attributes)), text(std::move(text))
{
}

QString FakeElement::getAttribute(const QString &name, int)
{
    // Reported before the lookup, with the name exactly as passed, for example
    // "getAttribute:HREF".
    operation(QStringLiteral("getAttribute:") + name);
    // Attribute names of an HTML page have no case.
    const QString key = name.compare(QLatin1String("classname"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("class")
                            : name;
    // A linear scan because the map's own keys are case-sensitive; if two keys differ only in
    // case, the first in the map's order wins.
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return QString();
}

QString FakeElement::innerText()
{
    operation(QStringLiteral("innerText"));
    ++m_textReads;
    return text;
}

void FakeElement::click()
{
    // Reporting comes first, so a throw from it leaves the click count and any navigation
    // untouched.
    operation(QStringLiteral("click"));
    ++m_clicks;
    // A set onClick replaces link following entirely, even on an "a" with an "href".
    if (onClick) {
        onClick();
        return;
    }
    const QString href = attributes.value(QStringLiteral("href"));
    if (tag.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0 && !href.isEmpty() && m_context)
        m_context->followLink(href);
}

void FakeElement::operation(const QString &name) const
{
    if (m_context)
        m_context->operation(name);
}
