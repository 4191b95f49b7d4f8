/*
 * Compares a listing's rent per m² with its Kreis's level. Each figure is rounded before the next
 * step uses it, and sentence builds the German text from percentAgainst and the two per-m²
 * figures.
 */
#include "calc/RentLevel.h"

#include "calc/Cents.h"
#include "calc/GermanText.h"

std::optional<qint64> RentLevel::perSqmCents(qint64 coldRentCents, qint64 livingAreaCentiSqm)
{
    if (coldRentCents <= 0 || livingAreaCentiSqm <= 0)
        return std::nullopt;
    // Example: 85000 cents over 7025 hundredths of a m² is 8500000 / 7025 = 1209.96, so 1210 cents
    // per m².
    return Cents::divided(coldRentCents * 100, livingAreaCentiSqm);
}

std::optional<qint64> RentLevel::percentAgainst(qint64 actualPerSqmCents, qint64 levelPerSqmCents)
{
    if (levelPerSqmCents <= 0)
        return std::nullopt;
    // Example: actual 1210 against level 644 gives 56600 / 644 = 87.9, so 88 % above.
    return Cents::divided((actualPerSqmCents - levelPerSqmCents) * 100, levelPerSqmCents);
}

QString RentLevel::sentence(qint64 actualPerSqmCents, const KreisRentTable::KreisRent &kreis)
{
    const std::optional<qint64> percent = percentAgainst(actualPerSqmCents, kreis.rentPerSqmCents);
    if (!percent)
        return QString();
    const auto perSqm = [](qint64 cents) {
        return GermanText::hundredths(cents) + QStringLiteral(" €/m²");
    };
    // The sign is dropped from the number because "unter" or "über" already gives the direction.
    const QString comparison =
        *percent == 0 ? QStringLiteral("entspricht dem Mittel")
                      : QStringLiteral("liegt %1 % %2 dem Mittel")
                            .arg(GermanText::grouped(*percent < 0 ? -*percent : *percent),
                                 *percent < 0 ? QStringLiteral("unter") : QStringLiteral("über"));
    return QStringLiteral("Ist-Miete %1 %2 des Kreises %3: %4, Bestandsmieten des Zensus 2022, "
                          "keine Angebotsmieten")
        .arg(perSqm(actualPerSqmCents), comparison, kreis.kreisName, perSqm(kreis.rentPerSqmCents));
}
