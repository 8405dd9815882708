/*
 * Compares the checkout tips and the legality checks with finishes worked out independently from
 * the dartboard. BoardDarts lists the darts by name and value; HasFinish searches them for a way
 * to reach a score, and PointsOfFinish adds up the darts of a tip and rejects one that breaks the
 * rules. HasFinish also serves as the reference for IsLegalOutshot, so tips and legality are held
 * to the same rule. The legality tests read the shown messages back through Script().
 */
#include "domain/scoring/CheckoutSuggestion.h"
#include "domain/scoring/LegalScoreChecks.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Every dart of the board by the name a tip gives it, with its value.
std::map<QString, int> BoardDarts()
{
    // These two plus 20 singles, doubles and trebles make 62 names. A single is named by its bare
    // number.
    std::map<QString, int> darts{{u"25"_s, 25}, {u"BULL"_s, 50}};
    for (int n = 1; n <= 20; ++n) {
        darts[QString::number(n)] = n;
        darts[u"D"_s + QString::number(n)] = 2 * n;
        darts[u"T"_s + QString::number(n)] = 3 * n;
    }
    return darts;
}

// The darts that may end a leg: the doubles and the bull.
bool IsFinishingDart(const QString& AName)
{
    // The look-up rejects names such as D21, which start like a double but are not on the board.
    return AName == u"BULL"_s || (AName.startsWith(u'D') && BoardDarts().count(AName) == 1);
}

// Whether three darts at most can finish AScore, counted over the board.
bool HasFinish(int AScore)
{
    // The 0 stands for a dart not thrown, so the loops below cover finishes with one and two darts
    // too.
    std::set<int> any{0};
    std::set<int> last;
    for (const auto& [name, value] : BoardDarts()) {
        any.insert(value);
        if (IsFinishingDart(name))
            last.insert(value);
    }
    for (int a : any)
        for (int b : any)
            if (last.count(AScore - a - b) == 1)
                return true;
    return false;
}

// The points of one way out ("T20-T20-BULL"), or nothing when a dart is not
// on the board, there are more than three or the last does not finish.
std::optional<int> PointsOfFinish(const QString& AWay)
{
    const QStringList darts = AWay.split(u'-');
    const std::map<QString, int> board = BoardDarts();
    // Splitting gives at least one part even for an empty text, so last() is valid here.
    if (darts.size() > 3 || !IsFinishingDart(darts.last()))
        return std::nullopt;
    int points = 0;
    for (const QString& dart : darts) {
        const auto found = board.find(dart);
        if (found == board.end())
            return std::nullopt;
        points += found->second;
    }
    return points;
}

TEST(CheckoutSuggestion, EveryTipFrom2To170IsARealFinish)
{
    for (int score = 2; score <= 170; ++score) {
        const QString tip = CheckoutSuggestion(score);
        // The tip must say NO OUTSHOT exactly where the search over the board finds nothing.
        if (!HasFinish(score)) {
            EXPECT_EQ(tip, u"NO OUTSHOT"_s) << score;
            continue;
        }
        // A tip may offer two ways, and each of them has to add up to the score.
        const QStringList ways = tip.split(u" or "_s);
        EXPECT_LE(ways.size(), 2) << score;
        for (const QString& way : ways)
            EXPECT_EQ(PointsOfFinish(way), score) << score << ": " << way.toStdString();
    }
}

TEST(CheckoutSuggestion, NumbersOutsideTheFinishesHaveNoTip)
{
    // Scores below 1 or above 170 give an empty text, those in between without a finish give NO
    // OUTSHOT. For 159 the bull would leave 109 and D20 would leave 119, and neither can be made
    // with two darts. For 50 the tip is 18 + 32, not the bull.
    const std::pair<int, QString> cases[] = {
        {0, QString()},           {-2, QString()},          {171, QString()},       {180, QString()},
        {1, u"NO OUTSHOT"_s},     {159, u"NO OUTSHOT"_s},   {169, u"NO OUTSHOT"_s}, {170, u"T20-T20-BULL"_s},
        {2, u"D1"_s},             {161, u"T20-T17-BULL"_s}, {50, u"18-D16"_s},
    };
    for (const auto& [score, tip] : cases)
        EXPECT_EQ(CheckoutSuggestion(score), tip) << score;
}

class LegalScoreChecksTest : public qov::test::TestEnvironment {};

TEST_F(LegalScoreChecksTest, OutshotsFollowTheSheetAndReportOnlyWhenAsked)
{
    // The scores run past both ends of the range, and the flag is false, so the loop may not leave
    // a message behind.
    for (int score = -3; score <= 185; ++score)
        EXPECT_EQ(IsLegalOutshot(score, false), score >= 2 && HasFinish(score)) << score;
    EXPECT_TRUE(Script().Shown().empty());

    EXPECT_FALSE(IsLegalOutshot(171, true));
    EXPECT_FALSE(IsLegalOutshot(181, true));
    EXPECT_FALSE(IsLegalOutshot(0, true));
    EXPECT_TRUE(IsLegalOutshot(170, true));
    // Of the three refusals just 171 is reported; 181 and 0 are refused silently even with the
    // flag set.
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"171 is not a legal outshot !"_s});
}

TEST_F(LegalScoreChecksTest, ScoresAreThreeDartTotalsAndZeroOnlyWhenAllowed)
{
    EXPECT_TRUE(IsLegalScore(164, false));
    EXPECT_TRUE(IsLegalScore(167, false));
    EXPECT_TRUE(IsLegalScore(180, false));
    EXPECT_TRUE(IsLegalScore(0, true));
    EXPECT_TRUE(Script().Shown().empty());

    // The flag only decides whether 0 is allowed. Unlike the outshot check, every refusal here
    // shows a message, including the values outside 0 to 180.
    EXPECT_FALSE(IsLegalScore(163, true));
    EXPECT_FALSE(IsLegalScore(0, false));
    EXPECT_FALSE(IsLegalScore(181, true));
    EXPECT_FALSE(IsLegalScore(-1, true));
    EXPECT_EQ(Script().MessageTexts(), (QStringList{u"163 is not a legal score !"_s, u"0 is not a legal score !"_s,
                                                    u"181 is not a legal score !"_s, u"-1 is not a legal score !"_s}));
    for (const auto& shown : Script().Shown())
        EXPECT_EQ(shown.caption, u"Information"_s);
}

}  // namespace
