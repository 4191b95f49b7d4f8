#pragma once

#include <QString>

#include <optional>

// The current user's registry hive as the program uses it: string and 32-bit values
// under key paths written with backslashes ("Software\\tessaly\\TMainForm").
// Nothing here throws: a store that cannot be read answers "absent", a failed
// write answers false.
class Registry
{
public:
    virtual ~Registry() = default;

    virtual std::optional<QString> readString(const QString &keyPath, const QString &name) = 0;
    virtual bool writeString(const QString &keyPath, const QString &name, const QString &value) = 0;
    virtual bool writeDword(const QString &keyPath, const QString &name, quint32 value) = 0;
};
