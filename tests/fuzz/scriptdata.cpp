// The reader of the portal's script data on arbitrary script text: no crash and no undefined
// behaviour (the sanitizers watch every conversion), whole figures always through the checked
// truncation, and a value written first under a key of its own always found, whatever the text
// after it holds.
//
// Input: byte 0 picks where the text goes (bit 0: a script, bit 1: a JSON-LD script, both
// when neither is set); the rest is the text (see fuzz::text).

#include "harvest/is24/Is24ScriptData.h"
#include "lists/NumberText.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QJsonValue>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint8_t where = input.byte();
    const QString text = fuzz::text(input.rest());
    const bool asScript = (where & 1) != 0 || (where & 3) == 0;
    const bool asLdJson = (where & 2) != 0 || (where & 3) == 0;

    const Is24ScriptData script = Is24ScriptData::fromTexts(
        asScript ? QStringList{text} : QStringList{}, asLdJson ? QStringList{text} : QStringList{});
    const auto whole = [](const std::optional<double> &value) {
        // Any double, also infinite or undefined, converts without undefined behaviour.
        return value ? NumberText::truncated(*value) : 0;
    };
    whole(script.purchasePrice());
    whole(script.baseRent());
    whole(script.livingSpace());
    whole(script.rooms());
    whole(script.yearConstructed());
    script.resultPageNumber();
    script.resultPageCount();
    script.companyName();
    script.locationAddress();

    // A value in front of everything under a key the text cannot hold before it.
    const QJsonValue probe = Is24ScriptData::valueAfterKey(
        QStringLiteral("tessalyProbe: 7;") + text, QStringLiteral("tessalyProbe"));
    FUZZ_CHECK(probe.isDouble() && probe.toDouble() == 7.0, fuzz::printable(text));
    return 0;
}
