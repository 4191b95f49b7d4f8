/*
 * Turns one fetched member's map into plain fields and answers attribute names from them, so
 * reading an attribute later needs no further call to the page.
 */
#include "browser/webengine/ElementFacts.h"

ElementFacts ElementFacts::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    ElementFacts facts;
    facts.tagName = map.value(QStringLiteral("t")).toString();
    facts.id = map.value(QStringLiteral("i")).toString();
    facts.className = map.value(QStringLiteral("c")).toString();
    facts.href = map.value(QStringLiteral("h")).toString();
    // A missing key reads as empty text, and a missing data map gives no data attributes.
    const QVariantMap data = map.value(QStringLiteral("d")).toMap();
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        facts.data.insert(it.key(), it.value().toString());
    return facts;
}

QString ElementFacts::attribute(const QString &name) const
{
    // Lowered first, so "ClassName" or "DATA-X" finds the same fields as their lower-case forms.
    const QString key = name.toLower();
    if (key == QLatin1String("classname") || key == QLatin1String("class"))
        return className;
    if (key == QLatin1String("href"))
        return href;
    if (key == QLatin1String("id"))
        return id;
    if (key.startsWith(QLatin1String("data-")))
        return data.value(key);
    return QString();
}
