#include "app/window/ProgramInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

// The icons live in this library's resources, which a static library must load itself.
static void initWindowResources()
{
    Q_INIT_RESOURCE(tessaly_window);
}

QIcon ProgramInfo::icon()
{
    initWindowResources();
    // Rendered from packaging/tessaly.svg, so no SVG support is needed at run time.
    QIcon icon;
    for (int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/app/icons/tessaly-%1.png").arg(size), QSize(size, size));
    return icon;
}

QString ProgramInfo::is24StartAddress()
{
    return QStringLiteral("https://www.immobilienscout24.de/");
}

QString ProgramInfo::immonetStartAddress()
{
    return QStringLiteral("https://www.immonet.de/");
}

QChar ProgramInfo::decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

QString ProgramInfo::fileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString ProgramInfo::name()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}
