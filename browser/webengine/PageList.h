#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class PageScriptRunner;

// A numbered list of elements kept in the page, filled by tag or by a selector query, from
// the moment it was filled until this object goes. Its members answer every attribute,
// their text and a click the same way, however the list was filled. What is read of them is
// read for every member in one script call when it is first asked for and kept here, so a
// visit of all members costs one call per attribute. Elements share their list, so an
// element outlives its collection.
class PageList
{
public:
    // The page's elements with tagName ("*" for all), in document order; the one call that
    // fills the list gives only their count.
    static std::shared_ptr<PageList> ofTag(const std::shared_ptr<PageScriptRunner> &runner,
                                           const QString &tagName);
    // The elements that match the CSS selector list, in document order; the one call that
    // fills the list gives with them everything they have: tag names, every attribute, a
    // script element's source text. A list the page cannot parse gives none.
    static std::shared_ptr<PageList> matching(const std::shared_ptr<PageScriptRunner> &runner,
                                              const QString &selectors);
    // The list the page already keeps under number, of count members.
    static std::shared_ptr<PageList> kept(const std::shared_ptr<PageScriptRunner> &runner,
                                          qint64 number, int count);
    ~PageList();
    PageList(const PageList &) = delete;
    PageList &operator=(const PageList &) = delete;

    const std::shared_ptr<PageScriptRunner> &runner() const { return m_runner; }
    int size() const { return m_size; }

    // What key (PageScripts::attributeKey or tagKey) reads of member index; the first read
    // of a key reads it for all members. Throws PageError when the page no longer keeps the
    // list (it has been replaced) and the key was not read before.
    QString value(int index, const QString &key);
    // The rendered text of member index; a script element's source text.
    QString text(int index);
    // Clicks member index as a user would.
    void click(int index);

private:
    PageList(std::shared_ptr<PageScriptRunner> runner, qint64 number, int size);

    std::shared_ptr<PageScriptRunner> m_runner;
    qint64 m_number;
    int m_size = 0;
    QHash<QString, QStringList> m_columns;
    // Every attribute of every member is read: a key without a column reads as empty text.
    bool m_everyAttribute = false;
    // The source texts of script members, null for other members; empty while not read.
    QStringList m_scriptTexts;
};
