#pragma once

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"

#include <QString>

#include <memory>

// The page's elements of one tag, in document order: all elements, then those of the tag.
inline std::shared_ptr<IHTMLElementCollection> elementsOf(IHTMLDocument2 &document,
                                                          const QString &tag)
{
    return document.all()->tags(tag);
}

// Visits the members of a collection by position in document order. The length is read
// once, before the visit; a position that yields no element is skipped.
template <typename Visit> void forEachElement(IHTMLElementCollection &elements, Visit visit)
{
    const int count = elements.length();
    for (int i = 0; i < count; ++i) {
        if (const std::shared_ptr<IHTMLElement> element = elements.item(i))
            visit(*element);
    }
}

// The first member, in document order, for which test holds; nullptr when none does.
template <typename Test>
std::shared_ptr<IHTMLElement> firstElement(IHTMLElementCollection &elements, Test test)
{
    const int count = elements.length();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<IHTMLElement> element = elements.item(i);
        if (element && test(*element))
            return element;
    }
    return nullptr;
}

// The first element of the tag whose id begins with idPrefix (exactly, case-sensitively).
inline std::shared_ptr<IHTMLElement> firstWithIdPrefix(IHTMLDocument2 &document, const QString &tag,
                                                       const QString &idPrefix)
{
    return document.firstWithIdPrefix(tag, idPrefix);
}
