#pragma once

#include "settings/Registry.h"

#include <memory>

// The current user's registry of this platform: the real registry under HKEY_CURRENT_USER on
// Windows, the INI file IniRegistry::defaultPath() elsewhere. Defined once per platform folder.
std::unique_ptr<Registry> createCurrentUserRegistry();

// Removes the temporary files that a run killed while it replaced the settings file left
// beside it (SaveLeftovers); nothing where the store is no file.
void removeCurrentUserRegistryLeftovers();
