#pragma once

#include <QString>

// The data folder where the program writes files of its own accord (autosave.csv): the
// per-user application-data folder (QStandardPaths::GenericDataLocation; %APPDATA% on Windows)
// followed by "Morvane/Tessaly/", in native separators and always ending in the separator.
// When that location cannot be looked up, the program's own folder (ending in the separator)
// and nothing is created. With create, every missing level is made; a failure is not reported
// here (the writer of the file reports it). create=false never creates and gives the same text.
QString GetProgramDir(bool create);

// The same with the looked-up application-data folder handed in; an empty dataLocation means
// the lookup failed.
QString GetProgramDir(bool create, const QString &dataLocation);

// The name of the file in the data folder that every ImmobilienScout24 search writes its list
// to at its end.
QString autosaveFileName();
