#pragma once

// While one of these lives, Qt WebEngine builds no accessibility tree of the pages it shows,
// also where assistive technology is active; when the last one goes, the trees are built
// again if it still is. A search reads hundreds of exposés one after the other in the view,
// each shown for a moment: nobody reads those pages with a screen reader, and Qt WebEngine 6.4
// keeps part of every page's tree it has built until the program ends (about 50 KB an
// exposé). The widgets of the program stay on the accessibility bus throughout.
class PageAccessibilityPause
{
public:
    PageAccessibilityPause();
    ~PageAccessibilityPause();

    PageAccessibilityPause(const PageAccessibilityPause &) = delete;
    PageAccessibilityPause &operator=(const PageAccessibilityPause &) = delete;
};
