#include "settings/BrowserEmulation.h"

#include "settings/Registry.h"

void writeBrowserEmulation(Registry &registry, const QString &programFileName)
{
    // A failed write changes nothing for the search.
    (void)registry.writeDword(QString::fromLatin1(BrowserEmulationKey), programFileName,
                              BrowserEmulationValue);
}
