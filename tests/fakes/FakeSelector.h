#pragma once

#include <QString>

class FakeElement;

// A small CSS selector matcher for fake pages: selector lists (","), descendants (" "), and
// compounds of a tag name or "*", "#id", ".class", "[name]", "[name=v]", "[name^=v]" and
// "[name*=v]" (values quoted or not). Ancestors are the elements' parent links.
class FakeSelector
{
public:
    static bool matches(const FakeElement &element, const QString &selectors);
};
