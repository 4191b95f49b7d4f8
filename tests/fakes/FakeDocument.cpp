#include "tests/fakes/FakeDocument.h"

#include "tests/fakes/FakeElementCollection.h"
#include "tests/fakes/FakePageContext.h"

#include <QStringList>

FakeDocument::FakeDocument() : m_context(std::make_shared<FakePageContext>()) {}

std::shared_ptr<IHTMLElementCollection> FakeDocument::all()
{
    m_context->operation(QStringLiteral("all"));
    return std::make_shared<FakeElementCollection>(m_context, m_elements);
}

std::shared_ptr<IHTMLElement> FakeDocument::body()
{
    m_context->operation(QStringLiteral("body"));
    QString text = bodyText;
    if (text.isNull()) {
        QStringList texts;
        for (const auto &element : m_elements)
            texts.append(element->text);
        text = texts.join(QLatin1Char('\n'));
    }
    auto element =
        std::make_shared<FakeElement>(QStringLiteral("body"), QMap<QString, QString>{}, text);
    element->setContext(m_context);
    return element;
}

std::shared_ptr<FakeElement>
FakeDocument::add(const QString &tag, QMap<QString, QString> attributes, const QString &text)
{
    auto element = std::make_shared<FakeElement>(tag, std::move(attributes), text);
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
