#pragma once

#include "settings/Registry.h"

#include <QHash>
#include <QStringList>

// A registry in memory that records the 32-bit values written, as "key|name|value".
// With failing set, every write fails (and is still recorded).
class RecordingRegistry : public Registry
{
public:
    std::optional<QString> readString(const QString &keyPath, const QString &name) override
    {
        const auto it = m_strings.find(keyPath + QLatin1Char('\\') + name);
        return it == m_strings.end() ? std::nullopt : std::optional<QString>(*it);
    }
    bool writeString(const QString &keyPath, const QString &name, const QString &value) override
    {
        m_strings.insert(keyPath + QLatin1Char('\\') + name, value);
        return !failing;
    }
    bool writeDword(const QString &keyPath, const QString &name, quint32 value) override
    {
        dwords << QStringLiteral("%1|%2|%3").arg(keyPath, name).arg(value);
        return !failing;
    }

    QStringList dwords;
    bool failing = false;

private:
    QHash<QString, QString> m_strings;
};
