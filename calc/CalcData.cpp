/*
 * Reads compiled-in resource files, registering the resources on first use, and parses five-digit
 * numbers from byte or string text.
 */
#include "calc/CalcData.h"

#include <QFile>

// Outside any namespace, as Q_INIT_RESOURCE requires; the resources live in a static library.
static void initCalcResources()
{
    Q_INIT_RESOURCE(calc);
}

QByteArray CalcData::builtInFile(const char *name)
{
    // The function-local static runs the registration exactly once, on the first call.
    static const bool initialised = (initCalcResources(), true);
    Q_UNUSED(initialised);
    QFile file(QLatin1String(":/calc/") + QLatin1String(name));
    // A file that cannot be opened gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {

int codeOf(char c)
{
    return uchar(c);
}

int codeOf(QChar c)
{
    return c.unicode();
}

template <typename View> int fiveDigits(View text)
{
    text = text.trimmed();
    if (text.size() != 5)
        return -1;
    int number = 0;
    for (const auto c : text) {
        // A char goes through uchar, so a high byte stays above '9' and fails; " 01067 " gives
        // 1067, and "1067" gives -1.
        const int digit = codeOf(c) - '0';
        if (digit < 0 || digit > 9)
            return -1;
        number = number * 10 + digit;
    }
    return number;
}

} // namespace

int CalcData::fiveDigitNumber(QByteArrayView text)
{
    return fiveDigits(text);
}

int CalcData::fiveDigitNumber(QStringView text)
{
    return fiveDigits(text);
}
