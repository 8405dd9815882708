#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovLegsets.h"
#include "domain/util/QovResult.h"
#include "storage/records/QovMatchlog.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// One entry of a match chain: a Matchcue row, with the match's log row.
class TQovMatchcueData {
public:
    explicit TQovMatchcueData(DbConnection& AConnection);

    int Id = 0;
    int CueId = 0;
    int MatchId = 0;
    // Position in the chain from 1; 0 until the entry is saved.
    int Pos = 0;
    TQovMatchlog Matchlog;

    // The list text: the game-type name of the match, "-" and its title.
    QString Text() const;

    // Appends the entry (at the next free position when Pos is 0) and gives
    // the new row's id.
    Result<int> Save(DbConnection& AConnection);

    // The count of the chain's entries plus 1.
    static Result<int> GetNextPos(int ACueId, DbConnection& AConnection);
    // Takes the entry of row ARowId out of its chain; its match no longer
    // belongs to the chain either.
    static Result<void> DeleteFromId(int ARowId, DbConnection& AConnection);
    // Takes the match out of the chain: its entry and its chain id.
    static Result<void> Delete(int ACueId, int AMatchId, DbConnection& AConnection);
};

// A match chain: the matches of a Super League fixture played in a row,
// whose legs or sets add up. Its entries are Matchcue rows; every match of
// it carries the chain's id in Matchlog.CueId.
class TQovMatchCue {
public:
    int Id = 0;
    QString Title;
    // Kept, not written.
    QDateTime Date;

    // Writes the title into the chain's row (appended when Id has none) and
    // gives the row's id.
    Result<int> Save(DbConnection& AConnection);

    // Whether the file has no chain.
    static Result<bool> IsCueEmpty(DbConnection& AConnection);
    // "<click the "New" button to create a new cue>" without chains;
    // otherwise "<select cue from list>" and each chain, newest first: its
    // date, a blank and its title, with its id.
    static Result<void> FillCueList(TQovItemList& AList, DbConnection& AConnection);
    // The entries of a chain in their order, each with its match log row.
    static Result<std::vector<TQovMatchcueData>> FillMatchCueList(int ACueId, DbConnection& AConnection);
    // The legs (sets) won by the left and the right side in the chain's
    // matches other than AMatchId.
    static Result<TQovlegsets> GetSets(int ACueId, int AMatchId, DbConnection& AConnection);
    // A new entry of the match at APos (0: the next free position); its row id.
    static Result<int> AddMatchData(int ACueId, int AMatchId, int APos, DbConnection& AConnection);
    // The match added at the end of the chain and given the chain's id; the
    // entry's row id.
    static Result<int> AddToCue(int ACueId, int AMatchId, DbConnection& AConnection);
    // A new chain, titled with the match's title, of the match alone at
    // position 1; the chain's id.
    static Result<int> AddMatchToEmptyCue(int AMatchId, DbConnection& AConnection);
    // The chain and its entries; its matches no longer belong to a chain.
    static Result<void> DeleteCue(int ACueId, DbConnection& AConnection);
    // Every chain and entry; no match belongs to a chain.
    static Result<void> ClearCue(DbConnection& AConnection);
};

}  // namespace qov
