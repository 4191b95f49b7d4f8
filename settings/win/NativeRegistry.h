#pragma once

#include "settings/Registry.h"

#include <QString>

#include <memory>

class QSettings;

// The Windows registry under HKEY_CURRENT_USER through QSettings' native format. Strings are
// REG_SZ, 32-bit values REG_DWORD. A key is opened for each call and closed after it, except
// inside a batch, where the last key stays open until endBatch().
class NativeRegistry : public Registry
{
public:
    NativeRegistry();
    ~NativeRegistry() override;

    std::optional<QString> readString(const QString &keyPath, const QString &name) override;
    std::optional<quint32> readDword(const QString &keyPath, const QString &name) override;
    bool writeString(const QString &keyPath, const QString &name, const QString &value) override;
    bool writeDword(const QString &keyPath, const QString &name, quint32 value) override;
    void beginBatch() override;
    bool endBatch() override;
    QString errorString() const override { return m_error; }

private:
    QSettings &open(const QString &keyPath);
    bool finish(const QString &name);

    QString m_error;
    bool m_inBatch = false;
    bool m_batchOk = true;
    QString m_openKeyPath;
    std::unique_ptr<QSettings> m_open;
};
