// The statistics of one stored match for a team entry: the members' figures
// and the entry's totals.

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DelphiFormat.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/WaitCursor.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/stats/QovPlayerStats.h"

#include <algorithm>

namespace qov {

namespace {

// A best leg of a member who won no leg is 0; it is no best leg.
constexpr int kNoBestLeg = 1000;

// Adds a member's darts, points, score bands, first nine and near-maximums
// to the totals; the highest checkout is the larger, and the best leg the
// fewer darts of a won leg (a member who won no leg has none).
void AddMember(TQovPlayerStats& ATotal, const TQovPlayerStats& AMember, int& ABestLeg)
{
    if (AMember.BestLeg() > 0)
        ABestLeg = std::min(ABestLeg, AMember.BestLeg());
    ATotal.IncDarts(AMember.Darts());
    ATotal.IncPoints(AMember.Points());
    ATotal.IncTons(AMember.Tons());
    ATotal.IncTonPlus(AMember.TonPlus());
    ATotal.IncMaximums(AMember.Max());
    ATotal.IncPoints9(AMember.Points9());
    ATotal.IncMax177(AMember.Max177());
    ATotal.SetHiOut(std::max(ATotal.HiOut(), AMember.HiOut()));
}

// Average, visits of 100 or more per leg and best leg of summed figures.
void FinishTotals(TQovPlayerStats& AStats, int ABestLeg)
{
    // Needs the finished sums. The average comes from all points and darts together, so a member
    // with more darts weighs more than in a mean of the members' averages.
    AStats.SetAve(TQovUtil::Average(AStats.Points(), AStats.Darts(), 1));
    AStats.SetTonAvePrLeg(TQovUtil::Average(AStats.TotalTons(), AStats.Legsplayed(), 1));
    // The start value still standing means nobody won a leg, and that is stored as 0 again.
    AStats.SetBestLeg(ABestLeg == kNoBestLeg ? 0 : ABestLeg);
}

}  // namespace

Result<void> TQovTeamData::FillPlayerStats(int AIndex, int APlayer, int AMatchId)
{
    TQovPlayer* player = Player(AIndex);
    if (!player)
        return Failure{};
    return player->FillPlayerStats(APlayer, AMatchId);
}

// Each member is filled first, as the totals are only sums of the members' figures. The first
// failure ends the call before FillTeamStats, so the totals then stay as they were while some
// members may already hold new figures.
Result<void> TQovTeamData::FillAllPlayerStats(int AMatchId)
{
    const int members = std::clamp(FPlayers, 0, MaxMembers);
    for (int i = 0; i < members; ++i)
        if (const Result<void> filled = FillPlayerStats(i, Player(i)->PlayerId(), AMatchId); !filled)
            return filled;
    FillTeamStats();
    return {};
}

void TQovTeamData::FillTeamStats()
{
    TQovPlayerStats& team = *FStats;
    // AddMember only adds, so without clearing, a second call would count every member twice.
    team.Clear();
    int bestLeg = kNoBestLeg;
    const int members = std::clamp(FPlayers, 0, MaxMembers);
    for (int i = 0; i < members; ++i) {
        const TQovPlayerStats& member = Player(i)->PlayerStats();
        AddMember(team, member, bestLeg);
        // Legs and wins are summed over the members, so a leg that three members share is counted
        // three times here; AdjustTriplesStats brings that back.
        team.SetWon(team.Won() + member.Won());
        team.SetLegsplayed(team.Legsplayed() + member.Legsplayed());
    }
    FinishTotals(team, bestLeg);
}

// Works on the sums of FillTeamStats and must run once after it: 15 legs and 9 wins become 5 and
// 3, but a second run would divide again. Wins that are not a multiple of 3 are left alone.
void TQovTeamData::AdjustTriplesStats()
{
    if (FPlayers != 3)
        return;
    TQovPlayerStats& team = *FStats;
    if (team.Legsplayed() > 0)
        team.SetLegsplayed(team.Legsplayed() / 3);
    if (team.Won() > 0 && team.Won() % 3 == 0)
        team.SetWon(team.Won() / 3);
}

// The pairs come first, since the later steps build on their players' figures. The totals are
// added without clearing and the checkout texts are appended, so the statistics must be empty
// before this call.
Result<void> TQovTeamData::FillAllPairsStats(int AMatchId)
{
    const int members = std::clamp(FPlayers, 0, MaxMembers);
    for (int i = 0; i < members; ++i)
        if (const Result<void> filled = Pair(i)->FillPairStats(Pair(i)->Id(), AMatchId, true); !filled)
            return filled;
    FillPairTeamStats(false);
    if (const Result<void> texts = FillPairTeamLegShotsText(AMatchId); !texts)
        return texts;
    return FillPairsTeamAveragePrSet(AMatchId);
}

void TQovTeamData::FillPairTeamStats(bool AClear)
{
    const WaitCursor busy;
    TQovPlayerStats& team = *FStats;
    if (AClear)
        team.Clear();
    int bestLeg = kNoBestLeg;
    const int members = std::clamp(FPlayers, 0, MaxMembers);
    for (int i = 0; i < members; ++i) {
        const TQovPairs& pair = *Pair(i);
        // The figures of a pair are kept by player, so both are added one by one.
        for (int p = 0; p < 2; ++p) {
            const TQovPlayerStats& player = pair.Player(p)->PlayerStats();
            AddMember(team, player, bestLeg);
            team.SetTonAve(team.TonAve() + player.TonAve());
        }
        // Both players of a pair share its legs and wins; they are taken from the first only, or
        // each leg would count twice.
        const TQovPlayerStats& first = pair.Player(0)->PlayerStats();
        team.SetLegsplayed(team.Legsplayed() + first.Legsplayed());
        team.SetWon(team.Won() + first.Won());
    }
    // Whole-number division still asks for more than half: of 7 legs 4 must be won, of 8 legs 5.
    team.SetWin(team.Won() > team.Legsplayed() / 2);
    // Turns the sum into a mean over all players, two for each pair: with two pairs a sum of 412
    // becomes 103. A player whose own figure is 0 still counts in the divisor.
    if (team.TonAve() > 0 && members > 0)
        team.SetTonAve(team.TonAve() / float(members * 2));
    FinishTotals(team, bestLeg);
}

Result<void> TQovTeamData::FillPairTeamLegShotsText(int AMatchId)
{
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return ready;
    QList<int> players;
    const int members = std::clamp(FPlayers, 0, MaxMembers);
    for (int i = 0; i < members; ++i)
        players << Pair(i)->Player(0)->PlayerId() << Pair(i)->Player(1)->PlayerId();
    DbQuery checkouts(FConnection);
    if (!checkouts.Open(QStringLiteral("SELECT Outshot,Darts,PlayerId FROM DartsOut WHERE MatchId=? ORDER BY Legnum,Id"),
                        {AMatchId}))
        return Failure{checkouts.LastError()};
    // Each checkout of the match adds one item to both texts, with a star for one by a player
    // outside these pairs, so that the items keep their places. Checkouts of 40 in 15 darts, one
    // by the opponents and 32 in 18 darts give "40,*,32," and "15,*,18,".
    for (checkouts.First(); !checkouts.Eof(); checkouts.Next()) {
        if (players.contains(checkouts.AsInteger(QStringLiteral("PlayerId")))) {
            FStats->AddShotsText(QString::number(checkouts.AsInteger(QStringLiteral("Outshot"))) + u',');
            FStats->AddLegsText(QString::number(checkouts.AsInteger(QStringLiteral("Darts"))) + u',');
        } else {
            FStats->AddShotsText(QStringLiteral("*,"));
            FStats->AddLegsText(QStringLiteral("*,"));
        }
    }
    return {};
}

Result<void> TQovTeamData::FillPairsTeamAveragePrSet(int AMatchId)
{
    FAveragePrSetText.clear();
    // A closed connection is no failure here: the text stays empty and the call succeeds, unlike
    // in FillPairTeamLegShotsText.
    if (!ConnectionOpen(FConnection))
        return {};
    const int factor = TQovUtil::AveFactor();
    QList<int> pairs;
    const int members = std::clamp(FPlayers, 0, MaxMembers);
    for (int i = 0; i < members; ++i)
        pairs << Pair(i)->Id();
    DbQuery legs(FConnection);
    // The inner SELECT adds the sets of both sides, so the sum also changes when the opponents
    // take a set.
    if (!legs.Open(QStringLiteral("SELECT S.FPlayerId,S.FDartsUsed,S.FTotalInLeg,(SELECT SUM(FSetsWon) FROM Savedlegs "
                                  "WHERE FMatchId=S.FMatchId AND FLegnum=S.FLegnum) AS FSetsWon FROM Savedlegs AS S "
                                  "WHERE S.FMatchId=? ORDER BY S.FLegnum,S.FScoreside"),
                   {AMatchId}))
        return Failure{legs.LastError()};
    int sets = 0;
    int points = 0;
    int darts = 0;
    for (legs.First(); !legs.Eof(); legs.Next()) {
        // The player column of these rows is compared with the ids of the pairs, not with those of
        // their players.
        if (!pairs.contains(legs.AsInteger(QStringLiteral("FPlayerId"))))
            continue;
        points += legs.AsInteger(QStringLiteral("FTotalInLeg"));
        darts += legs.AsInteger(QStringLiteral("FDartsUsed"));
        const int setsWon = legs.AsInteger(QStringLiteral("FSetsWon"));
        // A changed sum closes a set. The leg was added before this test, so the leg that decides
        // a set belongs to it: with sums 0, 0, 1, 1, 2 the text gets an average after the third
        // and the fifth leg. Legs after the last change are not written.
        if (setsWon == sets)
            continue;
        sets = setsWon;
        // A set in which the pairs threw no dart has the average 0.
        const double average = darts > 0 ? double(points) / double(darts) * factor : 0.0;
        FAveragePrSetText += Format(QStringLiteral("%s%2f"),
                                    {FAveragePrSetText.isEmpty() ? QString() : QStringLiteral("-"), average});
        points = 0;
        darts = 0;
    }
    return {};
}

// Names the winning member with the highest average, or several when they tie. With winners at
// 24.1, 27.5 and 27.5 the first line is replaced by the second and the third is appended. The
// comparison uses the unscaled average, so two members who merely look equal after rounding do not
// tie.
QString TQovTeamData::GetOutstandingPerfText() const
{
    float best = 0;
    QString text;
    const int members = std::clamp(FPlayers, 0, MaxMembers);
    for (int i = 0; i < members; ++i) {
        const TQovPlayer& member = *Player(i);
        const TQovPlayerStats& stats = member.PlayerStats();
        if (!stats.Win())
            continue;
        const QString line = Format(QStringLiteral("%s %2.2f * "), {member.PName(), double(stats.Ave()) * FAvetype});
        if (stats.Ave() > best) {
            best = stats.Ave();
            text = line;
        } else if (stats.Ave() == best) {
            text += line;
        }
    }
    return u' ' + FTeam->Display() + QStringLiteral(" - ") + (text.isEmpty() ? QStringLiteral("None") : text);
}

// The set counter of a row is a running one, so the highest value of each team entry is taken
// before adding; adding every row would count a set again for each later leg. Counters of 1, 1, 2
// in one entry and 3 in another give 5.
Result<int> TQovTeamData::GetMatchesWon()
{
    if (FTeam->Id() == 0)
        return 0;
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    DbQuery sets(FConnection);
    if (!sets.Open(QStringLiteral("SELECT MAX(FSetsWon) AS Sets FROM Savedlegs WHERE FGametype=3 AND FTeamId IN "
                                  "(SELECT Id FROM CountyTeam WHERE TeamId=? AND Teamtype=3) AND FSetsWon>0 "
                                  "GROUP BY FTeamId ORDER BY FTeamId LIMIT 4"),
                   {FTeam->Id()}))
        return Failure{sets.LastError()};
    int won = 0;
    for (sets.First(); !sets.Eof(); sets.Next())
        won += sets.AsInteger(QStringLiteral("Sets"));
    return won;
}

// Counts the won legs in which the entry used no more darts than the other side: 18 against 18
// counts, 21 against 18 does not. The opponent's row is the one of the same leg with another team
// and another score side; without one the comparison is with NULL and the leg is not counted.
Result<int> TQovTeamData::LegsWonAgainstTheDarts(int AMatchId, int ALegnum)
{
    if (FTeam->Id() == 0)
        return 0;
    if (const Result<void> ready = CheckConnection(FConnection); !ready)
        return Failure{ready.error()};
    DbParams params;
    params.bind(QStringLiteral("MatchId"), AMatchId);
    // Savedlegs holds the id of the team entry, not that of the team tested above.
    params.bind(QStringLiteral("TeamId"), FId);
    QString upTo;
    // The value is bound only together with the text that names it; 0 or less counts every leg.
    if (ALegnum > 0) {
        upTo = QStringLiteral("FLegnum<=:Legnum AND ");
        params.bind(QStringLiteral("Legnum"), ALegnum);
    }
    DbQuery legs(FConnection);
    if (!legs.Open(
        QStringLiteral("SELECT COUNT(*) AS Lwat FROM Savedlegs AS S WHERE FMatchId=:MatchId AND FTeamId=:TeamId "
                       "AND FPointsleft=0 AND ")
            + upTo
            + QStringLiteral("FDartsUsed<=(SELECT FDartsUsed FROM Savedlegs WHERE FMatchId=S.FMatchId "
                             "AND FTeamId<>S.FTeamId AND FLegnum=S.FLegnum AND FScoreside<>S.FScoreside "
                             "ORDER BY ID LIMIT 1)"),
        params))
        return Failure{legs.LastError()};
    return legs.AsInteger(QStringLiteral("Lwat"));
}

}  // namespace qov
