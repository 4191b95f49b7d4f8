#pragma once

#include <QString>

// A file is replaced through a temporary file beside it, named after it with a dot and six
// letters or digits ("autosave.csv.a1B2c3"), that takes the file's name once complete. A
// program killed at that moment leaves the temporary file. Removes those of fileName in
// folder, nothing else; gives how many were removed.
int removeSaveLeftovers(const QString &folder, const QString &fileName);
