// The address step's split of an address block's text into Strasse, PLZ and Ort, against a
// plain reading of its rules: lines at CR LF, CR or LF, empty lines dropped; with two lines
// or more the street is the first line without ", (zur Karte)" and the place line the second,
// unless the second holds "vollständige" (street withheld, the place line is the first);
// digits of the place line go to PLZ, everything else to Ort, trimmed of blanks and controls.
//
// Input: the text (see fuzz::text).

#include "harvest/is24/ExposeData.h"
#include "harvest/is24/Is24ExposeReader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QStringList>

namespace {

QStringList nonEmptyLines(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (!line.isEmpty())
                lines.append(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

ExposeData expectedSplit(const QString &text)
{
    ExposeData data;
    data.Strasse = text;
    const QStringList lines = nonEmptyLines(text);
    if (lines.size() < 2)
        return data;
    QString place;
    if (lines.at(1).contains(QString::fromUtf8("vollst\xc3\xa4ndige"))) {
        data.Strasse.clear();
        place = lines.at(0);
    } else {
        data.Strasse = lines.at(0);
        const QString mapLink = QStringLiteral(", (zur Karte)");
        const qsizetype at = data.Strasse.indexOf(mapLink);
        if (at >= 0)
            data.Strasse = data.Strasse.left(at) + data.Strasse.mid(at + 13);
        place = lines.at(1);
    }
    QString ort;
    for (const QChar c : place) {
        if (c.unicode() >= '0' && c.unicode() <= '9')
            data.PLZ += c;
        else
            ort += c;
    }
    while (!ort.isEmpty() && ort.front().unicode() <= 0x20)
        ort.remove(0, 1);
    while (!ort.isEmpty() && ort.back().unicode() <= 0x20)
        ort.chop(1);
    data.Ort = ort;
    return data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Input input(data, size);
    const QString text = fuzz::text(input.rest());

    ExposeData split;
    split.Strasse = QStringLiteral("left over");
    split.PLZ = QStringLiteral("99999");
    split.Ort = QStringLiteral("left over");
    Is24ExposeReader::splitAddress(text, split);
    const ExposeData expected = expectedSplit(text);

    const QByteArray detail = "text \"" + fuzz::printable(text) + "\" gave Strasse \"" +
                              fuzz::printable(split.Strasse) + "\", PLZ \"" +
                              fuzz::printable(split.PLZ) + "\", Ort \"" +
                              fuzz::printable(split.Ort) + "\"";
    FUZZ_CHECK(split.Strasse == expected.Strasse, detail);
    FUZZ_CHECK(split.PLZ == expected.PLZ, detail);
    FUZZ_CHECK(split.Ort == expected.Ort, detail);
    for (const QChar c : split.PLZ)
        FUZZ_CHECK(c.unicode() >= '0' && c.unicode() <= '9', detail);
    return 0;
}
