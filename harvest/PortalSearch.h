#pragma once

#include <functional>

class IWebBrowser2;
class MessagePump;
class ResultListModel;

// A complete search of a portal tab: reads the pages the browser shows into the list,
// waiting through pump. The window makes one per tab over that portal's harvester.
using PortalSearch =
    std::function<void(IWebBrowser2 &browser, MessagePump &pump, ResultListModel &list)>;
