#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file by new content only once every byte of it has reached the file system.
// The bytes go to a temporary file in the same folder; every write and the final flush are
// checked before the temporary file takes the file's name, so a full disk, a file-size limit
// or a write error keeps the old file as it was and leaves no temporary file behind.
//
// The temporary file's name is one no user gives a file: a dot, the file's name, the mark
// ".tessaly-save." and six letters or digits (".autosave.csv.tessaly-save.a1B2c3"). Only a
// program killed while it replaces a file leaves one; isLeftoverOf() recognises those, and
// nothing a user may have named ("autosave.csv.backup", "autosave.csv.kopie1").
//
// QSaveFile is not used: its temporary file is the file's name, a dot and six letters or
// digits, a name a user may choose as well; and with Qt 6.4 its commit() answers true when
// only the last flush of its write buffer failed (content under 16 KiB on a full disk).
class WholeFile
{
public:
    // True when path now holds exactly bytes. On failure the old file (if any) is untouched
    // and errorText, when given, receives the reason (German where the cause is known).
    static bool replace(const QString &path, const QByteArray &bytes, QString *errorText = nullptr);

    // True when name (a file name without folder) is a temporary file that replace() makes
    // for the file fileName in the same folder.
    static bool isLeftoverOf(const QString &name, const QString &fileName);
};
