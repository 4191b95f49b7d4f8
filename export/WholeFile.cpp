#include "export/WholeFile.h"

#include "export/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace {

const QString kMark = QStringLiteral(".tessaly-save.");

QString randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix +=
            QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

} // namespace

bool WholeFile::isLeftoverOf(const QString &name, const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const QRegularExpression own(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.") + QRegularExpression::escape(fileName + kMark) +
        QStringLiteral("[A-Za-z0-9]{6}")));
    return own.match(name).hasMatch();
}

bool WholeFile::replace(const QString &path, const QByteArray &bytes, QString *errorText)
{
    QFileInfo target(path);
    // A link is kept: the file it points to is replaced.
    if (target.isSymLink())
        target = QFileInfo(target.symLinkTarget());
    QFile file;
    // The system's code is taken right after the failed call, before the clean-up can change it.
    const auto fail = [&](int code, const QString &systemText) {
        if (errorText)
            *errorText = SystemError::text(code, systemText);
        if (!file.fileName().isEmpty()) {
            file.close();
            file.remove();
        }
        return false;
    };

    // A fresh name, created here and nowhere else (NewOnly): a file of the same name that
    // exists already is never opened, so it is never written or removed either.
    bool opened = false;
    int openCode = 0;
    for (int attempt = 0; attempt < 16 && !opened; ++attempt) {
        file.setFileName(
            target.dir().filePath(QLatin1Char('.') + target.fileName() + kMark + randomSuffix()));
        SystemError::clear();
        opened = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        openCode = SystemError::last();
        if (!opened && !file.exists())
            break; // not a taken name: the folder refuses
    }
    if (!opened) {
        const QString systemText = file.errorString();
        file.setFileName(QString()); // nothing of ours to remove
        return fail(openCode, systemText);
    }
    // The new file keeps the access rights of the one it replaces.
    if (target.exists())
        file.setPermissions(target.permissions());

    SystemError::clear();
    // A short write is a failure too: the rest would be lost.
    if (file.write(bytes) != bytes.size())
        return fail(SystemError::last(), file.errorString());
    // The buffer's last bytes reach the file here, where a failure is still seen.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(SystemError::last(), file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(SystemError::last(), file.errorString());

    // One rename that replaces the old file: a reader sees the old or the new file, whole.
    std::error_code error;
    std::filesystem::rename(file.filesystemFileName(), target.filesystemFilePath(), error);
    if (error)
        return fail(error.value(), QString::fromLocal8Bit(error.message().c_str()));
    return true;
}
