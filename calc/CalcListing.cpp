/*
 * Maps a listing portal's free type text to an ObjectType by a case-insensitive substring search.
 * House words are checked before flat words, and the result is Other when no word matches.
 */
#include "calc/CalcListing.h"

#include <QString>

ObjectType objectTypeFromText(QStringView text)
{
    const QString lower = text.toString().toLower();
    static const char *const flats[] = {"wohnung",      "maisonette",  "penthouse",
                                        "loft",         "apartment",   "souterrain",
                                        "dachgeschoss", "erdgeschoss", "hochparterre"};
    static const char *const houses[] = {"einfamilienhaus", "doppelhaush", "reihen",
                                         "bungalow",        "villa",       "stadthaus"};
    // Houses go first, so "Einfamilienhaus mit Einliegerwohnung" counts as a house.
    for (const char *word : houses) {
        if (lower.contains(QLatin1String(word)))
            return ObjectType::SingleFamilyHouse;
    }
    for (const char *word : flats) {
        if (lower.contains(QLatin1String(word)))
            return ObjectType::Flat;
    }
    return ObjectType::Other;
}
