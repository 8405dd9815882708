#pragma once

#include "domain/util/LegalResult.h"

#include <QString>

#include <functional>
#include <vector>

namespace qov {

// Rules of the rows of a group's order of play: the text of a row's board,
// time and marker, the toss texts, and the toss of a whole group.

// "3  Time: 19:30  Marker: Ann"; a time without a board reads
// "    Time: 19:30".
QString OopRowBoardTimeMarkerText(const QString& ABoard, const QString& ATime, const QString& AMarker);

// The two entries' names of a row, the home name directly followed by the
// away name (a print job's name).
QString OopRowPlayersText(const QString& AHome, const QString& AAway);

// "L" for 1 (the home entry starts), "R" for 2 (the away entry), "N" for
// every other value.
QString TossText(int ATossvalue);

// A row as the toss sees it: the places of its two entries in the group
// (below 1 when an entry is not in the group), whether it is a bye row, and
// its toss text.
struct TTossRow {
    int HomePlace = 0;
    int AwayPlace = 0;
    bool Bye = false;
    QString Toss = QStringLiteral("N");
};

// The format a result of a round-robin fixture of best of ABestOf legs is
// checked against: an even best of may end level.
TResultFormat RoundRobinResultFormat(int ABestOf, bool APlayed = false);

// Whether a row holds a toss text other than "N".
bool IsTossDone(const std::vector<TTossRow>& ARows);

// The toss of a group of AEntries entries: the first (AEntries + 1) / 2 rows
// are drawn (ADraw gives 0..99: even "L", odd "R"); each later row gives the
// start to the entry that has started fewer matches so far, drawing when
// both have started as often, and is left alone when an entry is not in the
// group. Bye rows are skipped. Nothing for no entries.
void TossGroupRows(std::vector<TTossRow>& ARows, int AEntries, const std::function<int()>& ADraw);

}  // namespace qov
