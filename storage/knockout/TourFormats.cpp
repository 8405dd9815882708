/*
 * Stores the best-of ranges of a knockout tournament and the points of its finishing positions,
 * and answers lookups on both. Each save runs in one transaction that is committed only after its
 * last statement succeeded. The three range loaders share ReadRanges, which delivers the last
 * round first, and each of them arranges that order for its caller. TQovTournament runs its own
 * small queries instead and turns a failed query into a default value, so its callers can't tell
 * an error from a missing row.
 */
#include "storage/knockout/TourFormats.h"

#include "domain/knockout/TournamentRules.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"

#include <algorithm>

namespace qov {

namespace {

// The ranges in descending order of FormatTo. Startfrom stands beside them once, although the
// table repeats it on each row.
struct TStoredRanges {
    std::vector<TTourFormat> LastRoundFirst;
    int Startfrom = 0;
};

Result<TStoredRanges> ReadRanges(DbConnection& AConnection, int ATournamentId)
{
    DbQuery query(&AConnection);
    // The descending order matters to the callers: the last round is at index 0 however many
    // rounds are stored, so a cap on the count drops the earliest rounds and keeps the final.
    if (!query.Open(QStringLiteral("SELECT * FROM Tourformat WHERE TournamentId=? ORDER BY FormatTo DESC"),
                    {ATournamentId}))
        return Failure{query.LastError()};
    TStoredRanges ranges;
    for (query.First(); !query.Eof(); query.Next()) {
        // Only the first row fetched, the one with the highest FormatTo, sets Startfrom; a
        // different value on a lower range has no effect.
        if (ranges.LastRoundFirst.empty())
            ranges.Startfrom = query.AsInteger(QStringLiteral("Startfrom"));
        ranges.LastRoundFirst.push_back({query.AsInteger(QStringLiteral("FormatFrom")),
                                         query.AsInteger(QStringLiteral("FormatTo")),
                                         query.AsInteger(QStringLiteral("BestOfLegs")),
                                         query.AsInteger(QStringLiteral("BestOfSets"))});
    }
    return ranges;
}

// Fills everything except the ranges themselves, which each caller places in its own way.
TTourData Header(int ATournamentId, const TStoredRanges& ARanges)
{
    TTourData data;
    if (ARanges.LastRoundFirst.empty())
        return data;
    data.TournamentId = ATournamentId;
    // The count is capped because the callers use it as an index into the fixed array Data.
    data.Count = std::min(static_cast<int>(ARanges.LastRoundFirst.size()), TTourData::MaxRanges);
    data.Startfrom = ARanges.Startfrom;
    return data;
}

}  // namespace

Result<void> SaveTourFormat(DbConnection& AConnection, const TTourData& AData)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // The old rows go first, so that a tournament saved with fewer ranges than before keeps none
    // of the former ones.
    if (!AConnection.Execute(QStringLiteral("DELETE FROM Tourformat WHERE TournamentId=?"), {AData.TournamentId}))
        return WriteFailed(AConnection.LastError());
    // A count outside the array is brought into range: -1 becomes 0, which leaves just the
    // deletion to be committed.
    const int count = std::clamp(AData.Count, 0, TTourData::MaxRanges);
    for (int range = 1; range <= count; ++range) {
        // Data is used from index 1; slot 0 is not stored.
        const TTourFormat& format = AData.Data[static_cast<std::size_t>(range)];
        if (!AConnection.Execute(QStringLiteral("INSERT INTO Tourformat (TournamentId,Startfrom,FormatFrom,FormatTo,"
                                                "BestOfLegs,BestOfSets) VALUES (?,?,?,?,?,?)"),
                                 {AData.TournamentId, AData.Startfrom, format.FormatFrom, format.FormatTo,
                                  format.BestOfLegs, format.BestOfSets}))
            return WriteFailed(AConnection.LastError());
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<TTourData> LoadTourFormat(DbConnection& AConnection, int ATournamentId)
{
    Result<TStoredRanges> ranges = ReadRanges(AConnection, ATournamentId);
    if (!ranges)
        return Failure{ranges.error()};
    TTourData data = Header(ATournamentId, ranges.value());
    const std::vector<TTourFormat>& rows = ranges.value().LastRoundFirst;
    // Fills Data from its end while reading the rows from their start, which turns the order
    // round. With three rows, Data[3] takes rows[0] (the last round), Data[2] takes rows[1] and
    // Data[1] takes rows[2]. When there are more rows than Count, the ones left over are the
    // lowest ranges.
    for (int entry = data.Count, row = 0; entry >= 1; --entry, ++row)
        data.Data[static_cast<std::size_t>(entry)] = rows[static_cast<std::size_t>(row)];
    return data;
}

Result<TTourData> LoadFinalsTourFormat(DbConnection& AConnection, int ATournamentId)
{
    Result<TStoredRanges> ranges = ReadRanges(AConnection, ATournamentId);
    if (!ranges)
        return Failure{ranges.error()};
    // The header's Count is capped, but the row list is passed whole and still with the last round
    // first.
    return FinalsFormats(Header(ATournamentId, ranges.value()), ranges.value().LastRoundFirst);
}

Result<std::vector<TTourFormat>> TourFormatRounds(DbConnection& AConnection, int ATournamentId)
{
    Result<TStoredRanges> ranges = ReadRanges(AConnection, ATournamentId);
    if (!ranges)
        return Failure{ranges.error()};
    // Works on a copy of all the stored rows; the cap of Header does not apply here.
    std::vector<TTourFormat> rounds = ranges.value().LastRoundFirst;
    std::reverse(rounds.begin(), rounds.end());
    return rounds;
}

// WdfPositionOf translates a finishing position into the match number, winner flag and round of
// its row. LoadWdfMatchPoints uses the same translation, so both must be given the same draw type
// to meet the same rows. Rows of positions beyond APoints.size() are left as they are.
Result<void> SaveWdfMatchPoints(DbConnection& AConnection, int ATournamentId, int ADrawtype,
                                const std::vector<int>& APoints)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    for (int position = 1; position <= static_cast<int>(APoints.size()); ++position) {
        const TWdfPosition place = WdfPositionOf(position, ADrawtype);
        DbQuery query(&AConnection);
        // Tournament, match number and winner flag together identify the row; the round number is
        // just stored with it.
        if (!query.Open(QStringLiteral("SELECT * FROM WDFPoints WHERE TournamentId=? AND Matchnum=? AND Win=?"),
                        {ATournamentId, place.Matchnum, place.Win}))
            return WriteFailed(query.LastError());
        // The key columns are set as well as the points, because an appended row does not have
        // them yet.
        query.EditOrAppend();
        query.SetValue(QStringLiteral("TournamentId"), ATournamentId);
        query.SetValue(QStringLiteral("Win"), place.Win);
        query.SetValue(QStringLiteral("Matchnum"), place.Matchnum);
        // Positions count from 1 and the vector from 0: with points {100, 60}, position 1 stores
        // 100 and position 2 stores 60.
        query.SetValue(QStringLiteral("PosPoints"), APoints[static_cast<std::size_t>(position - 1)]);
        query.SetValue(QStringLiteral("Roundnum"), place.Roundnum);
        if (!query.Post())
            return WriteFailed(query.LastError());
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<std::vector<int>> LoadWdfMatchPoints(DbConnection& AConnection, int ATournamentId, int ADrawtype,
                                            int APositions)
{
    std::vector<int> points;
    for (int position = 1; position <= APositions; ++position) {
        const TWdfPosition place = WdfPositionOf(position, ADrawtype);
        DbQuery query(&AConnection);
        if (!query.Open(QStringLiteral("SELECT PosPoints FROM WDFPoints WHERE TournamentId=? AND Matchnum=? AND Win=?"),
                        {ATournamentId, place.Matchnum, place.Win}))
            return Failure{query.LastError()};
        // A missing row still adds an entry, so that the points of position n stay at index n - 1.
        points.push_back(query.IsEmpty() ? 0 : query.AsInteger(0));
    }
    return points;
}

// Only a reference to the connection is kept, so the connection must outlive this object.
TQovTournament::TQovTournament(DbConnection& AConnection, int ATournamentId)
    : FConnection(AConnection), FTournamentId(ATournamentId)
{
}

// Picks the range with the lowest FormatTo that is not below the index. With ranges ending at 15,
// 23 and 27, index 20 finds the one ending at 23, and index 30 finds none and returns zeros.
// FormatFrom is not compared, so the ranges are expected to adjoin. The tournament is the one
// passed in, not FTournamentId.
TQovBestof TQovTournament::GetBestOf(int ATournamentId, int AMatchIndex) const
{
    DbQuery query(&FConnection);
    TQovBestof format;
    if (query.Open(QStringLiteral("SELECT BestOfLegs,BestOfSets FROM Tourformat WHERE TournamentId=? AND FormatTo>=?"
                                  " ORDER BY FormatTo LIMIT 1"),
                   {ATournamentId, AMatchIndex})
        && !query.IsEmpty()) {
        format.BestofLegs = query.AsInteger(0);
        format.BestofSets = query.AsInteger(1);
    }
    return format;
}

TQovBestof TQovTournament::GetBestOfEx(int ATournamentId, int ARound, int ADrawtype) const
{
    return GetBestOf(ATournamentId, MatchNumFromRound(ARound, ADrawtype));
}

// With rows of one winner flag at match numbers 16, 24 and 28, match 20 finds 16 downwards and 24
// upwards; match 24 finds itself downwards and 28 upwards. If several rows share the nearest
// number, the lowest points are taken.
int TQovTournament::GetPointsFromRound(int AMatchnum, bool AUp, bool AWin) const
{
    if (FTournamentId <= 0)
        return 0;
    DbQuery query(&FConnection);
    const QString sql = AUp ? QStringLiteral("SELECT PosPoints FROM WDFPoints WHERE TournamentId=? AND Matchnum>?"
                                             " AND Win=? ORDER BY Matchnum,PosPoints LIMIT 1")
                            : QStringLiteral("SELECT PosPoints FROM WDFPoints WHERE TournamentId=? AND Matchnum<=?"
                                             " AND Win=? ORDER BY Matchnum DESC,PosPoints LIMIT 1");
    if (!query.Open(sql, {FTournamentId, AMatchnum, AWin}) || query.IsEmpty())
        return 0;
    return query.AsInteger(0);
}

int TQovTournament::GetWDFId() const
{
    if (FTournamentId <= 0)
        return 0;
    DbQuery query(&FConnection);
    if (!query.Open(QStringLiteral("SELECT Wdftable FROM Tournament WHERE Id=?"), {FTournamentId}) || query.IsEmpty())
        return 0;
    return query.AsInteger(0);
}

int TQovTournament::GetWDFTableType(int ATableId) const
{
    DbQuery query(&FConnection);
    // The -1 keeps a missing table or a failed query apart from a stored player type of 0.
    if (!query.Open(QStringLiteral("SELECT Playertype FROM Wdf WHERE Id=?"), {ATableId}) || query.IsEmpty())
        return -1;
    return query.AsInteger(0);
}

}  // namespace qov
