#include "settings/CurrentUserRegistry.h"

#include "settings/win/NativeRegistry.h"

std::unique_ptr<Registry> createCurrentUserRegistry()
{
    return std::make_unique<NativeRegistry>();
}

void removeCurrentUserRegistryLeftovers()
{
    // The registry replaces no file of ours.
}
