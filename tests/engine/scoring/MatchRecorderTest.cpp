/*
 * Plays matches visit by visit through the match recorder and checks that database rows, score
 * sheets and undo stay in step. Want is the expected state: Throw enters a visit and books it in
 * Want, while after Checkout or a correction the test books the changes itself with Count, Played
 * and the checkout list, and CheckRows then compares. UndoLast does not wind Want back, so tests
 * copy it beforehand and put the copy back afterwards. The classes differ in the kind of match,
 * which decides whose statistics a visit belongs to. Some tests hold a write lock to make storing
 * fail, and others go on with a recorder rebuilt from the stored state.
 */
#include "domain/board/TopPanelData.h"
#include "engine/stats/AllStatsRebuild.h"
#include "tests/engine/play/RecorderFixture.h"

namespace {

constexpr int kLeftPlayer = 11;
constexpr int kRightPlayer = 22;

}  // namespace

// A match over at most three legs between two fixed players. Legs start from 501, so visits of
// 180, 180 and 141 make the nine-dart leg that many tests here are built on.
class SinglesRecording : public RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        Format(TMatchType::mtSingles, 3);
        Left.SetPlayerId(kLeftPlayer);
        Right.SetPlayerId(kRightPlayer);
        Recorder->SetThrowForBull(true);
        // The counters below record how often each notice came, so that one given twice or too
        // early is noticed.
        Recorder->OnMatchFinished = [this](ScoreSheet&) { ++Finished; };
        Recorder->OnFinalLeg = [this] { ++FinalLegNotices; };
    }

    int Finished = 0;
    int FinalLegNotices = 0;
};

TEST_F(SinglesRecording, AWholeMatchWithCorrectionsAndUndosIsCountedForWhoThrew)
{
    // Leg 1: the left side starts and checks out 141 with its ninth dart.
    EXPECT_EQ(Recorder->Side(), 0);
    Throw(180, kLeftPlayer);
    CheckRows("first visit");
    Throw(60, kRightPlayer);
    Throw(180, kLeftPlayer);
    Throw(100, kRightPlayer);
    CheckRows("before the first checkout");
    // 501 - 180 - 180 leaves 141, taken with three darts.
    Checkout(141, 3);
    // Checkout leaves Want alone, so the points, the legs played and the stored checkout are
    // booked here by hand.
    Count(kLeftPlayer, 141, 3);
    Played(kLeftPlayer, true, 141);
    Played(kRightPlayer, false);
    // The entry holds who won, the darts of the leg, the points checked out and the leg number.
    Want.Checkouts.push_back({kLeftPlayer, 9, 141, 1});
    Want.ResultLeft = 1;
    CheckRows("leg 1 won by the left");
    EXPECT_EQ(Recorder->Side(), 1) << "leg 2 starts on the right";
    EXPECT_EQ(FinalLegNotices, 0) << "no notice at 1-0";

    // Leg 2: a correction on the left, an undo on the right.
    Throw(100, kRightPlayer);
    Throw(60, kLeftPlayer);
    Throw(140, kRightPlayer);
    Throw(45, kLeftPlayer);
    // The correction asks for the new score; the script holds the answer ready and so has to be
    // filled before the call.
    Script().Number(85);
    // Side 0, row 1: rows count from zero, so this is the left side's second visit of the leg, the
    // 45.
    ASSERT_TRUE(Recorder->CorrectScore(0, 1));
    // A correction counts the new visit in full and takes the old one out in full: the points rise
    // by 85 - 45 = 40 and the darts by 3 - 3 = 0.
    Count(kLeftPlayer, 85, 3);
    Count(kLeftPlayer, -45, -3);
    CheckRows("corrected 45 to 85");
    EXPECT_EQ(Left.PointsLeft(), 501 - 60 - 85);
    // Throw will book the 180 in Want, so the state is copied first to compare with after the
    // undo.
    const Expected beforeMaximum = Want;
    Throw(180, kRightPlayer);
    CheckRows("right 180");
    UndoLast();
    Want = beforeMaximum;
    CheckRows("180 undone");
    EXPECT_EQ(Recorder->Side(), 1) << "the undone side throws again";
    // 501 - 100 - 140 = 261, with the 180 gone again.
    EXPECT_EQ(Right.PointsLeft(), 261);
    Throw(180, kRightPlayer);
    Throw(100, kLeftPlayer);

    // The right side checks out 81 with two darts of its fourth visit: 11 darts.
    const Expected beforeCheckout = Want;
    Checkout(81, 2);
    Count(kRightPlayer, 81, 3);
    Played(kRightPlayer, true, 81, -1);
    Played(kLeftPlayer, false);
    Want.Checkouts.push_back({kRightPlayer, 11, 81, 2});
    Want.ResultRight = 1;
    CheckRows("leg 2 won by the right");
    EXPECT_EQ(FinalLegNotices, 1) << "1-1 before the last leg";
    EXPECT_EQ(Recorder->Side(), 0) << "leg 3 starts on the left";

    // Undo right after the leg end takes the whole leg end back.
    UndoLast();
    Want = beforeCheckout;
    CheckRows("checkout undone");
    EXPECT_EQ(Recorder->Side(), 1);
    EXPECT_EQ(Right.PointsLeft(), 81);
    EXPECT_EQ(Left.PointsLeft(), 256);
    // LegNum counts from zero, so 1 means that the second leg is running again.
    EXPECT_EQ(Left.LegNum(), 1);
    FinalLegNotices = 0;
    Checkout(81, 2);
    // The leg end is booked a second time below. Without going back to the copy first, nothing
    // would show that the undone checkout left no trace.
    Want = beforeCheckout;
    Count(kRightPlayer, 81, 3);
    Played(kRightPlayer, true, 81, -1);
    Played(kLeftPlayer, false);
    Want.Checkouts.push_back({kRightPlayer, 11, 81, 2});
    Want.ResultRight = 1;
    CheckRows("leg 2 won again");

    // Leg 3 decides the match.
    FinalLegNotices = 0;
    Throw(180, kLeftPlayer);
    Throw(100, kRightPlayer);
    Throw(180, kLeftPlayer);
    Throw(100, kRightPlayer);
    // Both sides are on one leg and the left needs 141, so nothing may have been reported yet.
    EXPECT_EQ(Finished, 0);
    Checkout(141, 3);
    Count(kLeftPlayer, 141, 3);
    Played(kLeftPlayer, true, 141);
    Played(kRightPlayer, false);
    Want.Checkouts.push_back({kLeftPlayer, 9, 141, 3});
    Want.ResultLeft = 2;
    CheckRows("match won 2-1");
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(FinalLegNotices, 0) << "no notice at 2-1";
    // One number for each leg in playing order, whichever side won it. The checkout that was
    // undone and thrown again in leg 2 appears once.
    EXPECT_EQ(Recorder->DartsOutText(), QStringLiteral("9,11,9"));
}

TEST_F(SinglesRecording, UndoingALegEndTakesBackItsThrowsAtTheDouble)
{
    Throw(180, kLeftPlayer);
    Throw(60, kRightPlayer);
    Throw(180, kLeftPlayer);
    // One dart at the double without a hit, recorded for the left side's second visit.
    ASSERT_TRUE(Recorder->AddThrowsOnDouble(0, 1, 0));
    Throw(60, kRightPlayer);
    Checkout(141, 3);
    // Two more darts at the double with one hit, recorded after the leg has ended and so belonging
    // to the checkout.
    ASSERT_TRUE(Recorder->AddThrowsOnDouble(0, 2, 1));
    const auto hits = [this] {
        return std::pair{Number(QStringLiteral("SELECT ThrowsOnDouble FROM Hits WHERE MatchId=? AND PlayerId=?"),
                                {Match, kLeftPlayer}),
                         Number(QStringLiteral("SELECT Hits FROM Hits WHERE MatchId=? AND PlayerId=?"),
                                {Match, kLeftPlayer})};
    };
    EXPECT_EQ(hits(), (std::pair<qint64, qint64>(3, 1)));
    UndoLast();
    // 3 - 2 = 1 throw and 1 - 1 = 0 hits: the missed dart of the earlier visit has to survive the
    // undo.
    EXPECT_EQ(hits(), (std::pair<qint64, qint64>(1, 0))) << "only what came with the checkout is taken back";
    // 360 points in 6 darts are the two 180s alone; nothing of the won leg is left in the row.
    EXPECT_EQ(Row(kLeftPlayer), (Counts{360, 6, 0, 0, 0, 0, 2, 0}));
    EXPECT_EQ(Row(kRightPlayer), (Counts{120, 6, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SinglesRecording, UndoGivesTheBestShotBackAsItWasBeforeTheLeg)
{
    // Leg 1: the left checks out 141; leg 2: the left checks out 100.
    Throw(180, kLeftPlayer);
    Throw(60, kRightPlayer);
    Throw(180, kLeftPlayer);
    Throw(60, kRightPlayer);
    Checkout(141, 3);
    // The right side starts leg 2. The left then scores 180, 180 and 41, which leaves 100.
    Throw(60, kRightPlayer);
    Throw(180, kLeftPlayer);
    Throw(60, kRightPlayer);
    Throw(180, kLeftPlayer);
    Throw(60, kRightPlayer);
    Throw(41, kLeftPlayer);
    Throw(60, kRightPlayer);
    Checkout(100, 3);
    EXPECT_EQ(Row(kLeftPlayer).BestShot, 141);
    UndoLast();
    // The undo has to restore the value held before the leg end. Clearing it, or taking the undone
    // checkout as the best, would lose the 141 of leg 1.
    EXPECT_EQ(Row(kLeftPlayer).BestShot, 141) << "the smaller checkout never replaced it";
    // The seven visits of leg 2, then the first checkout.
    for (int i = 0; i < 8; ++i)
        UndoLast();
    // No checkout is left, so the value falls back to 0 and not to the last one known.
    EXPECT_EQ(Row(kLeftPlayer).BestShot, 0) << "with the first leg's checkout undone";
    EXPECT_EQ(Row(kLeftPlayer).Legswon, 0);
    EXPECT_EQ(Row(kRightPlayer).LegsPlayed, 0);
    EXPECT_EQ(Checkouts(), std::vector<DartsOutRow>{});
}

TEST_F(SinglesRecording, ACorrectedMaximumLeavesTheRowAndTheSheetOnceEach)
{
    Throw(180, kLeftPlayer);
    Throw(60, kRightPlayer);
    Script().Number(100);
    ASSERT_TRUE(Recorder->CorrectScore(0, 0));
    Count(kLeftPlayer, 100, 3);
    // Taking the old visit out has to remove its 180 from the count of maximums as well as its
    // points.
    Count(kLeftPlayer, -180, -3);
    CheckRows("180 corrected to 100");
    // The sheet keeps counts of its own, which have to follow the correction just as the database
    // row does.
    EXPECT_EQ(Left.Maximums(), 0);
    EXPECT_EQ(Left.Tons(), 1);
}

TEST_F(SinglesRecording, ARefusedVisitWritesNothingAndLeavesNothingToUndo)
{
    Throw(180, kLeftPlayer);
    // 181 is more than three darts can score. A refusal is a successful result holding false,
    // while an error is kept for a failure to store, as the next test shows.
    const Result<bool> refused = Recorder->EnterScore(181);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused.value());
    // The refused visit does not pass the turn on.
    EXPECT_EQ(Recorder->Side(), 1);
    CheckRows("after the refused visit");
    UndoLast();
    Want = {};
    // The left player's row stays in the table with its counts at zero. The right player never
    // scored, so no row is expected for him.
    Want.Players[kLeftPlayer] = {};
    CheckRows("the 180 undone");
    EXPECT_EQ(Left.PointsLeft(), 501);
    // Undo with an empty history answers false and reports no error. Had the refused visit been
    // recorded, it would have been undone here.
    EXPECT_FALSE(Recorder->Undo().value()) << "nothing left to undo";
}

TEST_F(SinglesRecording, AVisitAndItsBackupLandTogetherOrNotAtAll)
{
    Throw(180, kLeftPlayer);
    // While this object lives, the recorder cannot write to the database.
    const auto lock = HoldWriteLock();
    const Result<bool> visit = Recorder->EnterScore(60);
    EXPECT_FALSE(visit);
    EXPECT_FALSE(visit.error().isEmpty());
    EXPECT_EQ(Row(kRightPlayer), Counts{});
    TQovRestore state;
    ASSERT_TRUE(state.Load(Match, Db()).valueOr(false));
    // The backup still shows the right side without a visit. If it had moved on alone, a resumed
    // match would hold a 60 that the statistics lack.
    EXPECT_EQ(state.Rightside.Scorestext, QString()) << "the backup did not move on without the statistics";
}

TEST_F(SinglesRecording, ACheckoutThatCannotBeStoredLeavesNothingAndTheSheetsBeforeIt)
{
    Throw(180, kLeftPlayer);
    Throw(60, kRightPlayer);
    Throw(180, kLeftPlayer);
    Throw(100, kRightPlayer);
    // The visits are kept as text, so that both sheets can be compared whole after the failure.
    const QString leftVisits = Visits(Left);
    const QString rightVisits = Visits(Right);
    {
        // The lock ends with this block, so that the same checkout can be stored afterwards.
        const auto lock = HoldWriteLock();
        // The number of darts is asked for even though storing will fail, so an answer has to be
        // ready.
        Script().Darts(3);
        const Result<bool> checkout = Recorder->EnterScore(141);
        EXPECT_FALSE(checkout);
        CheckRows("the failed checkout");
        EXPECT_EQ(Visits(Left), leftVisits);
        EXPECT_EQ(Visits(Right), rightVisits);
        // 501 - 360 = 141: the sheet too has to give up the visit and the won leg, or the left
        // side could not throw it again.
        EXPECT_EQ(Left.PointsLeft(), 141);
        EXPECT_EQ(Left.LegsWon(), 0);
        EXPECT_EQ(Recorder->Side(), 0) << "the left side checks out again";
        EXPECT_EQ(Finished, 0);
    }
    Checkout(141, 3);
    Count(kLeftPlayer, 141, 3);
    Played(kLeftPlayer, true, 141);
    Played(kRightPlayer, false);
    Want.Checkouts.push_back({kLeftPlayer, 9, 141, 1});
    Want.ResultLeft = 1;
    CheckRows("the checkout entered again");
    UndoLast();
    // A failed attempt left in the history would be what this undo takes back, and the rest would
    // not return to 141.
    EXPECT_EQ(Left.PointsLeft(), 141) << "one undo takes the stored checkout back, not the failed one";
    EXPECT_EQ(Visits(Right), rightVisits);
}

class PairsRecording : public RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        Format(TMatchType::mtDoubles, 1);
        // The pair has an id of its own, 100 or 200, apart from the ids 1 to 4 of its partners.
        // Statistics go to the partners and stored checkouts to the pair.
        Left.SetPlayerId(100);
        Left.SetPairPlayer1(1);
        Left.SetPairPlayer2(2);
        Right.SetPlayerId(200);
        Right.SetPairPlayer1(3);
        Right.SetPairPlayer2(4);
    }
};

TEST_F(PairsRecording, EachPartnerIsCountedForHisOwnVisitsAndTheCheckoutAtTheLegEnd)
{
    // Partners take turns within their side: the left rows belong to 1, 2, 1, 2 and the right rows
    // to 3, 4, 3, 4.
    Throw(100, 1);
    Throw(100, 3);
    Throw(140, 2);
    Throw(60, 4);
    Script().Number(100);
    // Row 1 of the right side was thrown by player 4, so the correction has to reach him and not
    // player 3, who opened for the pair.
    ASSERT_TRUE(Recorder->CorrectScore(1, 1));
    Count(4, 100, 3);
    Count(4, -60, -3);
    CheckRows("right corrected 60 to 100");
    const Expected beforeMaximum = Want;
    Throw(180, 1);
    UndoLast();
    Want = beforeMaximum;
    CheckRows("the first partner's 180 undone");
    Throw(180, 1);
    Throw(60, 3);
    CheckRows("before the checkout");

    // The checkout on row 3 is the second partner's: 11 darts in the leg.
    const Expected beforeCheckout = Want;
    // 100 + 140 + 180 + 81 = 501.
    Checkout(81, 2);
    Count(2, 81, 2);
    // Both partners have won the leg, but only the one who threw the checkout has its 81 counted
    // for him.
    Played(2, true, 81);
    Played(1, true);
    Played(3, false);
    Played(4, false);
    // The checkout is stored under the pair's id 100, not under that of player 2.
    Want.Checkouts.push_back({100, 11, 81, 1});
    Want.ResultLeft = 1;
    CheckRows("the pair won the leg");

    UndoLast();
    Want = beforeCheckout;
    CheckRows("checkout undone");
    EXPECT_EQ(Left.PointsLeft(), 81);
}

class TriplesRecording : public RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        Format(TMatchType::mtTriples, 1);
        // The test below uses players 51 to 53 on the left and 61 to 63 on the right; the left
        // side's own id is 500.
        SetTripleSides();
    }
};

TEST_F(TriplesRecording, EachMemberIsCountedForWhatHeThrew)
{
    Throw(100, 51);
    Throw(60, 61);
    Throw(140, 52);
    Throw(60, 62);
    Script().Number(100);
    // The right side's second visit belongs to its second member, player 62.
    ASSERT_TRUE(Recorder->CorrectScore(1, 1));
    Count(62, 100, 3);
    Count(62, -60, -3);
    CheckRows("right's second member corrected");
    const Expected beforeMaximum = Want;
    Throw(180, 53);
    UndoLast();
    Want = beforeMaximum;
    Want.Players[53] = {};  // his row stays, taken back to nothing
    CheckRows("the third member's 180 undone");
    Throw(180, 53);
    Throw(60, 63);

    // The fourth visit is the first member's again.
    const Expected beforeCheckout = Want;
    // 100 + 140 + 180 leaves 81. With three members the fourth visit comes round to player 51
    // again.
    Checkout(81, 3);
    Count(51, 81, 3);
    Played(51, true, 81);
    Played(52, true);
    Played(53, true);
    for (const int opponent : {61, 62, 63})
        Played(opponent, false);
    // Four full visits make 12 darts, stored under the id of the triple.
    Want.Checkouts.push_back({500, 12, 81, 1});
    Want.ResultLeft = 1;
    CheckRows("the triple won the leg");

    UndoLast();
    Want = beforeCheckout;
    CheckRows("checkout undone");
}

TEST_F(SinglesRecording, PentathlonPointsFollowVisitsLegEndsUndoAndARestore)
{
    TQovTopPanelData strip;
    // The strip has to ask for the points; the restore further down shows that without this flag
    // they stay at 0.
    strip.SetShowPentPoints(true);
    Recorder->SetStrip(&strip);
    const auto points = [&strip] { return std::pair{strip.Pentpoints.Leftvalue(), strip.Pentpoints.Rightvalue()}; };
    Throw(100, kLeftPlayer);  // 1 point
    Throw(60, kRightPlayer);
    Throw(140, kLeftPlayer);  // 2
    Throw(100, kRightPlayer);  // 1
    Throw(180, kLeftPlayer);  // 3
    Throw(60, kRightPlayer);
    // 1 + 2 + 3 = 6 for the left. The right has 1 for its 100, and its two visits of 60 give
    // nothing.
    EXPECT_EQ(points(), (std::pair{6, 1}));
    EXPECT_EQ(strip.Pentpointinleg.Leftvalue(), 6);

    // A checkout in 12 darts from 501: 4 bonus points and 2 for the win.
    Checkout(81, 3);
    // 6 + 4 + 2 = 12; the 81 points of the checkout visit add none of their own.
    EXPECT_EQ(points(), (std::pair{12, 1}));
    EXPECT_EQ(Left.Pentpoints(), 12);
    // The undo has to take back the bonus and the points for the win together with the visit.
    UndoLast();
    EXPECT_EQ(points(), (std::pair{6, 1}));
    Checkout(81, 3);

    // A corrected 100 of the right side takes its point off.
    Throw(100, kRightPlayer);
    Script().Number(60);
    ASSERT_TRUE(Recorder->CorrectScore(1, 0));
    // The 100 had raised the right side to 2, and as a 60 it is worth nothing, so 1 remains.
    EXPECT_EQ(points(), (std::pair{12, 1}));
    Throw(140, kLeftPlayer);

    // A resumed match whose log row asks for the points shows them again,
    // counting the stored leg and the running one; without the flag it shows
    // none.
    for (const bool logged : {true, false}) {
        SCOPED_TRACE(logged);
        // The flag is kept in the match's log row, from where the restore reads it.
        ASSERT_TRUE(TQovMatchlog::SetShowPentathlonPoints(Match, logged, Db()));
        ScoreSheet left;
        ScoreSheet right;
        // The two new sheets have to know each other, and the right one its place, before a
        // recorder works on them.
        left.SetOpponentGrid(&right);
        right.SetOpponentGrid(&left);
        right.SetSidePos(TScoreside::ssRight);
        TQovTopPanelData resumedStrip;
        // The strip starts with the opposite setting, so the expected one can only have come from
        // the restore.
        resumedStrip.SetShowPentPoints(!logged);
        TMatchRecorder resumed(left, right, Db());
        resumed.SetStrip(&resumedStrip);
        ASSERT_TRUE(resumed.Restore(Match).valueOr(false));
        EXPECT_EQ(resumedStrip.ShowPentPoints(), logged);
        // 12 from the stored leg and 2 for the 140 of the running one. Only those 2 count for the
        // running leg below.
        EXPECT_EQ(resumedStrip.Pentpoints.Leftvalue(), logged ? 14 : 0);
        EXPECT_EQ(resumedStrip.Pentpoints.Rightvalue(), logged ? 1 : 0);
        EXPECT_EQ(resumedStrip.Pentpointinleg.Leftvalue(), logged ? 2 : 0);
    }
}

class TeamRecording : public RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        // Seventeen legs: sixteen in a fixed order of players and a deciding one if the teams are
        // then level.
        Format(TMatchType::mtTeam, 17, 0, TGameType::gtTeam);
        // Four players on each side; the fifth place is left at 0.
        SetTeamSides({101, 102, 103, 104, 0}, {201, 202, 203, 204, 0});
    }
};

TEST_F(TeamRecording, EveryLegIsCountedForThePlayersOfTheOrderAndTheDecidingLegForTheChosenOnes)
{
    // The playing order of a team of four: the places of the home and the
    // away player in each of the 16 legs.
    const std::array<std::pair<int, int>, 16> order = {{{1, 2}, {2, 1}, {3, 4}, {4, 3}, {2, 2}, {1, 4}, {4, 1},
                                                        {3, 3}, {4, 4}, {1, 1}, {2, 3}, {3, 2}, {1, 3}, {2, 4},
                                                        {3, 1}, {4, 2}}};
    int tieBreaks = 0;
    // Answers the tie-break notice by choosing the players of the deciding leg, as a user would. A
    // failed assertion in here ends only this handler and not the test around it.
    Recorder->OnTeamTieBreak = [this, &tieBreaks](ScoreSheet&) {
        ++tieBreaks;
        ASSERT_TRUE(Recorder->SetDecidingLegPlayers(103, 202));
    };
    for (int leg = 1; leg <= 16; ++leg) {
        const auto [home, away] = order[std::size_t(leg - 1)];
        EXPECT_EQ(Recorder->TeamOrder().Left, home) << "leg " << leg;
        EXPECT_EQ(Recorder->TeamOrder().Right, away) << "leg " << leg;
        // A place in the order gives the player id: leg 1 is {1, 2}, so 101 plays against 202.
        const int left = 100 + home;
        const int right = 200 + away;
        // The starter of each leg wins it: the left side the odd legs.
        if (leg % 2 != 0) {
            // The winner comes first. NineDarter books the whole leg in Want except the match
            // result, which is raised separately.
            NineDarter(left, right, leg);
            ++Want.ResultLeft;
        } else {
            // Leg 16 is thrown visit by visit, because its checkout has to be undone before it is
            // booked.
            if (leg == 16) {
                Throw(180, right);
                Throw(60, left);
                Throw(180, right);
                Throw(60, left);
                Checkout(141, 3);
                // Undone and thrown again, the tie-break comes once more.
                UndoLast();
                CheckRows("leg 16 checkout undone");
                // The undo has to bring back the order of leg 16, which the start of the deciding
                // leg had replaced.
                EXPECT_EQ(Recorder->TeamOrder().Left, home);
                Checkout(141, 3);
                Count(right, 141, 3);
                Played(right, true, 141);
                Played(left, false);
                Want.Checkouts.push_back({right, 9, 141, leg});
            } else {
                NineDarter(right, left, leg);
            }
            ++Want.ResultRight;
        }
        CheckRows(("leg " + std::to_string(leg)).c_str());
    }
    // Once for each of the two checkouts of leg 16.
    EXPECT_EQ(tieBreaks, 2);
    EXPECT_EQ(Left.PairPlayer1(), 103);
    EXPECT_EQ(Right.PairPlayer1(), 202);
    EXPECT_EQ(Recorder->TeamOrder().Left, 0) << "the deciding leg has no order";
    // The choice was made twice but is stored once, so the second has to replace the first or
    // leave it in place.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM TeamMatchLog WHERE MatchId=?"), {Match}), 1);
    // Both players packed into one number: 103 * 1000 + 202 = 103202.
    EXPECT_EQ(Number(QStringLiteral("SELECT Player1*1000+Player2 FROM TeamMatchLog WHERE MatchId=? AND Matchno=17"),
                     {Match}),
              103202);
    // Packed in the same way, 1 * 10 + 2 = 12 stands for team ids 1 and 2.
    EXPECT_EQ(Number(QStringLiteral("SELECT TeamId1*10+TeamId2 FROM TeamMatchLog WHERE MatchId=?"), {Match}), 12);

    // Leg 17 between the chosen players, to the left side.
    int finished = 0;
    Recorder->OnMatchFinished = [&finished](ScoreSheet&) { ++finished; };
    // Odd legs start on the left, and leg 17 keeps to that.
    EXPECT_EQ(Recorder->Side(), 0);
    NineDarter(103, 202, 17);
    ++Want.ResultLeft;
    CheckRows("the deciding leg");
    EXPECT_EQ(finished, 1);
}

TEST_F(TeamRecording, CorrectionsAndUndosInATeamLegAreCountedForThePlayersOfItsOrder)
{
    // Leg 1 is played by the home team's first and the away team's second.
    Throw(100, 101);
    Throw(60, 202);
    Script().Number(100);
    // Side 1, row 0 is the away player's opening visit, so the change has to reach 202, who plays
    // second in his team but first in the order.
    ASSERT_TRUE(Recorder->CorrectScore(1, 0));
    Count(202, 100, 3);
    Count(202, -60, -3);
    CheckRows("the away player's 60 corrected to 100");
    const Expected beforeMaximum = Want;
    Throw(180, 101);
    UndoLast();
    Want = beforeMaximum;
    CheckRows("the home player's 180 undone");
    EXPECT_EQ(Recorder->Side(), 0);
    // The undone visit stays within leg 1, so the pairing of places 1 and 2 has to remain.
    EXPECT_EQ(Recorder->TeamOrder().Left, 1);
    EXPECT_EQ(Recorder->TeamOrder().Right, 2);
}

TEST_F(TeamRecording, AResumedTeamLegGoesOnWithThePlayersOfItsOrder)
{
    NineDarter(101, 202, 1);
    ++Want.ResultLeft;
    // Leg 2 (home second against away first) starts on the right.
    Throw(100, 201);
    CheckRows("leg 2 begun");

    const auto match = Resume();
    ASSERT_TRUE(match);
    TMatchRecorder& resumed = *match->Recorder;
    EXPECT_EQ(resumed.TeamOrder().Left, 2);
    EXPECT_EQ(resumed.TeamOrder().Right, 1);
    // The right side has already thrown in this leg, so the restored recorder has to go on with
    // the left.
    EXPECT_EQ(resumed.Side(), 0);
    const Result<bool> taken = resumed.EnterScore(60);
    // The first part asks whether the visit could be stored, the second whether it was accepted.
    ASSERT_TRUE(taken && taken.value());
    // The visit goes straight to the resumed recorder and not through Throw, so it is booked by
    // hand.
    Count(102, 60, 3);
    for (const auto& [player, counts] : Want.Players)
        EXPECT_EQ(Row(player), counts) << "player " << player;
}

TEST_F(TeamRecording, ADecidingLegResumedWithoutItsChosenPlayersWritesNoRowForNobody)
{
    AddTeamsOfFour();
    // Sixteen legs, each won by its starter, leave the match level; nobody
    // chooses the deciding leg's players (the dialog was closed).
    for (int leg = 1; leg <= 16; ++leg) {
        // The ids are worked out from the recorder's own order; the test of the whole match
        // compares that order with the full table.
        const int home = 100 + Recorder->TeamOrder().Left;
        const int away = 200 + Recorder->TeamOrder().Right;
        leg % 2 != 0 ? NineDarter(home, away, leg) : NineDarter(away, home, leg);
    }
    // NineDarter leaves the result to the test: eight odd legs go to the left and eight even ones
    // to the right.
    Want.ResultLeft = 8;
    Want.ResultRight = 8;
    CheckRows("level after sixteen legs");

    // The match is resumed at the deciding leg and played out.
    const auto match = Resume();
    ASSERT_TRUE(match);
    TMatchRecorder& resumed = *match->Recorder;
    // Played without choosing anybody, the leg has to be accepted although there is no player to
    // count it for.
    for (const int score : {180, 60, 180, 60}) {
        const Result<bool> taken = resumed.EnterScore(score);
        ASSERT_TRUE(taken && taken.value());
    }
    Script().Darts(3);
    const Result<bool> taken = resumed.EnterScore(141);
    ASSERT_TRUE(taken && taken.value());
    // Darts at the double take a path of their own into Hits, so they are recorded too, to show
    // that no row without a player appears there.
    ASSERT_TRUE(resumed.AddThrowsOnDouble(resumed.Side(), 1, 1));

    // The leg itself is still saved, with one row for each side.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FLegnum=17"), {Match}), 2);
    // Nor does the rebuild of the match's statistics give the leg to anybody.
    for (const bool rebuilt : {false, true}) {
        if (rebuilt) {
            const Result<TRebuildAllResult> done = RebuildAllMatchStats({}, Db());
            ASSERT_TRUE(done);
            ASSERT_TRUE(done.value().Ok()) << done.value().FirstError.toStdString();
        }
        // A table name cannot be bound as a parameter, so it is put into the statement as text.
        for (const char* table : {"SingleStats", "DartsOut", "Hits"})
            EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PlayerId<=0 OR PlayerId IS NULL")
                                 .arg(QLatin1StringView(table))),
                      0)
                << table << (rebuilt ? " after the rebuild" : "");
        // Want was not touched for leg 17, so a player who was given any part of it by mistake
        // would differ here.
        for (const auto& [player, counts] : Want.Players)
            EXPECT_EQ(Row(player), counts) << "player " << player << (rebuilt ? " after the rebuild" : "");
    }
}

TEST_F(TeamRecording, ADecidingLegChoiceThatCannotBeStoredLeavesTheSheetsAsTheyWere)
{
    {
        const auto lock = HoldWriteLock();
        EXPECT_FALSE(Recorder->SetDecidingLegPlayers(103, 202));
    }
    // 0 means that no player is chosen. The sheets may take the choice only once it has been
    // stored.
    EXPECT_EQ(Left.PairPlayer1(), 0);
    EXPECT_EQ(Right.PairPlayer1(), 0);
    EXPECT_EQ(Recorder->TeamOrder().Left, 1) << "the order of the running leg stays";
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM TeamMatchLog")), 0);
    // With the lock gone the same call succeeds, so the failure left nothing behind that blocks a
    // second try.
    ASSERT_TRUE(Recorder->SetDecidingLegPlayers(103, 202));
    EXPECT_EQ(Left.PairPlayer1(), 103);
    EXPECT_EQ(Right.PairPlayer1(), 202);
}

// The knockout draw places of the match take the legs each side has won after
// every leg; the places of another match stay as they are.
TEST_F(SinglesRecording, TheDrawPlacesOfTheMatchTakeTheLegsWonAfterEveryLeg)
{
    // The first two places belong to this match. The third has the same left player in another
    // match and holds 7, so an update that looked only at the player would change it.
    Exec(QStringLiteral("INSERT INTO Draw (TournamentId,Matchnum,PlayerId,MatchId,Legswon) "
                        "VALUES (1,1,?,?,0),(1,1,?,?,0),(1,2,?,?,7)"),
         {kLeftPlayer, Match, kRightPlayer, Match, kLeftPlayer, Match + 1});
    const auto places = [this] {
        const QString legs = QStringLiteral("SELECT Legswon FROM Draw WHERE MatchId=? AND PlayerId=?");
        return QStringLiteral("%1-%2").arg(Number(legs, {Match, kLeftPlayer})).arg(Number(legs, {Match, kRightPlayer}));
    };
    NineDarter(kLeftPlayer, kRightPlayer, 1);
    EXPECT_EQ(places(), QStringLiteral("1-0"));
    NineDarter(kRightPlayer, kLeftPlayer, 2);
    // Both places are looked up after each leg, so the side that lost has to keep the number it
    // had.
    EXPECT_EQ(places(), QStringLiteral("1-1"));
    // Three different values were written to this match's places by now at most, and none of them
    // may have reached the other one.
    EXPECT_EQ(Number(QStringLiteral("SELECT Legswon FROM Draw WHERE MatchId=?"), {Match + 1}), 7);
}

// A round-robin fixture takes the result of its match when the match is over:
// while it runs (after each leg, after a program that was ended, after the
// winning visit was undone) the fixture holds no result.
TEST_F(SinglesRecording, ARoundRobinFixtureHoldsTheResultOnlyOnceTheMatchIsOver)
{
    // A fixture is stored twice, once from each player's view, with player and opponent swapped.
    // Both rows carry the match id and start without legs.
    for (const auto& [player, opponent] : {std::pair{kLeftPlayer, kRightPlayer}, std::pair{kRightPlayer, kLeftPlayer}})
        Exec(QStringLiteral("INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Round,MatchId) "
                            "VALUES (1,1,?,?,1,?)"),
             {player, opponent, Match});
    const auto fixture = [this] {
        const QString legs = QStringLiteral("SELECT Legfor FROM RoundRobinpoints WHERE MatchId=? AND Player=?");
        return QStringLiteral("%1-%2").arg(Number(legs, {Match, kLeftPlayer})).arg(Number(legs, {Match, kRightPlayer}));
    };
    NineDarter(kLeftPlayer, kRightPlayer, 1);
    // The left side leads 1-0, but a running match is shown as 0-0, since a partial result would
    // count in the group's table.
    EXPECT_EQ(fixture(), QStringLiteral("0-0")) << "1-0";
    NineDarter(kRightPlayer, kLeftPlayer, 2);
    EXPECT_EQ(fixture(), QStringLiteral("0-0")) << "1-1";
    // The third leg brings the left side to two won legs, which ends the match.
    NineDarter(kLeftPlayer, kRightPlayer, 3);
    ASSERT_EQ(Finished, 1);
    EXPECT_EQ(fixture(), QStringLiteral("2-1"));
    // Legag holds the legs of the other side: the right player's row has 2, the legs won by the
    // left.
    EXPECT_EQ(Number(QStringLiteral("SELECT Legag FROM RoundRobinpoints WHERE MatchId=? AND Player=?"),
                     {Match, kRightPlayer}),
              2);
    // The match is running again after this undo, so both rows have to give up the result they had
    // just taken.
    UndoLast();
    EXPECT_EQ(fixture(), QStringLiteral("0-0")) << "the winning visit undone";
}
