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

    // A 32-bit value; absent when the value is missing or is not a 32-bit value.
    virtual std::optional<quint32> readDword(const QString &, const QString &)
    {
        return std::nullopt;
    }

    // The writes between beginBatch() and endBatch() may be kept back and stored at once by
    // endBatch(); a write inside a batch may answer true and the failure show up only in
    // endBatch(). endBatch() answers false when storing failed. Batches do not nest.
    virtual void beginBatch() {}
    virtual bool endBatch() { return true; }

    // Why the last failed write or endBatch() failed, for the user; empty when unknown.
    virtual QString errorString() const { return {}; }

    // Set when the last read found the store damaged or unreadable (it then read as empty),
    // for the user, in German; empty when it was read or does not exist yet.
    virtual QString readProblem() const { return {}; }
};

// Groups the writes of one scope into one batch. commit() ends the batch and answers its
// result; a batch not committed is ended by the destructor (its result is then lost).
class RegistryBatch
{
public:
    explicit RegistryBatch(Registry &registry) : m_registry(registry) { m_registry.beginBatch(); }
    ~RegistryBatch()
    {
        if (!m_done)
            m_registry.endBatch();
    }
    RegistryBatch(const RegistryBatch &) = delete;
    RegistryBatch &operator=(const RegistryBatch &) = delete;

    bool commit()
    {
        m_done = true;
        return m_registry.endBatch();
    }

private:
    Registry &m_registry;
    bool m_done = false;
};
