/*
 * Keeps the SingleStats row of a player in a match up to date in two ways. Edit adds the object's
 * counters to the stored ones, while the Rebuild methods work the totals out again from the saved
 * legs and replace what is stored. A rebuild runs Clear, Collect and Save for each player of the
 * entry on this one object, inside one transaction, so afterwards the object holds the figures of
 * the last player handled. Splitting a leg's text, and dividing it among partners, is left to
 * TQovScoresplitter.
 */
#include "stats/records/QovStats.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "stats/values/ScoreSplitter.h"

#include <algorithm>

namespace qov {

TQovStats::TQovStats()
{
    Clear();
}

void TQovStats::Clear()
{
    FMatchId = 0;
    FPlayerId = 0;
    FLegsplayed = 0;
    FLegsWon = 0;
    FDarts = 0;
    FPoints = 0;
    FTons = 0;
    FTonPlus = 0;
    FMax = 0;
    FBestShot = 0;
    FId = 0;
    FWon = false;
    FAverage = 0;
    FAverage3 = 0;
}

// Since the counters are added, a second call with the same values counts them twice; the object
// must hold just what is new since the last call. The query is needed for its connection alone.
bool TQovStats::Edit(int AMatchid, int APlayerid, std::unique_ptr<qov::DbQuery> AQuery, bool ASaveBestshot)
{
    if (!AQuery || !AQuery->Connection())
        return false;
    // The connection is taken out first because the query is the way to it; the query itself is
    // gone before the transaction starts.
    qov::DbConnection& connection = *AQuery->Connection();
    AQuery.reset();
    // The counters are added by the database itself, never read, added to and
    // written back: two programs scoring on one file then never overwrite
    // each other's visits. The transaction takes the write lock before the
    // update, so that of two programs adding the first visit of a player only
    // one inserts his row. An empty column counts as 0.
    qov::DbTransaction transaction(connection);
    if (!transaction.Active())
        return false;
    // With ASaveBestshot the new value replaces the stored one; otherwise the higher stays, so 60
    // after a stored 80 leaves 80. An inserted row takes the new value in both cases.
    const QString bestShot = ASaveBestshot ? QStringLiteral("BestShot=:BestShot")
                                           : QStringLiteral("BestShot=MAX(IFNULL(BestShot,0),:BestShot)");
    // One set of parameters serves both statements below, so a counter added to one of them has to
    // be added to the other and bound here.
    qov::DbParams params;
    params.bind(QStringLiteral("Darts"), FDarts);
    params.bind(QStringLiteral("Points"), FPoints);
    params.bind(QStringLiteral("LegsPlayed"), FLegsplayed);
    params.bind(QStringLiteral("Legswon"), FLegsWon);
    params.bind(QStringLiteral("Tons"), FTons);
    params.bind(QStringLiteral("Tonplus"), FTonPlus);
    params.bind(QStringLiteral("Maxs"), FMax);
    params.bind(QStringLiteral("BestShot"), FBestShot);
    params.bind(QStringLiteral("MatchId"), AMatchid);
    params.bind(QStringLiteral("PlayerId"), APlayerid);
    if (!connection.Execute(QStringLiteral("UPDATE SingleStats SET Darts=IFNULL(Darts,0)+:Darts,"
                                           "Points=IFNULL(Points,0)+:Points,"
                                           "LegsPlayed=IFNULL(LegsPlayed,0)+:LegsPlayed,"
                                           "Legswon=IFNULL(Legswon,0)+:Legswon,Tons=IFNULL(Tons,0)+:Tons,"
                                           "Tonplus=IFNULL(Tonplus,0)+:Tonplus,Maxs=IFNULL(Maxs,0)+:Maxs,")
                                + bestShot + QStringLiteral(" WHERE MatchId=:MatchId AND PlayerId=:PlayerId"),
                            params))
        return false;
    // No row matched, so this is the player's first entry for the match. RowsAffected speaks of
    // the UPDATE, so no other statement may come between the two.
    if (connection.RowsAffected() == 0
        && !connection.Execute(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Darts,Points,LegsPlayed,"
                                              "Legswon,Tons,Tonplus,Maxs,BestShot) VALUES(:MatchId,:PlayerId,:Darts,"
                                              ":Points,:LegsPlayed,:Legswon,:Tons,:Tonplus,:Maxs,:BestShot)"),
                               params))
        return false;
    return transaction.Commit();
}

void TQovStats::ApplyWonRule()
{
    // More than half of the legs must be won: 4 of 6, 4 of 7. Without legs FWon is left as it is.
    if (FLegsplayed > 0)
        FWon = FLegsWon > FLegsplayed / 2;
}

// Replaces the stored totals where Edit adds to them, so the object must hold the sums of the
// whole match when this is called.
bool TQovStats::Save(int AMatchid, int APlayerid, qov::DbQuery& AQuery)
{
    if (!AQuery.Open(QStringLiteral("SELECT * FROM SingleStats WHERE MatchId=? AND PlayerId=?"), {AMatchid, APlayerid}))
        return false;
    AQuery.EditOrAppend();
    // An appended row starts without its keys and needs both; in an existing row they rewrite the
    // values it was found by.
    AQuery.SetValue(QStringLiteral("PlayerId"), APlayerid);
    AQuery.SetValue(QStringLiteral("MatchId"), AMatchid);
    AQuery.SetValue(QStringLiteral("Darts"), FDarts);
    AQuery.SetValue(QStringLiteral("Points"), FPoints);
    AQuery.SetValue(QStringLiteral("LegsPlayed"), FLegsplayed);
    AQuery.SetValue(QStringLiteral("Legswon"), FLegsWon);
    AQuery.SetValue(QStringLiteral("Tons"), FTons);
    AQuery.SetValue(QStringLiteral("Tonplus"), FTonPlus);
    AQuery.SetValue(QStringLiteral("Maxs"), FMax);
    AQuery.SetValue(QStringLiteral("BestShot"), FBestShot);
    // The result is kept so that the query is closed on success and on failure alike before it is
    // tested.
    const std::optional<qint64> id = AQuery.Post();
    AQuery.Close();
    if (!id)
        return false;
    ApplyWonRule();
    // The average is for a single dart: 501 points with 15 darts give 33.4. Without darts or
    // points it keeps its value.
    if (FDarts > 0 && FPoints > 0)
        FAverage = float(FPoints) / float(FDarts);
    FId = int(*id);
    return true;
}

// AEntryId finds the legs, and for pairs and triples it is the id of the pair or triple; APlayerid
// is the person the figures belong to, and APosition his place in the entry, from 0. The counters
// are added to, so Clear has to come first.
bool TQovStats::Collect(int AMatchid, int AEntryId, TEntryKind AKind, int APosition, int APlayerid,
                        qov::DbQuery& AQuery)
{
    if (!AQuery.Open(QStringLiteral("SELECT * FROM Savedlegs WHERE FMatchId=? AND FPlayerId=? ORDER BY FLegnum"),
                     {AMatchid, AEntryId}))
        return false;
    // An entry without saved legs is no failure: the counters stay at zero, and Rebuild goes on to
    // save a row of zeros.
    FLegsplayed = AQuery.RecordCount();
    if (FLegsplayed == 0) {
        AQuery.Close();
        return true;
    }
    FPlayerId = APlayerid;
    FMatchId = AMatchid;
    TQovScoresplitter splitter;
    int best = 0;
    for (AQuery.First(); !AQuery.Eof(); AQuery.Next()) {
        const int dartsUsed = AQuery.AsInteger(QStringLiteral("FDartsUsed"));
        const bool won = AQuery.AsInteger(QStringLiteral("FPointsleft")) == 0;
        // A leg without a score-sheet text adds no visits (a split of an
        // empty text would leave the last leg's figures in place).
        splitter.Clear();
        splitter.Data().Score = AQuery.AsString(QStringLiteral("Gridtext"));
        const TQovMatchdata* figures = &splitter.Data();
        switch (AKind) {
        case TEntryKind::Singles:
            splitter.Splitscore(true, true);
            // A singles split counts no darts, so they come from the leg's row.
            FDarts += dartsUsed;
            break;
        case TEntryKind::Pairs:
            // The darts are the partner's own share; dartsUsed just lets the splitter work out how
            // many darts the finishing visit took.
            splitter.SplitPairsScore(dartsUsed, won, true, true);
            figures = APosition == 0 ? &splitter.Player1() : &splitter.Player2();
            FDarts += figures->Darts;
            break;
        case TEntryKind::Triples:
            splitter.SplitTriplesscore(dartsUsed, won, true, true);
            figures = APosition == 0 ? &splitter.Player1()
                : APosition == 1     ? &splitter.Player2()
                                     : &splitter.Player3();
            FDarts += figures->Darts;
            break;
        }
        // A won leg counts for each partner, but Outshot is set just for the one who threw the
        // last visit and is 0 for the others. In a lost leg it is merely the last visit, so it
        // must not enter best.
        if (won) {
            ++FLegsWon;
            best = std::max(best, figures->Outshot);
        }
        FPoints += figures->Points;
        FTons += figures->Tons;
        FTonPlus += figures->TonPlus;
        FMax += figures->Max;
    }
    FBestShot = best;
    AQuery.Close();
    return true;
}

bool TQovStats::Rebuild(int AMatchid, int AEntryId, TEntryKind AKind, std::initializer_list<int> APlayers,
                        std::unique_ptr<qov::DbQuery> AQuery)
{
    if (!AQuery || !AQuery->Connection())
        return false;
    // One transaction covers all partners: a failure at the second returns before Commit, so the
    // first one's new row is not committed either.
    qov::DbTransaction transaction(*AQuery->Connection());
    if (!transaction.Active())
        return false;
    int position = 0;
    for (const int player : APlayers) {
        // The place moves on before an empty one is skipped. With players 7, 0 and 9, player 9 is
        // still at place 2 and gets the third partner's visits.
        const int partner = position++;
        if (player <= 0)
            continue;
        Clear();
        if (!Collect(AMatchid, AEntryId, AKind, partner, player, *AQuery) || !Save(AMatchid, player, *AQuery))
            return false;
    }
    return transaction.Commit();
}

// In singles the saved legs carry the player's own id, so it serves both as entry and as player.
bool TQovStats::RebuildSingleStats(int AMatchid, int APlayerid, std::unique_ptr<qov::DbQuery> AQuery)
{
    return Rebuild(AMatchid, APlayerid, TEntryKind::Singles, {APlayerid}, std::move(AQuery));
}

bool TQovStats::RebuildPairsStats(int AMatchid, int APairId, int APlayerid1, int APlayerid2,
                                  std::unique_ptr<qov::DbQuery> AQuery)
{
    return Rebuild(AMatchid, APairId, TEntryKind::Pairs, {APlayerid1, APlayerid2}, std::move(AQuery));
}

bool TQovStats::RebuildTriplesStats(int AMatchid, int ATriplesId, int APlayerid1, int APlayerid2, int APlayerId3,
                                    std::unique_ptr<qov::DbQuery> AQuery)
{
    return Rebuild(AMatchid, ATriplesId, TEntryKind::Triples, {APlayerid1, APlayerid2, APlayerId3},
                   std::move(AQuery));
}

}  // namespace qov
