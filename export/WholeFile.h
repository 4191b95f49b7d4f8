#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file by new content only once every byte of it has reached the file system.
// The bytes go to a temporary file in the same folder; every write and the final flush are
// checked before the temporary file takes the file's name, so a full disk, a file-size limit
// or a write error keeps the old file as it was and leaves no temporary file behind.
//
// QSaveFile alone is not enough: with Qt 6.4 its commit() answers true when only the last
// flush of its write buffer failed (content under 16 KiB on a full disk), and the file is
// then replaced by an empty or cut one.
class WholeFile
{
public:
    // True when path now holds exactly bytes. On failure the old file (if any) is untouched
    // and errorText, when given, receives the reason (German where the cause is known).
    static bool replace(const QString &path, const QByteArray &bytes, QString *errorText = nullptr);
};
