#pragma once

#include <QString>

class Registry;

// The key under the current user that tells the embedded browser which engine mode to use.
inline constexpr char BrowserEmulationKey[] =
    "SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
// The browser's edge mode of its newest engine.
inline constexpr quint32 BrowserEmulationValue = 11001;

// Writes BrowserEmulationValue as a 32-bit value named programFileName (the program's file
// name with extension, no folder) under BrowserEmulationKey. A store that cannot be
// written is passed over silently: the search goes on.
void writeBrowserEmulation(Registry &registry, const QString &programFileName);
