/*
 * Drives score entry through the two sheets of the fixture, from typed visit to counters, grid
 * text and logged events. Format starts a test's leg, Visit enters a score and returns whether it
 * was taken, and Script supplies the answers to questions and records the messages shown. Answers
 * have to be scripted before the visit that asks, because the question is asked and answered
 * inside Visit. Refused visits are checked as closely as accepted ones, since they must leave
 * points, darts and totals as they were.
 */
#include "tests/domain/scoring/SheetFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qov;

class ScoreEntry : public TwoSheets {};

TEST_F(ScoreEntry, RefusedVisitsLeaveTheSheetAndSayWhyWhereDue)
{
    struct Case {
        int left;
        int score;
        const char* message;
    };
    // Several refusals can apply at once, and the table fixes which one is reported. 169 from 169
    // is neither a score nor an outshot, and the score message wins. 159 can be thrown with three
    // darts but not ended on a double, so it gets the outshot message. For the smallest int, 60
    // minus the score no longer fits in an int.
    const Case cases[] = {
        {501, 501, "501 is not a legal score !"},
        {40, 39, ""},
        {40, 41, ""},
        {169, 169, "169 is not a legal score !"},
        {159, 159, "159 is not a legal outshot !"},
        {200, 181, "181 is not a legal score !"},
        {166, 166, "166 is not a legal score !"},
        {165, 165, "165 is not a legal outshot !"},
        {180, 180, "180 is not a legal outshot !"},
        {60, -3, "-3 is not a legal score !"},
        // A bust, or a score that leaves 1, is refused before the score is
        // looked at: no word about it, legal or not.
        {50, 181, ""},
        {164, 163, ""},
        {60, std::numeric_limits<int>::max(), ""},
        {60, std::numeric_limits<int>::min(), "-2147483648 is not a legal score !"},
    };
    for (const Case& c : cases) {
        // The last argument is the start of the leg, so each case begins with exactly the points
        // it needs.
        Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtSingles, c.left);
        Log.clear();
        Script().ClearShown();
        EXPECT_FALSE(Visit(Left, c.score)) << c.left << "/" << c.score;
        EXPECT_EQ(Log, QStringList{QStringLiteral("L:NoScore")});
        // An empty message in the table means that no message at all may appear, not that an empty
        // one is shown.
        const QStringList expected = *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{};
        EXPECT_EQ(Script().MessageTexts(), expected) << c.left << "/" << c.score;
        EXPECT_EQ(Left.PointsLeft(), c.left);
        EXPECT_EQ(Left.DartsUsed(), 0);
        EXPECT_EQ(Left.TotalPoints(), 0);
        EXPECT_EQ(Left.ScoresEntered(), 0);
        EXPECT_EQ(Left.GetTextFromGrid(), QString());
        // A refused checkout must not get as far as asking for the number of darts.
        EXPECT_TRUE(Script().Requests<DartsRequest>().empty());
    }
}

TEST_F(ScoreEntry, VisitsAreWrittenCountedAndAnnounced)
{
    Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtSingles, 1001);
    // The visits add up to 796, which leaves 205 of 1001, so none of them is a checkout and no
    // question comes up. 100 and 139 are the two tons, 140 and 177 the two ton-plus visits, and
    // 180 the maximum. The 0 still counts as a visit of three darts: 7 times 3 is 21.
    const int visits[] = {100, 139, 140, 177, 180, 60, 0};
    for (int score : visits)
        ASSERT_TRUE(Visit(Left, score)) << score;

    EXPECT_EQ(Left.PointsLeft(), 205);
    EXPECT_EQ(Left.TotalInLeg(), 796);
    EXPECT_EQ(Left.TotalPoints(), 796);
    EXPECT_EQ(Left.DartsUsed(), 21);
    EXPECT_EQ(Left.TotalDarts(), 21);
    EXPECT_EQ(Left.Tons(), 2);
    EXPECT_EQ(Left.TonPlus(), 2);
    EXPECT_EQ(Left.Maximums(), 1);
    EXPECT_EQ(Left.ScoresEntered(), 7);
    EXPECT_EQ(Left.CurrentPos(), 7);
    // Six and seven visits need rows beyond the five of a leg.
    EXPECT_EQ(Left.RowCount(), 7);
    // Cell takes the column first, then the row, both from 0. Column 0 holds the score and column
    // 1 the points left after it.
    EXPECT_EQ(Left.Cell(0, 6), QStringLiteral("0"));
    EXPECT_EQ(Left.Cell(1, 6), QStringLiteral("205"));
    EXPECT_EQ(Left.Lastscore(), 0);
    EXPECT_EQ(Left.GetCurrentpos(), 7);
    EXPECT_EQ(Log.mid(0, 2), QStringList({QStringLiteral("L:ScoreEntered 100"), QStringLiteral("L:ScoreDone 100")}));

    Left.InitNewLeg();
    EXPECT_EQ(Left.RowCount(), 5);
    EXPECT_EQ(Left.PointsLeft(), 1001);
    // -1 stands for no visit yet, which keeps a new leg apart from a last visit of 0 as above.
    EXPECT_EQ(Left.Lastscore(), -1);
    EXPECT_EQ(Left.GetCurrentpos(), 0);
}

TEST_F(ScoreEntry, TheDartsQuestionOffersOnlyTheDartsACheckoutCanTake)
{
    struct Case {
        int checkout;
        int fewest;
    };
    // The second number is the lowest count the question may offer. 3 needs a single 1 and double
    // 1, 110 is 60 and the bull, while 99 has no finish in two darts although it is lower than
    // 110.
    const Case cases[] = {
        {2, 1}, {40, 1}, {50, 1}, {3, 2}, {100, 2}, {110, 2}, {99, 3}, {161, 3}, {170, 3},
    };
    for (const Case& c : cases) {
        Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtSingles, c.checkout);
        // Three darts are possible for every checkout in the table, so the visit goes through and
        // the request can be read afterwards.
        Script().Darts(3);
        ASSERT_TRUE(Visit(Left, c.checkout)) << c.checkout;
        EXPECT_EQ(LastFewestDarts(), c.fewest) << c.checkout;
        EXPECT_EQ(Script().Requests<DartsRequest>().back().text, QStringLiteral("Number of darts"));
    }
}

TEST_F(ScoreEntry, TheAnsweredDartsCountTheLeg)
{
    // Three visits, the checkout with one, two or three darts.
    for (int darts = 1; darts <= 3; ++darts) {
        Format(TGameType::gtLegMatch, 0, 0, false, TMatchType::mtSingles, 240);
        Visit(Left, 100);
        Visit(Left, 100);
        Script().Darts(darts);
        ASSERT_TRUE(Visit(Left, 40));
        // The two visits of 100 take six darts and the checkout adds only the answered ones: with
        // one dart the leg counts 7, not 9.
        EXPECT_EQ(Left.BestLeg(), 6 + darts);
        EXPECT_EQ(Left.TotalDarts(), 6 + darts);
        EXPECT_EQ(Left.HighestOutshot(), 40);
        EXPECT_EQ(Left.LegsWon(), 1);
    }
}

TEST_F(ScoreEntry, ACancelledDartsQuestionTakesTheWholeVisitBack)
{
    Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtSingles, 301);
    Visit(Left, 180);
    Log.clear();
    // Taken after the 180, so the comparisons below show that only the refused visit is undone and
    // the earlier one stays.
    const TUndo before = Left.GetUndoData();
    const int enteredBefore = Left.ScoresEntered();

    // Cancelled (or closed), and counts that a 121 cannot take.
    for (const std::optional<int> answer : {std::optional<int>(), std::optional<int>(1), std::optional<int>(2)}) {
        Script().Darts(answer);
        EXPECT_FALSE(Visit(Left, 121));
        const TUndo after = Left.GetUndoData();
        EXPECT_EQ(after.PointsLeft, before.PointsLeft);
        EXPECT_EQ(after.TotalPoints, before.TotalPoints);
        EXPECT_EQ(after.TotalDarts, before.TotalDarts);
        EXPECT_EQ(after.DartsUsed, before.DartsUsed);
        EXPECT_EQ(after.TotalInLeg, before.TotalInLeg);
        EXPECT_EQ(after.Tons, before.Tons);
        EXPECT_EQ(after.Maximums, before.Maximums);
        EXPECT_EQ(after.LegsWon, 0);
        EXPECT_EQ(Left.ScoresEntered(), enteredBefore);
        EXPECT_FALSE(Left.GameShot());
        // The 121 here is the rest after the 180, not a trace of the refused visit of the same
        // value.
        EXPECT_EQ(Left.GetTextFromGrid(), QStringLiteral("180;121;"));
    }
    // Each attempt logs the question and then the refusal. No ScoreEntered or ScoreDone may
    // appear, because listeners would count a visit that was taken back.
    EXPECT_EQ(Log, QStringList({QStringLiteral("L:DartsUsedShow"), QStringLiteral("L:NoScore"),
                                QStringLiteral("L:DartsUsedShow"), QStringLiteral("L:NoScore"),
                                QStringLiteral("L:DartsUsedShow"), QStringLiteral("L:NoScore")}));
}

TEST_F(ScoreEntry, AComputerOpponentChecksOutWithoutAQuestion)
{
    Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtSingles, 170);
    Left.SetAutoplayOn(true);
    ASSERT_TRUE(Visit(Left, 170));
    // No answer was scripted. The sheet settles the count by itself, and for 170 it is 3.
    EXPECT_TRUE(Script().Requests<DartsRequest>().empty());
    EXPECT_EQ(Left.LegsWon(), 1);
    EXPECT_EQ(Left.BestLeg(), 3);
    EXPECT_EQ(Left.HighestOutshot(), 170);
}

// A checkout is taken only with as many darts as it can have been thrown
// with, however they come: given beforehand, answered by the message or
// chosen in the question. Any other count refuses the visit.
TEST_F(ScoreEntry, ACheckoutIsTakenOnlyWithDartsItCanHaveBeenThrownWith)
{
    struct Case {
        int Checkout;
        int Darts;
        const char* Way;
        bool Taken;
    };
    // The fewest darts decide: 141 and 170 need three, 100 needs two and 50 can be hit with one.
    // Each way of giving the count has at least one refused and one accepted case.
    const Case cases[] = {
        {141, 1, "given", false},   {141, 3, "given", true},  {100, 1, "given", false},  {100, 2, "given", true},
        {100, 1, "message", false}, {50, 1, "message", true}, {170, 2, "chosen", false}, {170, 3, "chosen", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Checkout << " in " << c.Darts << " " << c.Way);
        Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtSingles, c.Checkout);
        // A std::string makes the comparisons below compare the text; two const char pointers
        // would compare addresses.
        const std::string way = c.Way;
        if (way == "given")
            Left.SetCheckoutDarts(c.Darts);
        else if (way == "message")
            Script().WhileShown([this, &c] { Left.AnswerDartsQuestion(c.Darts); });
        else
            Script().Darts(c.Darts);
        // The callback given to WhileShown runs inside this call, while the question is open.
        EXPECT_EQ(Visit(Left, c.Checkout), c.Taken);
        EXPECT_EQ(Left.LegsWon(), c.Taken ? 1 : 0);
        // The checkout is the only visit of the leg, so the best leg equals its darts. A refused
        // visit leaves it at 0.
        EXPECT_EQ(Left.BestLeg(), c.Taken ? c.Darts : 0);
        // Sets the count given beforehand back to 0, so that the next case starts without one.
        Left.SetCheckoutDarts(0);
    }
}

TEST_F(ScoreEntry, TheMessageAnswersTheOpenQuestionForTheSheetThatAsks)
{
    Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtSingles, 100);
    // Sent to the other sheet while the question is open: the answer still
    // belongs to the checkout that asks.
    Script().WhileShown([this] {
        // DartsQuestionOpen is static: the state of the question is shared by both sheets, which
        // is why an answer sent through Right can reach Left.
        EXPECT_TRUE(ScoreSheet::DartsQuestionOpen());
        Right.AnswerDartsQuestion(2);
    });
    ASSERT_TRUE(Visit(Left, 100));
    EXPECT_FALSE(ScoreSheet::DartsQuestionOpen());
    EXPECT_EQ(Left.BestLeg(), 2);
    // The answer was used up by the open question. If it stayed behind as a preset on either
    // sheet, a later checkout could be settled without asking.
    EXPECT_EQ(Left.Autodarts(), 0);
    EXPECT_EQ(Right.Autodarts(), 0);

    // 4 closes the question as a cancel.
    Script().WhileShown([this] { Left.AnswerDartsQuestion(4); });
    EXPECT_FALSE(Visit(Left, 100));
    EXPECT_EQ(Left.PointsLeft(), 100);

    // Without an open question the message does nothing.
    Left.AnswerDartsQuestion(3);
    EXPECT_EQ(Left.Autodarts(), 0);
    Script().Darts(3);
    ASSERT_TRUE(Visit(Left, 100));
    // The second leg took three darts, so the best leg stays at 2 while the legs won go up to 2.
    EXPECT_EQ(Left.BestLeg(), 2);
    EXPECT_EQ(Left.LegsWon(), 2);
}

TEST_F(ScoreEntry, WhoThrewARow)
{
    Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtDoubles);
    Left.SetPairPlayer1(5);
    Left.SetPairPlayer2(6);
    // Rows count from 0 and partners alternate: even rows belong to the first player, odd rows
    // such as 3 to the second.
    EXPECT_EQ(Left.CurrentPlayer(0, 0), 5);
    EXPECT_EQ(Left.CurrentPlayer(3, 0), 6);
    Left.SetMatchType(TMatchType::mtTriples);
    const int triples[] = {0, 1, 2, 0, 1, 2, 0};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(Left.CurrentPlayer(row, 0), triples[row]) << row;
    Left.SetMatchType(TMatchType::mtSingles);
    // In singles the row plays no part. A second argument of 0 gives the sheet's own 11, any other
    // value such as 99 comes back unchanged.
    EXPECT_EQ(Left.CurrentPlayer(2, 0), 11);
    EXPECT_EQ(Left.CurrentPlayer(2, 99), 99);
}

TEST_F(ScoreEntry, ResetsClearWhatTheyOwn)
{
    Format(TGameType::gtSetMatch, 3, 3);
    Left.SetPlayerName(QStringLiteral("Anna"));
    Left.SetTeamId(4);
    // A won leg and a further visit fill the counters, so that the zeros checked below come from
    // the reset.
    WinLeg(Left);
    Visit(Left, 100);
    Left.SetTotalegswon(5);

    // A restart clears the score and also the lengths in legs and sets, but keeps name, team, game
    // type and the total of legs won. A format has to be set again before the lengths can be used.
    Left.InitRestartMatch();
    EXPECT_EQ(Left.PointsLeft(), 501);
    EXPECT_EQ(Left.TotalPoints(), 0);
    EXPECT_EQ(Left.LegsWon(), 0);
    EXPECT_EQ(Left.LegNum(), 0);
    EXPECT_EQ(Left.BestOfLegs(), 0);
    EXPECT_EQ(Left.BestOfSets(), 0);
    EXPECT_EQ(Left.ScoresEntered(), 0);
    EXPECT_EQ(Left.Lastscored(), QString());
    EXPECT_EQ(Left.GetTextFromGrid(), QString());
    EXPECT_EQ(Left.Totalegswon(), 5);
    EXPECT_EQ(Left.PlayerName(), QStringLiteral("Anna"));
    EXPECT_EQ(Left.TeamId(), 4);
    EXPECT_EQ(Left.GameType(), TGameType::gtSetMatch);

    // A new match goes further and puts back the defaults for what the restart kept.
    Left.InitNewMatch();
    EXPECT_EQ(Left.Totalegswon(), 0);
    EXPECT_EQ(Left.PlayerName(), QStringLiteral("Player"));
    EXPECT_EQ(Left.TeamId(), 0);
    EXPECT_EQ(Left.GameType(), TGameType::gtLegMatch);
    EXPECT_EQ(Left.GameFormat(), 501);
}
