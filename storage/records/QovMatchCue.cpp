/*
 * Keeps match chains in step across three tables: MatchcueMain holds a chain's title, Matchcue its
 * entries in order, and Matchlog.CueId marks the matches that belong to it. An entry and its
 * match's CueId have to change together, so the methods that add to, shorten or delete a chain
 * write both in one transaction. The two Save methods and AddMatchData begin no transaction and
 * write one table; AddToCue and AddMatchToEmptyCue call them inside their own and then set CueId.
 * The readers list the chains, load a chain's entries with their matches and add up its results.
 */
#include "storage/records/QovMatchCue.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "platform/DelphiFormat.h"
#include "storage/db/RecordConnection.h"

namespace qov {

namespace {

// Runs the statements of one task in one transaction: all land or none.
Result<void> RunTogether(DbConnection& AConnection, std::initializer_list<std::pair<QString, DbParams>> AStatements)
{
    // Returning before Commit leaves the undoing to this object as it goes out of scope, so it has
    // to live until the function ends.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // The statements run in the order given and the first failure ends the loop, so a caller may
    // put a statement that reads rows before the one that deletes them.
    for (const auto& [sql, params] : AStatements)
        if (!AConnection.Execute(sql, params))
            return WriteFailed(AConnection.LastError());
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

// Binds the chain's id first, then the match's.
const QString kSetCueId = QStringLiteral("UPDATE Matchlog SET CueId=? WHERE Id=?");

}  // namespace

TQovMatchcueData::TQovMatchcueData(DbConnection& AConnection) : Matchlog(AConnection) {}

// Type 5 with the title "Final" gives "Super League-Final"; a game type without a text leaves
// nothing before the hyphen.
QString TQovMatchcueData::Text() const
{
    return MatchlogGameTypeText(Matchlog.Gametype) + u'-' + Matchlog.MatchTitle;
}

// Adds a row on every call: Id is not consulted, only set from the new row, so this cannot update
// an entry already stored.
Result<int> TQovMatchcueData::Save(DbConnection& AConnection)
{
    // A position given by the caller is stored as it is; only 0 asks for a count, which costs one
    // more query.
    if (Pos == 0) {
        const Result<int> next = GetNextPos(CueId, AConnection);
        if (!next)
            return Failure{next.error()};
        Pos = next.value();
    }
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM Matchcue WHERE CueId=?"), {CueId}))
        return WriteFailed(query.LastError());
    query.Append();
    query.SetValue(QStringLiteral("CueId"), CueId);
    query.SetValue(QStringLiteral("MatchId"), MatchId);
    query.SetValue(QStringLiteral("Pos"), Pos);
    const std::optional<qint64> id = query.Post();
    if (!id)
        return WriteFailed(query.LastError());
    Id = int(*id);
    return Id;
}

// A chain of three entries gives 4, and one without entries gives 1.
Result<int> TQovMatchcueData::GetNextPos(int ACueId, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT COUNT(*) AS Entries FROM Matchcue WHERE CueId=?"), {ACueId}))
        return Failure{query.LastError()};
    return query.AsInteger(QStringLiteral("Entries")) + 1;
}

// The update has to come first, because its subqueries read the Matchcue row that the delete
// removes. If row 7 holds match 12 in chain 3, match 12 gets CueId 0 only while its CueId is 3; a
// match that now carries another chain's id keeps it.
Result<void> TQovMatchcueData::DeleteFromId(int ARowId, DbConnection& AConnection)
{
    // The match leaves the chain as well, so that the chain's totals no
    // longer count it.
    return RunTogether(AConnection,
                       {{QStringLiteral("UPDATE Matchlog SET CueId=0 WHERE Id IN "
                                        "(SELECT MatchId FROM Matchcue WHERE Id=?) AND CueId IN "
                                        "(SELECT CueId FROM Matchcue WHERE Id=?)"),
                         {ARowId, ARowId}},
                        {QStringLiteral("DELETE FROM Matchcue WHERE Id=?"), {ARowId}}});
}

// Both statements use the arguments alone, so their order does not matter here, unlike in
// DeleteFromId.
Result<void> TQovMatchcueData::Delete(int ACueId, int AMatchId, DbConnection& AConnection)
{
    return RunTogether(AConnection,
                       {{QStringLiteral("DELETE FROM Matchcue WHERE CueId=? AND MatchId=?"), {ACueId, AMatchId}},
                        {QStringLiteral("UPDATE Matchlog SET CueId=0 WHERE CueId=? AND Id=?"), {ACueId, AMatchId}}});
}

Result<int> TQovMatchCue::Save(DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM MatchcueMain WHERE Id=?"), {Id}))
        return WriteFailed(query.LastError());
    // An Id without a row, such as the 0 of a new object, leads to an append; otherwise the row
    // found is edited.
    query.EditOrAppend();
    query.SetValue(QStringLiteral("Title"), Title);
    const std::optional<qint64> id = query.Post();
    if (!id)
        return WriteFailed(query.LastError());
    // AddMatchToEmptyCue depends on this: it reads the new chain's id from the object after
    // saving.
    Id = int(*id);
    return Id;
}

Result<bool> TQovMatchCue::IsCueEmpty(DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Id FROM MatchcueMain LIMIT 1")))
        return Failure{query.LastError()};
    return query.IsEmpty();
}

Result<void> TQovMatchCue::FillCueList(TQovItemList& AList, DbConnection& AConnection)
{
    // Cleared before the query, so a failure leaves the list empty rather than with old entries.
    AList.clear();
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM MatchcueMain ORDER BY Id DESC")))
        return Failure{query.LastError()};
    if (query.IsEmpty()) {
        AList.append({QStringLiteral("<click the \"New\" button to create a new cue>"), 0});
        return {};
    }
    // Both prompt lines carry the id 0, which tells them apart from a real chain.
    AList.append({QStringLiteral("<select cue from list>"), 0});
    for (query.First(); !query.Eof(); query.Next())
        AList.append({DateToStr(query.AsDateTime(QStringLiteral("TheDate")).date()) + u' '
                          + query.AsString(QStringLiteral("Title")),
                      query.AsInteger(QStringLiteral("Id"))});
    return {};
}

Result<std::vector<TQovMatchcueData>> TQovMatchCue::FillMatchCueList(int ACueId, DbConnection& AConnection)
{
    std::vector<TQovMatchcueData> entries;
    DbQuery query(&AConnection);
    // Id settles the order of entries that share a position.
    if (!query.Open(QStringLiteral("SELECT * FROM Matchcue WHERE CueId=? ORDER BY Pos,Id"), {ACueId}))
        return Failure{query.LastError()};
    for (query.First(); !query.Eof(); query.Next()) {
        TQovMatchcueData& entry = entries.emplace_back(AConnection);
        entry.Id = query.AsInteger(QStringLiteral("Id"));
        entry.CueId = query.AsInteger(QStringLiteral("CueId"));
        entry.MatchId = query.AsInteger(QStringLiteral("MatchId"));
        entry.Pos = query.AsInteger(QStringLiteral("Pos"));
        // Only a database error ends the loop. An entry whose match has no row stays in the result
        // with its Matchlog unfilled.
        if (const Result<bool> found = entry.Matchlog.FillMatchData(entry.MatchId, false); !found)
            return Failure{found.error()};
    }
    return entries;
}

Result<TQovlegsets> TQovMatchCue::GetSets(int ACueId, int AMatchId, DbConnection& AConnection)
{
    TQovlegsets totals;
    totals.Id = ACueId;
    DbQuery query(&AConnection);
    // SUM over no rows is NULL, so IFNULL turns a chain without other matches into 0-0. With
    // results 3-1 and 2-3 beside the match left out, the totals are 5-4.
    if (!query.Open(QStringLiteral("SELECT IFNULL(SUM(LegSetL),0) AS L,IFNULL(SUM(LegSetR),0) AS R FROM Matchlog "
                                   "WHERE CueId=? AND Id<>?"),
                    {ACueId, AMatchId}))
        return Failure{query.LastError()};
    if (!query.IsEmpty()) {
        totals.LegSet1 = query.AsInteger(QStringLiteral("L"));
        totals.LegSet2 = query.AsInteger(QStringLiteral("R"));
    }
    return totals;
}

Result<int> TQovMatchCue::AddMatchData(int ACueId, int AMatchId, int APos, DbConnection& AConnection)
{
    TQovMatchcueData entry(AConnection);
    entry.CueId = ACueId;
    entry.MatchId = AMatchId;
    entry.Pos = APos;
    return entry.Save(AConnection);
}

// Returns the id of the Matchcue row, not of the chain. The position is counted inside the
// transaction that also adds the entry.
Result<int> TQovMatchCue::AddToCue(int ACueId, int AMatchId, DbConnection& AConnection)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    const Result<int> entry = AddMatchData(ACueId, AMatchId, 0, AConnection);
    if (!entry)
        return entry;
    // Commit is reached only when the update succeeded; either failure is reported from the
    // connection's last error.
    if (!AConnection.Execute(kSetCueId, {ACueId, AMatchId}) || !transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return entry;
}

// The chain is saved first because the entry and the match's CueId both need its new id. Unlike
// AddToCue, this returns the chain's id.
Result<int> TQovMatchCue::AddMatchToEmptyCue(int AMatchId, DbConnection& AConnection)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    TQovMatchlog match(AConnection);
    // A match without a row gives the chain an empty title.
    if (const Result<bool> found = match.FillMatchData(AMatchId, false); !found)
        return Failure{found.error()};
    TQovMatchCue cue;
    cue.Title = match.MatchTitle;
    const Result<int> cueId = cue.Save(AConnection);
    if (!cueId)
        return cueId;
    if (Result<int> entry = AddMatchData(cue.Id, AMatchId, 1, AConnection); !entry)
        return entry;
    if (!AConnection.Execute(kSetCueId, {cue.Id, AMatchId}) || !transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return cue.Id;
}

// The match rows themselves stay in the log; they only lose their link to the chain.
Result<void> TQovMatchCue::DeleteCue(int ACueId, DbConnection& AConnection)
{
    return RunTogether(AConnection, {{QStringLiteral("DELETE FROM MatchcueMain WHERE Id=?"), {ACueId}},
                                     {QStringLiteral("DELETE FROM Matchcue WHERE CueId=?"), {ACueId}},
                                     {QStringLiteral("UPDATE Matchlog SET CueId=0 WHERE CueId=?"), {ACueId}}});
}

Result<void> TQovMatchCue::ClearCue(DbConnection& AConnection)
{
    return RunTogether(AConnection, {{QStringLiteral("DELETE FROM MatchcueMain"), {}},
                                     {QStringLiteral("DELETE FROM Matchcue"), {}},
                                     {QStringLiteral("UPDATE Matchlog SET CueId=0"), {}}});
}

}  // namespace qov
