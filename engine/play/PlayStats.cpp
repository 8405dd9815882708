/*
 * Turns visits, leg ends and checkouts of a match into statistics rows, and reads those rows and
 * the stored legs back as percentages, averages and set scores. A credit first goes through
 * CreditCounters, which builds a row of signed differences, and then to TQovStats, where Edit
 * applies them to the player's row and Insert writes a new one. The best shot is left out of the
 * differences and set by the callers, because it is a maximum and cannot be added up. No state is
 * kept here between calls, and database failures come back as a Result.
 */
#include "engine/play/PlayStats.h"

#include "domain/scoring/ScoreRules.h"
#include "domain/scoring/ScoreSheet.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/SavedlegRows.h"
#include "storage/stats/MatchStatsRows.h"
#include "storage/stats/QovStats.h"

#include <algorithm>
#include <cstdlib>

namespace qov {

namespace {

// The band counters of one visit: 1 for a visit entered, -1 for one taken
// back (a negative score).
struct TScoreBands {
    int Tons = 0;
    int Tonplus = 0;
    int Maxs = 0;
};

// The band is taken from the size of the score and the sign only decides the direction, so 140
// gives Tonplus 1 and -140 gives Tonplus -1. At most one of the three counters differs from 0.
TScoreBands ScoreBands(int AScore)
{
    const int count = AScore < 0 ? -1 : 1;
    TScoreBands bands;
    switch (qov::ScoreBandOf(std::abs(AScore))) {
    case qov::ScoreBand::Ton:
        bands.Tons = count;
        break;
    case qov::ScoreBand::TonPlus:
        bands.Tonplus = count;
        break;
    case qov::ScoreBand::Maximum:
        bands.Maxs = count;
        break;
    case qov::ScoreBand::None:
        break;
    }
    return bands;
}

// Hits per 100 throws at a double; 0 without throws.
Result<float> HitPercent(qov::DbConnection& AConnection, int AMatchId, int APlayerId)
{
    const Result<TDoubleHits> hits = ReadDoubleHits(AConnection, AMatchId, APlayerId);
    if (!hits)
        return Failure{hits.error()};
    // Keeps the division below from dividing by zero. With 40 throws and 10 hits the result is 100
    // / 40 * 10 = 25.
    if (hits.value().Throws <= 0)
        return 0.0f;
    return float(100.0 / double(hits.value().Throws) * double(hits.value().Hits));
}

// The counters of a credit, each multiplied by ASign (1 adds, -1 takes out).
TQovStats CreditCounters(int AMatchId, const TStatsCredit& ACredit, int ASign)
{
    // The bands come from the points as credited, before ASign is applied. Reversing a visit of
    // 140 gives -1 * 1 = -1 ton-plus; negating the points as well would turn that into +1.
    const TScoreBands bands = ScoreBands(ACredit.Points);
    TQovStats stats;
    stats.SetPlayerId(ACredit.PlayerId);
    stats.SetMatchId(AMatchId);
    stats.SetDarts(ASign * ACredit.Darts);
    stats.SetPoints(ASign * ACredit.Points);
    stats.SetLegsplayed(ASign * ACredit.LegsPlayed);
    stats.SetLegsWon(ASign * ACredit.LegsWon);
    stats.SetTons(ASign * bands.Tons);
    stats.SetTonPlus(ASign * bands.Tonplus);
    stats.SetMax(ASign * bands.Maxs);
    return stats;
}

}  // namespace

Result<void> AddScoreToStats(ScoreSheet& ASheet, int APlayerId, int AScore, int ADarts, int ALegsPlayed,
                             int ALegsWon, int ABestShot, DbConnection& AConnection)
{
    // Only a visit taken back touches the sheet here; a score of 0 or more goes straight on to the
    // stored row. The band values are already -1, so adding them lowers the sheet's counter.
    if (AScore < 0) {
        const TScoreBands bands = ScoreBands(AScore);
        ASheet.SetTons(ASheet.Tons() + bands.Tons);
        ASheet.SetTonPlus(ASheet.TonPlus() + bands.Tonplus);
        ASheet.SetMaximums(ASheet.Maximums() + bands.Maxs);
    }
    return CreditStats(ASheet.MatchID(), {APlayerId, AScore, ADarts, ALegsPlayed, ALegsWon, ABestShot}, AConnection);
}

Result<void> CreditStats(int AMatchId, const TStatsCredit& ACredit, DbConnection& AConnection,
                         TStatsCreditUpdate* AUpdate)
{
    TQovStats stats = CreditCounters(AMatchId, ACredit, 1);
    stats.SetBestShot(ACredit.BestShot);
    // The false says that the best shot is not to be put back to an earlier value, so the larger
    // of stored and new stays. ReverseStatsCredit passes true when it restores one.
    return stats.Edit(AMatchId, ACredit.PlayerId, AConnection, false, AUpdate);
}

Result<void> CreditStatsTotals(int AMatchId, const std::vector<TStatsCredit>& ACredits, DbConnection& AConnection)
{
    // One sum per player, in the order of their first credit.
    std::vector<TQovStats> totals;
    for (const TStatsCredit& credit : ACredits) {
        if (credit.PlayerId <= 0)
            continue;
        // Bands are counted for each credit before anything is summed. Visits of 100 and 60 make
        // one ton, while their sum of 160 would count as a ton-plus.
        const TQovStats counters = CreditCounters(AMatchId, credit, 1);
        auto total = std::find_if(totals.begin(), totals.end(),
                                  [&](const TQovStats& AStats) { return AStats.PlayerId() == credit.PlayerId; });
        if (total == totals.end()) {
            totals.push_back(counters);
            totals.back().SetBestShot(credit.BestShot);
            continue;
        }
        total->SetDarts(total->Darts() + counters.Darts());
        total->SetPoints(total->Points() + counters.Points());
        total->SetLegsplayed(total->Legsplayed() + counters.Legsplayed());
        total->SetLegsWon(total->LegsWon() + counters.LegsWon());
        total->SetTons(total->Tons() + counters.Tons());
        total->SetTonPlus(total->TonPlus() + counters.TonPlus());
        total->SetMax(total->Max() + counters.Max());
        // The one value that is not summed: checkouts of 40 and 96 leave 96.
        total->SetBestShot(std::max(total->BestShot(), credit.BestShot));
    }
    // Writing starts only after all credits are summed, so each player needs a single Insert. The
    // first failure stops the loop and is handed to the caller.
    for (TQovStats& total : totals)
        if (const Result<void> added = total.Insert(AMatchId, total.PlayerId(), AConnection); !added)
            return added;
    return {};
}

Result<void> ReverseStatsCredit(int AMatchId, const TStatsCredit& ACredit, int ABestShotBefore,
                                DbConnection& AConnection)
{
    // The credit is passed just as it was first given, not negated; the sign of -1 does the
    // turning round.
    TQovStats stats = CreditCounters(AMatchId, ACredit, -1);
    // A credit with a checkout puts the earlier best shot back even though it is lower: 96
    // credited over a stored 40 goes back to 40. Without a checkout the flag is false, and the 0
    // set below cannot displace the stored shot, since the larger one is kept.
    const bool hadBestShot = ACredit.BestShot > 0;
    stats.SetBestShot(hadBestShot ? ABestShotBefore : 0);
    return stats.Edit(AMatchId, ACredit.PlayerId, AConnection, hadBestShot);
}

Result<int> StoredBestShot(int AMatchId, int APlayerId, DbConnection& AConnection)
{
    return ReadStoredBestShot(AConnection, AMatchId, APlayerId);
}

Result<void> AddDartsOut(int APlayerId, int AMatchId, int ADarts, int AOutshot, int ALegFormat, int AMatchType,
                         int APlayerType, int ALegnum, const QDateTime& ADate, DbConnection& AConnection)
{
    if (APlayerId <= 0 || AMatchId <= 0)
        return {};
    TCheckoutRow row;
    row.PlayerId = APlayerId;
    row.Darts = ADarts;
    row.Outshot = AOutshot;
    row.LegFormat = ALegFormat;
    row.MatchType = AMatchType;
    row.Playertype = APlayerType;
    row.Legnum = ALegnum;
    if (const Result<void> added = InsertCheckout(AConnection, AMatchId, row, ADate); !added)
        return WriteFailed(added.error());
    return {};
}

Result<void> AddHitsRow(int AMatchId, int APlayerId, int AThrows, int AHits, DbConnection& AConnection)
{
    if (APlayerId <= 0)
        return {};
    // Added in the database, as the statistics row is (see TQovStats::Edit).
    qov::DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return WriteFailed(AConnection.LastError());
    // Commit below is reached only when this add has succeeded.
    if (const Result<void> added = AddDoubleHits(AConnection, AMatchId, APlayerId, AThrows, AHits); !added)
        return WriteFailed(added.error());
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<void> GetDoubleHitPercents(int AMatchId, int APlayer1, int APlayer2, float& APercent1, float& APercent2,
                                  DbConnection& AConnection)
{
    const Result<float> first = HitPercent(AConnection, AMatchId, APlayer1);
    if (!first)
        return Failure{first.error()};
    const Result<float> second = HitPercent(AConnection, AMatchId, APlayer2);
    if (!second)
        return Failure{second.error()};
    // Both percentages are read before either output is written, so a failure leaves the caller's
    // values as they were.
    APercent1 = first.value();
    APercent2 = second.value();
    return {};
}

// Adds up the points and darts of the player's legs until his count of sets won changes, then
// writes one average and starts again from zero. With a factor of 3, 501 points in 15 darts give 3
// * 501 / 15 = 100.2. Legs after the last change leave no text, and when the count stays 0 the
// text stays empty. The rows have to come in playing order for this to work.
Result<void> SetAveragesText(int AMatchId, int APlayerId, QString& AText, DbConnection& AConnection)
{
    AText.clear();
    const int factor = qov::TQovUtil::AveFactor();
    const Result<std::vector<TSavedlegSetWins>> rows = ReadSavedlegSetWins(AConnection, AMatchId);
    if (!rows)
        return Failure{rows.error()};
    int points = 0;
    int darts = 0;
    int setsWon = 0;
    for (const TSavedlegSetWins& row : rows.value()) {
        if (row.PlayerId != APlayerId)
            continue;
        points += row.TotalInLeg;
        darts += row.DartsUsed;
        // The leg is already in the sums at this point, so the leg that changes the count belongs
        // to the average it closes.
        if (row.SetsWonInLeg == setsWon)
            continue;
        setsWon = row.SetsWonInLeg;
        if (!AText.isEmpty())
            AText += u'-';
        const double average = darts > 0 ? double(factor) * points / darts : 0.0;
        AText = qov::Format(QStringLiteral("%s%2f"), {AText, average});
        points = 0;
        darts = 0;
    }
    return {};
}

Result<void> GetSetScores(int AMatchId, int APlayerId, DbConnection& AConnection, QVector<TScoreData>& AScores)
{
    AScores.clear();
    const Result<std::vector<TSavedlegSetLeg>> legs = ReadPlayerSetLegs(AConnection, AMatchId, APlayerId);
    if (!legs)
        return Failure{legs.error()};
    if (legs.value().empty())
        return {};
    AScores.push_back({});
    int sets = 0;
    for (std::size_t i = 0; i < legs.value().size(); ++i) {
        const TSavedlegSetLeg& leg = legs.value()[i];
        TScoreData& set = AScores.last();
        set.Darts1 += leg.Darts;
        set.Points1 += leg.Points;
        // Overwritten by each leg, not added up, so the value that remains is that of the last leg
        // put into this entry.
        set.Points2 = leg.Pointsleft == 0 ? 1 : 0;
        // A new entry is opened only when another leg follows, so the last leg of the match leaves
        // no empty set behind. Sets values of 0, 1, 1, 2 give two entries of two legs each. The
        // push_back can move the elements, so the reference taken above must not be used after it.
        if (leg.Sets != sets && i + 1 < legs.value().size()) {
            sets = leg.Sets;
            AScores.push_back({});
        }
    }
    return {};
}

}  // namespace qov
