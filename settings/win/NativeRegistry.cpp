/*
 * Reads and writes values under HKEY_CURRENT_USER through one QSettings object, opened on one key
 * at a time. open() keeps that object while the requested key path matches without regard to case,
 * and syncs the old key before it switches. Outside a batch, each read discards the object and
 * each write syncs and discards it through finish(). Inside a batch, a failed sync at a key switch
 * clears m_batchOk and sets m_error. endBatch() then syncs the last key and returns m_batchOk.
 */
#include "settings/win/NativeRegistry.h"

#include <QSettings>
#include <QVariant>

namespace {

// This message names a whole key. It is used when the sync of a key fails, either at a key switch
// inside a batch or in endBatch().
QString keyNotWritten(const QString &keyPath)
{
    return QStringLiteral("Der Schlüssel „%1“ der Registrierung konnte nicht geschrieben werden.")
        .arg(keyPath);
}

} // namespace

NativeRegistry::NativeRegistry() = default;
NativeRegistry::~NativeRegistry() = default;

QSettings &NativeRegistry::open(const QString &keyPath)
{
    // Registry key names ignore case, so "Software\X" and "software\x" reuse the same open object.
    if (!m_open || m_openKeyPath.compare(keyPath, Qt::CaseInsensitive) != 0) {
        if (m_open) {
            // Outside a batch the object is already reset after each call, so this sync runs
            // mainly when a batch moves on to another key.
            m_open->sync();
            if (m_open->status() != QSettings::NoError) {
                m_batchOk = false;
                m_error = keyNotWritten(m_openKeyPath);
            }
        }
        // The "HKEY_CURRENT_USER\" prefix together with the native format makes QSettings address
        // that registry key.
        m_open = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + keyPath,
                                             QSettings::NativeFormat);
        m_openKeyPath = keyPath;
    }
    return *m_open;
}

// Closes the key after a write outside a batch and answers whether the write reached it.
bool NativeRegistry::finish(const QString &name)
{
    // Inside a batch the write stays pending on the open key. Its failure shows only at the next
    // key switch or at endBatch().
    if (m_inBatch)
        return true;
    m_open->sync();
    const bool ok = m_open->status() == QSettings::NoError;
    m_open.reset();
    if (!ok)
        m_error =
            QStringLiteral("Der Wert „%1“ konnte nicht in die Registrierung geschrieben werden.")
                .arg(name);
    return ok;
}

std::optional<QString> NativeRegistry::readString(const QString &keyPath, const QString &name)
{
    const QVariant value = open(keyPath).value(name);
    // Outside a batch the key is closed after every read.
    if (!m_inBatch)
        m_open.reset();
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::optional<quint32> NativeRegistry::readDword(const QString &keyPath, const QString &name)
{
    const QVariant value = open(keyPath).value(name);
    if (!m_inBatch)
        m_open.reset();
    const int type = value.typeId();
    // Only an Int or UInt variant counts as a 32-bit value. A string value, even one holding
    // digits, reads as missing.
    if (type != QMetaType::Int && type != QMetaType::UInt)
        return std::nullopt;
    // The signed value that writeDword stored comes back as its bit pattern, so -1 returns
    // 4294967295.
    return static_cast<quint32>(value.toInt());
}

bool NativeRegistry::writeString(const QString &keyPath, const QString &name, const QString &value)
{
    open(keyPath).setValue(name, value); // a QString is stored as REG_SZ
    return finish(name);
}

bool NativeRegistry::writeDword(const QString &keyPath, const QString &name, quint32 value)
{
    // An int is stored as REG_DWORD; the bit pattern is what counts.
    open(keyPath).setValue(name, static_cast<int>(value));
    return finish(name);
}

void NativeRegistry::beginBatch()
{
    m_inBatch = true;
    // This reset makes the batch's result cover only failures inside this batch.
    m_batchOk = true;
}

bool NativeRegistry::endBatch()
{
    // An endBatch() without a beginBatch() does nothing and reports success.
    if (!m_inBatch)
        return true;
    m_inBatch = false;
    if (m_open) {
        m_open->sync();
        if (m_open->status() != QSettings::NoError) {
            m_batchOk = false;
            m_error = keyNotWritten(m_openKeyPath);
        }
        m_open.reset();
    }
    return m_batchOk;
}
