#include "settings/CurrentUserRegistry.h"

#include "settings/nix/IniRegistry.h"

std::unique_ptr<Registry> createCurrentUserRegistry()
{
    return std::make_unique<IniRegistry>(IniRegistry::defaultPath());
}
