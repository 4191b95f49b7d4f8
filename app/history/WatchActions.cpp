/*
 * Carries out the watch list's actions for the UI. Each action opens a WatchList over the given
 * store and makes one change. On failure it shows a warning box built from the list's failure and
 * the store's path, and answers false. A null store gets the same box with the failure Other. An
 * empty key with a working store answers false without a box.
 */
#include "app/history/WatchActions.h"

#include "history/HistoryRecorder.h"
#include "history/WatchList.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

// Shows the problem modally and always returns false, so callers can return its result directly;
// with no list the failure counts as Other.
bool told(QWidget *parent, HistoryStore *store, const WatchList *list)
{
    const HistoryStore::Failure failure = list ? list->failure() : HistoryStore::Failure::Other;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Merkliste"),
                    HistoryRecorder::problemText(failure, store ? store->path() : QString()),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("WatchProblemBox"));
    box.exec();
    return false;
}

} // namespace

bool WatchActions::setWatched(QWidget *parent, HistoryStore *store, const QString &key,
                              bool watched)
{
    // Only a null store is told; an empty key fails silently.
    if (!store || key.isEmpty())
        return store ? false : told(parent, store, nullptr);
    WatchList list(*store);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (watched ? list.watch(key, now) : list.unwatch(key))
        return true;
    return told(parent, store, &list);
}

bool WatchActions::editNote(QWidget *parent, HistoryStore *store, const QString &key)
{
    if (!store || key.isEmpty())
        return store ? false : told(parent, store, nullptr);
    WatchList list(*store);
    QInputDialog ask(parent);
    ask.setObjectName(QStringLiteral("WatchNoteDialog"));
    ask.setWindowTitle(QStringLiteral("Notiz"));
    ask.setLabelText(QStringLiteral("Notiz zum gemerkten Angebot:"));
    ask.setOption(QInputDialog::UsePlainTextEditForTextInput);
    // The field starts with the key's note so far.
    ask.setTextValue(list.notes().value(key));
    ask.setOkButtonText(QStringLiteral("OK"));
    ask.setCancelButtonText(QStringLiteral("Abbrechen"));
    // A cancel answers false without a box and leaves the store unchanged.
    if (ask.exec() != QDialog::Accepted)
        return false;
    if (list.setNote(key, ask.textValue(), QDateTime::currentDateTimeUtc()))
        return true;
    return told(parent, store, &list);
}
