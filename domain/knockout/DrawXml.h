#pragma once

#include "domain/util/QovResult.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace qov {

// The draw XML file: a knockout tournament's identity and every box of its
// draw, round by round, with both entries' display texts, legs (or sets),
// board, start time and format. It is written in ISO-8859-15; the reader
// takes the whole file into the records below or refuses it, naming the
// element at fault.

// One box ("Match" element).
struct TXMLMatchType {
    int Matchnum = 0;  // box index + 1
    QString Player;
    int LegSetL = 0;
    QString Opponent;
    int LegSetR = 0;
    QString Board;
    QString Time;
    int BestOfLegs = 0;
    int BestOfSets = 0;
};

// One round ("Round" element): its number from 1 and its name.
struct TXMLRoundType {
    int Roundnum = 0;
    QString Description;
    std::vector<TXMLMatchType> Matches;
};

// The document ("Draw" element with its "Tournament" and "Data" children).
struct TXMLDrawType {
    int Id = 0;
    QString Name;
    QString Description;
    // "yyyy-mm-ddThh:nn:ss".
    QString Updated;
    // The number of places (8 ... 2048).
    int Drawtype = 0;
    std::vector<TXMLRoundType> Rounds;
};

// What the reader takes at most.
inline constexpr qint64 MaxDrawXmlBytes = 16 * 1024 * 1024;

// The rounds of an empty draw of APlaces places: each round's number, name
// ("Last 16" ... "Final") and boxes numbered over the whole draw.
std::vector<TXMLRoundType> EmptyDrawRounds(int APlaces);

// The file's bytes: the declaration, two blanks of indent per level, one
// element per line, CR LF line ends.
QByteArray DrawXmlBytes(const TXMLDrawType& ADraw);

// The draw of a file's bytes. The file must be a whole draw: a place count of
// 8 to 2048, its rounds in order, each with its boxes numbered in order, and
// every number a whole number; otherwise the failure names the element.
Result<TXMLDrawType> ReadDrawXml(const QByteArray& ABytes);

}  // namespace qov
