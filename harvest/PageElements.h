#pragma once

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElementCollection.h"

#include <memory>

// The page's elements of one tag, in document order: all elements, then those of the tag.
inline std::shared_ptr<IHTMLElementCollection> elementsOf(IHTMLDocument2 &document,
                                                          const QString &tag)
{
    return document.all()->tags(tag);
}
