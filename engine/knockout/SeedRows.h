#pragma once

#include "domain/util/QovResult.h"
#include "storage/knockout/QovDraw.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;
class TRandomEngine;
class TQovTournaments;
class TRoundRobinData;

// What a seeding window seeds.
enum class TQovSeedtype { stTournament, stRoundRobin };

// One row of the seed list: the entry (0 for none) and its text.
struct TSeedRow {
    int EntryId = 0;
    QString Text;
};

// The seed list of the seeding window without the window: row r (from 1)
// holds seed r. Which row the next seed goes to, what a placing refuses and
// the list that is saved.
class TSeedRows {
public:
    // What putting an entry into a row did.
    enum class TPut { Placed, Duplicate, NoRow };

    // ARows empty rows.
    void Reset(int ARows);
    int Count() const { return static_cast<int>(FRows.size()); }
    // Row ARow (from 1); an empty row outside the list.
    const TSeedRow& Row(int ARow) const;
    bool Contains(int AEntryId) const;
    // The first row without an entry; 0 when every row holds one.
    int FirstEmptyRow() const;
    // The rows that hold an entry.
    int Filled() const;

    // The entry into row ARow, replacing the one there. Refused when the
    // entry stands in any row already (Duplicate) or the row does not exist.
    TPut Put(int ARow, int AEntryId, const QString& AText);
    // The entry into the first empty row; NoRow when the list is full.
    TPut PutFirstEmpty(int AEntryId, const QString& AText);
    // A saved seed into the row of its number; rows are added for a number
    // beyond the last row. Numbers below 1 are ignored.
    void PutSaved(int ASeed, int AEntryId, const QString& AText);
    void Empty(int ARow);
    void EmptyAll();

    // One seed per row with an entry: its number and the entry.
    TQovSeedinglist SeedingList() const;

private:
    std::vector<TSeedRow> FRows;
};

// The candidate-list positions (0 ... ALines - 1) that random seeding draws,
// one per seed row, each once, in the order drawn. Nothing is drawn unless
// there are at least two lines and two seed rows.
std::vector<int> RandomSeedPicks(int ALines, int ASeedRows, TRandomEngine& AEngine);

// The refusal of random seeding with ALines candidates for ASeedRows rows:
// "Not enought players (%d/%d)!", or empty when it may go ahead.
QString RandomSeedRefusal(int ALines, int ASeedRows);

// The number of places of a draw type (8 for 0 ... 2048 for 8).
int SeedDrawPlaces(int ADrawtype);

// Saves the seed list of a knockout tournament: every seed row must hold an
// entry ("Save aborted, number of seeds less than expected!", "Nothing to
// save, grid is empty!") and the draw may hold no entry but the seeds
// ("Save aborted, draw is not empty!"); then the Seeding rows and the seeds'
// Draw places are written in one transaction. A refusal or failure carries
// the text to show and writes nothing.
Result<void> SaveTournamentSeeds(DbConnection& AConnection, const TQovTournaments& ATournament,
                                 const TSeedRows& ARows);

// Saves the seed list of a round robin as SaveTournamentSeeds does, refused
// while an entry stands in a group ("Save aborted, Round Robin is not
// empty!"); each seed is also put on the next line of the group it plays in.
Result<void> SaveRoundRobinSeeds(DbConnection& AConnection, const TRoundRobinData& ARoundRobin,
                                 const TSeedRows& ARows);

// The entry type a round robin's draw type seeds (0 singles, 1 pairs, 3
// mixed pairs, 4 teams of four, 5 triples, 7 teams).
int RoundRobinSeedEntryType(int ADrawtype);

// Deletes the seed of row ARow (Delete key): an empty row stays empty; a
// seed is deleted from the Seeding rows of the tournament (or round robin)
// AId and its row emptied when a row was deleted there.
Result<void> DeleteSeedOfRow(DbConnection& AConnection, int AId, TSeedRows& ARows, int ARow,
                             TQovSeedtype AType = TQovSeedtype::stTournament);

}  // namespace qov
