#pragma once

#include <QList>
#include <QStringList>

// The column tables of the two result lists: captions in column order and the initial
// widths in pixels. List 1 is the ImmobilienScout24 list (29 columns), list 2 the immonet
// list (20 columns). Positions shared by both lists are named below.
class ResultColumns
{
public:
    static QStringList is24Captions();
    static QList<int> is24Widths();
    static QStringList immonetCaptions();
    static QList<int> immonetWidths();

    // Columns counted from 0: the caption is column 0, sub-item k is column k + 1.
    static constexpr int RenditeColumn = 4;    // sub-item 3, the sort key
    static constexpr int LinkColumn = 6;       // sub-item 5, the exposé address
    static constexpr int ImpressumColumn = 19; // sub-item 18, the imprint address

    // True for the columns that hold page text rather than a number the program wrote.
    static bool isFreeTextCaption(const QString &caption);
};
