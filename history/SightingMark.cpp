/*
 * Turns a row's mark into its German tooltip text, with euro amounts grouped by the German
 * locale's thousands separator and dates shown in local time.
 */
#include "history/SightingMark.h"

#include <QLocale>

#include <cmath>

QString SightingMark::euros(double amount)
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    // The cents are cut off rather than rounded: 239999.99 shows as "239.999 €".
    return german.toString(static_cast<qlonglong>(std::trunc(amount))) + QStringLiteral(" €");
}

QString SightingMark::date(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

QString SightingMark::toolTip() const
{
    switch (kind) {
    case RowMark::New:
        return QStringLiteral("Neu seit ") + date(since);
    case RowMark::Cheaper:
        return QStringLiteral("Preis gesenkt: %1 → %2 (%3)")
            .arg(euros(previousPrice), euros(price), date(since));
    case RowMark::Dearer:
        return QStringLiteral("Preis erhöht: %1 → %2 (%3)")
            .arg(euros(previousPrice), euros(price), date(since));
    case RowMark::None:
        break;
    }
    // RowMark::None, and any value outside the cases listed, gives no tooltip.
    return QString();
}
