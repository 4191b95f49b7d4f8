#pragma once

// The baseline page model of the harvest benchmark: the plain way of building the page model
// over Qt WebEngine. tags() of the document's "all" takes, in one script call, a snapshot of
// every member of the tag with everything a caller might read of it (tag, id, class, href,
// data attributes), keeps the members page-side under a number until the snapshot is freed
// (released by a second script call), and answers getAttribute from the snapshot. So every
// look at a page's headings or boxes copies that whole part of the document.

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/webengine/PageScriptRunner.h"
#include "browser/webengine/PageScripts.h"
#include "browser/webengine/WebEngineDocument.h"

#include <QHash>
#include <QVariant>
#include <QVector>

#include <memory>
#include <numeric>

namespace snapshot {

// The program's script wrapper (its page-side helpers go unused) with the facts of a member.
inline PageScript script(const char *kind, const QString &subject, const QString &body)
{
    return {{QLatin1String(kind), subject}, PageScripts::wrapped(QStringLiteral(R"JS(
function facts(e) {
    var d = {};
    for (var k = 0; k < e.attributes.length; ++k) {
        var a = e.attributes[k];
        if (a.name.lastIndexOf("data-", 0) === 0)
            d[a.name] = a.value;
    }
    var h = typeof e.href === "string" ? e.href : e.getAttribute("href");
    return {t: e.localName, i: e.getAttribute("id") || "", c: e.getAttribute("class") || "",
            h: h || "", d: d};
}
)JS") + body)};
}

struct Facts
{
    QString tag, id, cls, href;
    QHash<QString, QString> data;
};

class Snapshot
{
public:
    Snapshot(std::shared_ptr<PageScriptRunner> runner, const QString &tag)
        : runner(std::move(runner)), number(PageScriptRunner::nextCollectionNumber())
    {
        const QVariantList list =
            this->runner
                ->run(script("tags", tag,
                             QStringLiteral("var list = Array.prototype.slice.call("
                                            "document.getElementsByTagName(%2));\n"
                                            "store().set(%1, list);\n"
                                            "return {ok: true, v: list.map(facts)};")
                                 .arg(number)
                                 .arg(PageScripts::jsString(tag))))
                .toList();
        for (const QVariant &member : list) {
            const QVariantMap map = member.toMap();
            Facts facts{map.value(QStringLiteral("t")).toString(),
                        map.value(QStringLiteral("i")).toString(),
                        map.value(QStringLiteral("c")).toString(),
                        map.value(QStringLiteral("h")).toString(),
                        {}};
            const QVariantMap data = map.value(QStringLiteral("d")).toMap();
            for (auto it = data.cbegin(); it != data.cend(); ++it)
                facts.data.insert(it.key(), it.value().toString());
            members.append(facts);
        }
    }
    ~Snapshot()
    {
        runner->post(
            script("release", QString(),
                   QStringLiteral("store().delete(%1);\nreturn {ok: true, v: true};").arg(number)));
    }
    std::shared_ptr<PageScriptRunner> runner;
    qint64 number;
    QVector<Facts> members;
};

class Element : public IHTMLElement
{
public:
    Element(std::shared_ptr<Snapshot> snapshot, int index)
        : m_snapshot(std::move(snapshot)), m_index(index)
    {
    }
    QString getAttribute(const QString &name, int) override
    {
        const Facts &facts = m_snapshot->members.at(m_index);
        const QString key = name.toLower();
        if (key == QLatin1String("classname") || key == QLatin1String("class"))
            return facts.cls;
        if (key == QLatin1String("href"))
            return facts.href;
        if (key == QLatin1String("id"))
            return facts.id;
        return facts.data.value(key);
    }
    // The member on the page, as the program's page model addresses one.
    QString innerText() override
    {
        return m_snapshot->runner->run(PageScripts::text(m_snapshot->number, m_index)).toString();
    }
    void click() override
    {
        m_snapshot->runner->run(PageScripts::click(m_snapshot->number, m_index));
    }

private:
    std::shared_ptr<Snapshot> m_snapshot;
    int m_index;
};

class Collection : public IHTMLElementCollection
{
public:
    explicit Collection(std::shared_ptr<PageScriptRunner> runner) : m_runner(std::move(runner)) {}
    Collection(std::shared_ptr<Snapshot> snapshot, QVector<int> indices)
        : m_runner(snapshot->runner), m_snapshot(std::move(snapshot)), m_indices(std::move(indices))
    {
    }
    std::shared_ptr<IHTMLElementCollection> tags(const QString &tagName) override
    {
        if (!m_snapshot) {
            auto snapshot = std::make_shared<Snapshot>(m_runner, tagName);
            QVector<int> indices(snapshot->members.size());
            std::iota(indices.begin(), indices.end(), 0);
            return std::make_shared<Collection>(std::move(snapshot), std::move(indices));
        }
        QVector<int> indices;
        for (int index : std::as_const(m_indices))
            if (m_snapshot->members.at(index).tag.compare(tagName, Qt::CaseInsensitive) == 0)
                indices.append(index);
        return std::make_shared<Collection>(m_snapshot, std::move(indices));
    }
    int length() override
    {
        fetchAll();
        return int(m_indices.size());
    }
    std::shared_ptr<IHTMLElement> item(int index) override
    {
        fetchAll();
        if (index < 0 || index >= m_indices.size())
            return nullptr;
        return std::make_shared<Element>(m_snapshot, m_indices.at(index));
    }

private:
    void fetchAll()
    {
        if (m_snapshot)
            return;
        m_snapshot = std::make_shared<Snapshot>(m_runner, QStringLiteral("*"));
        m_indices.resize(m_snapshot->members.size());
        std::iota(m_indices.begin(), m_indices.end(), 0);
    }

    std::shared_ptr<PageScriptRunner> m_runner;
    std::shared_ptr<Snapshot> m_snapshot;
    QVector<int> m_indices;
};

// The collections the plain way; the body, the selector queries, the title and the state of
// the page as the program's page model gives them (no wait of the benchmark uses them), the
// one-call looks as the interface's defaults read them through the collections.
class Document : public IHTMLDocument2
{
public:
    explicit Document(std::shared_ptr<PageScriptRunner> runner)
        : m_runner(runner), m_program(std::move(runner))
    {
    }
    std::shared_ptr<IHTMLElementCollection> all() override
    {
        return std::make_shared<Collection>(m_runner);
    }
    std::shared_ptr<IHTMLElement> body() override { return m_program.body(); }
    std::shared_ptr<IHTMLElementCollection> querySelectorAll(const QString &selectors) override
    {
        return m_program.querySelectorAll(selectors);
    }
    QString title() override { return m_program.title(); }
    QString readyState() override { return m_program.readyState(); }

private:
    std::shared_ptr<PageScriptRunner> m_runner;
    WebEngineDocument m_program;
};

} // namespace snapshot
