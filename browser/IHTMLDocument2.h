#pragma once

#include <memory>

class IHTMLElement;
class IHTMLElementCollection;

// The document a browser shows. Every operation may throw PageError.
class IHTMLDocument2
{
public:
    virtual ~IHTMLDocument2() = default;

    // All elements, in document order.
    virtual std::shared_ptr<IHTMLElementCollection> all() = 0;
    // The body element; a page without one gives an element with empty text.
    virtual std::shared_ptr<IHTMLElement> body() = 0;
};
