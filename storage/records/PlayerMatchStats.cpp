// The statistics of one stored match for a player record and a pair record.

#include "domain/stats/ScoreSplitter.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/SqlConditions.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/stats/QovPlayerStats.h"

#include <algorithm>

namespace qov {

namespace {

// The first parameter is the match, the second the owner of the legs: a player's id, or the pair's
// id when FillPairStats asks for legs thrown by a pair.
const QString kLegsOfPlayer =
    QStringLiteral("SELECT Gridtext FROM Savedlegs WHERE FMatchId=? AND FPlayerId=? ORDER BY FLegnum");

// One item of a leg text: the number followed by ",".
QString Item(int AValue)
{
    return QString::number(AValue) + u',';
}

// Keeps the place of a leg or check-out that is not the player's, so positions in the texts still
// match: one lost leg and then one won in 15 darts read "*,15,".
const QString kNoItem = QStringLiteral("*,");

// Divides by a fixed 100, not by a number of visits: 340 gives 3.4. A sum of 0 or less gives 0.
float Hundredths(int ASum)
{
    return ASum > 0 ? float(ASum) / 100.0f : 0.0f;
}

}  // namespace

Result<void> TQovPlayer::FillPlayerStats(int APlayer, int AMatchId)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    // The connection is dereferenced here, so the check above has to come first.
    return FPlayerStats->FillMatchFigures(AMatchId, APlayer, FPlayerId, *FConnection);
}

// Adds to FPlayerStats without clearing it, so it should run once for each fresh set of figures.
// The legs come in order of their number, which gives the items of both texts their order.
Result<void> TQovPlayer::FillExtraStats(int AMatchId)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    DbQuery legs(FConnection);
    if (!legs.Open(QStringLiteral("SELECT FPointsleft,FDartsUsed,Gridtext FROM Savedlegs WHERE FMatchId=? AND "
                                  "FPlayerId=? ORDER BY FLegnum,FScoreside"),
                   {AMatchId, FPlayerId}))
        return Failure{legs.LastError()};
    for (legs.First(); !legs.Eof(); legs.Next()) {
        const std::vector<int> visits = TQovScoresplitter::VisitScores(legs.AsString(QStringLiteral("Gridtext")));
        // Three visits are the first nine darts: 60, 100 and 85 add 245. A leg with fewer than
        // three visits adds nothing.
        if (visits.size() >= 3)
            FPlayerStats->IncPoints9(visits[0] + visits[1] + visits[2]);
        // Points left mean the player did not finish the leg, so both texts get the placeholder.
        // At 0 the last visit is the check-out: a final 40 after 15 darts in all adds "40," and
        // "15,". Both texts must grow by one item in each branch to stay in step.
        if (legs.AsInteger(QStringLiteral("FPointsleft")) != 0) {
            FPlayerStats->AddShotsText(kNoItem);
            FPlayerStats->AddLegsText(kNoItem);
        } else {
            FPlayerStats->AddShotsText(Item(visits.empty() ? 0 : visits.back()));
            FPlayerStats->AddLegsText(Item(legs.AsInteger(QStringLiteral("FDartsUsed"))));
        }
    }
    return {};
}

// Returns 0 when the connection or the query fails as well as when no visit fits, so the caller
// cannot tell these apart.
int TQovPlayer::GetNumOfScoresFromMatch(int AMatch, int AScoreFrom, int AScoreTo, int APlayer)
{
    if (!CheckConnection(FConnection).ok() || AMatch == 0)
        return 0;
    // The lower limit wraps into 0 to 255, while the upper one is merely capped: 300 becomes 44
    // here but 255 below. The second + 256 is needed because % keeps the sign in C++, so -1
    // becomes 255. A lower limit above the upper one counts nothing.
    const int from = ((AScoreFrom % 256) + 256) % 256;
    const int to = std::min(AScoreTo, 255);
    DbQuery legs(FConnection);
    if (!legs.Open(kLegsOfPlayer, {AMatch, APlayer == 0 ? FPlayerId : APlayer}))
        return 0;
    int count = 0;
    for (legs.First(); !legs.Eof(); legs.Next())
        for (const int visit : TQovScoresplitter::VisitScores(legs.AsString(QStringLiteral("Gridtext"))))
            if (visit >= from && visit <= to)
                ++count;
    return count;
}

// Works in a fixed order: both players are filled first, the pair's figures are summed from
// theirs, and then the legs and check-outs stored under the pair's own id replace or complete some
// of them. A failure part way leaves the figures set so far in place.
Result<void> TQovPairs::FillPairStats(int APair, int AMatchId, bool AIsTeam)
{
    TQovPlayerStats& pair = *FStats;
    // Needed because several figures below are set only under a condition and would otherwise keep
    // the values of an earlier match.
    pair.Clear();
    TQovPlayer& first = *FPlayer[0];
    TQovPlayer& second = *FPlayer[1];
    for (TQovPlayer* player : {&first, &second})
        if (const Result<void> filled = player->FillPlayerStats(player->PlayerId(), AMatchId); !filled)
            return filled;
    const TQovPlayerStats& one = first.PlayerStats();
    const TQovPlayerStats& two = second.PlayerStats();
    pair.SetDarts(one.Darts() + two.Darts());
    pair.SetPoints(one.Points() + two.Points());
    pair.SetTons(one.Tons() + two.Tons());
    pair.SetTonPlus(one.TonPlus() + two.TonPlus());
    pair.SetMax(one.Max() + two.Max());
    // This is the average for one dart, not for a visit of three: 1002 points with 40 darts give
    // 25.05. The test also avoids a division by zero.
    if (pair.Points() > 0 && pair.Darts() > 0)
        pair.SetAve(float(pair.Points()) / float(pair.Darts()));
    pair.SetHiOut(std::max(one.HiOut(), two.HiOut()));
    // A starting value, replaced below when the pair has check-outs of its own.
    pair.SetBestLeg(one.BestLeg());
    if (ConnectionOpen(FConnection)) {
        // A pairs match's check-outs are the pair's own.
        DbQuery fewest(FConnection);
        if (!fewest.Open(QStringLiteral("SELECT MIN(Darts) FROM DartsOut WHERE MatchId=? AND PlayerId=? AND ")
                             + PairsCheckouts,
                         {AMatchId, APair}))
            return Failure{fewest.LastError()};
        // MIN returns a row even when no check-out fits, so a number above 0 is the sign that one
        // was found; otherwise the first player's best leg stays.
        if (fewest.AsInteger(0) > 0)
            pair.SetBestLeg(fewest.AsInteger(0));
    }
    // Taken from the first player alone: the partners share their legs, and a sum would count them
    // twice.
    pair.SetLegsplayed(one.Legsplayed());
    pair.SetWin(one.Win());
    pair.SetWon(one.Won());

    // Without a pair id there are no legs to look for, and this block leaves the 177 and ton
    // figures untouched.
    if (APair != 0 && ConnectionOpen(FConnection)) {
        DbQuery legs(FConnection);
        if (!legs.Open(kLegsOfPlayer, {AMatchId, APair}))
            return Failure{legs.LastError()};
        // The pair's visits alternate between its two players.
        TQovScoresplitter splitter(TQovUtil::SuperLeagueMaxValue());
        splitter.SetMaxvalue(TQovUtil::SuperLeagueMaxValue());
        // One splitter takes all legs of the match, and its totals are read once, after the loop.
        for (legs.First(); !legs.Eof(); legs.Next()) {
            splitter.Data().Score = legs.AsString(QStringLiteral("Gridtext"));
            splitter.Splitscore(true, false);
        }
        first.PlayerStats().SetMax177(splitter.Player1().Max177);
        second.PlayerStats().SetMax177(splitter.Player2().Max177);
        pair.SetMax177(splitter.Data().Max177);
        // With ton sums of 340 and 100 the players get 3.4 and 1.0, and the pair 4.4 from the
        // joint sum.
        first.PlayerStats().SetTonAve(Hundredths(splitter.Player1().TonsSum));
        second.PlayerStats().SetTonAve(Hundredths(splitter.Player2().TonsSum));
        pair.SetTonAve(Hundredths(splitter.Player1().TonsSum + splitter.Player2().TonsSum));
    }
    return FillLegstShotsText(AMatchId, AIsTeam);
}

Result<void> TQovPairs::FillLegstShotsText(int AMatchId, bool AIsTeam)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    DbQuery checkouts(FConnection);
    // PairsCheckouts serves as a condition in FillPairStats and here as a column, so that each row
    // tells which kind of match it belongs to. The order by leg and id fixes the order of the
    // items.
    if (!checkouts.Open(QStringLiteral("SELECT Outshot,Darts,PlayerId,") + PairsCheckouts
                            + QStringLiteral(" AS OfPair FROM DartsOut WHERE MatchId=? ORDER BY Legnum,Id"),
                        {AMatchId}))
        return Failure{checkouts.LastError()};
    // The same items go to both players and to the pair, so the three texts gain equal numbers of
    // entries.
    TQovPlayerStats* texts[] = {&FPlayer[0]->PlayerStats(), &FPlayer[1]->PlayerStats(), FStats.get()};
    for (checkouts.First(); !checkouts.Eof(); checkouts.Next()) {
        // A pairs match's check-out names the pair, a team match's the
        // player who threw it: the same number names someone else in the
        // other kind.
        const int player = checkouts.AsInteger(QStringLiteral("PlayerId"));
        // For a pair with id 7, a pairs row with PlayerId 7 counts. In a team row, 7 counts only
        // if AIsTeam is set and one of the two players has the id 7.
        const bool ours = checkouts.AsInteger(QStringLiteral("OfPair")) != 0
                              ? player == FId
                              : AIsTeam && (player == FPlayer[0]->PlayerId() || player == FPlayer[1]->PlayerId());
        // A check-out of 40 in 15 darts adds "40," and "15,"; someone else's adds "*," to both.
        const QString shot = ours ? Item(checkouts.AsInteger(QStringLiteral("Outshot"))) : kNoItem;
        const QString darts = ours ? Item(checkouts.AsInteger(QStringLiteral("Darts"))) : kNoItem;
        for (TQovPlayerStats* stats : texts) {
            stats->AddShotsText(shot);
            stats->AddLegsText(darts);
        }
    }
    return {};
}

}  // namespace qov
