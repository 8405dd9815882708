/*
 * Loads, creates and clears round robins along with the entries on their lines and their seeds.
 * The settings are one row of RoundRobin, the entries are rows of RoundRobinlines addressed by
 * group and line, and the seeds are Seeding rows marked with the type RoundRobinSeeds. Operations
 * that write several rows open a transaction and commit as their last step, so a failure on the
 * way returns without the commit. SaveSeeds can also place the seeded entries, for which it goes
 * through AddEditPlayerRoundRobin.
 */
#include "storage/roundrobin/RoundRobinData.h"

#include "domain/roundrobin/GroupRoutines.h"
#include "domain/util/FreeRoutines.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/SeedingRows.h"

#include <map>
#include <set>

namespace qov {

namespace {

namespace rrCol = columns::roundrobin;

// The first column of the row AId of RoundRobin as an integer; AMissing
// without a row.
Result<int> ReadRoundRobinInt(DbConnection& AConnection, const QString& AColumn, int AId, int AMissing)
{
    DbQuery query(&AConnection);
    // A column name cannot be bound as a parameter, so it is joined into the text; the callers
    // here pass constants from the column list. AMissing stands in only for a missing row, and a
    // failed statement is still a Failure.
    if (!query.Open(QStringLiteral("SELECT ") + AColumn + QStringLiteral(" FROM RoundRobin WHERE Id=?"), {AId}))
        return Failure{query.LastError()};
    return query.IsEmpty() ? AMissing : query.AsInteger(0);
}

}  // namespace

QString TRoundRobinData::GetBestOf() const
{
    // With BestOfLegs 5 this gives "Best of 5 legs" when Bolegs is set and "Playing 5 legs"
    // otherwise.
    return (Bolegs ? QStringLiteral("Best of ") : QStringLiteral("Playing ")) + QString::number(BestOfLegs)
        + QStringLiteral(" legs");
}

// A missing row gives false and leaves every field as it was, so a record that is reused keeps its
// earlier values. Only a failed statement is a Failure.
Result<bool> TRoundRobinData::Load(DbConnection& AConnection, int AId)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM RoundRobin WHERE Id=?"), {AId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return false;
    Id = query.AsInteger(rrCol::Id);
    Title = query.AsString(rrCol::Title);
    Playertype = query.AsInteger(rrCol::Playertype);
    Groups = query.AsInteger(rrCol::Groups);
    Players = query.AsInteger(rrCol::Players);
    Drawtype = query.AsInteger(rrCol::Drawtype);
    BestOfLegs = query.AsInteger(rrCol::BestOf);
    TheDate = query.AsDateTime(rrCol::TheDate);
    PointsWin = query.AsInteger(rrCol::PtsWin);
    PointsDraw = query.AsInteger(rrCol::PtsDraw);
    WDFtype = query.AsInteger(rrCol::Wdftype);
    WDFTableId = query.AsInteger(rrCol::Wdftable);
    Pointprleg = query.AsBoolean(rrCol::Pointsprleg);
    Bolegs = query.AsBoolean(rrCol::Bolegs);
    PlayAllLegs = query.AsBoolean(rrCol::PlayAllLegs);
    Startfrom = query.AsInteger(rrCol::Startfrom);
    Rounds = query.AsInteger(rrCol::Rounds);
    Header = query.AsString(rrCol::Header);
    Footer = query.AsString(rrCol::Footer);
    Layout = query.AsInteger(rrCol::Layout);
    // This field is kept in the column Num, the one ReadNumTransferToRR and SaveNumTransferToRR
    // use.
    TranstoRR = query.AsInteger(rrCol::Num);
    Seeds = query.AsInteger(rrCol::Seeds);
    return true;
}

// The flag for a missing row is not passed on: an unknown id gives a record with its default
// values, not a Failure. A caller that must tell the two apart needs Load.
Result<TRoundRobinData> LoadRoundRobinData(DbConnection& AConnection, int AId)
{
    TRoundRobinData record;
    const Result<bool> loaded = record.Load(AConnection, AId);
    if (!loaded)
        return Failure{loaded.error()};
    return record;
}

Result<int> TRoundRobinData::GetNewRoundRobinId(DbConnection& AConnection, const TRoundRobinData& ASettings)
{
    // Settings without a valid date take the current time, which also puts the new round robin
    // near the top of ListRoundRobins, sorted by date.
    const QDateTime date = ASettings.TheDate.isValid() ? ASettings.TheDate : QDateTime::currentDateTime();
    // The values follow the column list by position, so a new column needs its name, its
    // placeholder and its value in the same place. Flags are written as -1 for true and 0 for
    // false. Header, Footer and Num are not written here.
    if (!AConnection.Execute(
            QStringLiteral("INSERT INTO RoundRobin (Title,TheDate,Drawtype,Groups,Players,Playertype,BestOf,PtsDraw,"
                           "PtsWin,Pointsprleg,Startfrom,Rounds,Layout,Seeds,Bolegs,PlayAllLegs) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {ASettings.Title, date, ASettings.Drawtype, ASettings.Groups, ASettings.Players, ASettings.Playertype,
             ASettings.BestOfLegs, ASettings.PointsDraw, ASettings.PointsWin, ASettings.Pointprleg ? -1 : 0,
             ASettings.Startfrom, ASettings.Rounds, ASettings.Layout, ASettings.Seeds, ASettings.Bolegs ? -1 : 0,
             ASettings.PlayAllLegs ? -1 : 0}))
        return Failure{AConnection.LastError()};
    // The id must be read before another insert on this connection replaces it.
    return int(AConnection.LastInsertId());
}

// Puts the entry on line ALine of the group, or on the first free line when ALine is 0, and
// returns the line used. An entry already on that line is replaced, as the row is updated and not
// added a second time.
Result<int> TRoundRobinData::AddEditPlayerRoundRobin(DbConnection& AConnection, int APlayer, int ALine, int AGroup,
                                                      int AId)
{
    DbTransaction transaction(AConnection);
    DbQuery query(&AConnection);
    int line = ALine;
    if (line == 0) {
        // The first line of the group that no entry holds: a group whose
        // lines have gaps fills them before it grows.
        if (!query.Open(QStringLiteral("SELECT Line FROM RoundRobinlines WHERE RRId=? AND Groupnum=?"), {AId, AGroup}))
            return Failure{query.LastError()};
        std::set<int> taken;
        for (query.First(); !query.Eof(); query.Next())
            taken.insert(query.AsInteger(0));
        line = 1;
        while (taken.contains(line))
            ++line;
    }
    if (!query.Open(QStringLiteral("SELECT ID FROM RoundRobinlines WHERE RRId=? AND Groupnum=? AND Line=?"),
                    {AId, AGroup, line}))
        return Failure{query.LastError()};
    // The query still holds the row found for this line, and its ID picks the row to update.
    const Result<void> written = query.IsEmpty()
        ? ExecuteOrFail(AConnection,
                        QStringLiteral("INSERT INTO RoundRobinlines (Player,Groupnum,RRId,Line) VALUES (?,?,?,?)"),
                        {APlayer, AGroup, AId, line})
        : ExecuteOrFail(AConnection, QStringLiteral("UPDATE RoundRobinlines SET Player=? WHERE ID=?"),
                        {APlayer, query.AsInt64(0)});
    if (!written)
        return Failure{written.error()};
    if (!transaction.Commit())
        return Failure{AConnection.LastError()};
    return line;
}

// Empties the round robin but keeps its RoundRobin row, so the settings survive. The first failing
// statement ends the work before the commit.
Result<void> TRoundRobinData::ClearRR(DbConnection& AConnection, int AId)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return Failure{AConnection.LastError()};
    const QString statements[] = {
        QStringLiteral("DELETE FROM RoundRobinlines WHERE RRId=?"),
        QStringLiteral("DELETE FROM RoundRobinpoints WHERE RRId=?"),
        QStringLiteral("DELETE FROM RRpos WHERE RRId=?"),
    };
    for (const QString& sql : statements)
        if (const Result<void> done = ExecuteOrFail(AConnection, sql, {AId}); !done)
            return done;
    // Seeding rows are told apart by Seedtype as well as by TournamentId, so without the type this
    // would also delete seeds of another kind stored under the same number.
    if (const Result<void> done = ExecuteOrFail(
            AConnection, QStringLiteral("DELETE FROM Seeding WHERE TournamentId=? AND Seedtype=?"), {AId, RoundRobinSeeds});
        !done)
        return done;
    if (!transaction.Commit())
        return Failure{AConnection.LastError()};
    return {};
}

Result<bool> TRoundRobinData::IsRREmpty(DbConnection& AConnection, int AId)
{
    DbQuery query(&AConnection);
    // Lines whose Player is 0 do not count, so a round robin with only such lines is empty. COUNT
    // gives a row even when nothing matches, so the value can be read without checking for one.
    if (!query.Open(QStringLiteral("SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=? AND Player>?"), {AId, 0}))
        return Failure{query.LastError()};
    return query.AsInteger(0) == 0;
}

Result<int> TRoundRobinData::ReadNumTransferToRR(DbConnection& AConnection, int AId)
{
    // A round robin without a row gives 2.
    return ReadRoundRobinInt(AConnection, rrCol::Num, AId, 2);
}

Result<void> TRoundRobinData::SaveNumTransferToRR(DbConnection& AConnection, int ANum, int AId)
{
    // An id without a row changes nothing, as this updates and never inserts.
    return ExecuteOrFail(AConnection, QStringLiteral("UPDATE RoundRobin SET Num=? WHERE Id=?"), {ANum, AId});
}

Result<int> TRoundRobinData::ReadSeedsInRR(DbConnection& AConnection, int AId)
{
    // A round robin without a row gives 0 seeds.
    return ReadRoundRobinInt(AConnection, rrCol::Seeds, AId, 0);
}

Result<void> TRoundRobinData::SaveSeedsToRR(DbConnection& AConnection, int ASeeds, int AId)
{
    return ExecuteOrFail(AConnection, QStringLiteral("UPDATE RoundRobin SET Seeds=? WHERE Id=?"), {ASeeds, AId});
}

Result<TQovSeedinglist> TRoundRobinData::GetSeeds(DbConnection& AConnection, int ARRId)
{
    const Result<std::vector<TSeedingRow>> stored = ReadSeedingRows(AConnection, ARRId, RoundRobinSeeds);
    if (!stored)
        return Failure{stored.error()};
    TQovSeedinglist seeds;
    for (const TSeedingRow& row : stored.value())
        seeds.push_back({row.Seed, row.PlayerId, false});
    return seeds;
}

// Updates or inserts one Seeding row for each seed of the list and, with ASeedToPos, also gives
// its entry a line. Stored seeds whose number is not in the list are left as they are.
Result<void> TRoundRobinData::SaveSeeds(DbConnection& AConnection, int AId, int AGroups, const TQovSeedinglist& AList,
                                        bool ASeedToPos)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return Failure{AConnection.LastError()};
    const Result<std::vector<TSeedingRow>> stored = ReadSeedingRows(AConnection, AId, RoundRobinSeeds);
    if (!stored)
        return Failure{stored.error()};
    // The stored row ids are grouped by seed number up front, so the loop needs no query to find
    // the row of a seed.
    std::map<int, std::vector<qint64>> rowsOfSeed;
    for (const TSeedingRow& row : stored.value())
        rowsOfSeed[row.Seed].push_back(row.Id);
    for (const TQovSeeds& seed : AList) {
        std::vector<qint64>& rows = rowsOfSeed[seed.Seed];
        Result<void> written = rows.size() == 1
            ? ExecuteOrFail(AConnection,
                            QStringLiteral("UPDATE Seeding SET Seed=?,PlayerId=?,TournamentId=?,Seedtype=? WHERE ID=?"),
                            {seed.Seed, seed.PlayerId, AId, RoundRobinSeeds, rows.front()})
            : ExecuteOrFail(AConnection,
                            QStringLiteral("INSERT INTO Seeding (Seed,PlayerId,TournamentId,Seedtype) VALUES (?,?,?,?)"),
                            {seed.Seed, seed.PlayerId, AId, RoundRobinSeeds});
        if (!written)
            return written;
        // Remembering the new id lets the same seed number later in the list update this row
        // instead of adding another. It has to be read here, because placing the entry below may
        // insert a line and change the last id.
        if (rows.empty())
            rows.push_back(AConnection.LastInsertId());
        if (ASeedToPos) {
            const Result<int> line =
                AddEditPlayerRoundRobin(AConnection, seed.PlayerId, 0, SeedToGroupnum(seed.Seed, AGroups), AId);
            if (!line)
                return Failure{line.error()};
        }
    }
    if (!transaction.Commit())
        return Failure{AConnection.LastError()};
    return {};
}

Result<int> TRoundRobinData::DeleteSeed(DbConnection& AConnection, int AId, int APlayerId)
{
    // The fixed type limits the deletion to round-robin seeds.
    return DeleteSeedingRow(AConnection, AId, APlayerId, RoundRobinSeeds);
}

Result<void> ListRoundRobins(TQovItemList& AList, DbConnection& AConnection)
{
    // The list is cleared before the statement runs, so after a failure it is empty and not out of
    // date.
    AList.clear();
    DbQuery query(&AConnection);
    // The newest come first, and Id settles the order of those with the same date.
    if (!query.Open(QStringLiteral("SELECT Id,Title FROM RoundRobin ORDER BY TheDate DESC,Id DESC")))
        return Failure{query.LastError()};
    for (query.First(); !query.Eof(); query.Next())
        AList.append({query.AsString(1), query.AsInteger(0)});
    return {};
}

}  // namespace qov
