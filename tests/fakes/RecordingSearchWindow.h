#pragma once

#include "harvest/SearchWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The main window as a search sees it, with plain members for tests, and a record of every
// caption set and every file the search asked to write.
class RecordingSearchWindow : public SearchWindow
{
public:
    QString caption() const override { return m_caption; }
    void setCaption(const QString &caption) override
    {
        m_caption = caption;
        captions << caption;
    }
    bool breakit() const override { return m_breakit; }
    void setBreakit(bool value) override { m_breakit = value; }
    bool searchRunning() const override { return m_running; }
    void setSearchRunning(bool running) override { m_running = running; }
    HarvestSettings settingsValues() const override { return settings; }
    QString GetProgramDir(bool create) override
    {
        programDirCalls << create;
        return programDir;
    }
    void SaveCSV(const QString &fname) override
    {
        savedFiles << fname;
        if (onSave)
            onSave(fname);
    }

    QString m_caption;
    bool m_breakit = false;
    bool m_running = false;
    HarvestSettings settings;
    QString programDir = QStringLiteral("/data/Morvane/Tessaly/");

    QStringList captions;        // every caption set, in order
    QList<bool> programDirCalls; // the create flag of every GetProgramDir
    QStringList savedFiles;      // every file SaveCSV was asked to write
    std::function<void(const QString &fname)> onSave;
};
