/*
 * Compares the scoring rules with results worked out independently. Small helpers enumerate the
 * possible throws of one to three darts, and the legality and dart-count functions are checked
 * against them over a whole range of values. Hand-written tables cover what counting cannot give:
 * bands, legs needed, messages, and the way stored indices become match types.
 */
#include "domain/scoring/MatchFormats.h"
#include "domain/scoring/ScoreRules.h"
#include "domain/scoring/ScoreSheet.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace qov;


namespace {

// Every value one dart can score, and the finishing darts (doubles and the bull).
std::vector<int> DartValues()
{
    // Some values occur more than once, 6 for instance as single 6, double 3 and triple 2. That
    // does no harm, as the list is only searched or put into a set.
    std::vector<int> values{25, 50};
    for (int n = 1; n <= 20; ++n) {
        values.push_back(n);
        values.push_back(2 * n);
        values.push_back(3 * n);
    }
    return values;
}

std::vector<int> Doubles()
{
    std::vector<int> values{50};
    for (int n = 1; n <= 20; ++n)
        values.push_back(2 * n);
    return values;
}

// The fewest darts that finish a score on a double, 4 when three are not enough.
int FewestDartsByCounting(int AScore)
{
    const std::vector<int> any = DartValues();
    const std::vector<int> last = Doubles();
    // One dart is tried before two and two before three, so the first hit is the fewest. 100 is no
    // single finish, but 60 and 40 make it, which returns 2.
    for (int d : last)
        if (d == AScore)
            return 1;
    for (int d : last)
        for (int a : any)
            if (a + d == AScore)
                return 2;
    for (int d : last)
        for (int a : any)
            for (int b : any)
                if (a + b + d == AScore)
                    return 3;
    return 4;
}

// Every total of three darts, misses included.
std::set<int> ThreeDartTotals()
{
    std::vector<int> any = DartValues();
    // A miss counts as 0, which brings in totals of fewer than three scoring darts, and 0 itself.
    any.push_back(0);
    std::set<int> totals;
    for (int a : any)
        for (int b : any)
            for (int c : any)
                totals.insert(a + b + c);
    return totals;
}

}  // namespace

TEST(ScoreRules, LegalScoresAreExactlyTheThreeDartTotals)
{
    const std::set<int> totals = ThreeDartTotals();
    // The range runs past both ends, 0 and 180, so values just outside are shown to be refused as
    // well.
    for (int score = -5; score <= 200; ++score)
        EXPECT_EQ(IsLegalScoreValue(score), totals.count(score) == 1) << score;
}

TEST(ScoreRules, LegalOutshotsAreTheFinishesOfThreeDartsAtMost)
{
    for (int score = -5; score <= 200; ++score)
        EXPECT_EQ(IsLegalOutshotValue(score), score >= 2 && FewestDartsByCounting(score) <= 3) << score;
}

TEST(ScoreRules, DartsOfACheckoutFollowTheFewestDartsForEveryFinish)
{
    for (int score = 2; score <= 200; ++score) {
        EXPECT_EQ(ScoreSheet::NumOfDartsOutshot(score), FewestDartsByCounting(score)) << score;
        // The checkout number runs the other way: it is 4 minus the fewest darts, so 40 gives 3
        // and 170 gives 1. Only 4, for no finish, stays 4.
        const int expected = std::map<int, int>{{1, 3}, {2, 2}, {3, 1}, {4, 4}}.at(FewestDartsByCounting(score));
        EXPECT_EQ(ScoreSheet::NumOfDartsCheckout(score), expected) << score;
    }
}

TEST(ScoreRules, DartsOfValuesThatAreNoFinish)
{
    struct Case {
        int score;
        int outshot;
        int checkout;
    };
    // Values below 2 are not refused here: the even ones answer as a one-dart finish and the odd
    // ones as a two-dart finish. The result alone therefore does not tell whether a score is a
    // legal checkout.
    const Case cases[] = {{0, 1, 3},   {-2, 1, 3},  {-40, 1, 3}, {1, 2, 2},   {-1, 2, 2},   {-7, 2, 2},
                          {159, 4, 4}, {162, 4, 4}, {169, 4, 4}, {171, 4, 4}, {180, 4, 4},  {1000, 4, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreSheet::NumOfDartsOutshot(c.score), c.outshot) << c.score;
        EXPECT_EQ(ScoreSheet::NumOfDartsCheckout(c.score), c.checkout) << c.score;
    }
}

TEST(ScoreRules, ThrowsAtADoubleAreOfferedOnlyFromAFinish)
{
    // One throw at a double is lost for each dart needed to set it up: 41 needs one dart first and
    // offers 2, 141 needs two and offers 1. Where there is no finish the result is nullopt, not 0.
    const std::pair<int, std::optional<int>> cases[] = {{40, 3}, {50, 3}, {41, 2}, {100, 2}, {141, 1}, {170, 1},
                                                        {171, std::nullopt}, {159, std::nullopt}, {501, std::nullopt}};
    for (const auto& [before, offered] : cases)
        EXPECT_EQ(ThrowsOnDoubleOffered(before), offered) << before;
}

TEST(ScoreRules, LegsToWinIsHalfPlusOneForEveryFormat)
{
    // Integer half plus one: 5 gives 2 + 1 = 3 and 4 also gives 3. 0 is the exception and stays 0.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 2},  {4, 3},  {5, 3},  {6, 4},
                                         {7, 4}, {8, 5}, {10, 6}, {11, 6}, {17, 9}, {0, 0}};
    for (const auto& [n, need] : cases)
        EXPECT_EQ(LegsToWin(n), need) << n;
    // This one rounds the half up without adding one, so 4 gives 2 here but 3 from LegsToWin.
    // Negative input ends at 0.
    const std::pair<int, int> values[] = {{0, 0}, {-3, 0}, {4, 2}, {5, 3}, {6, 3}, {7, 4}};
    for (const auto& [n, v] : values)
        EXPECT_EQ(BestOfLegsValue(n), v) << n;
}

TEST(ScoreRules, ScoreBandsMeetAtTheirBounds)
{
    // Both sides of each bound are listed. 181 falls back to None, so the top band does not run on
    // above 180.
    const std::pair<int, ScoreBand> cases[] = {
        {0, ScoreBand::None},      {99, ScoreBand::None},         {100, ScoreBand::Ton},
        {139, ScoreBand::Ton},     {140, ScoreBand::TonPlus},     {177, ScoreBand::TonPlus},
        {179, ScoreBand::TonPlus}, {180, ScoreBand::Maximum},     {181, ScoreBand::None},
        {-100, ScoreBand::None},
    };
    for (const auto& [score, band] : cases)
        EXPECT_EQ(ScoreBandOf(score), band) << score;
}

class SheetMessagesTest : public qov::test::TestEnvironment {};

TEST_F(SheetMessagesTest, ScoreAndOutshotChecksShowTheirMessagesOnlyWhereDue)
{
    EXPECT_TRUE(ScoreSheet::IsScoreLegal(0));
    EXPECT_TRUE(ScoreSheet::IsScoreLegal(177));
    EXPECT_FALSE(ScoreSheet::IsScoreLegal(163));
    EXPECT_FALSE(ScoreSheet::IsScoreLegal(-1));
    // Of the four outshots refused here only 159 leaves a message; 171, 181 and 0 are turned down
    // silently. The list at the end checks this for all calls together, and their order.
    EXPECT_FALSE(ScoreSheet::IsOutShotLegal(159, false));
    EXPECT_FALSE(ScoreSheet::IsOutShotLegal(171, true));
    EXPECT_FALSE(ScoreSheet::IsOutShotLegal(181, false));
    EXPECT_FALSE(ScoreSheet::IsOutShotLegal(0, false));
    EXPECT_TRUE(ScoreSheet::IsOutShotLegal(170, false));
    EXPECT_EQ(Script().MessageTexts(),
              QStringList({QStringLiteral("163 is not a legal score !"), QStringLiteral("-1 is not a legal score !"),
                           QStringLiteral("159 is not a legal outshot !")}));
}

TEST(MatchFormats, InitMatchTurnsTheStoredIndicesIntoTypes)
{
    ScoreSheet sheet;
    // The same 10 and 3 sets give a set match here and a leg match for the next sheet, where the
    // last three flags are false.
    sheet.InitMatch(0, 10, 4, 6, 5, 3, true, true, true);
    EXPECT_EQ(sheet.GameType(), TGameType::gtSetMatch);
    EXPECT_EQ(sheet.MatchType(), TMatchType::mtTriples);
    EXPECT_EQ(sheet.PlayerType(), TPlayerType::ptMixedTriples);
    EXPECT_EQ(sheet.BestOfSets(), 3);
    EXPECT_EQ(sheet.GameFormat(), 501);
    // A first argument of 0 yields the format 501 but no start points; these appear only with
    // InitNewLeg. The sheet set up with 301 below has its points at once.
    EXPECT_EQ(sheet.StartPoints(), 0);
    sheet.InitNewLeg();
    EXPECT_EQ(sheet.StartPoints(), 501);

    ScoreSheet legs;
    legs.InitMatch(301, 10, 3, 1, 7, 3, false, false, false);
    EXPECT_EQ(legs.GameType(), TGameType::gtLegMatch);
    EXPECT_EQ(legs.MatchType(), TMatchType::mtDoubles);
    EXPECT_EQ(legs.BestOfSets(), 0);
    EXPECT_EQ(legs.PointsLeft(), 301);

    ScoreSheet odd;
    // Indices outside the known values, 99, 42 and -1, fall back to leg match, singles and men.
    odd.InitMatch(501, 99, 42, -1, 3, 0, false, false, false);
    EXPECT_EQ(odd.GameType(), TGameType::gtLegMatch);
    EXPECT_EQ(odd.MatchType(), TMatchType::mtSingles);
    EXPECT_EQ(odd.PlayerType(), TPlayerType::ptMen);
}

TEST(MatchFormats, GameTypeOfADrawMatch)
{
    struct Case {
        int legs;
        int sets;
        int index;
        bool playAll;
        TGameType type;
        int indexAfter;
    };
    // An even number of legs without sets gives gtPremier, unless all legs are played or the index
    // says otherwise. The index is also rewritten: 2 becomes 1, 3 becomes 1 and 4 becomes 2, but 5
    // becomes 4.
    const Case cases[] = {
        {4, 0, 0, false, TGameType::gtPremier, 0},  {4, 0, 0, true, TGameType::gtLegMatch, 0},
        {5, 0, 0, false, TGameType::gtLegMatch, 0}, {4, 0, 2, false, TGameType::gtLegMatch, 1},
        {4, 3, 4, false, TGameType::gtTeam, 2},     {5, 3, 0, false, TGameType::gtSetMatch, 0},
        {6, 0, 5, false, TGameType::gtPremier, 4},  {6, 0, 3, false, TGameType::gtLegMatch, 1},
    };
    for (const Case& c : cases) {
        // The function changes its index argument, so it gets a copy and the table stays as it is.
        int index = c.index;
        EXPECT_EQ(GameTypeFromFormat(c.legs, c.sets, index, c.playAll), c.type) << c.legs << "/" << c.index;
        EXPECT_EQ(index, c.indexAfter);
    }
}

TEST(MatchFormats, SixNationsLegsFollowThePlayerType)
{
    EXPECT_EQ(SixNationsFixedLegs(TPlayerType::ptBoys), 25);
    EXPECT_EQ(SixNationsFixedLegs(TPlayerType::ptGirls), 9);
    EXPECT_EQ(SixNationsFixedLegs(TPlayerType::ptMixedTriples), 25);
    EXPECT_EQ(SixNationsFixedLegs(TPlayerType::ptMixedPairs), 9);
}
