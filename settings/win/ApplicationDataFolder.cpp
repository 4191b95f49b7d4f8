#include "settings/ApplicationDataFolder.h"

#include <qt_windows.h>
#include <shlobj.h>

// The roaming application-data folder (CSIDL_APPDATA). QStandardPaths' GenericDataLocation
// names the local one on Windows, so the shell is asked directly.
QString applicationDataFolder()
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
        return QString();
    return QString::fromWCharArray(path);
}
