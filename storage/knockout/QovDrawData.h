#pragma once

#include "domain/knockout/DrawToss.h"
#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>

namespace qov {

class DbConnection;
class DbQuery;

// One side of a knockout match as its Draw row holds it.
struct TDrawplayer {
    int PlayerId = 0;
    bool Playerpos = true;  // true: the upper side
    int Legswon = 0;
    bool Paid = false;
    int Startmatch = 0;  // the row's Start: 1 when this side throws first

    void Clear() { *this = TDrawplayer(); }
};

// One knockout match (box) of a tournament: its two Draw rows and the format
// of its round. The list view, the player windows and the entry lists read a
// match through it and store its legs, marker and toss.
class TQovDrawData {
public:
    TQovDrawData() { Clear(); }

    // Both sides cleared, the date now, ids and numbers 0, texts empty.
    void Clear();

    // Fills the record from the box's two rows and its round's format; the
    // record is not cleared first and stays as it was without rows.
    Result<void> Load(DbConnection& AConnection, int ATournamentId, int AMatchnum);
    // Clears the record, then loads the entry's next match after box
    // AMatchNum: the box, its format, the entry's own legs and toss in
    // Player, and the opponent's id and paid mark in Player too (as the list
    // windows read them). Stays cleared when the entry has no later box.
    Result<void> LoadPlayerEx(DbConnection& AConnection, int ATournamentId, int AMatchNum, int APlayerId);

    // The legs of the upper and the lower side of a box, in one transaction;
    // nothing for a box without rows.
    static Result<void> SaveLegswon(DbConnection& AConnection, int ATournamentId, int AMatchNum, int ALegs1,
                                    int ALegs2);
    // The marker of both rows of a box.
    static Result<void> SaveMarker(DbConnection& AConnection, int ATournamentId, int AMatchnum,
                                   const QString& AMarker);
    // The toss of a box: "L" the upper side throws first, "R" the lower one,
    // anything else nobody.
    static Result<void> SaveToss(DbConnection& AConnection, int ATournamentId, int AMatchnum,
                                 const QString& ATossvalue);
    // "L" 1, "R" 2, any other text 0.
    static int TossValFromTosschar(const QString& ATossval);

    int TournamentId = 0;
    int MatchId = 0;
    int Matchnum = 0;
    QDateTime Date;
    QString Time;
    QString Board;
    QString Marker;
    int BestOfLegs = 0;
    int BestOfSets = 0;
    TDrawplayer Player;    // the upper side
    TDrawplayer Opponent;  // the lower side

private:
    // The box's own columns of the current row.
    void ReadBox(const DbQuery& AQuery);
};

// The tosses of the matches of round ARound (every round for 0 or less) into
// their boxes' Draw rows, in one transaction: Start 1 on the side that
// throws first, 0 on the other.
Result<void> SaveDrawTosses(DbConnection& AConnection, int ATournamentId, const std::vector<TDrawTossRow>& ARows,
                            int ARound);

}  // namespace qov
