#pragma once

#include "domain/util/QovResult.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qov {

class DbConnection;
class DbRowWriter;

// The rows of the Draw table: two per match box of a tournament, one per
// place (Playerpos true for the upper place), Matchnum the box index. These
// routines write them with bound values; each fails with the engine's text
// when the database refused.

// Which row a place's write takes: the first row of the place, or only a row
// that is the place's one row (several rows of one place then get one more).
enum class TPlaceRow { First, OnlyOne };

using TColumnValues = std::initializer_list<std::pair<const char*, QVariant>>;

// Writes the values into the row of the place (with TournamentId, Matchnum
// and Playerpos), appending the row when the place has none.
Result<void> WritePlaceRow(DbConnection& AConnection, int ATournamentId, int AMatchnum, bool AUpper,
                           TColumnValues AValues, TPlaceRow AWhich = TPlaceRow::First);

// Legs won by both entries of a box, in one statement.
Result<void> UpdateBoxLegs(DbConnection& AConnection, int ATournamentId, int AMatchnum, int APlayer1, int ALegs1,
                           int APlayer2, int ALegs2);
// The stored match of both rows of a box.
Result<void> UpdateBoxMatchId(DbConnection& AConnection, int ATournamentId, int AMatchnum, int AMatchId);
// Deletes an entry's rows from a box on (the box and every later round).
Result<void> DeleteEntryRows(DbConnection& AConnection, int ATournamentId, int APlayerId, int AFromMatchnum);
// Deletes the bye row of one place.
Result<void> DeleteByeRow(DbConnection& AConnection, int ATournamentId, int AMatchnum, bool AUpper);
// Deletes every row of the tournament's draw.
Result<void> DeleteTournamentDraw(DbConnection& AConnection, int ATournamentId);

// The row of a placed entry: PlayerId and Seed of the place (the first side
// is the upper place). Nothing for a tournament id of 0 or less.
Result<void> SaveDrawRow(DbConnection& AConnection, int ATournamentId, int APlayerId, int AMatchnum, int ASeed,
                         bool ASecondSide);

// What a run of placements (a fill) knows of a tournament's stored draw, read
// once: the places that hold a row, so that a placement into a place without
// one is a single insert, and the entries' knockout seeds (Seedtype 0; the
// first row of an entry), which the rows take. The run's own placements are
// added as they are stored; a place whose row was deleted since is still
// taken for one with a row, which costs only the search for it. The rows it
// appends are written with one statement kept for the whole run.
class TDrawFillRows {
public:
    TDrawFillRows();
    TDrawFillRows(TDrawFillRows&&) noexcept;
    TDrawFillRows& operator=(TDrawFillRows&&) noexcept;
    ~TDrawFillRows();

    static Result<TDrawFillRows> Read(DbConnection& AConnection, int ATournamentId);

    int TournamentId() const { return FTournamentId; }
    bool Has(int AMatchnum, bool AUpper) const { return FPlaces.count(Key(AMatchnum, AUpper)) > 0; }
    void Add(int AMatchnum, bool AUpper) { FPlaces.insert(Key(AMatchnum, AUpper)); }
    // The entry's knockout seed in the tournament; 0 without one.
    int Seed(int APlayerId) const;
    // Appends the row of a place that has none: the entry with its seed (a
    // bye unseeded); the place is added.
    Result<void> AppendRow(DbConnection& AConnection, int AMatchnum, bool AUpper, int APlayerId);

private:
    static qint64 Key(int AMatchnum, bool AUpper) { return qint64(AMatchnum) * 2 + (AUpper ? 0 : 1); }

    int FTournamentId = 0;
    std::unordered_set<qint64> FPlaces;
    std::unordered_map<int, int> FSeeds;
    // The statement of the appended rows, on the connection it was made for.
    DbConnection* FAppendConnection = nullptr;
    std::unique_ptr<DbRowWriter> FAppend;
};

// What the draw window stores when a sheet reports a placed entry: the row of
// the place with the entry's knockout seed in the tournament. With what a
// fill knows of the same tournament's rows, the place's row is appended at
// once where it has none, and the place is added to them.
Result<void> StoreDroppedEntry(DbConnection& AConnection, int ATournamentId, int AMatchnum, int APosition,
                               int APlayerId, TDrawFillRows* AFillRows = nullptr);

// One Draw row as the sheets are filled from it. For a singles draw the row
// also carries its player's name parts and the player's points and darts in
// the row's match (0 without statistics).
struct TDrawRow {
    int Matchnum = 0;
    bool Upper = true;
    int PlayerId = 0;
    int Legswon = 0;
    int MatchId = 0;
    int Seed = 0;
    QString Board;
    QString BTime;
    QString Firstname;
    QString Lastname;
    QString Suf;
    int Entry = 0;
    int Playertype = 0;
    QString Team;
    QString ShortName;
    int Points = 0;
    int Darts = 0;
};

// Which columns ReadDrawRows reads besides the row's own.
enum class TDrawRowNames { None, Singles };

// The tournament's rows from box AFromMatchnum on, by box and then the upper
// place first.
Result<std::vector<TDrawRow>> ReadDrawRows(DbConnection& AConnection, int ATournamentId, int AFromMatchnum = 0,
                                           TDrawRowNames ANames = TDrawRowNames::None);

// The number of distinct entries of the tournament's draw other than the bye.
Result<int> CountTournamentPlayers(DbConnection& AConnection, int ATournamentId);

// The two sides of a stored match as a draw takes its result: each side's
// entry (the team in a team match) and what it won (sets in a set match) at
// the match's last leg. Zeros for a side the match lacks.
struct TStoredMatchSides {
    int Player1 = 0;
    int Legs1 = 0;
    int Player2 = 0;
    int Legs2 = 0;
};
Result<TStoredMatchSides> ReadStoredMatchSides(DbConnection& AConnection, int AMatchId);

// The tournament whose draw plays the stored match; 0 for a match of no
// box.
Result<int> TournamentOfMatch(DbConnection& AConnection, int AMatchId);

}  // namespace qov
