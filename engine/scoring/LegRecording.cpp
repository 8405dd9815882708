/*
 * Works out which players are credited for a visit or a finished leg, and writes the running
 * result of a match to the database. The credit routines only read the sheets and return rows,
 * choosing by match type how a pair, a triple or a team side resolves to single player ids. In
 * team games the playing order yields places, which are then looked up in the member lists. For a
 * team leg, TeamLegPlayers has to run before LegEndCredits, which takes its winner and loser as
 * input. Result, draw and round-robin points are written in one transaction.
 */
#include "engine/scoring/LegRecording.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/SavedlegRows.h"
#include "storage/records/TeamOrders.h"
#include "storage/roundrobin/FixtureRows.h"
#include "storage/stats/MatchStatsRows.h"

#include <QStringList>

#include <algorithm>

namespace qov {

namespace {

// AOwn picks the sheet's own triple, otherwise the opponents'. Comparing the two flags covers all
// four cases: for a right sheet asking for its opponents both are false, hence equal, and it gets
// LeftTriple. The reference points into AMembers, which has to outlive it.
const std::array<int, 3>& Triple(const ScoreSheet& ASheet, const TSideMembers& AMembers, bool AOwn)
{
    const bool left = ASheet.SidePos() == TScoreside::ssLeft;
    return left == AOwn ? AMembers.LeftTriple : AMembers.RightTriple;
}

int TripleMember(const std::array<int, 3>& ATriple, int AIndex)
{
    // The index counts from 0 here, unlike the team numbers of TeamPlayerId; one outside the
    // triple gives player 0 instead of a read past the array.
    return AIndex >= 0 && AIndex < int(ATriple.size()) ? ATriple[std::size_t(AIndex)] : 0;
}

bool IsTeamGame(TGameType AType)
{
    return AType == TGameType::gtTeam || AType == TGameType::gtSixNations;
}

}  // namespace

int TeamPlayerId(const std::array<int, 5>& ATeam, int ANumber)
{
    // Number 4 reads index 3. An unset place holds 0 and so gives player 0.
    return ANumber >= 1 && ANumber <= int(ATeam.size()) ? ATeam[std::size_t(ANumber - 1)] : 0;
}

Result<TTeamPlaces> TeamLegOrder(const ScoreSheet& ASheet, int ALegnum, DbConnection& AConnection)
{
    if (!IsTeamGame(ASheet.GameType()))
        return TTeamPlaces{};
    // In a best of 9, leg 8 is looked up and leg 9 returns empty places; a best of 0 switches this
    // test off. Empty places are a success, so callers have to treat 0 as nobody known.
    if (ASheet.GameType() == TGameType::gtTeam && ASheet.BestOfLegs() > 0 && ALegnum >= ASheet.BestOfLegs())
        return TTeamPlaces{};
    const Result<std::unique_ptr<TQovTeamOrder>> order =
        GetTeamLegOrder(nullptr, static_cast<int>(ASheet.GameType()), ALegnum, static_cast<int>(ASheet.PlayerType()),
                        AConnection);
    if (!order)
        return Failure{order.error()};
    return TTeamPlaces{order.value()->PlayerLeft(), order.value()->PlayerRight()};
}

int TeamPlayerOfSide(const TSideMembers& AMembers, const TTeamPlaces& APlaces, const ScoreSheet& ASheet)
{
    return ASheet.SidePos() == TScoreside::ssRight ? TeamPlayerId(AMembers.RightTeam, APlaces.Right)
                                                   : TeamPlayerId(AMembers.LeftTeam, APlaces.Left);
}

Result<std::array<int, 2>> TeamLegPlayers(const ScoreSheet& ASheet, int ABestOfLegs, const TSideMembers& AMembers,
                                          DbConnection& AConnection)
{
    if (!IsTeamGame(ASheet.GameType()))
        return std::array<int, 2>{};
    const bool right = ASheet.SidePos() == TScoreside::ssRight;
    std::array<int, 2> players{};
    if (ASheet.GameType() == TGameType::gtTeam && ASheet.LegNum() >= ABestOfLegs) {
        TQovTeamOrder deciding(AConnection);
        if (const Result<void> read = deciding.FillWhoPlayedLastLegInTeamMatch(ASheet.MatchID()); !read)
            return Failure{read.error()};
        // The stored players come as left and right, but the result is winner first, so they are
        // swapped when the winning sheet is the right one.
        players = {deciding.PlayerLeft(), deciding.PlayerRight()};
        if (right)
            std::swap(players[0], players[1]);
    } else {
        const Result<TTeamPlaces> order = TeamLegOrder(ASheet, ASheet.LegNum(), AConnection);
        if (!order)
            return Failure{order.error()};
        const TTeamPlaces& places = order.value();
        const int leftPlayer = TeamPlayerId(AMembers.LeftTeam, places.Left);
        const int rightPlayer = TeamPlayerId(AMembers.RightTeam, places.Right);
        // Winner first again: LegEndCredits gives index 0 the leg and the checkout, and index 1
        // only a leg played.
        players = right ? std::array{rightPlayer, leftPlayer} : std::array{leftPlayer, rightPlayer};
    }
    // The pair players step in only when both ids are unknown; with one id known the other stays
    // 0.
    if (players[0] == 0 && players[1] == 0)
        players = {ASheet.PairPlayer1(), ASheet.PairPlayer2()};
    return players;
}

Result<void> TeamOrderForNextLeg(TTeamPlaces& AOrder, const ScoreSheet& ASheet, DbConnection& AConnection)
{
    const int next = ASheet.LegNum() + 1;
    bool ordered = false;
    if (ASheet.GameType() == TGameType::gtTeam) {
        // Strictly less, because the leg whose number equals the best of is the deciding one: in a
        // best of 9 the places are renewed for leg 8 but not for leg 9.
        ordered = next < ASheet.BestOfLegs();
    } else if (ASheet.GameType() == TGameType::gtSixNations && SixNationsFixedLegs(ASheet.PlayerType()) >= next) {
        const ScoreSheet* other = ASheet.OpponentGrid();
        const int toWin = ASheet.BestOfLegsValue();
        // With a best of 0 the fixed number of legs is the only limit. Otherwise neither side may
        // have reached the winning count, and a missing opponent sheet counts as not having
        // reached it.
        ordered = ASheet.BestOfLegs() == 0 || (ASheet.LegsWon() < toWin && (!other || other->LegsWon() < toWin));
    }
    if (!ordered)
        return {};
    const Result<TTeamPlaces> order = TeamLegOrder(ASheet, next, AConnection);
    if (!order)
        return Failure{order.error()};
    // Assigned only after a successful read, so a failure leaves the earlier places in AOrder.
    AOrder = order.value();
    return {};
}

int DartsCorrection(int ADartsUsed)
{
    // For 17 darts the rest is 2 and the result -1, one dart not thrown; 16 darts give -2 and 15
    // give 0. It is never positive, as it is added to a visit counted with 3 darts.
    const int rest = ADartsUsed % 3;
    return rest == 0 ? 0 : rest - 3;
}

TStatsCredit VisitCredit(const ScoreSheet& ASheet, int AScore, const TSideMembers& AMembers, int ATeamPlayer)
{
    // Each visit is counted with 3 darts, whatever was thrown; the leg end takes back the surplus
    // through DartsCorrection.
    TStatsCredit credit{ASheet.PlayerId(), AScore, 3};
    switch (ASheet.MatchType()) {
    case TMatchType::mtDoubles:
    case TMatchType::mtMixedDoubles:
        // PairsLegEnd credits the points and darts of a pair's checkout, so a credit here would
        // count that visit twice.
        if (ASheet.GameShot())
            return {};
        // The sheet has already moved to the row after the visit, so an odd position means the
        // visit was on an even row, the first partner's. PairsLegEnd tests for even instead,
        // because at a checkout the sheet stays on the checkout's row.
        credit.PlayerId = ASheet.CurrentPos() % 2 != 0 ? ASheet.PairPlayer1() : ASheet.PairPlayer2();
        break;
    case TMatchType::mtTeam:
        credit.PlayerId = ATeamPlayer > 0 ? ATeamPlayer : ASheet.PairPlayer1();
        break;
    case TMatchType::mtTriples: {
        // At a checkout the sheet stands on the checkout's row, otherwise on
        // the row after the visit.
        const int row = ASheet.GameShot() ? ASheet.CurrentPos() : ASheet.CurrentPos() - 1;
        // CurrentPlayer supplies the member's index in the triple; one out of range becomes player
        // 0, which credits nobody.
        credit.PlayerId = TripleMember(Triple(ASheet, AMembers, true), ASheet.CurrentPlayer(row, 0));
        break;
    }
    case TMatchType::mtSingles:
        break;
    }
    return credit;
}

std::vector<TStatsCredit> PairsLegEnd(const ScoreSheet& ASheet, int ACorrection, int ACheckout)
{
    const bool firstThrew = ASheet.CurrentPos() % 2 == 0;
    const int thrower = firstThrew ? ASheet.PairPlayer1() : ASheet.PairPlayer2();
    const int partner = firstThrew ? ASheet.PairPlayer2() : ASheet.PairPlayer1();
    // After the id come points, darts, leg played, leg won and best shot. As VisitCredit skipped
    // this visit, its darts are counted in full: for a leg of 17 darts the correction is -1 and
    // the thrower gets 2.
    std::vector<TStatsCredit> credits{{thrower, ACheckout, ACorrection + 3, 1, 1, ACheckout},
                                      {partner, 0, 0, 1, 1, 0}};
    // Without an opponent sheet only the winning pair gets rows.
    if (const ScoreSheet* opponent = ASheet.OpponentGrid()) {
        credits.push_back({opponent->PairPlayer1(), 0, 0, 1, 0, 0});
        credits.push_back({opponent->PairPlayer2(), 0, 0, 1, 0, 0});
    }
    return credits;
}

std::vector<TStatsCredit> TriplesLegEnd(const ScoreSheet& ASheet, int ACorrection, int ACheckout,
                                        const TSideMembers& AMembers)
{
    std::vector<TStatsCredit> credits;
    for (const int opponent : Triple(ASheet, AMembers, false))
        credits.push_back({opponent, 0, 0, 1, 0, 0});
    const int thrower = ASheet.CurrentPlayer(ASheet.CurrentPos(), 0);
    const std::array<int, 3>& own = Triple(ASheet, AMembers, true);
    // Points are 0 and the darts only the correction, because VisitCredit has already counted this
    // checkout with its score and 3 darts. Adding them as PairsLegEnd does would count them twice.
    credits.push_back({TripleMember(own, thrower), 0, ACorrection, 1, 1, ACheckout});
    // The thrower is left out by his index, not by his id, so the two other places each get a row
    // while his index lies within 0 to 2.
    for (int i = 0; i < int(own.size()); ++i)
        if (i != thrower)
            credits.push_back({own[std::size_t(i)], 0, 0, 1, 1, 0});
    return credits;
}

TLegCredits LegEndCredits(const ScoreSheet& AWinner, int ADartsUsed, int ACheckout, const TSideMembers& AMembers,
                          std::array<int, 2> ATeamPlayers)
{
    const int correction = DartsCorrection(ADartsUsed);
    const ScoreSheet* loser = AWinner.OpponentGrid();
    switch (AWinner.MatchType()) {
    case TMatchType::mtDoubles:
    case TMatchType::mtMixedDoubles:
        return {PairsLegEnd(AWinner, correction, ACheckout), AWinner.PlayerId()};
    case TMatchType::mtTriples:
        return {TriplesLegEnd(AWinner, correction, ACheckout, AMembers), AWinner.PlayerId()};
    case TMatchType::mtTeam:
        // The DartsOut row belongs to the team member who won the leg, not to the sheet's own
        // PlayerId.
        return {{{ATeamPlayers[0], 0, correction, 1, 1, ACheckout}, {ATeamPlayers[1], 0, 0, 1, 0, 0}},
                ATeamPlayers[0]};
    case TMatchType::mtSingles:
        break;
    }
    // Singles end up here. When there is no opponent sheet the loser's row carries player 0.
    return {{{AWinner.PlayerId(), 0, correction, 1, 1, ACheckout}, {loser ? loser->PlayerId() : 0, 0, 0, 1, 0, 0}},
            AWinner.PlayerId()};
}

TLegResult LegResultCounts(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    // The format is read from the left sheet alone, so both sheets have to share it. At 1-0 in
    // sets with 4 legs to 2 in total, the result is 4-2 when legs are shown as sets and 1-0
    // otherwise.
    if (!ALeft.IsSetActive())
        return {ALeft.LegsWon(), ARight.LegsWon()};
    if (ALeft.ShowLegsAsSet())
        return {ALeft.Totalegswon(), ARight.Totalegswon()};
    return {ALeft.SetsWon(), ARight.SetsWon()};
}

TLegResult LoggedLegResult(const ScoreSheet& ALeft, const ScoreSheet& ARight, const TQovTopPanelData* AStrip)
{
    TLegResult logged = LegResultCounts(ALeft, ARight);
    if (AStrip && ALeft.GameType() == TGameType::gtSuperLeague) {
        // The chain's other matches bring what the result counts: legs when
        // the total legs are shown, else sets.
        const bool sets = ALeft.IsSetActive() && !ALeft.ShowLegsAsSet();
        const TQovIntData& extra = sets ? AStrip->Extrasets : AStrip->Extralegs;
        // A count of 3-1 with extras of 4 and 5 is logged as 7-6.
        logged.Left += extra.Leftvalue();
        logged.Right += extra.Rightvalue();
    }
    return logged;
}

void PrepareLegEndWrites(DbConnection& AConnection)
{
    PrepareLegEndRows(AConnection);
    PrepareSavedlegInsert(AConnection);
    TQovMatchlog::PrepareResultWrites(AConnection);
}

Result<TLegResult> RecordLegResult(const ScoreSheet& ALeft, const ScoreSheet& ARight, const TQovTopPanelData* AStrip,
                                   DbConnection& AConnection)
{
    const TLegResult counts = LegResultCounts(ALeft, ARight);
    const TLegResult logged = LoggedLegResult(ALeft, ARight, AStrip);
    // Every failure return below comes before Commit, so a result is not committed to the match
    // log without its round-robin points.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    const int match = ALeft.MatchID();
    // The draw and the round robin are written only for a match that has
    // places there.
    const Result<TQovMatchlog::TPlaces> places = TQovMatchlog::Places(match, AConnection);
    if (!places)
        return Failure{places.error()};
    // A match that was not logged has no row to update; that is no failure.
    if (const Result<void> stored = TQovMatchlog::StoreResult(match, logged.Left, logged.Right, ALeft.PlayerId(),
                                                              ARight.PlayerId(), places.value().Draw, AConnection);
        !stored && !stored.error().isEmpty())
        return Failure{stored.error()};
    // A round-robin fixture holds the result of its match once the match is
    // over, and no result while it runs: a program ended in mid-match leaves
    // no half-time score standing as a played fixture.
    const TLegResult fixture = MatchFinished(ALeft, ARight) ? counts : TLegResult{};
    // The counts are passed right before left, as UpdateRoundRobinPoints declares them; both are
    // plain ints, so a swap would compile and exchange the players' legs.
    if (places.value().RoundRobin)
        if (const Result<void> points = UpdateRoundRobinPoints(match, ALeft.PlayerId(), ARight.PlayerId(),
                                                               fixture.Right, fixture.Left, AConnection);
            !points)
            return Failure{points.error()};
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return counts;
}

Result<void> UpdateRoundRobinPoints(int AMatchId, int ALeftId, int ARightId, int ARightCount, int ALeftCount,
                                    DbConnection& AConnection)
{
    // A fixture has one row for each player, seen from his side: 3-1 is written as 3 for and 1
    // against for the left player, then as 1 and 3 for the right. No transaction is opened here,
    // so a caller that needs both rows to change together has to hold one, as RecordLegResult
    // does.
    if (const Result<void> left = WriteFixtureLegs(AConnection, AMatchId, ALeftId, ARightId, ALeftCount, ARightCount);
        !left)
        return WriteFailed(left.error());
    if (const Result<void> right = WriteFixtureLegs(AConnection, AMatchId, ARightId, ALeftId, ARightCount, ALeftCount);
        !right)
        return WriteFailed(right.error());
    return {};
}

Result<void> DeleteLegsFrom(int AMatchId, int ALegnum, DbConnection& AConnection)
{
    // Saved legs and checkouts are deleted in one transaction, so that a failure on the second
    // does not commit the first.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    if (const Result<void> legs = DeleteSavedlegsFrom(AConnection, AMatchId, ALegnum); !legs)
        return WriteFailed(legs.error());
    if (const Result<void> checkouts = DeleteCheckoutsFrom(AConnection, AMatchId, ALegnum); !checkouts)
        return WriteFailed(checkouts.error());
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

QString DartsOutListText(int AMatchId, int AMaxLegs, DbConnection& AConnection)
{
    // A negative limit is raised to 0 before it reaches the query.
    const Result<std::vector<int>> last = ReadLastCheckoutDarts(AConnection, AMatchId, std::max(AMaxLegs, 0));
    // A failed read gives the same empty text as a match without won legs, so the caller cannot
    // tell the two apart.
    if (!last)
        return {};
    QStringList darts;
    // The rows arrive newest first, and prepending turns them round: 15, 12, 18 becomes
    // "18,12,15".
    for (const int dartsOut : last.value())
        darts.prepend(QString::number(dartsOut));
    return darts.join(u',');
}

bool AllLegsPlayed(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    // The best of has to be above 0, or a match without a leg limit would count as finished at
    // 0-0, where the sum is 0 as well.
    return (ALeft.IsBestOfEvenLegs() || ALeft.Playalllegs()) && ALeft.BestOfLegs() > 0
        && ALeft.LegsWon() + ARight.LegsWon() == ALeft.BestOfLegs();
}

// In a best of 6 standing at 4-1 this is false even if the sheet counts the match as over; at 4-2
// the legs add up to 6 and it is true. RecordLegResult relies on it to keep a running match at 0-0
// in its fixture.
bool MatchFinished(const ScoreSheet& ALeft, const ScoreSheet& ARight)
{
    // An even best of legs goes on after one side has the winning count;
    // every other format is over once the sheets count it over, also a
    // play-all-legs match of sets, which the leg-end check never finishes.
    return AllLegsPlayed(ALeft, ARight) || (!ALeft.IsBestOfEvenLegs() && ALeft.MatchIsOver());
}

}  // namespace qov
