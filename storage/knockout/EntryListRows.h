#pragma once

#include "domain/util/QovResult.h"
#include "storage/knockout/Headfoot.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// Which entries a knockout entry list shows: players, pairs or teams of
// four.
enum class TEntryListKind { Singles = 0, Pairs = 1, Teams = 2 };

// The one of the three that belongs to the kind of entry.
template <class T>
const T& ForEntryListKind(TEntryListKind AKind, const T& ASingles, const T& APairs, const T& ATeams)
{
    switch (AKind) {
    case TEntryListKind::Pairs:
        return APairs;
    case TEntryListKind::Teams:
        return ATeams;
    case TEntryListKind::Singles:
        break;
    }
    return ASingles;
}

// One side of a match of an entry list.
struct TEntryListSide {
    int Id = 0;
    QString Name;   // "Lastname, Firstname"; a pair's first player; a team's display name
    QString Name2;  // a pair's second player
    bool Paid = false;
    int Entry = 0;
};

// One match of an entry list: a box of the draw with two real entries, or
// (whole draw only) the next match of an entry whose opponent was a bye
// while the other place of that match is still open (Right then empty).
struct TEntryListRow {
    int Matchnum = 0;
    int Round = 0;
    int Group = 0;  // 0 for none, and always for draws below 32 places
    QString Board;
    QString Time;
    QString Marker;
    QString Toss = QStringLiteral("N");
    QString BestOf;  // the format of the round's first match
    TEntryListSide Left;
    TEntryListSide Right;
};

// The matches of the tournament's draw in box order (AMatchnum -1: all,
// with the rows of the byes' next matches at the end; else that box only).
// Groups are given for draws of 32 places and more; a tournament without
// groups counts as one group.
Result<std::vector<TEntryListRow>> LoadEntryListRows(DbConnection& AConnection, TEntryListKind AKind,
                                                     int ATournamentId, int AMatchnum, int ADrawtype, int AGroups);

// Marks every Draw row of the entry in the tournament paid or not paid.
Result<void> SetDrawPaid(DbConnection& AConnection, int ATournamentId, int AEntryId, bool APaid);

// Every Draw row of the tournament takes the paid mark of its entry in the
// register (Players, or Pairs for pairs); rows without a registered entry
// (empty places, byes) become not paid. One statement: all rows or none.
Result<void> SetDrawPaidFromRegister(DbConnection& AConnection, int ATournamentId, TEntryListKind AKind);

// The team of an entry (player, pair or team of four); 0 when none.
Result<int> EntryTeamId(DbConnection& AConnection, TEntryListKind AKind, int AEntryId);

// The card header, footer and message stored for the tournament; empty
// texts when there is no row.
Result<THeadfoot> LoadTournamentCardTexts(DbConnection& AConnection, int ATournamentId);

}  // namespace qov
