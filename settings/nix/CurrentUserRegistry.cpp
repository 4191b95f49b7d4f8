/*
 * Backs the registry with an INI file at IniRegistry::defaultPath(), and removes temporary files
 * that an interrupted replacement of that file left beside it.
 */
#include "settings/CurrentUserRegistry.h"

#include "settings/SaveLeftovers.h"
#include "settings/nix/IniRegistry.h"

#include <QFileInfo>

std::unique_ptr<Registry> createCurrentUserRegistry()
{
    return std::make_unique<IniRegistry>(IniRegistry::defaultPath());
}

void removeCurrentUserRegistryLeftovers()
{
    const QFileInfo file(IniRegistry::defaultPath());
    removeSaveLeftovers(file.absolutePath(), file.fileName());
}
