#pragma once

#include "settings/Registry.h"

#include <QString>

#include <vector>

// The registry as one INI file, one section per key path. The section name is the key path as
// written, backslashes included ("[Software\tessaly\TMainForm]"); key paths and value names
// are matched without regard to case, as in the registry. Lines read "name=value".
//
// Storage format: a string value is written as it is, unless the raw text would not read back
// the same (leading or trailing blanks, control characters such as line breaks, a leading '"'
// or a leading "dword:"); then it is written in double quotes with \" \\ \n \r \t \xHH
// escapes. A name is quoted the same way when it is empty, holds '=' or starts with '[', ';',
// '#' or '"'. A 32-bit value is written "dword:" followed by eight lower-case hex digits
// (dword:00002af9), as regedit exports it; readString gives it as decimal text.
//
// A missing file reads as empty. A file that cannot be read, is larger than MaxFileBytes or
// is not valid UTF-8 text reads as empty too, and readProblem() then says so; lines that do
// not parse and values before the first section are skipped. Each write rewrites the
// whole file (WholeFile: the old file stays unless every byte of the new one was written),
// keeping every other section and value; comments are not kept. Inside a batch the file is read
// once and written once, by endBatch().
class IniRegistry : public Registry
{
public:
    // The largest file that is read: far above what the program writes, far below what would
    // delay its start.
    static constexpr qint64 MaxFileBytes = 256 * 1024;

    explicit IniRegistry(const QString &filePath);

    // $XDG_CONFIG_HOME/Morvane/Tessaly/registry.ini (QStandardPaths::GenericConfigLocation).
    static QString defaultPath();

    std::optional<QString> readString(const QString &keyPath, const QString &name) override;
    std::optional<quint32> readDword(const QString &keyPath, const QString &name) override;
    bool writeString(const QString &keyPath, const QString &name, const QString &value) override;
    bool writeDword(const QString &keyPath, const QString &name, quint32 value) override;
    void beginBatch() override;
    bool endBatch() override;
    QString errorString() const override { return m_error; }
    QString readProblem() const override { return m_readProblem; }

private:
    struct Value
    {
        QString name;
        QString text;                 // a string value
        std::optional<quint32> dword; // set for a 32-bit value; text is then unused
    };
    struct Section
    {
        QString keyPath;
        std::vector<Value> values;
    };

    std::vector<Section> load();
    bool store(const std::vector<Section> &sections);
    const Value *find(const std::vector<Section> &sections, const QString &keyPath,
                      const QString &name) const;
    bool write(const QString &keyPath, Value value);

    QString m_filePath;
    QString m_error;
    QString m_readProblem;
    bool m_inBatch = false;
    bool m_batchDirty = false;
    std::vector<Section> m_batch;
};
