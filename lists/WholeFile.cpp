#include "lists/WholeFile.h"

#include <QSaveFile>

bool WholeFile::replace(const QString &path, const QByteArray &bytes, QString *errorText)
{
    QSaveFile file(path);
    const auto fail = [&] {
        if (errorText)
            *errorText = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    // A short write is a failure too: the rest would be lost.
    if (file.write(bytes) != bytes.size())
        return fail();
    // The buffer's last bytes reach the file here, where a failure is still seen; commit()
    // would only close the file and ignore it.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail();
    if (!file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    return true;
}
