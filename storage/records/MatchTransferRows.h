#pragma once

#include "domain/knockout/ExchangeRows.h"
#include "domain/util/QovResult.h"
#include "platform/DbRowWriter.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace qov {

class DbConnection;

// The rows of one stored match as they travel between two database files:
// read whole from the file that holds the match, then appended to the other
// with the ids of the other file. Each routine fails with the engine's text.

// The tables a file of matches holds: Matchlog, Savedlegs, DartsOut, Hits,
// SingleStats and TeamMatchLog. The first of them that the file of
// AConnection lacks (or holds as a view), empty when it has them all.
Result<QString> MissingMatchTable(DbConnection& AConnection);

// The names the file of AConnection keeps of its players and teams (and
// with All, of its entries) that are no text in UTF-8 a name may hold
// (bytes, a text not in UTF-8, a zero character, a control character or a
// non-character inside, NotTextFault): a name read with replacement
// characters, or without such a character, would be another name, and two
// such names would become one; and the names every import takes in (a
// player's first and last name, alone and together, a team's name) that are
// longer than their columns once cleaned. Each fault names its table, row
// (by its id) and column; it stops its row, and a team's also the players
// and entries of that team, which an import leaves out while it takes the
// rest of the file.
enum class TRegisterTexts { All, PlayersAndTeams };
struct TRegisterTextFault {
    QString Table;
    int Id = 0;
    QString Column;
    QString Fault;
    // "Table Players, the row of Id 6: Name is not a text in UTF-8."
    QString Text() const;
};
struct TRegisterTextFaults {
    std::vector<TRegisterTextFault> Faults;
    // The fault that stops the row AId of ATable; nothing when none does.
    const TRegisterTextFault* Stopping(const QString& ATable, int AId) const;

    // The index in Faults of the fault that stops each row, by table and id.
    std::map<std::pair<QString, int>, std::size_t> Stops;
};
Result<TRegisterTextFaults> ReadRegisterTextFaults(DbConnection& AConnection,
                                                   TRegisterTexts AWhich = TRegisterTexts::All);

// The rows of match AMatchId in the file of AConnection: its match log row,
// its saved legs (in order of leg and side), its checkouts, throws at
// doubles, statistics rows and, for a team match (FMatchType 2 in its first
// leg row), the deciding-leg line, each as the file's table holds them, its
// values kept by type. A table with more than AMaxRows rows of the match is
// refused saying so. The file is taken to hold every match
// table (MissingMatchTable tells, once for all its matches).
struct TMatchTransferRows {
    TExchangeStore Matchlog;
    TExchangeStore Savedlegs;
    TExchangeStore DartsOut;
    TExchangeStore Hits;
    TExchangeStore SingleStats;
    TExchangeStore TeamMatchLog;
};
Result<TMatchTransferRows> ReadMatchTransferRows(DbConnection& AConnection, int AMatchId, int AMaxRows);
// The saved legs of the match as far as they name its sides (FMatchType,
// FGametype, and each leg's FScoreside, FPlayerId and FTeamId; every column
// of a file that lacks one of these), read and bounded as the rows above.
Result<TExchangeStore> ReadMatchLegSides(DbConnection& AConnection, int AMatchId, int AMaxRows);
// What the saved legs of a match tell of its sides, as an import takes them:
// FMatchType and FGametype of its first row in the order of its legs
// (FLegnum, FScoreside, Id), and the player and team ids of the last row of
// each side (FScoreside 0, then any other), each value as a whole number
// (0 for none).
struct TLegSides {
    int MatchType = 0;
    int Gametype = 0;
    std::pair<int, int> Players;
    std::pair<int, int> Teams;
};
// The sides that the legs ALegs, read in their order, tell.
TLegSides LegSidesOf(const TExchangeStore& ALegs);
// The sides of each of the matches AMatchIds, read for all of them at once:
// the leg numbers from the index of match ids and leg numbers, then only the
// rows of each match's lowest leg, whose first row tells its kind, and of
// its highest leg, which holds the last row of each side (all its rows where
// its highest leg lacks a side or the engine's order of its legs is not
// plain whole numbers). By match id, a match without legs left out, a match
// beyond AMaxRows refused as above.
using TMatchLegSides = std::map<int, Result<TLegSides>>;
Result<TMatchLegSides> ReadMatchesLegSides(DbConnection& AConnection, const std::vector<int>& AMatchIds, int AMaxRows);

// The column of ATable named AColumn in any letter case; -1 when it has none.
int TransferColumn(const TExchangeStore& ATable, const QString& AColumn);
// The value of the column AColumn of row ARow of ATable as QVariant::toInt
// gives it, a whole number of the engine read in place; 0 for the column -1
// (one the table lacks).
int TransferInt(const TExchangeStore& ATable, int ARow, int AColumn);

// The file that receives the rows of matches. Append writes every row of
// ARows to its table: the columns both have, the auto-increment Id left to
// the file. The columns of each table are read once, and the rows go in
// batches of a few fixed sizes, each size's statement kept for the run with
// its values bound by type straight from the read rows, so that the
// statements of one match serve the next.
class TTransferTarget {
public:
    explicit TTransferTarget(DbConnection& AConnection) : FConnection(AConnection) {}
    Result<void> Append(const TExchangeStore& ARows);

private:
    // What the rows of one table of the source write: the columns and where
    // a read row holds them.
    struct TTableColumns {
        QStringList SourceColumns;
        QStringList Columns;
        QList<int> Sources;
        // The kept statement of a batch, by its number of rows.
        std::map<std::size_t, std::unique_ptr<DbRowWriter>> Inserts;
    };
    Result<TTableColumns*> ColumnsOf(const TExchangeStore& ARows);

    DbConnection& FConnection;
    std::map<QString, TTableColumns> FTables;
};

// Enters a copied match into the first open match of a knockout draw (the
// lowest match number of a tournament whose two Draw rows have no match
// yet) held by exactly the two entries AFirst and ASecond: both rows take
// the match id, and each its side's legs. True when a match was entered.
Result<bool> EnterMatchIntoOpenDraw(DbConnection& AConnection, int AMatchId, int AFirst, int ASecond, int AFirstLegs,
                                    int ASecondLegs);

}  // namespace qov
