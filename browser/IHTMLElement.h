#pragma once

#include <QString>

// One element of a page's document. Every operation may throw PageError.
class IHTMLElement
{
public:
    virtual ~IHTMLElement() = default;

    // The attribute's value as text; an absent attribute gives empty text.
    // "href" gives a link's target as an absolute address, "classname" the class
    // attribute as written (class names in page order), any other name ("id",
    // "data-is24-qa", "aria-current", in any case) that attribute's value as written.
    // flags is always 0.
    virtual QString getAttribute(const QString &name, int flags = 0) = 0;
    // The rendered text; empty where there is none.
    virtual QString innerText() = 0;
    // Acts as a user's click; a navigation it sets off runs after the call returns.
    virtual void click() = 0;
};
