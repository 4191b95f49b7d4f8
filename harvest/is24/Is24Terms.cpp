/*
 * Works out three terms of an exposé from the texts read off its page and from its script data:
 * the buyer's commission, the kind of property and the number of rented units. settle is the entry
 * point. It runs commissionOf over the commission row and its note, then kindOf and unitsOf, which
 * share the one house type read from the script data. The helpers read numbers through the page's
 * own number reader and reduce the script's house types to bare lower-case letters. Each term
 * falls back to weaker evidence in a fixed order and ends at a default rather than failing.
 */
#include "harvest/is24/Is24Terms.h"

#include "browser/ElementReaders.h"
#include "harvest/is24/ExposeData.h"
#include "harvest/is24/Is24ScriptData.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// A number as the page writes it: digits with points and commas between them.
const QString Number = QStringLiteral("(\\d(?:[\\d.,]*\\d)?)");

// The value of a number text by the page's number reader; none when it has digits other
// than 0 and still reads as 0 (a comma the regional separator does not take).
std::optional<double> valueOf(const QString &token, QChar decimalSeparator)
{
    // Values that are not finite, negative or above 10^12 count as unreadable, so the callers'
    // scaling by 1000 or 100 stays within a qint64.
    const double value = ElementReaders::floatFromText(token, decimalSeparator);
    if (!std::isfinite(value) || value < 0 || value > 1e12)
        return std::nullopt;
    // "0,00" has no digit from 1 to 9, so it stays a real zero, which the callers turn into no
    // commission.
    if (value == 0 && token.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        return std::nullopt;
    return value;
}

// The first capture of pattern in text, empty when it does not match.
QString captured(const QString &text, const QString &pattern)
{
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = re.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Monthly rents: "2,38 x Pauschalmiete", "2 × Nettokaltmiete", "2,38 Monatsmieten".
QString monthsToken(const QString &text)
{
    // The multiplier form is tried first: "2,38 x Pauschalmiete" captures "2,38". Only when it is
    // absent does the "Monatsmiete" form get its turn, as in "2 Monatsmieten", which gives "2".
    QString token = captured(text, Number + QStringLiteral("\\s*(?:x|×|-?fache)\\s*\\S*miete"));
    if (token.isEmpty())
        token = captured(text, Number + QStringLiteral("\\s*\\S*monats\\S*miete"));
    return token;
}

// Expects lower-cased text. A surcharge word and a tax word must both appear, anywhere and in
// either order: "3,57 % zzgl. mwst." is true and "3,57 % inkl. mwst." is false.
bool plusVat(const QString &lower)
{
    return (lower.contains(QLatin1String("zzgl")) || lower.contains(QStringLiteral("zuzügl")) ||
            lower.contains(QLatin1String("plus "))) &&
           (lower.contains(QLatin1String("mwst")) || lower.contains(QLatin1String("ust")));
}

// A house type of the script data ("MULTI_FAMILY_HOUSE", "multi_family_house") without case
// and separators.
QString plainType(const QString &type)
{
    QString plain = type.toLower();
    plain.remove(QRegularExpression(QStringLiteral("[^a-z]")));
    // "MULTI_FAMILY_HOUSE" and "multi_family_house" both become "multifamilyhouse".
    // "NO_INFORMATION" becomes empty, which callers treat as no house type at all.
    return plain == QLatin1String("noinformation") ? QString() : plain;
}

bool isSingleFamilyType(const QString &plain)
{
    static const char *const types[] = {"singlefamilyhouse",
                                        "semidetachedhouse",
                                        "midterracehouse",
                                        "endterracehouse",
                                        "terracehouse",
                                        "bungalow",
                                        "villa"};
    for (const char *type : types)
        if (plain == QLatin1String(type))
            return true;
    return false;
}

bool isSeveralFlats(const QString &houseType, const QString &typeText)
{
    const QString lower = typeText.toLower();
    return plainType(houseType) == QLatin1String("multifamilyhouse") ||
           lower.contains(QLatin1String("mehrfamilienhaus")) ||
           lower.contains(QStringLiteral("wohn- und geschäftshaus")) ||
           lower.contains(QLatin1String("wohnanlage"));
}

} // namespace

// The steps run in this order and the first that yields a value decides: a percent sign after the
// first number, monthly rents in the text, then in the note, the bare first number, the words for
// none, and last the script's flag. Scaling: "3,57 %" gives Rate 3570, "2,38 Monatsmieten" gives
// 238 hundredths, and a bare figure reading as 5950 gives an amount of 595000.
Commission Is24Terms::commissionOf(const QString &text, const QString &note,
                                   std::optional<bool> hasCommission, QChar decimalSeparator)
{
    const QString lower = text.toLower();
    const bool vat = plusVat(lower);
    // The first number of the text; with a per cent sign after it, a rate.
    static const QRegularExpression first(Number + QStringLiteral("(\\s*%)?"));
    const QRegularExpressionMatch number = first.match(text);
    // "3,57 % inkl. MwSt." fills capture 2 with " %". When valueOf rejects that number, the
    // bare-number step below reads the same token and is skipped as well.
    if (number.hasMatch() && !number.captured(2).isEmpty()) {
        if (const auto value = valueOf(number.captured(1), decimalSeparator))
            return *value == 0 ? Commission::none()
                               : Commission::ofRate(Rate{std::llround(*value * 1000)}, vat);
    }
    // The note is read only when the text itself holds no monthly-rents figure. The VAT flag comes
    // from whichever of the two texts held the figure.
    for (const QString &months : {text, note}) {
        const QString token = monthsToken(months);
        if (token.isEmpty())
            continue;
        if (const auto value = valueOf(token, decimalSeparator))
            return *value == 0 ? Commission::none()
                               : Commission::ofMonthlyRents(std::llround(*value * 100),
                                                            plusVat(months.toLower()));
    }
    // A bare number: below 20 a rate, as the commission column reads it, else an amount.
    if (number.hasMatch()) {
        if (const auto value = valueOf(number.captured(1), decimalSeparator)) {
            if (*value == 0)
                return Commission::none();
            // "2,5" reads as 2.5 and becomes Rate 2500. A figure reading as 20 or more is taken as
            // euros, so 20 becomes 2000.
            return *value < 20 ? Commission::ofRate(Rate{std::llround(*value * 1000)}, vat)
                               : Commission::ofAmount(std::llround(*value * 100), vat);
        }
    }
    // Matched against the lower-cased text, since this expression has no case option. "keine?"
    // takes both "kein" and "keine".
    static const QRegularExpression noneWords(
        QStringLiteral("\\b(nein|keine?|provisionsfrei|courtagefrei|maklerfrei)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (noneWords.match(lower).hasMatch())
        return Commission::none();
    // True only when the optional holds false. An absent flag compares unequal and leads to the
    // unknown commission below.
    if (hasCommission == false)
        return Commission::none();
    return Commission();
}

ObjectType Is24Terms::kindOf(const QString &realEstateType, const QString &houseType,
                             const QString &typeText, const QString &searchAddress)
{
    const QString type = realEstateType.trimmed().toUpper();
    const QString text = typeText.trimmed();
    const QString address = searchAddress.toLower();
    const bool flatSearch = address.contains(QLatin1String("wohnung-kaufen"));
    if (type.startsWith(QLatin1String("APARTMENT")))
        return ObjectType::Flat;
    // With a script type, its house type decides first, then the type text, and only then the
    // type's own prefix.
    if (!type.isEmpty()) {
        const QString plain = plainType(houseType);
        if (!plain.isEmpty())
            return isSingleFamilyType(plain) ? ObjectType::SingleFamilyHouse : ObjectType::Other;
        if (!text.isEmpty())
            return objectTypeFromText(text);
        return type.startsWith(QLatin1String("HOUSE")) ? ObjectType::SingleFamilyHouse
                                                       : ObjectType::Other;
    }
    if (!text.isEmpty()) {
        // Under a flat search a "Sonstige…" text is a flat. The same text elsewhere goes to
        // objectTypeFromText.
        if (flatSearch && text.startsWith(QLatin1String("sonstige"), Qt::CaseInsensitive))
            return ObjectType::Flat;
        return objectTypeFromText(text);
    }
    if (flatSearch)
        return ObjectType::Flat;
    if (address.contains(QLatin1String("haus-kaufen")))
        return ObjectType::SingleFamilyHouse;
    return ObjectType::Other;
}

Is24Terms::Units Is24Terms::unitsOf(int given, const QString &houseType, const QString &typeText,
                                    double livingArea)
{
    if (given > 0)
        return {given, false};
    if (!isSeveralFlats(houseType, typeText))
        return {};
    // One unit per 70 m², half up, in hundredths of a m² so that 105 m² is exactly 1,5.
    qint64 count = 0;
    if (std::isfinite(livingArea) && livingArea > 0 && livingArea < 1e7)
        count = (std::llround(livingArea * 100) + 3500) / 7000;
    // The count is at least 2, even when the area is missing or zero and the count stays 0. 100 m²
    // gives 13500 / 7000 = 1, which is raised to 2.
    return {int(std::max<qint64>(count, 2)), true};
}

void Is24Terms::settle(ExposeData &data, const Is24ScriptData &script, const QString &searchAddress,
                       QChar decimalSeparator)
{
    data.commission = commissionOf(data.commissionText, data.commissionNote, script.hasCommission(),
                                   decimalSeparator);
    const QString houseType = script.houseType();
    data.kind = kindOf(script.realEstateType(), houseType, data.Objektart, searchAddress);
    int given = data.unitsGiven;
    // A count named on the page wins. Otherwise the script data's count is used, or 0 when it has
    // none, which lets unitsOf estimate.
    if (given <= 0)
        given = script.numberOfUnits().value_or(0);
    const Units units = unitsOf(given, houseType, data.Objektart, data.Wohnflaeche);
    data.units = units.count;
    data.unitsEstimated = units.estimated;
}
