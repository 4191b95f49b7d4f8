#pragma once

#include "lists/StoredSettings.h"

#include <QString>
#include <QStringList>

// The settings a row is built with, read from the controls at that moment: the saved ones of
// the first tab and the broker commission of the second.
struct HarvestSettings : StoredSettings
{
    long double MaklerEd = 7.0L; // broker commission, percent of the price
};

// What a running search needs of the main window. The window implements it over
// its controls; tests implement it with plain members. A search never touches a widget.
class SearchWindow
{
public:
    virtual ~SearchWindow() = default;

    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;

    // The stop flag breakit: set by the cancel buttons and the close request.
    virtual bool breakit() const = 0;
    virtual void setBreakit(bool value) = 0;

    // True while a search runs; a second "Renditen finden" then starts nothing. A search
    // that starts sets it first, before anything else (the window then tells the embedded
    // browser its engine mode).
    virtual bool searchRunning() const = 0;
    virtual void setSearchRunning(bool running) = 0;

    // Read at the moment each row is built.
    virtual HarvestSettings settingsValues() const = 0;

    // The end of an ImmobilienScout24 search: writes list 1 to autosave.csv in the data
    // folder, which is created when missing. A file that cannot be written is reported to the
    // user by the window, and the search goes on as after a successful write.
    virtual void autosave() = 0;

    // The exposé addresses an ImmobilienScout24 search found on the result pages, told once
    // after its walk: each of these listings is still offered, whether or not it becomes a
    // row (the user's filters, a page that failed).
    virtual void exposesFound(const QStringList &links) { Q_UNUSED(links); }

    // Draws the user's attention to the window (the task bar entry flashes) without taking
    // the focus: the search needs the user to act in the browser.
    virtual void alertUser() = 0;
};
