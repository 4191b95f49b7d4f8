#pragma once

#include <QString>

// The values of the settings controls at the moment a row is built.
struct HarvestSettings
{
    long double MieteSoll = 5;         // MieteSollEd: target rent per m² and month, euro
    long double Steuer = 3.5;          // SteuerEd: land-transfer tax, percent of price plus garage
    int BauJahr = 1990;                // BauJahrEd: lowest year built accepted by the year filter
    bool FilterBaujahr = false;        // FilterBaujahrCheck
    bool KeinGewerbe = false;          // KeinGewerbeCheck
    bool WohnflgleichGesamtFl = false; // WohnflgleichGesamtFlCheck
    bool OnlyIstRendite = false;       // OnlyIstRenditeCheck
    long double Makler = 7;            // MaklerEd (tab 2): broker commission, percent of the price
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

    // True while a search runs; a second "Renditen finden" then starts nothing.
    virtual bool searchRunning() const = 0;
    virtual void setSearchRunning(bool running) = 0;

    // Read at the moment each row is built.
    virtual HarvestSettings settingsValues() const = 0;

    // The data folder, ending in a separator; created when create is true.
    virtual QString GetProgramDir(bool create) = 0;
    // Writes list 1 to fname; a file that cannot be written is reported to the user
    // by the window, and the search goes on as after a successful write.
    virtual void SaveCSV(const QString &fname) = 0;
};
