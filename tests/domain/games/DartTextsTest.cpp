// The darts that the replaying computer announces for its visits, checked
// against an enumeration of the darts of the board made here.

#include "domain/games/DartTexts.h"
#include "domain/scoring/ScoreRules.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <optional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

struct BoardDart {
    int Value = 0;
    bool Finishes = false;  // a double or the bull
};

// Every text a dart can be shown as, with what it scores.
const QHash<QString, BoardDart>& Board()
{
    // Built on the first call and kept for the whole run, so the reference handed out stays valid.
    // It holds 64 texts: 60 singles, doubles and trebles, and the four below.
    static const QHash<QString, BoardDart> board = [] {
        QHash<QString, BoardDart> all;
        for (int n = 1; n <= 20; ++n) {
            all.insert(u"SINGLE %1"_s.arg(n), {n, false});
            all.insert(u"DOUBLE %1"_s.arg(n), {2 * n, true});
            all.insert(u"TREBLE %1"_s.arg(n), {3 * n, false});
        }
        all.insert(u"SINGLE 25"_s, {25, false});
        all.insert(u"BULL"_s, {50, true});
        // Two texts score nothing. Because of them the sums of three darts also cover visits of
        // one or two scoring darts, such as 40 as 20 + 20 + 0.
        all.insert(u"NO SCORE......."_s, {0, false});
        all.insert(u"BOUNCE OUT !!!!"_s, {0, false});
        return all;
    }();
    return board;
}

// The scores three darts can make, and those a checkout can make.
QSet<int> ThreeDartScores(bool ACheckout)
{
    QSet<int> scores;
    // Tries 64 * 64 * 64 combinations. For a checkout only the last dart is tested, which loses no
    // score: a sum does not depend on order, so a finishing dart can always be put last.
    for (const BoardDart& a : Board())
        for (const BoardDart& b : Board())
            for (const BoardDart& c : Board())
                if (!ACheckout || c.Finishes)
                    scores.insert(a.Value + b.Value + c.Value);
    return scores;
}

const QStringList NoScore{u"NO SCORE......."_s, u"NO SCORE......."_s, u"NO SCORE......."_s};

// The sum of the darts, or nothing when a text is no dart of the board.
std::optional<int> Sum(const QStringList& ADarts)
{
    int sum = 0;
    for (const QString& text : ADarts) {
        // The lookup below would give an unknown text the default value 0, and a misspelt dart
        // would pass as one that scores nothing.
        if (!Board().contains(text))
            return std::nullopt;
        sum += Board().value(text).Value;
    }
    return sum;
}

TEST(DartTexts, EveryVisitThatLeavesPointsIsShownAsDartsThatAddUpToIt)
{
    const QSet<int> possible = ThreeDartScores(false);
    // The visit has to stay below the points left: an equal one is a checkout and a higher one a
    // bust. With 2 left only the visits 0 and 1 are tried, and 1 is still shown as scored although
    // it leaves a single point.
    for (const int left : {2, 30, 41, 70, 139, 140, 301, 501}) {
        for (int visit = 0; visit <= 180; ++visit) {
            if (visit >= left)
                continue;
            SCOPED_TRACE(testing::Message() << visit << " with " << left << " left");
            const QStringList darts = DartTexts(visit, left);
            ASSERT_EQ(darts.size(), 3);
            const std::optional<int> sum = Sum(darts);
            ASSERT_TRUE(sum.has_value()) << darts.join(u',').toStdString();
            // Within 0 to 180 there are scores no three darts make, such as 179. These must come
            // back as three scoreless darts, not as the nearest score.
            if (possible.contains(visit)) {
                EXPECT_EQ(*sum, visit) << darts.join(u',').toStdString();
                EXPECT_TRUE(IsLegalScoreValue(visit));
            } else {
                EXPECT_EQ(darts, NoScore);
            }
        }
    }
}

TEST(DartTexts, EveryCheckoutEndsOnADoubleOrTheBull)
{
    const QSet<int> possible = ThreeDartScores(true);
    for (int visit = 1; visit <= 180; ++visit) {
        SCOPED_TRACE(visit);
        const QStringList darts = DartTexts(visit, visit);
        // A visit of 1 also lands here, since the lowest finishing dart is DOUBLE 1 with 2 points.
        if (!possible.contains(visit)) {
            EXPECT_EQ(darts, NoScore);
            EXPECT_FALSE(IsLegalOutshotValue(visit));
            continue;
        }
        // Comparing the optional with a number also fails when a text is no dart of the board, as
        // an empty optional equals no number.
        EXPECT_EQ(Sum(darts), visit) << darts.join(u',').toStdString();
        EXPECT_TRUE(Board().value(darts.at(2)).Finishes) << darts.join(u',').toStdString();
    }
}

TEST(DartTexts, NothingIsScoredForNoScoreABustAndAnImpossibleVisit)
{
    // In order: no score, a bust (60 with 40 left), a score no three darts make, a checkout no
    // three darts make, a negative visit and one above 180.
    EXPECT_EQ(DartTexts(0, 501), NoScore);
    EXPECT_EQ(DartTexts(60, 40), NoScore);
    EXPECT_EQ(DartTexts(179, 501), NoScore);
    EXPECT_EQ(DartTexts(169, 169), NoScore);
    EXPECT_EQ(DartTexts(-5, 501), NoScore);
    EXPECT_EQ(DartTexts(200, 501), NoScore);
}

TEST(DartTexts, TheRoutesOfTheTellingRows)
{
    struct Case {
        int Visit;
        int Left;
        QStringList Darts;
    };
    const QString none = u"NO SCORE......."_s;
    // The points left change the route. A visit of 100 ends on DOUBLE 10 as a checkout but on
    // TREBLE 20 from 501. The pairs near the end differ by one point left: 25 leaves 16 from 41
    // but 17 from 42, 30 leaves 40 from 70 but 41 from 71, and 99 leaves 40 from 139 but 41 from
    // 140.
    const std::vector<Case> cases{
        // checkouts
        {39, 39, {u"SINGLE 7"_s, none, u"DOUBLE 16"_s}},
        {32, 32, {none, none, u"DOUBLE 16"_s}},
        {38, 38, {u"SINGLE 2"_s, none, u"DOUBLE 18"_s}},
        {7, 7, {u"SINGLE 3"_s, none, u"DOUBLE 2"_s}},
        {25, 25, {u"SINGLE 1"_s, none, u"DOUBLE 12"_s}},
        {170, 170, {u"TREBLE 20"_s, u"TREBLE 20"_s, u"BULL"_s}},
        {167, 167, {u"TREBLE 20"_s, u"TREBLE 19"_s, u"BULL"_s}},
        {164, 164, {u"TREBLE 20"_s, u"TREBLE 18"_s, u"BULL"_s}},
        {161, 161, {u"TREBLE 20"_s, u"TREBLE 17"_s, u"BULL"_s}},
        {160, 160, {u"TREBLE 20"_s, u"TREBLE 20"_s, u"DOUBLE 20"_s}},
        {121, 121, {u"TREBLE 20"_s, u"SINGLE 25"_s, u"DOUBLE 18"_s}},
        {100, 100, {u"SINGLE 20"_s, u"TREBLE 20"_s, u"DOUBLE 10"_s}},
        {97, 97, {u"TREBLE 19"_s, none, u"DOUBLE 20"_s}},
        {57, 57, {none, u"SINGLE 17"_s, u"DOUBLE 20"_s}},
        {41, 41, {u"SINGLE 9"_s, none, u"DOUBLE 16"_s}},
        // visits that leave points
        {1, 501, {u"SINGLE 1"_s, none, none}},
        {40, 501, {u"SINGLE 20"_s, u"SINGLE 20"_s, u"BOUNCE OUT !!!!"_s}},
        {60, 501, {u"SINGLE 20"_s, u"SINGLE 20"_s, u"SINGLE 20"_s}},
        {100, 501, {u"SINGLE 20"_s, u"SINGLE 20"_s, u"TREBLE 20"_s}},
        {120, 501, {u"TREBLE 20"_s, u"TREBLE 20"_s, u"BOUNCE OUT !!!!"_s}},
        {140, 501, {u"TREBLE 20"_s, u"TREBLE 20"_s, u"SINGLE 20"_s}},
        {177, 501, {u"TREBLE 20"_s, u"TREBLE 20"_s, u"TREBLE 19"_s}},
        {180, 501, {u"TREBLE 20"_s, u"TREBLE 20"_s, u"TREBLE 20"_s}},
        {25, 41, {u"SINGLE 9"_s, u"SINGLE 16"_s, none}},
        {25, 42, {u"SINGLE 5"_s, u"TREBLE 5"_s, u"SINGLE 5"_s}},
        {30, 70, {u"SINGLE 20"_s, u"SINGLE 10"_s, none}},
        {30, 71, {u"SINGLE 20"_s, u"SINGLE 5"_s, u"SINGLE 5"_s}},
        {99, 139, {u"TREBLE 20"_s, u"TREBLE 13"_s, none}},
        {99, 140, {u"TREBLE 20"_s, u"SINGLE 20"_s, u"SINGLE 19"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DartTexts(c.Visit, c.Left), c.Darts) << c.Visit << " with " << c.Left << " left";
}

TEST(DartTexts, SomeBigVisitsAreShownAsTheirCheckoutRoutes)
{
    // With 501 left these visits are far from a finish, yet they must give the same three darts as
    // the checkout of that number. Three darts can check out each of them, so the comparison is
    // between real routes.
    for (const int visit : {142, 143, 147, 148, 151, 152, 154, 156, 157})
        EXPECT_EQ(DartTexts(visit, 501), DartTexts(visit, visit)) << visit;
}

}  // namespace
