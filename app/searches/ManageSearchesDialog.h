#pragma once

#include "app/searches/SearchSchedule.h"
#include "history/SavedSearchStore.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;

// "Suchen verwalten": renames, deletes and orders the saved searches, and sets when they run
// by themselves. Works on a copy; the caller takes searches() and schedule() when it was
// accepted. Names show as written.
class ManageSearchesDialog : public QDialog
{
    Q_OBJECT

public:
    ManageSearchesDialog(const QList<SavedSearch> &searches, const ScheduleSettings &schedule,
                         QWidget *parent = nullptr);

    // The searches left, in their new order, with their new names.
    QList<SavedSearch> searches() const { return m_searches; }
    ScheduleSettings schedule() const;

    // Asks for a new name of the selected search.
    void renameSelected();
    void deleteSelected();
    // Moves the selected search one place up (-1) or down (+1).
    void moveSelected(int step);

private:
    void fill(int selected);
    void updateButtons();

    QList<SavedSearch> m_searches;
    QListWidget *m_list = nullptr;
    QPushButton *m_rename = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QCheckBox *m_atStart = nullptr;
    QCheckBox *m_every = nullptr;
    QSpinBox *m_hours = nullptr;
};
