#pragma once

#include <QString>

#include <vector>

namespace qov {

// The order of play of round-robin groups printed as cards, one card per
// match (match number, board, time, format, marker, group, both entries,
// who starts and the result) and every group from a new page under its own
// title.

// One fixture as an order-of-play grid holds it.
struct TOopReportRow {
    int Group = 0;
    QString Matchnum;
    QString Player1;
    QString Player2;
    // "L" the first entry starts, "R" the second, anything else: not decided.
    QString Toss;
    QString Legs1;
    QString Legs2;
    QString Board;
    QString Time;
    QString Marker;
};

// One printed card.
struct TOopReportCard {
    int Matchnum = 0;
    QString Player1;
    QString Player2;
    QString Marker;
    QString Board;
    QString Time;
    QString LegSetL;
    QString LegSetR;
    QString Start1;
    QString Start2;
    QString Format;
    QString Group;
};

// The cards of one group and the title of its pages.
struct TOopReportGroup {
    QString Title;
    std::vector<TOopReportCard> Cards;
};

// The group label of one group's order of play: empty for a round robin of
// one group, else the group's number, or its letter with ALetters.
QString OopReportGroupLabel(int AGroups, int AGroup, bool ALetters);

// The groups of the report in the order of the rows. With AAllGroups every
// row's group number gives its label (letters with ALetters while the last
// row's group is below 24, numbers otherwise) and a new group starts where
// the number changes; without it all rows are one group labelled
// AGroupLabel. A page title is ATitle + " - Group " + the label, or ATitle
// alone for an empty label. A card shows an "X" at the side that starts and
// no result while both legs read "0".
std::vector<TOopReportGroup> PlanOrderOfPlayReport(const std::vector<TOopReportRow>& ARows, const QString& ATitle,
                                                   const QString& AFormat, bool AAllGroups,
                                                   const QString& AGroupLabel, bool ALetters);

}  // namespace qov
