#pragma once

#include "browser/IHTMLElementCollection.h"
#include "tests/fakes/FakeElement.h"

#include <memory>
#include <vector>

struct FakePageContext;

// The elements of a fake page as they were when the collection was taken.
class FakeElementCollection : public IHTMLElementCollection
{
public:
    FakeElementCollection(std::shared_ptr<FakePageContext> context,
                          std::vector<std::shared_ptr<FakeElement>> elements);

    // The members whose tag equals tagName, ignoring case, in order.
    std::shared_ptr<IHTMLElementCollection> tags(const QString &tagName) override;
    int length() override;
    // nullptr for a position outside 0 .. length() - 1.
    std::shared_ptr<IHTMLElement> item(int index) override;

private:
    void operation(const QString &name) const;

    std::shared_ptr<FakePageContext> m_context;
    std::vector<std::shared_ptr<FakeElement>> m_elements;
};
