/*
 * Checks which ranking points a cup match brings to each of its two sides. Every row of the table
 * is a WdfCase, which WdfMatchOf turns into the match that WdfAwards takes, and the returned
 * awards are compared with the expected ones. The comparison covers side, field, points and also
 * the order of the awards.
 */
#include "domain/knockout/WdfPoints.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

using WdfF = TWdfField;
// The two amounts differ and neither is zero, so an award given for the wrong result, or left out,
// shows in the comparison.
constexpr int kWdfLoser = 10;
constexpr int kWdfWinner = 20;

// The rows fill this by position, so the order of the members matters. Members with defaults stand
// last so that most rows can leave them out.
struct WdfCase {
    const char* Name;
    int Matchtype;
    int Kind;
    bool FirstRound;
    bool Done;
    int Legs1;
    int Legs2;
    bool Through1;
    bool Through2;
    // Each award names the side as 0 or 1, then the field and the points. An empty list means that
    // neither side gets anything.
    std::vector<TWdfAward> Expected;
    int PlayerType1 = 0;
    const char* Suffix1 = "";
    const char* Suffix2 = "";
    const char* Team1 = "";
    const char* Team2 = "";
};

TWdfMatch WdfMatchOf(const WdfCase& ACase)
{
    TWdfMatch match;
    match.Matchtype = ACase.Matchtype;
    match.TableKind = ACase.Kind;
    match.FirstRound = ACase.FirstRound;
    match.Done = ACase.Done;
    match.LoserPoints = kWdfLoser;
    match.WinnerPoints = kWdfWinner;
    match.Sides[0] = {ACase.Legs1, ACase.Through1, ACase.PlayerType1, QString::fromLatin1(ACase.Suffix1),
                      QString::fromLatin1(ACase.Team1)};
    // Side 2 always gets player type 0, so cases that depend on the type have to put it on side 1.
    match.Sides[1] = {ACase.Legs2, ACase.Through2, 0, QString::fromLatin1(ACase.Suffix2),
                      QString::fromLatin1(ACase.Team2)};
    return match;
}

}  // namespace

TEST(WdfPoints, AwardsBySideMatchTypeTableKindAndRound)
{
    // In singles of kind 0, a beaten side gets points in a later round if its Through flag is set,
    // and none in the first round. Equal legs count as a win for side 2, so 2 to 2 pays side 2.
    // Singles pay nothing until Done is set, the pairs rows pay without it, and unfinished teams
    // of kind 0 get the loser's points on both sides. Where suffix and player type point to
    // different fields, the suffix decides: C with type 3 gives S3, not P2.
    const WdfCase cases[] = {
        // singles
        {"singles not done", 0, 0, false, false, 3, 1, true, true, {}},
        {"singles winner, first round loser gets nothing", 0, 0, true, true, 3, 1, true, true, {{0, WdfF::S1, kWdfWinner}}},
        {"singles later round, loser went through", 0, 0, false, true, 3, 1, true, true, {{1, WdfF::S1, kWdfLoser}, {0, WdfF::S1, kWdfWinner}}},
        {"singles later round, loser came by a bye", 0, 1, false, true, 3, 1, true, false, {{0, WdfF::S1, kWdfWinner}}},
        {"singles side 2 wins", 0, 4, false, true, 1, 3, true, true, {{0, WdfF::S1, kWdfLoser}, {1, WdfF::S1, kWdfWinner}}},
        {"singles equal legs go to side 2", 0, 0, true, true, 2, 2, false, false, {{1, WdfF::S1, kWdfWinner}}},
        {"singles suffixes choose the fields", 0, 0, false, true, 3, 1, true, true, {{1, WdfF::S4, kWdfLoser}, {0, WdfF::S2, kWdfWinner}},
         0, "B", "D"},
        {"singles kind 2, boy first", 0, 2, true, true, 3, 1, false, false, {{1, WdfF::S3, kWdfLoser}, {0, WdfF::S3, kWdfWinner}}, 0, "A", "C"},
        {"singles kind 2, girl first", 0, 2, true, true, 0, 3, false, false, {{0, WdfF::P2, kWdfLoser}, {1, WdfF::P2, kWdfWinner}}, 3},
        {"singles kind 3 suffix wins over girl", 0, 3, true, true, 3, 1, false, false, {{1, WdfF::P2, kWdfLoser}, {0, WdfF::S3, kWdfWinner}},
         3, "C"},
        {"singles no legs, first round", 0, 0, true, true, 0, 0, true, true, {}},
        {"singles no legs, later round", 0, 0, false, true, 0, 0, true, false, {{0, WdfF::S1, kWdfLoser}}},
        {"singles no legs, kind 2", 0, 2, true, true, 0, 0, false, false, {{0, WdfF::S3, kWdfLoser}, {1, WdfF::S3, kWdfLoser}}},
        {"singles unknown kind, no legs", 0, 5, false, true, 0, 0, true, true, {}},
        // pairs
        {"pairs first round winner", 1, 0, true, false, 3, 1, false, false, {{0, WdfF::P1, kWdfWinner}}},
        {"pairs B team by name", 1, 0, false, false, 1, 3, true, true, {{0, WdfF::P2, kWdfLoser}, {1, WdfF::P1, kWdfWinner}}, 0, "", "",
         "Wales B", "Wales"},
        {"pairs dash B", 1, 1, true, false, 3, 1, false, false, {{0, WdfF::P2, kWdfWinner}}, 0, "", "", "Eire-B", ""},
        {"pairs type 2 loser always", 2, 0, true, false, 3, 1, false, false, {{1, WdfF::TKo, kWdfLoser}, {0, WdfF::TKo, kWdfWinner}}},
        {"pairs kind 3 all TKo", 1, 3, false, false, 3, 1, false, false, {{1, WdfF::TKo, kWdfLoser}, {0, WdfF::TKo, kWdfWinner}}},
        {"pairs no legs first round", 1, 0, true, false, 0, 0, false, false, {{0, WdfF::P1, kWdfLoser}, {1, WdfF::P1, kWdfLoser}}},
        {"pairs no legs later round", 1, 4, false, false, 0, 0, false, true, {{1, WdfF::P1, kWdfLoser}}},
        {"pairs no legs kind 2", 1, 2, false, false, 0, 0, false, false, {{0, WdfF::P1, kWdfLoser}, {1, WdfF::P1, kWdfLoser}}},
        // teams
        {"teams not done", 4, 0, true, false, 3, 1, false, false, {{0, WdfF::TKo, kWdfLoser}, {1, WdfF::TKo, kWdfLoser}}},
        {"teams done", 4, 1, true, true, 3, 1, false, false, {{0, WdfF::TKo, kWdfWinner}, {1, WdfF::TKo, kWdfLoser}}},
        {"teams equal legs go to side 2", 4, 4, true, true, 2, 2, false, false, {{1, WdfF::TKo, kWdfWinner}, {0, WdfF::TKo, kWdfLoser}}},
        {"teams kind 2 none", 4, 2, true, true, 3, 1, false, false, {}},
        // others
        {"match type 3 none", 3, 0, true, true, 3, 1, false, false, {}},
    };
    for (const WdfCase& c : cases) {
        // Adds the name of the case to any failure in this pass, as the compared lists don't tell
        // which row they came from.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(WdfAwards(WdfMatchOf(c)), c.Expected);
    }
}

TEST(WdfPoints, NoLoserPointsMeansNothingWritten)
{
    // The same values as the case "teams not done", where both sides get the loser's points.
    WdfCase c{"", 4, 0, true, false, 3, 1, false, false, {}};
    TWdfMatch match = WdfMatchOf(c);
    // Set after WdfMatchOf, which fills in kWdfLoser. With zero points no award may be made at
    // all, not even one of 0.
    match.LoserPoints = 0;
    EXPECT_TRUE(WdfAwards(match).empty());
}

TEST(WdfPoints, FieldNamesAreTheColumns)
{
    // The text must match the spelling of the column, including the small o in TKo.
    EXPECT_EQ(WdfFieldName(WdfF::TKo), QStringLiteral("TKo"));
    EXPECT_EQ(WdfFieldName(WdfF::P2), QStringLiteral("P2"));
    EXPECT_EQ(WdfFieldName(WdfF::S4), QStringLiteral("S4"));
}
