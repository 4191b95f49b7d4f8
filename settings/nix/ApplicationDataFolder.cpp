/*
 * Gives Qt's writable generic data location, which is empty when it cannot be determined.
 */
#include "settings/ApplicationDataFolder.h"

#include <QStandardPaths>

QString applicationDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
