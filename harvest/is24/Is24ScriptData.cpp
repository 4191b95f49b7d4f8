/*
 * Extracts listing values from the page's script texts without running them. read splits the
 * script elements into plain scripts and JSON-LD texts; fromTexts keeps the scripts that mention
 * IS24.expose or IS24.resultList, takes the first keyValues object it finds, and flattens the
 * JSON-LD items and @graph members into one array. The accessors then search these: valueAfterKey
 * finds a key followed by ":" or "=", valueAt parses the literal after it, strictly first and then
 * after jsonText rewrites it, and number turns the result into a double. A ScanBudget shared by
 * all attempts of one search bounds the work.
 */
#include "harvest/is24/Is24ScriptData.h"

#include "browser/IHTMLDocument2.h"
#include "browser/IHTMLElement.h"
#include "browser/IHTMLElementCollection.h"
#include "harvest/PageElements.h"
#include "lists/NumberText.h"

#include <QJsonDocument>

// What the search for one value may look at in all, in characters of the text it reads: a
// few times the text's size. Every attempt at a value is charged with the characters it
// scanned, so that a page of any size and shape (keys by the hundred thousand, a bracket
// never closed) is read in time linear in its size; a page that spends it gives no value.
class ScanBudget
{
public:
    // A text of 1000 characters may scan 8096 characters in all; the fixed 4096 leaves room for
    // the small per-attempt charges on short texts.
    explicit ScanBudget(qsizetype textSize) : m_left(4 * textSize + 4096) {}
    // A charge that overshoots drives the count below zero, which also counts as spent.
    bool spent() const { return m_left <= 0; }
    void charge(qsizetype characters) { m_left -= characters; }

private:
    qsizetype m_left;
};

namespace {

bool isIdentifierChar(QChar c)
{
    // Letters, digits, '_' and '$' count as part of a name; used to test the edges of keys and of
    // bare names.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

qsizetype skipSpaces(const QString &text, qsizetype at)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at;
}

// The position after the string literal that starts at at (its opening quote); -1 when the
// text ends first.
qsizetype stringEnd(const QString &text, qsizetype at)
{
    const QChar quote = text.at(at);
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        // A backslash skips the character after it, so an escaped quote does not end the literal;
        // the closing quote must match the opening one, which may be ", ' or `.
        if (text.at(i) == QLatin1Char('\\'))
            ++i;
        else if (text.at(i) == quote)
            return i + 1;
    }
    return -1;
}

// The position after the object or array that starts at at; -1 when it is not closed.
qsizetype bracketEnd(const QString &text, qsizetype at)
{
    int depth = 0;
    for (qsizetype i = at; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Strings are skipped whole, so brackets inside them do not change the depth.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            i = stringEnd(text, i);
            if (i < 0)
                return -1;
            // stringEnd gave the position after the closing quote; stepping back one lets the
            // loop's increment land exactly there.
            --i;
        } else if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (--depth == 0)
                return i + 1;
        }
    }
    return -1;
}

// A single-quoted string literal as a JSON string.
QString doubleQuoted(const QString &literal)
{
    QString json = QStringLiteral("\"");
    // Starts after the opening quote and stops before the closing one.
    for (qsizetype i = 1; i + 1 < literal.size(); ++i) {
        const QChar c = literal.at(i);
        // An escaped single quote becomes a plain one, which JSON needs: 'it\'s' gives "it's".
        // Other escapes are copied as written. The bound keeps a backslash just before the closing
        // quote from being read as an escape.
        if (c == QLatin1Char('\\') && i + 2 < literal.size()) {
            const QChar next = literal.at(++i);
            if (next == QLatin1Char('\''))
                json += next;
            else
                json += c, json += next;
        } else if (c == QLatin1Char('"')) {
            // A double quote is plain inside single quotes but must be escaped inside a JSON
            // string.
            json += QStringLiteral("\\\"");
        } else {
            json += c;
        }
    }
    return json + QLatin1Char('"');
}

// An object or array literal as JSON text: keys without quotes and single-quoted strings
// quoted the JSON way, commas before a closing bracket dropped. Empty when the literal holds
// anything but data (a name, a call, a template).
QString jsonText(const QString &literal)
{
    QString json;
    // An eighth more room for the quotes that bare keys gain.
    json.reserve(literal.size() + literal.size() / 8);
    for (qsizetype i = 0; i < literal.size();) {
        const QChar c = literal.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype end = stringEnd(literal, i);
            if (end < 0)
                return {};
            json += QStringView(literal).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('\'')) {
            const qsizetype end = stringEnd(literal, i);
            if (end < 0)
                return {};
            json += doubleQuoted(literal.mid(i, end - i));
            i = end;
        } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            qsizetype end = i;
            while (end < literal.size() && isIdentifierChar(literal.at(end)))
                ++end;
            const QString name = literal.mid(i, end - i);
            const qsizetype after = skipSpaces(literal, end);
            if (after < literal.size() && literal.at(after) == QLatin1Char(':'))
                json += QLatin1Char('"') + name + QLatin1Char('"');
            else if (name == QLatin1String("true") || name == QLatin1String("false") ||
                     name == QLatin1String("null"))
                json += name;
            else
                return {};
            i = end;
        } else if (c == QLatin1Char(',')) {
            const qsizetype after = skipSpaces(literal, i + 1);
            if (after < literal.size() &&
                (literal.at(after) == QLatin1Char('}') || literal.at(after) == QLatin1Char(']')))
                i = after;
            else
                json += c, ++i;
        } else if (c == QLatin1Char('`') || c == QLatin1Char('(')) {
            // A template literal or a call cannot be data.
            return {};
        } else {
            // Digits, punctuation and spaces are copied as they stand; the parse afterwards
            // decides whether they form JSON.
            json += c;
            ++i;
        }
    }
    return json;
}

QJsonValue parsed(const QString &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // A parse error gives undefined, which callers tell apart from a JSON null.
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// The data value that starts at at: an object, array, string, number, true, false or null.
// Charges budget with the characters scanned; undefined once it is spent.
QJsonValue valueAt(const QString &text, qsizetype at, ScanBudget &budget)
{
    if (at >= text.size() || budget.spent())
        return QJsonValue(QJsonValue::Undefined);
    const QChar c = text.at(at);
    if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
        const qsizetype end = bracketEnd(text, at);
        // Scanned to its end, then parsed once or twice.
        budget.charge(3 * ((end < 0 ? text.size() : end) - at));
        if (end < 0)
            return QJsonValue(QJsonValue::Undefined);
        const QString literal = text.mid(at, end - at);
        // Valid JSON is taken as it is; the rewrite runs only when the strict parse fails.
        const QJsonValue strict = parsed(literal);
        if (!strict.isUndefined())
            return strict;
        const QString json = jsonText(literal);
        return json.isEmpty() ? QJsonValue(QJsonValue::Undefined) : parsed(json);
    }
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        const qsizetype end = stringEnd(text, at);
        budget.charge(2 * ((end < 0 ? text.size() : end) - at));
        if (end < 0)
            return QJsonValue(QJsonValue::Undefined);
        const QString literal = text.mid(at, end - at);
        const QJsonValue wrapped =
            parsed(QLatin1Char('[') + (c == QLatin1Char('"') ? literal : doubleQuoted(literal)) +
                   QLatin1Char(']'));
        return wrapped.isArray() ? wrapped.toArray().at(0) : QJsonValue(QJsonValue::Undefined);
    }
    qsizetype end = at;
    // A number or bare word runs over name characters, '.', '-' and '+': "-12.5e+3" or "true". A
    // word that is not JSON, such as a variable name, fails the parse and gives undefined.
    while (end < text.size() &&
           (isIdentifierChar(text.at(end)) || text.at(end) == QLatin1Char('.') ||
            text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
        ++end;
    // The extra 1 charges even an empty run, so an attempt always costs something.
    budget.charge(2 * (end - at) + 1);
    const QJsonValue wrapped = parsed(QLatin1Char('[') + text.mid(at, end - at) + QLatin1Char(']'));
    return wrapped.isArray() ? wrapped.toArray().at(0) : QJsonValue(QJsonValue::Undefined);
}

QJsonValue at(QJsonValue value, const QStringList &path)
{
    // Follows the keys through nested objects; an empty path returns value unchanged, and a step
    // into anything but an object gives undefined.
    for (const QString &key : path) {
        if (!value.isObject())
            return QJsonValue(QJsonValue::Undefined);
        value = value.toObject().value(key);
    }
    return value;
}

bool isListing(const QJsonObject &object)
{
    const QJsonValue type = object.value(QStringLiteral("@type"));
    // An array of types is serialized to text so that one substring test covers each member; an
    // object with "offers" counts as a listing whatever its type.
    const QString types = type.isArray() ? QString::fromUtf8(QJsonDocument(type.toArray()).toJson())
                                         : type.toString();
    return types.contains(QLatin1String("RealEstateListing")) ||
           object.contains(QStringLiteral("offers"));
}

} // namespace

Is24ScriptData Is24ScriptData::read(IHTMLDocument2 &document)
{
    QStringList scripts;
    QStringList ldJson;
    forEachElement(*document.querySelectorAll(QStringLiteral("script")), [&](IHTMLElement &script) {
        // The type is compared trimmed and without regard to case; every other script, of any type
        // or none, goes to scripts.
        const QString type = script.getAttribute(QStringLiteral("type")).trimmed();
        if (type.compare(QLatin1String("application/ld+json"), Qt::CaseInsensitive) == 0)
            ldJson.append(script.innerText());
        else
            scripts.append(script.innerText());
    });
    return fromTexts(scripts, ldJson);
}

Is24ScriptData Is24ScriptData::fromTexts(const QStringList &scripts, const QStringList &ldJson)
{
    Is24ScriptData data;
    for (const QString &script : scripts) {
        if (script.contains(QLatin1String("IS24.expose")))
            data.m_exposeScripts.append(script);
        if (script.contains(QLatin1String("IS24.resultList")))
            data.m_resultListScripts.append(script);
        // Only the first script whose keyValues value parses as an object is used; later ones are
        // not searched.
        if (data.m_keyValues.isEmpty() && script.contains(QLatin1String("keyValues"))) {
            const QJsonValue keyValues = valueAfterKey(script, QStringLiteral("keyValues"));
            if (keyValues.isObject())
                data.m_keyValues = keyValues.toObject();
        }
    }
    for (const QString &text : ldJson) {
        const QJsonValue value = parsed(text);
        // A single value is wrapped into an array. Items that are not objects, including a text
        // that failed to parse, become empty objects and are passed over.
        const QJsonArray items = value.isArray() ? value.toArray() : QJsonArray{value};
        for (const QJsonValue &item : items) {
            const QJsonObject object = item.toObject();
            if (object.value(QStringLiteral("@graph")).isArray()) {
                // @graph members are appended as they are, objects or not.
                for (const QJsonValue &member : object.value(QStringLiteral("@graph")).toArray())
                    data.m_ldJson.append(member);
            } else if (!object.isEmpty()) {
                data.m_ldJson.append(object);
            }
        }
    }
    return data;
}

QJsonValue Is24ScriptData::valueAfterKey(const QString &text, const QString &key, qsizetype from)
{
    // Each call of this overload gets its own budget, and the key's position is not returned.
    ScanBudget budget(text.size());
    qsizetype found = -1;
    return valueAfterKey(text, key, from, budget, found);
}

QJsonValue Is24ScriptData::valueAfterKey(const QString &text, const QString &key, qsizetype from,
                                         ScanBudget &budget, qsizetype &foundAt)
{
    // An empty key would match at every position.
    if (key.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    for (qsizetype found = text.indexOf(key, from); found >= 0;
         found = text.indexOf(key, found + 1)) {
        qsizetype start = found;
        qsizetype end = found + key.size();
        // A quoted key: the quotes around it.
        if (start > 0 && end < text.size() &&
            (text.at(start - 1) == QLatin1Char('"') || text.at(start - 1) == QLatin1Char('\'')) &&
            text.at(end) == text.at(start - 1)) {
            --start;
            ++end;
        }
        // The whole name, not the end or the start of a longer one.
        if ((start > 0 && isIdentifierChar(text.at(start - 1))) ||
            (end < text.size() && isIdentifierChar(text.at(end))))
            continue;
        qsizetype at = skipSpaces(text, end);
        // Only spaces follow this occurrence, so no value can come after it.
        if (at >= text.size())
            break;
        const QChar sign = text.at(at);
        if (sign == QLatin1Char('=')) {
            // "=" is taken for an assignment, but "==" and "=>" are a comparison and an arrow, not
            // a value.
            if (at + 1 < text.size() &&
                (text.at(at + 1) == QLatin1Char('=') || text.at(at + 1) == QLatin1Char('>')))
                continue;
        } else if (sign != QLatin1Char(':')) {
            continue;
        }
        const QJsonValue value = valueAt(text, skipSpaces(text, at + 1), budget);
        // Once the budget is spent the search ends with no value, so the whole search stays
        // linear.
        if (budget.spent())
            break;
        // A key whose value is not data is passed over and the next occurrence is tried.
        if (!value.isUndefined()) {
            foundAt = found;
            return value;
        }
    }
    return QJsonValue(QJsonValue::Undefined);
}

std::optional<double> Is24ScriptData::number(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double result = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return result;
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // "value" comes before "amount", and the one found decides, recursing through nested
        // objects; a "value" that is not a number gives none without trying "amount".
        for (const char *key : {"value", "amount"}) {
            if (object.contains(QLatin1String(key)))
                return number(object.value(QLatin1String(key)));
        }
    }
    return std::nullopt;
}

QJsonValue Is24ScriptData::exposeValue(const QStringList &path) const
{
    for (const QString &script : m_exposeScripts) {
        // One budget for every value of the key in the script: each is looked at once.
        ScanBudget budget(script.size());
        // Walks the occurrences of the path's first key in turn; the rest of the path is followed
        // from each value.
        for (qsizetype from = 0; from <= script.size();) {
            qsizetype found = -1;
            const QJsonValue value =
                at(valueAfterKey(script, path.first(), from, budget, found), path.mid(1));
            if (found < 0)
                break;
            // A null is passed over so that a later occurrence with a real value can win.
            if (!value.isUndefined() && !value.isNull())
                return value;
            // The next search starts after this occurrence and spends the same budget.
            from = found + 1;
        }
    }
    return QJsonValue(QJsonValue::Undefined);
}

QJsonValue Is24ScriptData::keyValue(const QString &name) const
{
    // An absent name gives undefined, which number and toString read as none or empty.
    return m_keyValues.value(name);
}

std::optional<int> Is24ScriptData::resultPageNumber() const
{
    for (const QString &script : m_resultListScripts) {
        // The first result-list script whose paging holds a page number decides; the double is
        // truncated to int.
        if (const auto n = number(at(valueAfterKey(script, QStringLiteral("paging")),
                                     {QStringLiteral("pageNumber")})))
            return NumberText::truncated(*n);
    }
    return std::nullopt;
}

std::optional<int> Is24ScriptData::resultPageCount() const
{
    for (const QString &script : m_resultListScripts) {
        if (const auto n = number(at(valueAfterKey(script, QStringLiteral("paging")),
                                     {QStringLiteral("numberOfPages")})))
            return NumberText::truncated(*n);
    }
    return std::nullopt;
}

QString Is24ScriptData::companyName() const
{
    // Two expose paths are tried first; the JSON-LD listings are searched only while the name is
    // still empty.
    QString name = exposeValue({QStringLiteral("contactData"), QStringLiteral("realtorInformation"),
                                QStringLiteral("companyName")})
                       .toString();
    if (name.isEmpty())
        name = exposeValue({QStringLiteral("realtorInformation"), QStringLiteral("companyName")})
                   .toString();
    for (qsizetype i = 0; name.isEmpty() && i < m_ldJson.size(); ++i) {
        const QJsonObject listing = m_ldJson.at(i).toObject();
        if (!isListing(listing))
            continue;
        // Within one listing, provider, seller and offeredBy are tried in this order; the first
        // non-empty name ends the search.
        for (const QStringList &path :
             {QStringList{QStringLiteral("provider"), QStringLiteral("name")},
              QStringList{QStringLiteral("offers"), QStringLiteral("seller"),
                          QStringLiteral("name")},
              QStringList{QStringLiteral("offers"), QStringLiteral("offeredBy"),
                          QStringLiteral("name")}}) {
            name = at(listing, path).toString();
            if (!name.isEmpty())
                break;
        }
    }
    return name;
}

std::optional<double> Is24ScriptData::purchasePrice() const
{
    if (const auto price = number(exposeValue({QStringLiteral("purchasePrice")})))
        return price;
    if (const auto price = number(keyValue(QStringLiteral("obj_purchasePrice"))))
        return price;
    for (const QJsonValue &item : m_ldJson) {
        const QJsonObject listing = item.toObject();
        if (!isListing(listing))
            continue;
        QJsonValue offers = listing.value(QStringLiteral("offers"));
        // Of an array of offers only the first is used.
        if (offers.isArray())
            offers = offers.toArray().at(0);
        if (const auto price = number(offers.toObject().value(QStringLiteral("price"))))
            return price;
    }
    return std::nullopt;
}

std::optional<double> Is24ScriptData::baseRent() const
{
    if (const auto rent = number(exposeValue({QStringLiteral("baseRent")})))
        return rent;
    return number(keyValue(QStringLiteral("obj_baseRent")));
}

std::optional<double> Is24ScriptData::livingSpace() const
{
    return number(keyValue(QStringLiteral("obj_livingSpace")));
}

std::optional<double> Is24ScriptData::rooms() const
{
    return number(keyValue(QStringLiteral("obj_noRooms")));
}

std::optional<double> Is24ScriptData::yearConstructed() const
{
    return number(keyValue(QStringLiteral("obj_yearConstructed")));
}

QString Is24ScriptData::realEstateType() const
{
    // The expose value is trimmed and upper-cased. In the fallback, any other obj_immotype is only
    // upper-cased: "grundstueck_kauf" gives "GRUNDSTUECK_KAUF".
    QString type = exposeValue({QStringLiteral("realEstateType")}).toString().trimmed().toUpper();
    if (type.isEmpty()) {
        const QString immo = keyValue(QStringLiteral("obj_immotype")).toString().toLower();
        if (immo.startsWith(QLatin1String("wohnung_kauf")))
            type = QStringLiteral("APARTMENT_BUY");
        else if (immo.startsWith(QLatin1String("haus_kauf")))
            type = QStringLiteral("HOUSE_BUY");
        else
            type = immo.toUpper();
    }
    // The short forms are mapped after both sources, so either source may give them.
    if (type == QLatin1String("AB"))
        return QStringLiteral("APARTMENT_BUY");
    if (type == QLatin1String("HB"))
        return QStringLiteral("HOUSE_BUY");
    return type;
}

QString Is24ScriptData::houseType() const
{
    return keyValue(QStringLiteral("obj_buildingType")).toString().trimmed();
}

std::optional<bool> Is24ScriptData::hasCommission() const
{
    // Trimmed and lower-cased first, so "Y " counts as yes.
    const QString flag = keyValue(QStringLiteral("obj_courtage")).toString().trimmed().toLower();
    if (flag == QLatin1String("y"))
        return true;
    if (flag == QLatin1String("n"))
        return false;
    return std::nullopt;
}

std::optional<int> Is24ScriptData::numberOfUnits() const
{
    for (const QJsonValue &value : {exposeValue({QStringLiteral("numberOfUnits")}),
                                    keyValue(QStringLiteral("obj_numberOfUnits"))}) {
        const auto units = number(value);
        // Only 1 to 99999 counts; outside that range the next source is tried. A fraction is
        // truncated: 12.7 gives 12.
        if (units && *units >= 1 && *units < 100000)
            return int(*units);
    }
    return std::nullopt;
}

std::optional<Is24ScriptData::Address> Is24ScriptData::locationAddress() const
{
    const QJsonObject address = exposeValue({QStringLiteral("locationAddress")}).toObject();
    const auto text = [&address](const char *key) {
        const QJsonValue value = address.value(QLatin1String(key));
        // Numbers are written without decimals: a zip given as the number 10115 becomes "10115".
        // Strings are trimmed.
        return value.isDouble() ? QString::number(value.toDouble(), 'f', 0)
                                : value.toString().trimmed();
    };
    Address result;
    result.street = text("street");
    const QString houseNumber = text("houseNumber");
    // The house number is added only to a known street, never on its own.
    if (!result.street.isEmpty() && !houseNumber.isEmpty())
        result.street += QLatin1Char(' ') + houseNumber;
    result.zip = text("zip");
    result.city = text("city");
    // None only when street, zip and city are all empty; a partial address is returned.
    if (result.street.isEmpty() && result.zip.isEmpty() && result.city.isEmpty())
        return std::nullopt;
    return result;
}
