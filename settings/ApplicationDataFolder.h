#pragma once

#include <QString>

// The current user's application-data folder as this platform names it: $XDG_DATA_HOME
// (QStandardPaths::GenericDataLocation, default ~/.local/share) elsewhere, the roaming
// application-data folder (%APPDATA%) on Windows. Empty when it cannot be looked up.
// Defined once per platform folder.
QString applicationDataFolder();
