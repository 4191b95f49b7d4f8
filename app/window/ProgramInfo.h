#pragma once

#include <QChar>
#include <QIcon>
#include <QString>

// What the window tells of the running program and the user's desktop: the program file's
// name, the program's icon, the regional decimal separator, and the portals' start addresses.
class ProgramInfo
{
public:
    // The decimal separator of the user's regional settings.
    static QChar decimalSeparator();
    // The running program's file name with and without extension ("tessaly").
    static QString fileName();
    static QString name();
    // The program's icon, that of its desktop entry.
    static QIcon icon();
    // The start addresses of the two portals.
    static QString is24StartAddress();
    static QString immonetStartAddress();
};
