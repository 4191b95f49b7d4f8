#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class MessagePump;
class Registry;

// When the saved searches run by themselves while the program is open: every everyHours
// hours (0: never) and/or once at start. Off by default. Kept with the window's other saved
// settings, under their key, as string values.
struct ScheduleSettings
{
    int everyHours = 0;
    bool atStart = false;

    static constexpr int MaxHours = 168;

    bool operator==(const ScheduleSettings &other) const
    {
        return everyHours == other.everyHours && atStart == other.atStart;
    }
    // Values absent or not understood read as off.
    static ScheduleSettings read(Registry &registry, const QString &programName);
    bool write(Registry &registry, const QString &programName) const;
};

// The clock of the runs by themselves. It measures on the program's clock (the message pump's
// tick count, modulo 2^32) and looks at it once a second: when a run is due and busy() says
// that nothing runs, due() is emitted; a run that falls due while something runs waits until
// it has ended. The hours count from the window's start and from the end of every run of all
// searches, by hand or by itself.
class SearchSchedule : public QObject
{
    Q_OBJECT

public:
    static constexpr int LookIntervalMs = 1000;

    explicit SearchSchedule(QObject *parent = nullptr);
    ~SearchSchedule() override;

    // The clock; null (the default) is the program's own. Not owned.
    void setClock(MessagePump *clock);
    // True while a search or a run of searches goes on.
    void setBusy(std::function<bool()> busy) { m_busy = std::move(busy); }

    ScheduleSettings settings() const { return m_settings; }
    void setSettings(const ScheduleSettings &settings);

    // The window is on screen: the hours start, and a run at start falls due now.
    void start();
    // A run of all searches has ended: the hours start anew.
    void ran();
    // Milliseconds until the next run by itself; -1 when none is planned.
    qint64 remainingMs();
    // The local time of the next run by itself; invalid when none is planned.
    QDateTime nextRun();

    // The window's caption with the time of the next run (" – nächster Suchlauf um 14:35", or
    // "am 15.12. um 02:35" for another day) in place of an earlier note; without one when next
    // is invalid. A note of skipped exposés stays at the end.
    static QString captionWith(const QString &caption, const QDateTime &next, const QDateTime &now);

signals:
    void due();

private:
    void look();
    MessagePump &clock();

    std::unique_ptr<MessagePump> m_programClock;
    MessagePump *m_clock = nullptr;
    std::function<bool()> m_busy;
    ScheduleSettings m_settings;
    QTimer m_timer;
    bool m_started = false;
    bool m_startRunDue = false;
    quint32 m_since = 0; // tick count the hours count from
};
