#pragma once

#include <QString>

#include <optional>

class IHTMLDocument2;
class IHTMLElementCollection;

// How the later layouts of the portal's result list lead to the next page, where the page
// has no control whose data-is24-qa begins with "paging_bottom_next":
// - 2017 to 2019: a link with the id "is24-qa-pager-next", later the link inside
//   "ul.reactPagination li.p-next";
// - since 2024 no link at all: the pager's buttons (or the result list's script data, or the
//   address's own "pagenumber") tell page N of M, and page N + 1 is the same address with
//   pagenumber=N+1.
class Is24ResultPager
{
public:
    struct PageOfPages
    {
        int page = 0;
        int pages = 0;
    };

    // True when one of links has a data-is24-qa that begins with "paging_bottom_next"; an
    // attribute that cannot be read counts as none.
    static bool hasFirstLayoutControl(IHTMLElementCollection &links);

    // The position among links (the page's "a" elements) of the later layouts' next-page
    // link; -1 when there is none. The link inside the react pager is found by its address.
    static int laterNextControl(IHTMLDocument2 &document, IHTMLElementCollection &links);

    // Which page of how many the result page shows: N from the current button of the pager
    // ("nav[aria-label=pagination]" buttons with "page" and "aria-current", or
    // "[data-testid=pagination-button]"), else from the result list's script data, else from
    // the address's "pagenumber", else 1; M from the pager or the script data. None when M
    // is not shown.
    static std::optional<PageOfPages> pageOfPages(IHTMLDocument2 &document, const QString &address);

    // address with its "pagenumber" set to page: the first such parameter takes the value in
    // its place and further ones are dropped; without one it is appended. The rest of the
    // address stays as written.
    static QString addressOfPage(const QString &address, int page);
};
