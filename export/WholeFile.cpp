#include "export/WholeFile.h"

#include "export/SystemError.h"

#include <QSaveFile>

bool WholeFile::replace(const QString &path, const QByteArray &bytes, QString *errorText)
{
    QSaveFile file(path);
    // The system's code is taken right after the failed call, before the clean-up can change it.
    const auto fail = [&] {
        const int code = SystemError::last();
        if (errorText)
            *errorText = SystemError::text(code, file.errorString());
        file.cancelWriting();
        return false;
    };
    SystemError::clear();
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
            *errorText = SystemError::text(SystemError::last(), file.errorString());
        return false;
    }
    return true;
}
