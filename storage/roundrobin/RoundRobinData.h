#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovResult.h"
#include "storage/knockout/QovDraw.h"

#include <QDateTime>
#include <QString>

namespace qov {

class DbConnection;

// One round robin (a RoundRobin row): its settings, and the small database
// tasks every round-robin window needs: creating and loading the row,
// clearing its groups, writing an entry's line in a group, and its seeds
// (Seeding rows of seed type 1) with the group each seed plays in.
class TRoundRobinData {
public:
    // Seed type of the round robins' Seeding rows (knockout draws use 0).
    static constexpr int RoundRobinSeeds = 1;

    int Id = 0;
    QString Title;
    int Playertype = 0;
    int Groups = 0;
    int Players = 0;
    int Drawtype = 0;
    int BestOfLegs = 0;
    QDateTime TheDate;
    int PointsWin = 0;
    int PointsDraw = 0;
    int WDFtype = -1;
    int WDFTableId = 0;
    bool Pointprleg = false;
    bool Bolegs = false;
    bool PlayAllLegs = false;
    int Startfrom = 501;
    int Rounds = 1;
    QString Header;
    QString Footer;
    int Layout = 0;
    int TranstoRR = 2;
    int Seeds = 0;

    // "Best of 5 legs" for a best-of match, "Playing 6 legs" when every leg
    // is played.
    QString GetBestOf() const;

    // Reads the row AId; true when there is one. Without a row the record
    // stays as it was.
    Result<bool> Load(DbConnection& AConnection, int AId);

    // Appends a round robin with ASettings' title, date, entry types,
    // groups, entries per group, format (best of and its flags), points,
    // start score, cycles, layout and seeds; the other columns keep the
    // table's defaults. The new row's id.
    static Result<int> GetNewRoundRobinId(DbConnection& AConnection, const TRoundRobinData& ASettings);

    // Writes the entry at line ALine of group AGroup (the entry there is
    // replaced); line 0 takes the first free line of the group. The line
    // written.
    static Result<int> AddEditPlayerRoundRobin(DbConnection& AConnection, int APlayer, int ALine, int AGroup, int AId);
    // Removes the round robin's contents in one transaction: its group
    // lines, fixtures and results, saved fixture order and seeds. The
    // RoundRobin row (its settings) and the boards and markers stay.
    static Result<void> ClearRR(DbConnection& AConnection, int AId);
    // No entry stands in any group.
    static Result<bool> IsRREmpty(DbConnection& AConnection, int AId);

    // Entries per group that go on to a knockout draw; 2 without a row.
    static Result<int> ReadNumTransferToRR(DbConnection& AConnection, int AId);
    static Result<void> SaveNumTransferToRR(DbConnection& AConnection, int ANum, int AId);
    // The Seeds column; 0 without a row.
    static Result<int> ReadSeedsInRR(DbConnection& AConnection, int AId);
    static Result<void> SaveSeedsToRR(DbConnection& AConnection, int ASeeds, int AId);

    // The round robin's seeds in seed order.
    static Result<TQovSeedinglist> GetSeeds(DbConnection& AConnection, int ARRId);
    // Writes every seed of the list (a seed number's one row is edited,
    // else a row is appended) and, with ASeedToPos, puts each seeded entry
    // on the next line of the group it plays in; all in one transaction.
    static Result<void> SaveSeeds(DbConnection& AConnection, int AId, int AGroups, const TQovSeedinglist& AList,
                                  bool ASeedToPos);
    // Deletes an entry's seed; the number of rows deleted.
    static Result<int> DeleteSeed(DbConnection& AConnection, int AId, int APlayerId);
};

// A new record loaded from the row AId (the defaults without a row).
Result<TRoundRobinData> LoadRoundRobinData(DbConnection& AConnection, int AId);

// The stored round robins, newest first: their titles with their ids.
Result<void> ListRoundRobins(TQovItemList& AList, DbConnection& AConnection);

}  // namespace qov
