#pragma once

#include "harvest/SearchWindow.h"
#include "settings/ProgramDir.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The main window as a search sees it, with plain members for tests, and a record of every
// caption set and every autosave; the autosave goes to autosave.csv in programDir.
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
    void setSearchRunning(bool running) override
    {
        starts += running && !m_running;
        m_running = running;
    }
    HarvestSettings settingsValues() const override { return settings; }
    void autosave() override
    {
        const QString fname = programDir + autosaveFileName();
        savedFiles << fname;
        if (onSave)
            onSave(fname);
    }

    void alertUser() override { ++alerts; }
    void exposesFound(const QStringList &links) override { found += links; }

    QString m_caption;
    bool m_breakit = false;
    bool m_running = false;
    HarvestSettings settings;
    QString programDir = QStringLiteral("/data/Morvane/Tessaly/");

    QStringList captions;   // every caption set, in order
    QStringList savedFiles; // every autosave, as the file it goes to
    int starts = 0;         // searches started (running set while not running)
    int alerts = 0;         // calls of alertUser
    QStringList found;      // every exposé address told as found
    std::function<void(const QString &fname)> onSave;
};
