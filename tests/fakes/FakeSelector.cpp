/*
 * Matches an element against a selector list by splitting the list at commas and each complex
 * selector at whitespace into compounds. A compound is tested as a tag or "*", then a run of
 * "#id", ".class" and bracket tests. The last compound must match the element itself. The earlier
 * ones are sought up its parent links from the nearest ancestor, each taking the first ancestor
 * that matches it. Splitting ignores separators inside brackets and quotes, so "[title='a, b']"
 * stays one compound.
 */
#include "tests/fakes/FakeSelector.h"

#include "tests/fakes/FakeElement.h"

#include <QStringList>

namespace {

// Splits at separator outside brackets and quotes.
QStringList splitOutside(const QString &text, QChar separator)
{
    QStringList parts;
    QString current;
    int depth = 0;
    QChar quote;
    for (const QChar c : text) {
        // Inside a quote only the same quote character ends it; brackets and separators there
        // count as text.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(']')) {
            --depth;
        } else if (depth == 0 &&
                   (c == separator || (separator == QLatin1Char(' ') && c.isSpace()))) {
            if (!current.trimmed().isEmpty())
                parts.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        parts.append(current.trimmed());
    return parts;
}

QString unquoted(QString value)
{
    value = value.trimmed();
    // A value of two or more characters that starts with a quote loses its first and last
    // character, so "'x'" gives x.
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

bool matchesCompound(const FakeElement &element, const QString &compound)
{
    int i = 0;
    const int n = int(compound.size());
    const auto nameEnd = [&](int from) {
        int k = from;
        while (k < n && (compound.at(k).isLetterOrNumber() || compound.at(k) == QLatin1Char('-') ||
                         compound.at(k) == QLatin1Char('_')))
            ++k;
        return k;
    };
    // With neither "*" nor a letter first there is no tag test, so "#id" alone checks only the id.
    if (i < n && compound.at(i) == QLatin1Char('*')) {
        ++i;
    } else if (i < n && compound.at(i).isLetter()) {
        const int end = nameEnd(i);
        if (element.tag.compare(compound.mid(i, end - i), Qt::CaseInsensitive) != 0)
            return false;
        i = end;
    }
    while (i < n) {
        const QChar kind = compound.at(i);
        if (kind == QLatin1Char('#') || kind == QLatin1Char('.')) {
            // nameEnd stops at the first character that is not a letter, digit, '-' or '_', so
            // "a.b#c" reads class "b" and then id "c".
            const int end = nameEnd(i + 1);
            const QString name = compound.mid(i + 1, end - i - 1);
            i = end;
            if (kind == QLatin1Char('#')) {
                if (element.attributes.value(QStringLiteral("id")) != name)
                    return false;
            } else if (!element.attributes.value(QStringLiteral("class"))
                            .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                            .contains(name)) {
                return false;
            }
        } else if (kind == QLatin1Char('[')) {
            // A bracket left open is closed at the end, as a browser's parser closes it.
            int close = int(compound.indexOf(QLatin1Char(']'), i));
            if (close < 0)
                close = n;
            const QString inside = compound.mid(i + 1, close - i - 1);
            i = close + 1;
            const int eq = int(inside.indexOf(QLatin1Char('=')));
            // Without "=" the bracket only requires the attribute to be present.
            if (eq < 0) {
                if (!element.attributes.contains(inside.trimmed()))
                    return false;
                continue;
            }
            QString name = inside.left(eq).trimmed();
            QChar op = QLatin1Char('=');
            // The operator is the character just before "="; "[href^=x]" gives name "href" and
            // operator '^'.
            if (name.endsWith(QLatin1Char('^')) || name.endsWith(QLatin1Char('*'))) {
                op = name.back();
                name.chop(1);
            }
            if (!element.attributes.contains(name))
                return false;
            const QString actual = element.attributes.value(name);
            const QString wanted = unquoted(inside.mid(eq + 1));
            if ((op == QLatin1Char('=') && actual != wanted) ||
                (op == QLatin1Char('^') && !actual.startsWith(wanted)) ||
                (op == QLatin1Char('*') && !actual.contains(wanted)))
                return false;
        } else {
            // Any other character, such as ">" or ":", makes the compound fail instead of being
            // skipped.
            return false;
        }
    }
    return true;
}

bool matchesComplex(const FakeElement &element, const QStringList &compounds)
{
    if (compounds.isEmpty() || !matchesCompound(element, compounds.last()))
        return false;
    // next is the index of the compound still to find, counting down past 0 once all are found.
    // For "ul li a" on an a element, next starts at 1 ("li") and must reach -1.
    int next = int(compounds.size()) - 2;
    for (auto ancestor = element.parent.lock(); ancestor && next >= 0;
         ancestor = ancestor->parent.lock()) {
        if (matchesCompound(*ancestor, compounds.at(next)))
            --next;
    }
    return next < 0;
}

} // namespace

bool FakeSelector::matches(const FakeElement &element, const QString &selectors)
{
    // The element matches when any one of the comma-separated selectors matches it.
    for (const QString &complex : splitOutside(selectors, QLatin1Char(','))) {
        if (matchesComplex(element, splitOutside(complex, QLatin1Char(' '))))
            return true;
    }
    return false;
}
