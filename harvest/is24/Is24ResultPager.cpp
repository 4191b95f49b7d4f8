/*
 * Finds the way from a result page to the next one in three layouts. The first layout has a
 * "paging_bottom_next" link, found by hasFirstLayoutControl. A later layout has a next control,
 * whose index laterNextControl returns so the caller can click that link. The newest layout pages
 * by address: pageOfPages finds the current page and the page count from the pagination buttons or
 * the script data, and addressOfPage writes the next page into the "pagenumber" item of the query.
 */
#include "harvest/is24/Is24ResultPager.h"

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "browser/PageError.h"
#include "harvest/PageElements.h"
#include "harvest/is24/Is24ScriptData.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

const QLatin1String PageParameter("pagenumber");

// The value of the address's "pagenumber"; 0 when it has none that is a positive number.
int pageNumberOf(const QString &address)
{
    const QString query = QUrl(address).query(QUrl::FullyEncoded);
    for (const QString &item : query.split(QLatin1Char('&'))) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        // The first item whose name matches case-insensitively decides: "?a=1&PageNumber=3" gives
        // 3. "pagenumber=abc" gives 0 through the failed toInt, and a negative value is raised to
        // 0; eq > 0 skips items with an empty name.
        if (eq > 0 && item.left(eq).compare(PageParameter, Qt::CaseInsensitive) == 0)
            return std::max(0, item.mid(eq + 1).toInt());
    }
    return 0;
}

} // namespace

bool Is24ResultPager::hasFirstLayoutControl(IHTMLElementCollection &links)
{
    const int count = links.length();
    for (int i = 0; i < count; ++i) {
        // Each link has its own try, so one element that fails to answer does not end the scan.
        try {
            const auto link = links.item(i);
            if (link && link->getAttribute(QStringLiteral("data-is24-qa"))
                            .startsWith(QLatin1String("paging_bottom_next")))
                return true;
        } catch (const PageError &) {
            // Counts as an element that is not the control, as in the page visit.
        }
    }
    return false;
}

int Is24ResultPager::laterNextControl(IHTMLDocument2 &document, IHTMLElementCollection &links)
{
    const int count = links.length();
    for (int i = 0; i < count; ++i) {
        // Unlike hasFirstLayoutControl, a PageError here reaches the caller.
        const auto link = links.item(i);
        if (link && link->getAttribute(QStringLiteral("id")) == QLatin1String("is24-qa-pager-next"))
            return i;
    }
    // The React control is found by its own selector, and its href is then matched against the
    // links to give an index in the same collection. An empty href returns -1 at once, so it never
    // matches a link that has no href.
    const auto react = document.querySelectorAll(QStringLiteral("ul.reactPagination li.p-next a"));
    const auto control = react->length() > 0 ? react->item(0) : nullptr;
    const QString target = control ? control->getAttribute(QStringLiteral("href")) : QString();
    if (target.isEmpty())
        return -1;
    for (int i = 0; i < count; ++i) {
        const auto link = links.item(i);
        if (link && link->getAttribute(QStringLiteral("href")) == target)
            return i;
    }
    return -1;
}

std::optional<Is24ResultPager::PageOfPages> Is24ResultPager::pageOfPages(IHTMLDocument2 &document,
                                                                         const QString &address)
{
    int page = 0;
    int pages = 0;
    const auto buttons =
        document.querySelectorAll(QStringLiteral("nav[aria-label=\"pagination\"] button[page], "
                                                 "[data-testid=\"pagination-button\"]"));
    forEachElement(*buttons, [&](IHTMLElement &button) {
        bool ok = false;
        // The "page" attribute is tried first, then the button's text. Buttons with no positive
        // number (arrows, ellipses) are ignored. pages becomes the highest number seen, and page
        // the first button whose aria-current is set and not "false".
        int number = button.getAttribute(QStringLiteral("page")).trimmed().toInt(&ok);
        if (!ok)
            number = button.innerText().trimmed().toInt(&ok);
        if (!ok || number <= 0)
            return;
        pages = std::max(pages, number);
        const QString current = button.getAttribute(QStringLiteral("aria-current"));
        if (page == 0 && !current.isEmpty() && current != QLatin1String("false"))
            page = number;
    });
    // The script data is read only when the buttons left one value unknown, and it fills only that
    // one.
    if (page == 0 || pages == 0) {
        const Is24ScriptData script = Is24ScriptData::read(document);
        if (page == 0)
            page = script.resultPageNumber().value_or(0);
        if (pages == 0)
            pages = script.resultPageCount().value_or(0);
    }
    // The page falls back to the address's pagenumber, then to 1. An unknown page count gives
    // nullopt, and no next address is built.
    if (page <= 0)
        page = pageNumberOf(address);
    if (page <= 0)
        page = 1;
    if (pages <= 0)
        return std::nullopt;
    return PageOfPages{page, pages};
}

QString Is24ResultPager::addressOfPage(const QString &address, int page)
{
    QUrl url(address);
    const QString value = QStringLiteral("pagenumber=%1").arg(page);
    QStringList items;
    bool replaced = false;
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString &item : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? item : item.left(eq);
        // The first "pagenumber" item is replaced in place, later ones are dropped and other items
        // keep their order. For example "?a=1&pagenumber=2&PageNumber=5" with page 3 gives
        // "?a=1&pagenumber=3".
        if (name.compare(PageParameter, Qt::CaseInsensitive) == 0) {
            if (!replaced)
                items.append(value);
            replaced = true;
        } else {
            items.append(item);
        }
    }
    // Without such an item, the page is appended at the end of the query.
    if (!replaced)
        items.append(value);
    url.setQuery(items.join(QLatin1Char('&')));
    return url.toString(QUrl::FullyEncoded);
}
