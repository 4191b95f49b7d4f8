#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

class IHTMLDocument2;
class ScanBudget;

// What the portal's pages carry as script data, read as data: the source texts of the page's
// script elements are searched for the values below and parsed as JSON; nothing of them is
// run. Object literals of the page's scripts are taken as JSON after their keys and
// single-quoted strings are quoted the JSON way; an object that is not data then gives none.
class Is24ScriptData
{
public:
    struct Address
    {
        QString street; // street and house number
        QString zip;
        QString city;
    };

    // Reads the page's script elements in one query.
    static Is24ScriptData read(IHTMLDocument2 &document);
    // From script source texts: ldJson are the texts of "application/ld+json" scripts, the
    // others go to scripts.
    static Is24ScriptData fromTexts(const QStringList &scripts, const QStringList &ldJson);

    // The result list's paging (IS24.resultList): page number and number of pages.
    std::optional<int> resultPageNumber() const;
    std::optional<int> resultPageCount() const;

    // The provider: IS24.expose.contactData.realtorInformation.companyName, else the
    // JSON-LD listing's provider (provider, offers.seller or offers.offeredBy, by name).
    QString companyName() const;
    // Purchase price: IS24.expose purchasePrice, keyValues obj_purchasePrice, JSON-LD
    // offers.price, in this order.
    std::optional<double> purchasePrice() const;
    // Monthly cold rent: IS24.expose baseRent, keyValues obj_baseRent.
    std::optional<double> baseRent() const;
    std::optional<double> livingSpace() const;     // keyValues obj_livingSpace
    std::optional<double> rooms() const;           // keyValues obj_noRooms
    std::optional<double> yearConstructed() const; // keyValues obj_yearConstructed
    // The kind of listing: IS24.expose realEstateType ("APARTMENT_BUY", "HOUSE_BUY"), else
    // keyValues obj_immotype ("wohnung_kauf" as APARTMENT_BUY, "haus_kauf" as HOUSE_BUY);
    // the short forms "AB" and "HB" as the long ones. Empty where none shows.
    QString realEstateType() const;
    // The house type: keyValues obj_buildingType ("multi_family_house"); empty for none.
    QString houseType() const;
    // keyValues obj_courtage: "y" the buyer pays a commission, "n" none; absent otherwise.
    std::optional<bool> hasCommission() const;
    // The rented units: IS24.expose numberOfUnits, keyValues obj_numberOfUnits; above 0.
    std::optional<int> numberOfUnits() const;
    // IS24.expose locationAddress; none when it gives neither street, post code nor place.
    std::optional<Address> locationAddress() const;

    // The value that follows key (as key, "key" or 'key', then ":" or "=") at or after from
    // in text, parsed as JSON; undefined when there is none or it is not data. Takes time
    // linear in the text's size, whatever it holds: a text that would take longer (the key
    // thousands of times before values that are no data) gives none.
    static QJsonValue valueAfterKey(const QString &text, const QString &key, qsizetype from = 0);
    // A number, or a text that holds one written with a point; none otherwise. It may be
    // infinite (a text "1e400"); callers convert it with NumberText::truncated.
    static std::optional<double> number(const QJsonValue &value);

private:
    // The same, spending budget; foundAt receives the position of the key whose value it is.
    static QJsonValue valueAfterKey(const QString &text, const QString &key, qsizetype from,
                                    ScanBudget &budget, qsizetype &foundAt);
    QJsonValue exposeValue(const QStringList &path) const;
    QJsonValue keyValue(const QString &name) const;

    QStringList m_exposeScripts;     // scripts that mention IS24.expose
    QStringList m_resultListScripts; // scripts that mention IS24.resultList
    QJsonObject m_keyValues;
    QJsonArray m_ldJson; // every object of the JSON-LD scripts
};
