#pragma once

#include "settings/Registry.h"

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

// A registry in memory that records what is written: each string write as (name, value) in
// order with the key path of the last one, each 32-bit write as "key|name|value", and the
// batches begun. Strings are kept and read back under their key path and name (see at()).
// With failing set, every write answers false and keeps nothing, but is still recorded.
class RecordingRegistry : public Registry
{
public:
    // The key of values: the key path and the value name as one text.
    static QString at(const QString &keyPath, const QString &name)
    {
        return keyPath + QLatin1Char('\\') + name;
    }

    std::optional<QString> readString(const QString &keyPath, const QString &name) override
    {
        const auto it = values.find(at(keyPath, name));
        return it == values.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    bool writeString(const QString &keyPath, const QString &name, const QString &value) override
    {
        lastKeyPath = keyPath;
        writes.emplace_back(name, value);
        if (!failing)
            values[at(keyPath, name)] = value;
        return !failing;
    }
    bool writeDword(const QString &keyPath, const QString &name, quint32 value) override
    {
        dwords << QStringLiteral("%1|%2|%3").arg(keyPath, name).arg(value);
        return !failing;
    }
    void beginBatch() override { ++batches; }

    std::map<QString, QString> values;
    std::vector<std::pair<QString, QString>> writes;
    QString lastKeyPath;
    QStringList dwords;
    int batches = 0;
    bool failing = false;
};
