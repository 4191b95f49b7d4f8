#pragma once

#include <QString>

// A file is replaced through a temporary file beside it (WholeFile) that takes the file's
// name once complete; a program killed at that moment leaves the temporary file. Removes
// those of fileName in folder, and nothing a user may have named; gives how many were removed.
int removeSaveLeftovers(const QString &folder, const QString &fileName);
