#include "browser/IHTMLDocument2.h"

#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"

IHTMLDocument2::TagLook IHTMLDocument2::firstOfTag(const QString &tagName)
{
    const auto members = all()->tags(tagName);
    TagLook look;
    look.length = members->length();
    if (look.length > 0) {
        if (const auto first = members->item(0))
            look.firstText = first->innerText();
    }
    return look;
}

std::shared_ptr<IHTMLElement> IHTMLDocument2::firstWithIdPrefix(const QString &tagName,
                                                                const QString &idPrefix)
{
    const auto members = all()->tags(tagName);
    const int count = members->length();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<IHTMLElement> element = members->item(i);
        if (element && element->getAttribute(QStringLiteral("id")).startsWith(idPrefix))
            return element;
    }
    return nullptr;
}
