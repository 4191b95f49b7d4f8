#include "settings/SaveLeftovers.h"

#include <QDir>
#include <QRegularExpression>

int removeSaveLeftovers(const QString &folder, const QString &fileName)
{
    if (folder.isEmpty() || fileName.isEmpty())
        return 0;
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(fileName) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    QDir dir(folder);
    int removed = 0;
    const QStringList names =
        dir.entryList({fileName + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (leftover.match(name).hasMatch() && dir.remove(name))
            ++removed;
    }
    return removed;
}
