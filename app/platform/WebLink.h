#pragma once

#include <QString>

// Hands web addresses to the user's default browser. Only absolute http and https addresses
// with a host are passed on; any other text (file:, javascript:, a local path or program
// name, an empty cell) is ignored without a message.
class WebLink
{
public:
    // True when text is an absolute http or https address with a host.
    static bool isWebAddress(const QString &text);
    // Opens text in the default browser when it is a web address. Answers whether it was
    // handed on; the browser's own result is not examined.
    static bool open(const QString &text);
};
