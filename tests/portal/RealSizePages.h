#pragma once

#include <QByteArray>
#include <QString>

// Sample pages of the size the portal's pages have today: about 400 KB of HTML and about
// 5,000 elements each, in the shapes of its result lists and exposés (a header of menus, a
// picture gallery, the criteria list, the description, cards of similar listings, a chart, a
// footer of links, and the page's data as a large script), made up by code. A small script
// of the page changes the gallery every two seconds, as the portal's carousels do. Pure: the
// same arguments give the same page.
//
// Served under /is24/gross/ by the sample portal: seite-<n>?pages=<p>&per=<k> is result page
// n of p with k exposé links each, leading to expose/<number>; exposé number k shows its
// provider's box when k is odd and no provider anywhere when k is even. expose/<number>?ohne=h1
// has no heading, as a withdrawn listing or a bot check; ?ohne=anbieter has no provider.
class RealSizePages
{
public:
    static constexpr const char *Prefix = "/is24/gross/";

    struct Expose
    {
        int number = 1;
        bool heading = true;
        bool provider = true;
    };

    static QByteArray resultPage(int page, int pages, int perPage);
    static QByteArray expose(const Expose &what);

    // The exposé of that number as the search over result pages serves it.
    static bool providerShownOn(int number) { return number % 2 == 1; }

    // Address paths: result page 1 of a walk; an exposé without heading or without provider.
    static QString startPath(int pages, int perPage);
    static QString exposePath(int number);
    static QString exposeWithoutHeadingPath(int number);
    static QString exposeWithoutProviderPath(int number);
};
