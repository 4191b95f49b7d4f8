#include "app/platform/DesktopFont.h"

#include <QFontDatabase>
#include <QFontInfo>

QFont DesktopFont::face()
{
    for (const char *family : {"Tahoma", "Liberation Sans", "Arial", "Nimbus Sans"}) {
        const QFont font{QLatin1String(family)};
        // Only a face that is really installed, not a substitute the font system picks. A
        // family installed by several foundries is named "Family [foundry]".
        const QString found = QFontInfo(font).family().section(QLatin1String(" ["), 0, 0);
        if (found.compare(QLatin1String(family), Qt::CaseInsensitive) == 0)
            return font;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

QFont DesktopFont::withPointSize(int points)
{
    QFont font = face();
    font.setPointSize(points);
    return font;
}

QFont DesktopFont::withPixelSize(int pixels)
{
    QFont font = face();
    font.setPixelSize(pixels);
    return font;
}
