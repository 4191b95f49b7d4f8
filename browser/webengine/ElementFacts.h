#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// What the page model reads of an element when its collection is fetched.
class ElementFacts
{
public:
    QString tagName; // lower case, as the page's DOM gives it
    QString id;
    QString className; // the class attribute as written
    QString href;      // the resolved href property (absolute), or the attribute as written
    QHash<QString, QString> data; // data-* attributes by lower-case name

    // From one member of PageScripts::fetchCollection's list.
    static ElementFacts fromVariant(const QVariant &value);

    // getAttribute: "classname" (any case) and "class" give the class attribute, "href" the
    // absolute address, "id" the id, "data-..." that data attribute; anything else, and any
    // absent attribute, gives empty text.
    QString attribute(const QString &name) const;
};
