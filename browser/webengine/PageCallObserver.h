#pragma once

#include <QString>
#include <QVariant>

// One call of the page model to a page: what it asks (its kind, named after the operation it
// serves: "tags", "querySelectorAll", "getAttribute", "innerText", "click", "firstOfTag",
// "title", "readyState", "release", "Navigate", "GoBack", ...) and of what (a tag name,
// selectors, an attribute, an address; empty where there is nothing to name).
struct PageCall
{
    QString kind;
    QString subject;
};

// Told of every call the page model makes to one page (PageScriptRunner::setObserver): each
// script and each navigation, as it starts and as it ends.
class PageCallObserver
{
public:
    virtual ~PageCallObserver() = default;

    virtual void started(const PageCall &call) = 0;
    // The call is over; answer is its value, invalid for a navigation, a call that was only
    // sent and one that threw.
    virtual void ended(const PageCall &call, const QVariant &answer) = 0;
};
