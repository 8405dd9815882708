/*
 * Checks that correcting an earlier visit and undoing a visit keep the figures of a score sheet
 * consistent. The tests set up a format, enter visits, take a Counters record and, where needed, a
 * GetUndoData snapshot, then change the sheet and compare it with the record. Answers to dialogs
 * are queued on Script() before the call that asks for them, and Log collects the events that the
 * sheets raise. Because earlier steps raise events and messages too, Log and the shown messages
 * are cleared just before the action where a test examines them.
 */
#include "tests/domain/scoring/SheetFixture.h"

#include <gtest/gtest.h>

#include <array>

using namespace qov;

namespace {

// The counters that a correction or an undo must bring back.
struct Counters {
    // Of fills these members by position, so their order here and there must stay the same;
    // swapping two ints would compile without complaint.
    int PointsLeft, TotalInLeg, DartsUsed, TotalPoints, TotalDarts, Tons, TonPlus, Maximums, LegsWon, SetsWon,
        LegNum, BestLeg, HighestOutshot, CurrentPos, ScoresEntered;
    QString Text;

    static Counters Of(const ScoreSheet& S)
    {
        return {S.PointsLeft(),  S.TotalInLeg(), S.DartsUsed(),      S.TotalPoints(), S.TotalDarts(),
                S.Tons(),        S.TonPlus(),    S.Maximums(),       S.LegsWon(),     S.SetsWon(),
                S.LegNum(),      S.BestLeg(),    S.HighestOutshot(), S.CurrentPos(),  S.ScoresEntered(),
                S.GetTextFromGrid()};
    }
    // The defaulted comparison covers every member, so a counter added to the struct is compared
    // without further work.
    bool operator==(const Counters&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, which is why it stands in the
// namespace of Counters, and prints readable values when a comparison fails.
void PrintTo(const Counters& C, std::ostream* AOut)
{
    *AOut << "left " << C.PointsLeft << " leg " << C.TotalInLeg << " darts " << C.DartsUsed << " points "
          << C.TotalPoints << "/" << C.TotalDarts << " tons " << C.Tons << "/" << C.TonPlus << "/" << C.Maximums
          << " legs " << C.LegsWon << " sets " << C.SetsWon << " legnum " << C.LegNum << " best " << C.BestLeg
          << " out " << C.HighestOutshot << " pos " << C.CurrentPos << " entered " << C.ScoresEntered << " text "
          << C.Text.toStdString();
}

// The end flags of a leg, a set and the match.
std::array<bool, 3> EndFlags(const ScoreSheet& S)
{
    // Kept apart from Counters so that a test can require the flags to have particular values as
    // well as to stay unchanged.
    return {S.GameShot(), S.SetEnd(), S.Matchend()};
}

}  // namespace

class Correction : public TwoSheets {};

TEST_F(Correction, ACorrectedVisitMovesItsCountersAndThePointsLeftBelowIt)
{
    Format(TGameType::gtLegMatch, 5);
    // From 501 the three visits leave 321, 221 and 176.
    Visit(Left, 180);
    Visit(Left, 100);
    Visit(Left, 45);
    Log.clear();
    Script().Number(60);
    Left.EditScore(0);
    EXPECT_EQ(Left.Maximums(), 0);
    EXPECT_EQ(Left.Tons(), 1);
    // Changing 180 to 60 gives back 120 points, so every balance from that row down rises by 120:
    // 441, 341 and 296. The total falls from 325 to 205, while the darts stay at 9 because no
    // visit was added.
    EXPECT_EQ(Left.PointsLeft(), 176 + 120);
    EXPECT_EQ(Left.TotalPoints(), 205);
    EXPECT_EQ(Left.TotalDarts(), 9);
    EXPECT_EQ(Left.DartsUsed(), 9);
    EXPECT_EQ(Left.ScoresEntered(), 3);
    // The text lists score and points left in turn, row by row.
    EXPECT_EQ(Left.GetTextFromGrid(), QStringLiteral("60;441;100;341;45;296;"));
    EXPECT_EQ(Log, QStringList({QStringLiteral("L:ScoreEntered 60"), QStringLiteral("L:ScoreDone 60"),
                                QStringLiteral("L:CorrectedScore 180 11 0")}));
    const auto& asked = Script().Shown().back();
    EXPECT_EQ(asked.caption, QStringLiteral("Edit score"));
    EXPECT_EQ(asked.text, QStringLiteral("Enter correct score :"));
}

TEST_F(Correction, RefusedCorrectionsChangeNothing)
{
    struct Case {
        std::vector<int> visits;
        int opponentVisits;  // of 60, thrown first
        int row;
        std::optional<int> answer;
        const char* message;  // the start of the one message shown
    };
    // With 180 and 140, row 1 starts from 321: 359 is more than that and 320 would leave 1. In the
    // fifth case 141 would finish from 141, but the opponent has four visits against three. In the
    // last, 159 leaves 162 before the final visit, which would then have to be an impossible
    // checkout. An answer of nullopt cancels the dialog.
    const Case cases[] = {
        {{180, 140}, 0, 0, std::nullopt, ""},
        {{180, 140}, 0, 1, 359, "Illegal score !\r\nScore too high or points left equals to 1"},
        {{180, 140}, 0, 1, 320, "Illegal score !\r\nScore too high or points left equals to 1"},
        {{180, 140}, 0, 0, 163, "163 is not a legal score !"},
        {{180, 180, 60}, 4, 2, 141, "The score you put in triggers a game shot"},
        {{180, 100, 162}, 0, 1, 159, "162 is not a legal outshot !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or(-1));
        // A match won two sets to none leaves every end flag set; the visits
        // stand on the leg after it.
        Format(TGameType::gtSetMatch, 3, 3);
        // Four legs in a row make two sets of two legs, which decides a match over three sets.
        PlayLegs("LLLL");
        ASSERT_EQ(EndFlags(Left), (std::array{true, true, true}));
        for (int i = 0; i < c.opponentVisits; ++i)
            Visit(Right, 60);
        for (int score : c.visits)
            ASSERT_TRUE(Visit(Left, score));
        const Counters before = Counters::Of(Left);
        Script().ClearShown();
        Log.clear();
        Script().Number(c.answer);
        Left.EditScore(c.row);
        EXPECT_EQ(Counters::Of(Left), before);
        EXPECT_EQ(EndFlags(Left), (std::array{true, true, true}));
        const QStringList messages = Script().MessageTexts();
        // An empty expected text means that nothing may be shown, as after a cancelled dialog.
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages.first().startsWith(QString::fromLatin1(c.message))) << messages.first().toStdString();
        } else {
            EXPECT_TRUE(messages.isEmpty());
        }
        // A refused correction must not raise any event either, since listeners would take it for
        // a real change.
        EXPECT_TRUE(Log.isEmpty()) << Log.join(u',').toStdString();
    }
}

TEST_F(Correction, RowsWithoutAScoreAskNothing)
{
    Format(TGameType::gtLegMatch, 5);
    Visit(Left, 180);
    Visit(Left, 140);
    const Counters before = Counters::Of(Left);
    Script().ClearShown();
    Log.clear();
    // An empty row of the sheet, and rows outside it.
    for (int row : {2, 4, -1, 12})
        Left.EditScore(row);
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_EQ(Counters::Of(Left), before);
    EXPECT_TRUE(Log.isEmpty()) << Log.join(u',').toStdString();
}

TEST_F(Correction, AGameShotAgainstAnOpponentWhoThrewMoreIsRefused)
{
    Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtSingles, 301);
    Visit(Right, 60);
    Visit(Left, 140);
    Visit(Right, 60);
    Visit(Left, 60);
    Visit(Right, 60);
    const Counters before = Counters::Of(Left);
    // After 140 Left has 161 to go, so 161 in row 1 would end the leg. Left would have thrown two
    // visits and Right has thrown three, which cannot happen if Left finished there.
    Script().Number(161);
    Left.EditScore(1);
    EXPECT_EQ(Counters::Of(Left), before);
    ASSERT_EQ(Script().MessageTexts().size(), 1);
    EXPECT_TRUE(Script().MessageTexts().first().startsWith(
        QStringLiteral("The score you put in triggers a game shot, but your opponent has throw 3 darts more")));
}

TEST_F(Correction, ACheckoutCorrectionAsksTheDartsAndCanBeCancelled)
{
    Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtSingles, 301);
    Visit(Left, 140);
    // One visit by Right against two by Left is a legal state for Left to win, so this time the
    // correction gets as far as the dart question.
    Visit(Right, 60);
    Visit(Left, 60);
    const Counters before = Counters::Of(Left);
    Log.clear();
    // The first answer is the new score, the second cancels the question about the darts.
    Script().Number(161).Darts(std::nullopt);
    Left.EditScore(1);
    // A checkout of 161 takes all three darts, so the dialog may not offer fewer.
    EXPECT_EQ(LastFewestDarts(), 3);
    EXPECT_EQ(Counters::Of(Left), before);
    EXPECT_FALSE(Left.GameShot());
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral(
                  "You have chosen to cancel the correction of the score.\r\nThe score will now reset to old value")});
    EXPECT_EQ(Log, QStringList({QStringLiteral("L:DartsUsedShow"), QStringLiteral("L:NoScore")}));

    // Answered, the corrected visit wins the leg.
    Script().Number(161).Darts(3);
    Left.EditScore(1);
    EXPECT_EQ(Left.LegsWon(), 1);
    EXPECT_EQ(Left.HighestOutshot(), 161);
    // Two visits with three darts each make a leg of 6 darts.
    EXPECT_EQ(Left.BestLeg(), 6);
    EXPECT_EQ(Left.Lastscored(), QStringLiteral("140,161"));
    ASSERT_FALSE(Legs.empty());
    // The sheet goes on to the next leg after the win, so the finished leg is read from its record
    // in Legs.
    EXPECT_EQ(Legs.back().Own->GridText, QStringLiteral("140;161;161;0;"));
    EXPECT_EQ(Legs.back().Outshot, 161);
    EXPECT_EQ(LogCount(QStringLiteral("L:CorrectedScore 60 11 1")), 1);
}

TEST_F(Correction, CorrectingAnEarlierVisitToACheckoutTakesTheLastVisitAsTheCheckout)
{
    Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtSingles, 301);
    Visit(Left, 100);
    Visit(Left, 100);
    Visit(Left, 61);  // 40 left
    // The first visit was 140: the last one, 61, checked out.
    Script().Number(140).Darts(3);
    // With 140 in row 0 the balances become 161, 61 and 0. The leg is won by the last visit, so
    // the outshot is 61 and not the corrected 140.
    Left.EditScore(0);
    EXPECT_EQ(Left.LegsWon(), 1);
    EXPECT_EQ(Left.HighestOutshot(), 61);
    EXPECT_EQ(Legs.back().Own->GridText, QStringLiteral("140;161;100;61;61;0;"));

    // A last visit that is no finish refuses the correction whole.
    Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtSingles, 501);
    Visit(Left, 180);
    Visit(Left, 100);
    Visit(Left, 162);  // 59 left
    const Counters before = Counters::Of(Left);
    Script().Number(159);
    // Row 1 starts from 321, so 159 leaves 162 and the last visit would bring the balance to 0.
    // Since 162 is no possible finish, the change to row 1 must be dropped as well.
    Left.EditScore(1);
    EXPECT_EQ(Counters::Of(Left), before);
    EXPECT_EQ(Script().MessageTexts().last(), QStringLiteral("162 is not a legal outshot !"));
}

class Undo : public TwoSheets {};

TEST_F(Undo, TakingTheLastVisitBackRestoresEveryCounter)
{
    Format(TGameType::gtLegMatch, 5, 0, false, TMatchType::mtDoubles);
    Left.SetPairPlayer1(41);
    Left.SetPairPlayer2(42);
    Visit(Left, 100);
    Visit(Left, 140);
    const Counters before = Counters::Of(Left);
    // The snapshot has to be taken before the visit that is to be undone, as it holds the state to
    // return to.
    const TUndo snapshot = Left.GetUndoData();
    Visit(Left, 180);
    Log.clear();
    Left.Undo(snapshot, true);
    EXPECT_EQ(Counters::Of(Left), before);
    // The counters alone would not show a score left behind in the grid, so the cell of the undone
    // visit is read directly.
    EXPECT_EQ(Left.Cell(0, 2), QString());
    // The third visit (row 2) was thrown by the first player of the pair.
    EXPECT_EQ(Log, QStringList({QStringLiteral("L:Undo"), QStringLiteral("L:AfterUndoEx 41"),
                                QStringLiteral("L:AfterUndo")}));
}

TEST_F(Undo, UndoAcrossTheEndOfALegBringsTheLegBack)
{
    Format(TGameType::gtSetMatch, 3, 3);
    PlayLegs("L");
    Visit(Left, 180);
    Visit(Right, 60);
    Visit(Left, 180);
    Visit(Right, 60);
    const Counters left = Counters::Of(Left);
    const Counters right = Counters::Of(Right);
    // The checkout below starts a new leg on both sheets, so each needs its own snapshot and its
    // own undo.
    const TUndo leftSnapshot = Left.GetUndoData();
    const TUndo rightSnapshot = Right.GetUndoData();
    Script().Darts(3);
    // Two visits of 180 leave 141, so this visit wins the second leg and with it the set.
    Visit(Left, 141);  // the set is won
    ASSERT_EQ(Left.SetsWon(), 1);
    // The new leg has already begun with a full 501, which means that the undo must bring back the
    // previous leg's grid and not just one row.
    ASSERT_EQ(Left.PointsLeft(), 501);

    Left.Undo(leftSnapshot, true);
    Right.Undo(rightSnapshot, false);
    EXPECT_EQ(Counters::Of(Left), left);
    EXPECT_EQ(Counters::Of(Right), right);
    EXPECT_EQ(Left.LegsWon(), 1);
    EXPECT_EQ(Left.SetsWon(), 0);
    EXPECT_EQ(Left.LegNum(), 1);
    EXPECT_EQ(Right.GetTextFromGrid(), QStringLiteral("60;441;60;381;"));
    // The visit list goes on where it stopped.
    Script().Darts(3);
    // Playing the same checkout again shows that the restored sheet can go on, and that the set is
    // counted once and not twice.
    Visit(Left, 141);
    EXPECT_EQ(Left.SetsWon(), 1);
    EXPECT_EQ(Left.LegNum(), 2);
}

TEST_F(Undo, ACorrectionAndItsUndoLeaveTheSheetAsBefore)
{
    Format(TGameType::gtLegMatch, 5);
    Visit(Left, 180);
    Visit(Left, 26);
    // Taken after both visits but before the correction, so the undo has to bring back the 26 and
    // not remove its row.
    const TUndo snapshot = Left.GetUndoData();
    const Counters before = Counters::Of(Left);
    Script().Number(177);
    Left.EditScore(1);
    // The 177 counts here; the 180 in row 0 does not, as it is counted under Maximums.
    EXPECT_EQ(Left.TonPlus(), 1);
    Left.Undo(snapshot, false);
    EXPECT_EQ(Counters::Of(Left), before);
}
