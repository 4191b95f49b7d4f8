#pragma once

#include <QString>

#include <memory>

class IHTMLElement;

// An ordered set of elements of one document. Every operation may throw PageError.
class IHTMLElementCollection
{
public:
    virtual ~IHTMLElementCollection() = default;

    // The members with that tag name ("a", "h1", "div", "dd", "span"), in document order.
    virtual std::shared_ptr<IHTMLElementCollection> tags(const QString &tagName) = 0;
    virtual int length() = 0;
    // The member at a 0-based position; nullptr where the position yields none.
    virtual std::shared_ptr<IHTMLElement> item(int index) = 0;
};
