/*
 * Reads and writes the schedule settings as registry strings and times the runs that start by
 * themselves. Once start() has been called, a QTimer calls look() each second. look() asks
 * remainingMs(), which is measured from m_since on a MessagePump tick count, and emits due() when
 * it reaches zero and the busy callback reports that nothing runs. ran() restarts the count, both
 * after any run and when due() is emitted.
 */
#include "app/searches/SearchSchedule.h"

#include "harvest/QtMessagePump.h"
#include "harvest/is24/Is24Harvester.h"
#include "settings/FormStorage.h"
#include "settings/Registry.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kEveryHours = QStringLiteral("AutoRunHours_Value");
const QString kAtStart = QStringLiteral("AutoRunAtStart_Checked");

constexpr qint64 HourMs = 3600 * 1000;

} // namespace

ScheduleSettings ScheduleSettings::read(Registry &registry, const QString &programName)
{
    const QString key = FormStorage::keyPath(programName);
    ScheduleSettings settings;
    if (const std::optional<QString> hours = registry.readString(key, kEveryHours)) {
        bool ok = false;
        // The value is trimmed before parsing and kept only within 1..MaxHours, so " 12 " gives
        // 12, while "0", "200" or "abc" leave the schedule off.
        const int value = hours->trimmed().toInt(&ok);
        if (ok && value > 0 && value <= MaxHours)
            settings.everyHours = value;
    }
    if (const std::optional<QString> atStart = registry.readString(key, kAtStart))
        settings.atStart = FormStorage::parseStoredBool(*atStart).value_or(false);
    return settings;
}

bool ScheduleSettings::write(Registry &registry, const QString &programName) const
{
    const QString key = FormStorage::keyPath(programName);
    RegistryBatch batch(registry);
    // Once the first write fails, the second is skipped.
    const bool written =
        registry.writeString(key, kEveryHours, QString::number(everyHours)) &&
        registry.writeString(key, kAtStart,
                             atStart ? QStringLiteral("True") : QStringLiteral("False"));
    // commit() runs even when a write failed, because it is evaluated first; the result is true
    // only when both writes and the commit succeeded.
    return batch.commit() && written;
}

SearchSchedule::SearchSchedule(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(LookIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SearchSchedule::look);
}

SearchSchedule::~SearchSchedule() = default;

MessagePump &SearchSchedule::clock()
{
    if (m_clock)
        return *m_clock;
    if (!m_programClock)
        m_programClock = std::make_unique<QtMessagePump>();
    return *m_programClock;
}

void SearchSchedule::setClock(MessagePump *clock)
{
    m_clock = clock;
    // Counting restarts on the new clock, since ticks of two different clocks cannot be
    // subtracted.
    m_since = this->clock().tickCount();
}

void SearchSchedule::setSettings(const ScheduleSettings &settings)
{
    m_settings = settings;
}

void SearchSchedule::start()
{
    if (m_started)
        return;
    m_started = true;
    m_since = clock().tickCount();
    m_startRunDue = m_settings.atStart;
    m_timer.start();
}

void SearchSchedule::ran()
{
    m_startRunDue = false;
    m_since = clock().tickCount();
}

qint64 SearchSchedule::remainingMs()
{
    if (!m_started)
        return -1;
    if (m_startRunDue)
        return 0;
    if (m_settings.everyHours <= 0)
        return -1;
    // Unsigned subtraction survives a wrap of the tick count: m_since 4294967000 and a tick count
    // of 704 give 1000 ms. MaxHours, 604800000 ms, stays below 2^32.
    const quint32 passed = clock().tickCount() - m_since;
    // Two hours with 1800000 ms passed leave 7200000 − 1800000 = 5400000 ms; an overdue run clamps
    // to 0.
    return std::max<qint64>(0, m_settings.everyHours * HourMs - qint64(passed));
}

QDateTime SearchSchedule::nextRun()
{
    const qint64 remaining = remainingMs();
    if (remaining < 0)
        return QDateTime();
    return QDateTime::currentDateTime().addMSecs(remaining);
}

void SearchSchedule::look()
{
    // An unset busy callback counts as idle. While busy, the count is not restarted, so the check
    // repeats each second and the run follows once the other work has ended.
    if (remainingMs() != 0 || (m_busy && m_busy()))
        return;
    // Counted from now, so that a run that cannot start is not asked for once a second.
    ran();
    emit due();
}

QString SearchSchedule::captionWith(const QString &caption, const QDateTime &next,
                                    const QDateTime &now)
{
    // Matches both forms of an earlier note, with or without the date, so repeated calls replace
    // the note instead of stacking notes.
    static const QRegularExpression note(
        QStringLiteral(" – nächster Suchlauf (am \\d\\d\\.\\d\\d\\. )?um \\d\\d:\\d\\d"));
    QString plain = caption;
    plain.remove(note);
    const QString own = Is24Harvester::withoutSkipNote(plain);
    const QString skipNote = plain.mid(own.size());
    if (!next.isValid())
        return own + skipNote;
    const QString time = next.toString(QStringLiteral("HH:mm"));
    const QString when =
        next.date() == now.date()
            ? QStringLiteral("um ") + time
            : QStringLiteral("am %1 um %2").arg(next.toString(QStringLiteral("dd.MM.")), time);
    return own + QStringLiteral(" – nächster Suchlauf ") + when + skipNote;
}
