/*
 * Checks the arithmetic of knockout draws from 8 to 2048 places, then the geometry and labels
 * built on it. Boxes are numbered from 0 through the first round, then through each later round,
 * so the final has index places - 2. The size tests compare the draw-type helper with the
 * box-numbering functions and follow winners from box to box. The layout tests compare calculated
 * rectangles with the same numbering, then drive a DrawSheet through changes of size, draw type
 * and round formats and read back the result.
 */
#include "domain/knockout/BoxNumbering.h"
#include "domain/knockout/DrawHelper.h"
#include "domain/knockout/DrawLayout.h"
#include "engine/knockout/DrawSheet.h"
#include "tests/support/TextPrinting.h"

#include <gtest/gtest.h>

using namespace qov;


namespace {

// The tests cast these values to int and use them as exponents, so the enumerators must run from 0
// for dr8 to 8 for dr2048 without gaps.
constexpr TDrawType AllSizes[] = {TDrawType::dr8,   TDrawType::dr16,  TDrawType::dr32,
                                  TDrawType::dr64,  TDrawType::dr128, TDrawType::dr256,
                                  TDrawType::dr512, TDrawType::dr1024, TDrawType::dr2048};

// Later tests take their sizes from here; the first test checks the same conversion against an
// independent shift.
int PlacesOf(TDrawType AType)
{
    return TDDrawhelper::DrawtypeToValue(AType, TDHelpertype::hpPlayers);
}

}  // namespace

TEST(DrawSizes, EverySizeHasItsPlacesBoxesRoundsAndFactor)
{
    for (const TDrawType type : AllSizes) {
        const int t = static_cast<int>(type);
        // dr8 has value 0, giving 1 << 3 = 8 places and three rounds; dr2048 has value 8, giving 1
        // << 11 = 2048 places and eleven rounds.
        const int places = 1 << (t + 3);
        SCOPED_TRACE(places);
        EXPECT_EQ(TDDrawhelper::IntToDrawtype(t), type);
        EXPECT_EQ(TDDrawhelper::DrawtypeToValue(type, TDHelpertype::hpPlayers), places);
        EXPECT_EQ(TDDrawhelper::DrawtypeToValue(t, TDHelpertype::hpBoxes), places / 2);
        EXPECT_EQ(TDDrawhelper::DrawtypeToValue(type, TDHelpertype::hpDrawBoxes), places - 1);
        // One less than the box count, because it is the zero-based index of the final: 6 for the
        // seven boxes of dr8.
        EXPECT_EQ(TDDrawhelper::DrawtypeToValue(type, TDHelpertype::hpId), places - 2);
        EXPECT_EQ(TDDrawhelper::ArrayLength(type), t + 3);
        EXPECT_EQ(TDDrawhelper::ArrayLength(t), RoundCount(places));
        EXPECT_EQ(TDDrawhelper::DrawtypeToFactor(type), 1 << t);
        // Distance of each round: the first index and the size of the round before.
        EXPECT_EQ(TDDrawhelper::Distance(type, 1, TDistancetype::dtRound), 0);
        EXPECT_EQ(TDDrawhelper::Distance(type, 1, TDistancetype::dtDistance), 0);
        for (int round = 2; round <= t + 3; ++round) {
            EXPECT_EQ(TDDrawhelper::Distance(type, round, TDistancetype::dtRound), FirstBoxOfRound(places, round));
            EXPECT_EQ(TDDrawhelper::Distance(type, round, TDistancetype::dtDistance), BoxesInRound(places, round - 1));
        }
    }
    // Round 3 of dr8 is the final: it starts at box 6, after four quarter-finals and two
    // semi-finals, and the round before it has 2 boxes.
    EXPECT_EQ(TDDrawhelper::Distance(TDrawType::dr8, 3, TDistancetype::dtRound), 6);
    EXPECT_EQ(TDDrawhelper::Distance(TDrawType::dr8, 3, TDistancetype::dtDistance), 2);
}

TEST(DrawSizes, WinnersOfEveryBoxReachTheFinalThroughTheirRounds)
{
    for (const TDrawType type : AllSizes) {
        const int places = PlacesOf(type);
        const int rounds = RoundCount(places);
        SCOPED_TRACE(places);
        // One counter per box and place, filled while going through the feeders and checked
        // afterwards, so a place that is fed twice or left out shows up.
        std::vector<int> fedUpper(static_cast<std::size_t>(places - 1), 0);
        std::vector<int> fedLower(static_cast<std::size_t>(places - 1), 0);
        for (int m = 0; m < places - 1; ++m) {
            const int round = RoundOfBox(places, m);
            ASSERT_GE(m, FirstBoxOfRound(places, round));
            ASSERT_LT(m, FirstBoxOfRound(places, round) + BoxesInRound(places, round));
            int steps = 0;
            int box = m;
            // A negative next index marks the final. The assertion that each step moves exactly
            // one round on also keeps a wrong mapping from looping for ever.
            while (NextBoxIndex(places, box) >= 0) {
                const int next = NextBoxIndex(places, box);
                ASSERT_EQ(RoundOfBox(places, next), RoundOfBox(places, box) + 1);
                box = next;
                ++steps;
            }
            EXPECT_EQ(box, places - 2);
            EXPECT_EQ(steps, rounds - round);
            if (const int next = NextBoxIndex(places, m); next >= 0) {
                // The condition picks which of the two vectors is incremented. The upper place
                // must come from the first feeding box and the lower from the one after it: in
                // dr8, boxes 2 and 3 feed the two places of box 5.
                ++(GoesToUpperPlace(m) ? fedUpper : fedLower)[static_cast<std::size_t>(next)];
                const int first = FirstFeedingBox(places, next);
                EXPECT_EQ(m, GoesToUpperPlace(m) ? first : first + 1);
            }
        }
        // Every later box is fed once into each place, the first round never.
        for (int m = 0; m < places - 1; ++m) {
            const int expected = m >= places / 2 ? 1 : 0;
            EXPECT_EQ(fedUpper[static_cast<std::size_t>(m)], expected) << m;
            EXPECT_EQ(fedLower[static_cast<std::size_t>(m)], expected) << m;
        }
        // The index just past the final gives a round number one too high rather than an error, so
        // callers have to check the range themselves.
        EXPECT_EQ(RoundOfBox(places, places - 1), rounds + 1);
        EXPECT_EQ(NextBoxIndex(places, places - 2), -1);
    }
    // dr8: the winner of box 3 goes to the lower place of box 5.
    EXPECT_EQ(NextBoxIndex(8, 3), 5);
    EXPECT_FALSE(GoesToUpperPlace(3));
}

TEST(DrawSizes, RoundsAreNamedByTheirDistanceFromTheFinal)
{
    // All three tables are indexed by distance from the final, 0 being the final itself. The short
    // names and the letters differ only there: "Final" against "F".
    const char* names[] = {"Final", "Semi-finals", "Quarter-finals", "Last 16", "Last 32", "Last 64",
                           "Last 128", "Last 256", "Last 512", "Last 1024", "Last 2048"};
    const char* shortNames[] = {"Final", "SF", "QF", "L16", "L32", "L64", "L128", "L256", "L512", "L1024", "L2048"};
    const char* letters[] = {"F", "SF", "QF", "L16", "L32", "L64", "L128", "L256", "L512", "L1024", "L2048"};
    for (int distance = 0; distance <= 10; ++distance) {
        EXPECT_EQ(RoundName(distance), QLatin1String(names[distance]));
        EXPECT_EQ(RoundShortName(distance), QLatin1String(shortNames[distance]));
        EXPECT_EQ(RoundLetters(distance), QLatin1String(letters[distance]));
    }
    EXPECT_TRUE(RoundName(11).isEmpty());

    for (const TDrawType type : AllSizes) {
        const int places = PlacesOf(type);
        const int rounds = RoundCount(places);
        for (int round = 1; round <= rounds; ++round) {
            const int first = FirstBoxOfRound(places, round);
            const int last = first + BoxesInRound(places, round) - 1;
            // Testing both ends of a round catches a boundary that is off by one. In the final
            // both are the same box.
            for (const int box : {first, last}) {
                EXPECT_EQ(DrawSheet::RoundText(box, type), QLatin1String(letters[rounds - round]));
                EXPECT_EQ(DrawSheet::RoundTextEx(box, type), QLatin1String(shortNames[rounds - round]));
            }
        }
        EXPECT_TRUE(DrawSheet::RoundText(places - 1, type).isEmpty());
        EXPECT_TRUE(DrawSheet::RoundTextEx(-1, type).isEmpty());
    }
    EXPECT_EQ(DrawSheet::RoundText(2046, TDrawType::dr2048), QStringLiteral("F"));
    EXPECT_EQ(DrawSheet::RoundText(0, TDrawType::dr2048), QStringLiteral("L2048"));
    // In dr2048 the first round takes boxes 0 to 1023 and the second 1024 to 1535, so box 1500
    // belongs to "L1024".
    EXPECT_EQ(DrawSheet::RoundText(1500, TDrawType::dr2048), QStringLiteral("L1024"));
    EXPECT_EQ(DrawSheet::RoundTextEx(6, TDrawType::dr8), QStringLiteral("Final"));
}

TEST(DrawLayout, BoxesStandInRoundColumnsCentredOnTheirFeeders)
{
    // 32 places, boxes 190 by 30, gaps of 20, one group and a first top of 70. This gives a step
    // of 50 between first-round boxes and 210 between columns.
    const TDrawGeometry geometry = LayOutBoxes({32, 190, 30, 20, 20, 1, 70, false});
    ASSERT_EQ(geometry.Boxes.size(), 31u);
    for (int m = 0; m < 16; ++m)
        EXPECT_EQ(geometry.Boxes[static_cast<std::size_t>(m)], QRect(26, 70 + m * 50, 190, 30)) << m;
    for (int m = 16; m < 31; ++m) {
        const QRect box = geometry.Boxes[static_cast<std::size_t>(m)];
        // With 32 places the feeders of box m are 2m - 32 and 2m - 31: boxes 0 and 1 for box 16,
        // boxes 28 and 29 for box 30.
        const QRect upper = geometry.Boxes[static_cast<std::size_t>(2 * m - 32)];
        const QRect lower = geometry.Boxes[static_cast<std::size_t>(2 * m - 31)];
        EXPECT_EQ(box.left(), 26 + (RoundOfBox(32, m) - 1) * 210) << m;
        // The box heights cancel out, leaving half the distance between the feeders' tops. For box
        // 16 that is 70 + (120 - 70) / 2 = 95.
        EXPECT_EQ(box.top(), upper.top() + (lower.top() + 30 - upper.top() - 30) / 2) << m;
    }
    EXPECT_EQ(geometry.Boxes[16], QRect(236, 95, 190, 30));
    EXPECT_EQ(geometry.Boxes[30].left(), 26 + 4 * 210);
    // 866 is the left edge of the final, 26 + 4 * 210. The height runs to the bottom of the last
    // first-round box plus 2.
    EXPECT_EQ(geometry.Size, QSize(190 + 866 + 5, 70 + 15 * 50 + 30 + 2));
    // The number sits left of its box and is centred on it: 18 high in a box of 30 leaves 6 above
    // and 6 below.
    EXPECT_EQ(MatchNumberRect(geometry.Boxes[0]), QRect(-1, 76, 26, 18));
}

TEST(DrawLayout, GroupsLeaveAGapBeforeEachFurtherGroup)
{
    const TDrawGeometry plain = LayOutBoxes({64, 190, 30, 20, 20, 1, 70, false});
    const TDrawGeometry grouped = LayOutBoxes({64, 190, 30, 20, 20, 2, 70, false});
    // Two groups split the 32 first-round boxes into 16 and 16, so box 15 stays put and the boxes
    // from 16 on move down by one extra gap of 20.
    EXPECT_EQ(grouped.Boxes[15].top(), plain.Boxes[15].top());
    EXPECT_EQ(grouped.Boxes[16].top(), plain.Boxes[16].top() + 20);
    EXPECT_EQ(grouped.Boxes[17].top(), plain.Boxes[17].top() + 20);
    // Group counts of 0 or above one per box are laid out as one group and
    // one group per box.
    const TDrawGeometry none = LayOutBoxes({64, 190, 30, 20, 20, 0, 70, false});
    EXPECT_EQ(none.Boxes, plain.Boxes);
    const TDrawGeometry many = LayOutBoxes({8, 190, 30, 20, 20, 64, 70, false});
    EXPECT_EQ(many.Boxes[1].top(), 70 + 50 + 20);
    EXPECT_EQ(UsableGroups(0, 64), 1);
    // Eight places have only four first-round boxes, which caps the 64 groups asked for at 4.
    EXPECT_EQ(UsableGroups(64, 8), 4);
}

TEST(DrawLayout, SheetSizesStayEvenAndGroupsFollowTheDrawType)
{
    DrawSheet sheet;
    EXPECT_EQ(sheet.DrawType(), TDrawType::dr32);
    // Odd label heights, label widths and spaces are raised to the next even number, but the width
    // space keeps its odd value. The column step therefore becomes 192 + 15.
    sheet.SetLabelHeight(33);
    EXPECT_EQ(sheet.LabelHeight(), 34);
    sheet.SetLabelWidth(191);
    EXPECT_EQ(sheet.LabelWidth(), 192);
    sheet.SetSpace(7);
    EXPECT_EQ(sheet.Space(), 8);
    sheet.SetWidthSpace(15);
    EXPECT_EQ(sheet.WidthSpace(), 15);
    EXPECT_EQ(sheet.BoxRect(16).left() - sheet.BoxRect(0).left(), 192 + 15);

    sheet.SetDrawType(TDrawType::dr64);
    // The sizes checked here fit one group per 16 first-round boxes, with a minimum of one: 32 /
    // 16 = 2 for dr64 and 1024 / 16 = 64 for dr2048. A single group gets no labels.
    EXPECT_EQ(sheet.Groups(), 2);
    EXPECT_EQ(sheet.GroupLabels().size(), 2u);
    EXPECT_EQ(sheet.GroupLabels()[1].Caption, QStringLiteral("GROUP 2"));
    sheet.SetDrawType(TDrawType::dr2048);
    EXPECT_EQ(sheet.Groups(), 64);
    EXPECT_EQ(sheet.BoxCount(), 2047);
    // This is the highest box index, one below BoxCount.
    EXPECT_EQ(sheet.GetMaxMatches(), 2046);
    EXPECT_EQ(sheet.Roundnum(1500), 2);
    sheet.SetDrawType(TDrawType::dr16);
    EXPECT_EQ(sheet.Groups(), 1);
    EXPECT_TRUE(sheet.GroupLabels().empty());

    EXPECT_EQ(sheet.GetDrawlabel(0)->Index(), 0);
    EXPECT_EQ(sheet.GetDrawlabel(-1), nullptr);
    // dr16 has boxes 0 to 14, so 15 is the first index out of range, even though the sheet held
    // 2047 boxes just before. Callers must expect a null pointer.
    EXPECT_EQ(sheet.GetDrawlabel(15), nullptr);
}

TEST(DrawLayout, RoundLabelsStandAboveTheFirstBoxOfTheirRoundWithTheirFormat)
{
    DrawSheet sheet;
    ASSERT_EQ(sheet.RoundLabels().size(), 5u);
    for (int distance = 0; distance < 5; ++distance) {
        const TSheetLabel& label = sheet.GetBestOfLable(distance);
        // Labels are indexed by distance from the final but boxes by round, so distance 0 maps to
        // round 5 and distance 4 to round 1.
        const QRect box = sheet.BoxRect(FirstBoxOfRound(32, 5 - distance));
        EXPECT_EQ(label.Name, QStringLiteral("drBo%1").arg(distance));
        EXPECT_EQ(label.Caption, RoundName(distance));
        EXPECT_EQ(label.Rect, QRect(box.left() + 2, box.top() - 13 - 1, 190, 13));
    }
    TTourData formats;
    formats.TournamentId = 4;
    formats.Count = 5;
    // Entries count rounds from 1, leaving element 0 unused. Round 5, the final, gets 2 * 5 + 1 =
    // 11 legs, and round 4, the semi-finals, 9 legs plus the sets assigned below.
    for (int k = 1; k <= 5; ++k)
        formats.Data[static_cast<std::size_t>(k)] = {k, k, 2 * k + 1, 0};
    formats.Data[4].BestOfSets = 3;
    sheet.SetTourdataValue(formats);
    sheet.Showbestof();
    EXPECT_EQ(sheet.GetBestOfLable(0).Caption, QStringLiteral("Final - Best of 11 legs"));
    EXPECT_EQ(sheet.GetBestOfLable(1).Caption, QStringLiteral("Semi-finals - Best of 3 sets,9 legs"));
    // The formats describe five rounds and dr64 has six, so the first round's caption is expected
    // to show the plain round name.
    sheet.SetDrawType(TDrawType::dr64);
    sheet.Showbestof();
    EXPECT_EQ(sheet.GetBestOfLable(5).Caption, QStringLiteral("Last 64"));
    // With groups the first round's label stands above the group labels.
    EXPECT_EQ(sheet.GetBestOfLable(5).Rect.top(), 70 - 2 * 13 + 1);
}

TEST(DrawLayout, IdentityTextsOfTheSheet)
{
    DrawSheet sheet;
    sheet.SetTournamentId(12);
    sheet.SetPlayertype(1);
    // The text is a dash, the tournament id 12, the player type 1 and a further 0 that this test
    // does not set.
    EXPECT_EQ(sheet.IdPlayertype(), QStringLiteral("-1210"));
    EXPECT_EQ(sheet.Title(), QStringLiteral("Tournament title"));
    EXPECT_EQ(sheet.Backcolor(), QColor(255, 255, 0));
    // The default dr32 has only 31 boxes, so the draw must grow before box 300 can be fetched and
    // written to.
    sheet.SetDrawType(TDrawType::dr512);
    sheet.GetDrawlabel(300)->SetPlayer1(QStringLiteral("Ann"));
    sheet.Clear(300);
    EXPECT_TRUE(sheet.GetDrawlabel(300)->Player1().isEmpty());
    // Reset restores the draw type as well as the ids, so the sheet is back to 31 boxes and label
    // pointers should be fetched again.
    sheet.Reset();
    EXPECT_EQ(sheet.DrawType(), TDrawType::dr32);
    EXPECT_EQ(sheet.TournamentId(), 0);
    EXPECT_EQ(sheet.IdPlayertype(), QStringLiteral("-000"));
}
