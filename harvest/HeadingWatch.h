#pragma once

class IHTMLDocument2;

// What a search makes of a page that shows no "h1" while PageWaits::WaitForHeading waits
// for one: a page that is no listing at all (a bot check, a withdrawn listing) is not
// waited out by going back in the history.
class HeadingWatch
{
public:
    enum class Verdict
    {
        Wait,   // a page still loading: the wait goes on as usual
        Waited, // the watch has waited itself until the page changed; the 10 s start anew
        Leave,  // the page is no listing: the wait ends without a heading
    };

    virtual ~HeadingWatch() = default;
    // Called in every cycle in which the browser's document shows no "h1".
    virtual Verdict noHeading(IHTMLDocument2 &document) = 0;
};
