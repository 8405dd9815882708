#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qov {

// Small rules shared by the round-robin windows: the order of play of a
// cross-table group with its saved fixture order, its one-line text, the
// caption of a group, the group of a seed and the group for a random entry.

// One fixture of a group's order of play.
struct TQovRound {
    int Home = 0;
    int Away = 0;
    int Marker = 0;
    QString Homeplayer;
    QString Awayplayer;
    QString Markerplayer;
    int HomeId = 0;
    int AwayId = 0;
    int Roundnum = 0;
};
using TQovRoundList = std::vector<TQovRound>;

// A saved position of a fixture (RRpos): Line from 1, the home and away ids.
struct TSavedFixturePos {
    int Line = 0;
    int Player = 0;
    int Opponent = 0;
};

class TGroupTable;

// The number of entries of a group as its order of play counts them: the
// highest place that holds a name.
int GroupEntryCount(const TGroupTable& ATable);
// The fixtures of a group's entries by the schedule, without the byes, named
// from the table; none for fewer than 3 entries.
TQovRoundList GroupFixtures(const TGroupTable& ATable);

// The 0-based index of the first fixture with these ids; -1 when none.
int FindRoundIndex(const TQovRoundList& AList, int AHomeId, int AAwayId);

// The fixtures reordered by the saved positions, in Line order: the fixture
// of each pair is exchanged with the one at its Line. A saved pair that is
// not among the fixtures, or a Line outside the list, is skipped and named
// in ASkipped (when given).
TQovRoundList ApplySavedFixtureOrder(TQovRoundList AList, const std::vector<TSavedFixturePos>& APositions,
                                     QStringList* ASkipped = nullptr);

// Gives every fixture, in list order, a marker (its line and name): the
// entry of the group (AEntries, the names by line from 1; empty names are no
// entries) with the fewest duties so far, the highest line among equals, who
// does not play in the fixture. From 6 entries on, fixtures go in pairs of
// positions (0 and 1, 2 and 3, ...) and the marker plays in neither fixture
// of the pair. Nothing for 2 entries or fewer.
void AssignMarkersForGroup(TQovRoundList& AList, const QStringList& AEntries);

// "J.Smith" for "john smith": a name with a blank and more than 2
// characters; any other name as it is.
QString AbbreviateName(const QString& AName);
// "OOP: 1) J.Smith v P.Jones - M: A.Brown 2) ...".
QString OrderOfPlayText(const TQovRoundList& AList);
// "Title - Group 3", "Group 3"; with ALetters the group as its letter.
QString GroupTitle(const QString& ATitle, int AGroup, bool ALetters);

// 1, 2, 4, 8, 16, 32, 64, 128.
bool IsPowerOfTwoGroupCount(int AGroups);
// The flag and 1, 2, 4, 8, 16 or 32 groups.
bool TransferPossibleForGroups(bool AFlag, int AGroups);

// The group (from 1) in which seed ASeed plays in a round robin of AGroups
// groups; group 1 for every seed outside the tables.
int SeedToGroupnum(int ASeed, int AGroups);

// One group as the random insert sees it.
struct TGroupFill {
    int Entries = 0;
    bool Full = false;
};
// The index (from 0) of the group that takes the next random entry: one of
// the groups with the fewest entries that are not full, chosen by
// ARandomBelow(n) (a number 0..n-1); -1 when every group is full.
int PickGroupForRandomInsert(const std::vector<TGroupFill>& AGroups, const std::function<int(int)>& ARandomBelow);

}  // namespace qov
