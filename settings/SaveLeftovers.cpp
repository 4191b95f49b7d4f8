/*
 * Lists candidates by a name pattern, deletes only those that WholeFile::isLeftoverOf accepts, and
 * counts the removals that succeeded.
 */
#include "settings/SaveLeftovers.h"

#include "export/WholeFile.h"

#include <QDir>

int removeSaveLeftovers(const QString &folder, const QString &fileName)
{
    if (folder.isEmpty() || fileName.isEmpty())
        return 0;
    QDir dir(folder);
    int removed = 0;
    // For "registry.ini" the pattern is ".registry.ini.*". QDir::Hidden is needed because such dot
    // names are hidden on Unix.
    const QStringList names = dir.entryList({QLatin1Char('.') + fileName + QStringLiteral(".*")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (WholeFile::isLeftoverOf(name, fileName) && dir.remove(name))
            ++removed;
    }
    return removed;
}
