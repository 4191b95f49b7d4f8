/*
 * Builds the data-folder path from the looked-up application-data location, and falls back to the
 * program's own folder when the lookup gave nothing.
 */
#include "settings/ProgramDir.h"

#include "settings/ApplicationDataFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString withSeparator(const QString &path)
{
    // Makes the separators native and adds one only when missing: "/home/u/.local/share" becomes
    // "/home/u/.local/share/", while a path already ending in the separator stays as it is.
    QString out = QDir::toNativeSeparators(path);
    if (!out.endsWith(QDir::separator()))
        out += QDir::separator();
    return out;
}

} // namespace

QString autosaveFileName()
{
    return QStringLiteral("autosave.csv");
}

QString GetProgramDir(bool create)
{
    return GetProgramDir(create, applicationDataFolder());
}

QString GetProgramDir(bool create, const QString &dataLocation)
{
    // An empty location means the subfolders are not appended and mkpath is never called.
    if (dataLocation.isEmpty())
        return withSeparator(QCoreApplication::applicationDirPath());

    const QChar separator = QDir::separator();
    const QString folder = withSeparator(dataLocation) + QStringLiteral("Morvane") + separator +
                           QStringLiteral("Tessaly") + separator;
    if (create)
        QDir().mkpath(folder); // a failure shows when the file in it cannot be created
    return folder;
}
