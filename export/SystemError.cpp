/*
 * Turns the code of a failed system call into the German reason the user reads, by way of cause();
 * a code that cause() sorts under no known cause yields the caller's system text instead.
 */
#include "export/SystemError.h"

QString SystemError::text(int code, const QString &systemText)
{
    // cause() decides which codes count as, say, DiskFull; this switch only gives each cause its
    // wording.
    switch (cause(code)) {
    case Cause::DiskFull:
        return QStringLiteral("Der Datenträger ist voll.");
    case Cause::QuotaExceeded:
        return QStringLiteral("Der zugeteilte Speicherplatz ist aufgebraucht.");
    case Cause::NoPermission:
        return QStringLiteral("Keine Berechtigung.");
    case Cause::ReadOnly:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case Cause::FileTooLarge:
        return QStringLiteral("Die Datei ist zu groß.");
    case Cause::NotFound:
        return QStringLiteral("Die Datei oder ihr Ordner existiert nicht.");
    case Cause::NotAFolder:
        return QStringLiteral("Ein Teil des Pfads ist kein Ordner.");
    case Cause::IsAFolder:
        return QStringLiteral("Unter diesem Namen gibt es einen Ordner.");
    case Cause::NameTooLong:
        return QStringLiteral("Der Name ist zu lang.");
    case Cause::InUse:
        return QStringLiteral("Die Datei wird von einem anderen Programm benutzt.");
    case Cause::TooManyOpenFiles:
        return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case Cause::OutOfMemory:
        return QStringLiteral("Nicht genug Arbeitsspeicher.");
    case Cause::DeviceError:
        return QStringLiteral("Der Datenträger meldet einen Lese- oder Schreibfehler.");
    // Other, and any value without a case here, leaves the switch and returns systemText
    // unchanged, so an unrecognised code still shows the system's own wording.
    case Cause::Other:
        break;
    }
    return systemText;
}
