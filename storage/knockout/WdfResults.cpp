/*
 * Turns the result of one knockout box into points on the lines of the two countries. SetWDFpoints
 * leads the way: it finds the tournament's table, looks up the points for winning and losing, asks
 * WdfSideWentThrough about each side, lets WdfAwards decide and hands the outcome to
 * WriteWdfAwards. It takes the countries and side details from the box as they are, so
 * ReadWdfEntries has to fill them beforehand where the caller has not.
 */
#include "storage/knockout/WdfResults.h"

#include "domain/util/EntryIds.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/TourFormats.h"

namespace qov {

Result<bool> WdfSideWentThrough(DbConnection& AConnection, int ATournamentId, int AMatchIndex, int AEntryId)
{
    DbQuery latest(&AConnection);
    // The highest match number below the index is the entry's latest earlier match; without one
    // the answer is false, not a failure.
    if (!latest.Open(QStringLiteral("SELECT Matchnum FROM Draw WHERE TournamentId=? AND PlayerId=? AND Matchnum<?"
                                    " ORDER BY Matchnum DESC LIMIT 1"),
                     {ATournamentId, AEntryId, AMatchIndex}))
        return Failure{latest.LastError()};
    if (latest.IsEmpty())
        return false;
    DbQuery rows(&AConnection);
    if (!rows.Open(QStringLiteral("SELECT PlayerId,Legswon FROM Draw WHERE TournamentId=? AND Matchnum=?"),
                   {ATournamentId, latest.AsInteger(0)}))
        return Failure{rows.LastError()};
    int count = 0;
    int ownLegs = 0;
    int otherLegs = 0;
    int other = 0;
    bool ownSeen = false;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        ++count;
        // Only the first row with the entry's id counts as its own. The flag sends a second row
        // with the same id to the opponent's side.
        if (!ownSeen && rows.AsInteger(0) == AEntryId) {
            ownSeen = true;
            ownLegs = rows.AsInteger(1);
        } else {
            other = rows.AsInteger(0);
            otherLegs = rows.AsInteger(1);
        }
    }
    // A 3-1 against a real opponent is true; 3-1 against a bye, 2-2, or a match with a single row
    // is false. The last condition rules out a win with 0 legs over a negative count.
    return count == 2 && ownSeen && other != ByeId && ownLegs > otherLegs && ownLegs > 0;
}

Result<void> WriteWdfAwards(DbConnection& AConnection, int ATableId, const std::array<int, 2>& ACountries,
                            const std::vector<TWdfAward>& AAwards)
{
    // Nothing to write is a success, even before the connection is checked.
    if (AAwards.empty())
        return {};
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    for (const TWdfAward& award : AAwards) {
        // The column name can't be bound, so it is put into the text; the values are still bound.
        // The side of an award is an index into ACountries and must be 0 or 1.
        const QString sql =
            QStringLiteral("UPDATE WdfLines SET %1=? WHERE WdfId=? AND Team=?").arg(WdfFieldName(award.Field));
        if (!AConnection.Execute(sql, {award.Points, ATableId, ACountries[static_cast<std::size_t>(award.Side)]}))
            return WriteFailed(AConnection.LastError());
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<void> ReadWdfEntries(DbConnection& AConnection, TWdfBox& ABox)
{
    QString sql;
    // These match types are not numbered like those in StatsRowsSql: here 2 reads a pair and 4 a
    // team of four, there 2 is the team. A type not listed leaves the box untouched and succeeds.
    switch (ABox.Matchtype) {
    case 0:
        sql = QStringLiteral("SELECT Team,Playertype,Suf FROM Players WHERE Id=?");
        break;
    case 1:
    case 2:
        // A country's second pair is told by its own display name ("... B").
        sql = QStringLiteral("SELECT TeamId,0,'',DisplayName FROM Pairs WHERE Id=?");
        break;
    case 4:
        sql = QStringLiteral("SELECT TeamID FROM FourPersTeam WHERE Id=?");
        break;
    default:
        return {};
    }
    for (std::size_t side = 0; side < 2; ++side) {
        DbQuery entry(&AConnection);
        if (!entry.Open(sql, {ABox.EntryIds[side]}))
            return Failure{entry.LastError()};
        if (entry.IsEmpty())
            continue;
        ABox.Countries[side] = entry.AsInteger(0);
        // The number of columns tells the queries apart: one for a team of four, three for a
        // player, four for a pair. The pair query selects 0 and '' as fillers so that its display
        // name comes at index 3.
        if (entry.FieldCount() > 1) {
            ABox.Sides[side].PlayerType = entry.AsInteger(1);
            ABox.Sides[side].Suffix = entry.AsString(2);
        }
        if (entry.FieldCount() > 3)
            ABox.Sides[side].TeamName = entry.AsString(3);
    }
    return {};
}

Result<int> SetWDFpoints(DbConnection& AConnection, int ATournamentId, const TWdfBox& ABox)
{
    const TQovTournament tournament(AConnection, ATournamentId);
    const int table = tournament.GetWDFId();
    if (table <= 0 || ABox.EntryIds[0] == ByeId || ABox.EntryIds[1] == ByeId)
        return 0;
    // The points are looked up by a number from 1, whereas WdfSideWentThrough below is given the
    // index from 0.
    const int matchnum = ABox.MatchIndex + 1;
    TWdfMatch match;
    match.LoserPoints = tournament.GetPointsFromRound(matchnum, false, false);
    // Without points for the loser nothing is written, but the box still counts for the table, so
    // its id is returned.
    if (match.LoserPoints == 0)
        return table;
    match.Matchtype = ABox.Matchtype;
    match.TableKind = tournament.GetWDFTableType(table);
    match.Done = ABox.Done;
    // In a draw of 32 places, matches 1 to 16 are the first round and match 31 is the final.
    match.FirstRound = matchnum <= ABox.Places / 2;
    // The final's winner has a winner's row of his own. In any other match the winner gets the
    // points of a loser at the next higher stored match number.
    match.WinnerPoints = matchnum == ABox.Places - 1 ? tournament.GetPointsFromRound(matchnum, false, true)
                                                     : tournament.GetPointsFromRound(matchnum, true, false);
    // Copied before the loop, which then sets WentThrough on the copy; the caller's box is not
    // changed.
    match.Sides = ABox.Sides;
    for (std::size_t side = 0; side < 2; ++side) {
        Result<bool> through = WdfSideWentThrough(AConnection, ATournamentId, ABox.MatchIndex, ABox.EntryIds[side]);
        if (!through)
            return Failure{through.error()};
        match.Sides[side].WentThrough = through.value();
    }
    if (const Result<void> written = WriteWdfAwards(AConnection, table, ABox.Countries, WdfAwards(match)); !written)
        return Failure{written.error()};
    return table;
}

}  // namespace qov
