/*
 * Plans the printed sheet of a darts match and checks where each text lands, without a printer.
 * PlanBdoSheet turns match data, a paper size and a medium into pages of placed items, and the
 * tests find these by box kind and indices through Texts, Text and PageOf. BdoLegsMatch and
 * BdoTeamMatch build the data from legs made by BdoSide, and a test overwrites single fields
 * before it plans. Lengths are in tenths of a millimetre, pages count from 0, and -1 leaves an
 * index open in a lookup.
 */
#include "domain/print/BdoSheetPlan.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The default paper is A4 on its side, 2970 by 2100. A const object without an initializer
// compiles only while the type supplies its own defaults.
const TPrintPaper kA4;

// One side's part in a leg, from its visits and the points it has left. ALeft is taken as given,
// so a caller has to pass a fitting value: 60 and 60 from 501 leave 381.
TBdoLegSide BdoSide(std::vector<int> AScores, int ALeft)
{
    TBdoLegSide side;
    side.Scores = std::move(AScores);
    int points = 0;
    for (const int score : side.Scores)
        points += score;
    // Nothing left means the leg is won.
    side.Won = ALeft == 0;
    side.PointsLeft = ALeft;
    // Each visit counts as three darts, so four visits give 12.
    side.DartsUsed = int(side.Scores.size()) * 3;
    side.DartsForCheckout = 3;
    // The checkout is the last visit. A won side therefore needs at least one score, while a lost
    // side may have an empty list.
    side.Checkout = side.Won ? side.Scores.back() : 0;
    return side;
}

// A singles leg match of ALegs legs, Ann winning each with three visits.
TBdoSheetData BdoLegsMatch(int ALegs)
{
    TBdoSheetData data;
    data.SheetType = TBDOSheetType::stySingles;
    data.Singles = TBdoSinglesFormat::Legs;
    data.Title = u"ANN v BOB"_s;
    data.Players[0].Stats.Name = u"Ann Lee"_s;
    data.Players[1].Stats.Name = u"Bob Ray"_s;
    for (int leg = 0; leg < ALegs; ++leg) {
        TBdoLeg row;
        // 180 + 180 + 141 = 501, so Ann checks out on her ninth dart.
        row.Side[0] = BdoSide({180, 180, 141}, 0);
        row.Side[1] = BdoSide({60, 60}, 381);
        data.Legs.push_back(row);
    }
    // In this format the set result holds the legs won; the right side keeps its default.
    data.Setsleft = ALegs;
    return data;
}

// A team match of AGames games of pairs or players, best of 3; the left side
// wins every game.
TBdoSheetData BdoTeamMatch(int AGames, TBdoMembers AMembers)
{
    TBdoSheetData data;
    data.Members = AMembers;
    data.Bestoflegs = 3;
    // The averages below are per dart and are multiplied by this factor for print: 20.0 shows as
    // 60.
    data.Avefactor = 3;
    for (int g = 0; g < AGames; ++g) {
        TBdoGame game;
        for (int s = 0; s < 2; ++s) {
            // The digits are the game and the side, so "Player 01" is the right player of the
            // first game.
            game.Side[size_t(s)].Names << u"Player %1%2"_s.arg(g).arg(s);
            game.Side[size_t(s)].Averages.push_back(20.0 + s);
            if (AMembers == TBdoMembers::Pairs) {
                game.Side[size_t(s)].Names << u"Partner %1%2"_s.arg(g).arg(s);
                game.Side[size_t(s)].Averages.push_back(10.0);
            }
        }
        TBdoLeg leg;
        leg.Side[0] = BdoSide({100, 140, 180, 81}, 0);
        // The ton sum adds only visits of 100 or more: 100 + 140 + 180 = 420, without the 81.
        leg.Side[0].TonsSum = 420;
        leg.Side[1] = BdoSide({45, 45}, 411);
        // The same leg twice gives the left side 2-0, which decides a best of 3.
        game.Legs = {leg, leg};
        data.Games.push_back(game);
        for (int t = 0; t < 2; ++t) {
            // The flag marks a winner and the last value is the average; the line for the
            // outstanding player draws on both.
            data.Teams[size_t(t)].Members.push_back({u"M%1"_s.arg(g), t == 0, 20.0});
            // The summary table gets one row per person, so two for each game of pairs.
            for (int p = 0; p < (AMembers == TBdoMembers::Pairs ? 2 : 1); ++p) {
                TPrintStatsRow row;
                row.Name = u"Row %1.%2"_s.arg(g).arg(p);
                data.Teams[size_t(t)].Rows.push_back(row);
            }
        }
    }
    data.Setsleft = AGames;
    return data;
}

TEST(BdoSheetPlanTest, TheA4PageHasItsHeaderBandAndBlocksFromTheTop)
{
    TBdoSheetData data = BdoTeamMatch(1, TBdoMembers::Players);
    data.Title = u"HOME v AWAY 1-0"_s;
    data.Footer = u"Tolvane"_s;
    const TBdoSheetPlan plan = PlanBdoSheet(data, kA4, TBdoMedium::Printer);
    ASSERT_FALSE(plan.Texts(TBdoBox::Title).empty());
    ASSERT_FALSE(plan.Texts(TBdoBox::Footer).empty());
    const TPrintItem* title = plan.Texts(TBdoBox::Title).front();
    // The margin of 70 on both sides leaves 2970 - 2 * 70 = 2830 for the title.
    EXPECT_EQ(title->Rect, QRect(70, 70, 2830, 65));
    EXPECT_EQ(title->Height, 50) << "size 6: 5 mm";
    // The first block starts at 170 and is five rows of 36 high, 180 in all. The right side begins
    // at half the paper width, 1485.
    EXPECT_EQ(plan.Texts(TBdoBox::SetNumber).front()->Rect, QRect(70, 170, 60, 180));
    EXPECT_EQ(plan.Texts(TBdoBox::SetNumber, 0, 1).front()->Rect.left(), 1485);
    // The footer ends at 1994 + 36 = 2030, which is 70 above the bottom edge.
    EXPECT_EQ(plan.Texts(TBdoBox::Footer).front()->Rect, QRect(70, 1994, 2830, 36));
    EXPECT_EQ(plan.Texts(TBdoBox::Score).front()->Height, 25) << "size 3: 2.5 mm";
}

TEST(BdoSheetPlanTest, ScoresAreRedFromAHundredAndBoldFromOneHundredAndSeventy)
{
    TBdoSheetData data = BdoLegsMatch(1);
    // The values lie on both sides of the two limits. Only the score list is replaced; the other
    // fields of the leg still belong to the old visits.
    data.Legs[0].Side[0].Scores = {99, 100, 169, 170, 180};
    const TBdoSheetPlan plan = PlanBdoSheet(data, kA4, TBdoMedium::Printer);
    const std::vector<const TPrintItem*> scores = plan.Texts(TBdoBox::Score, 0, 0, 0);
    ASSERT_EQ(scores.size(), 5u);
    const struct {
        bool Red;
        bool Bold;
    } expected[] = {{false, false}, {true, false}, {true, false}, {true, true}, {true, true}};
    for (size_t i = 0; i < 5; ++i) {
        // Comparing two truth values also fails a score that is red when it should not be, such as
        // the 99.
        EXPECT_EQ(scores[i]->Colour == QColor(255, 0, 0), expected[i].Red) << scores[i]->Text.toStdString();
        EXPECT_EQ(scores[i]->Bold, expected[i].Bold) << scores[i]->Text.toStdString();
    }
    EXPECT_FALSE(plan.Texts(TBdoBox::DartsUsed).front()->Bold);
}

TEST(BdoSheetPlanTest, BlockRowsRunFromFiveToThirteen)
{
    const struct {
        int Legs;
        int Rows;
    } cases[] = {{1, 5}, {2, 5}, {3, 5}, {5, 5}, {6, 6}, {7, 7}, {13, 13}, {15, 13}, {0, 5}};
    // Between the limits a block has one row per leg. Fewer than five legs, even none, give 5 rows
    // and more than thirteen give 13.
    for (const auto& c : cases)
        EXPECT_EQ(BdoBlockRows(c.Legs, 3), c.Rows) << c.Legs;
    // A best of 1 still has a grid of three leg rows in its block of five.
    TBdoSheetData data = BdoTeamMatch(1, TBdoMembers::Players);
    // The block stays 180 high and is shared by three leg rows of 60, so the second row starts at
    // 170 + 60.
    data.Bestoflegs = 1;
    const TBdoSheetPlan plan = PlanBdoSheet(data, kA4, TBdoMedium::Printer);
    EXPECT_EQ(plan.Texts(TBdoBox::LegNumber, 0, 0).size(), 3u);
    EXPECT_EQ(plan.Texts(TBdoBox::LegNumber, 0, 0)[1]->Rect.top(), 170 + 60);
}

TEST(BdoSheetPlanTest, AVisitListOfMoreThanFifteenScoresPrintsTheFirstFifteen)
{
    TBdoSheetData data = BdoLegsMatch(1);
    // The round brackets matter: they make 18 visits of 20 each, where braces would make a list of
    // the two numbers 18 and 20.
    data.Legs[0].Side[1].Scores = std::vector<int>(18, 20);
    const TBdoSheetPlan plan = PlanBdoSheet(data, kA4, TBdoMedium::Printer);
    EXPECT_EQ(plan.Texts(TBdoBox::Score, 0, 1, 0).size(), 15u);
}

TEST(BdoSheetPlanTest, SixtyLegsRunOnToASecondLegsPageNumberedOn)
{
    const TBdoSheetPlan plan = PlanBdoSheet(BdoLegsMatch(60), kA4, TBdoMedium::Printer);
    ASSERT_EQ(plan.Pages.size(), 2u);
    // Rows of 36 from 170 on: 47 of them end at 170 + 47 * 36 = 1862. The other 13 legs go to the
    // second page and keep counting from 48.
    EXPECT_EQ(plan.Texts(TBdoBox::LegNumber, 0, 0).size(), 47u);
    const std::vector<const TPrintItem*> second = plan.Texts(TBdoBox::LegNumber, 1, 0);
    ASSERT_EQ(second.size(), 13u);
    EXPECT_EQ(second.front()->Text, u"48"_s);
    EXPECT_EQ(second.back()->Text, u"60"_s);
    EXPECT_EQ(second[1]->Rect.top() - second[0]->Rect.top(), 36);
    // The summary follows the last legs on the second page, so 60 legs need no third one.
    EXPECT_EQ(plan.PageOf(TBdoBox::TableCell), 1);
    EXPECT_EQ(plan.Text(TBdoBox::HeaderStamp).isEmpty(), false);
    EXPECT_EQ(plan.Texts(TBdoBox::FooterStamp).size(), 2u);
}

TEST(BdoSheetPlanTest, TwoLegsFillTwoOfThreeNarrowRowsAndTheStarterDotStays)
{
    const TBdoSheetPlan plan = PlanBdoSheet(BdoLegsMatch(2), kA4, TBdoMedium::Printer);
    const std::vector<const TPrintItem*> legs = plan.Texts(TBdoBox::LegNumber, 0, 0);
    // There is one more leg row than legs played. The third row has its number box but no scores.
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[1]->Rect.top() - legs[0]->Rect.top(), 24) << "a block 72 high, three rows of 24";
    EXPECT_EQ(plan.Texts(TBdoBox::Score, 0, 0, 1).size(), 3u);
    EXPECT_TRUE(plan.Texts(TBdoBox::Score, 0, 0, 2).empty());
}

TEST(BdoSheetPlanTest, ASummaryThatWouldPassTheBottomGoesToANewPage)
{
    // 47 rows fill the page to 1862: no room for the summary.
    const TBdoSheetPlan plan = PlanBdoSheet(BdoLegsMatch(47), kA4, TBdoMedium::Printer);
    ASSERT_EQ(plan.Pages.size(), 2u);
    EXPECT_EQ(plan.PageOf(TBdoBox::TableHeading), 1);
    // On its new page the summary starts at 170, the height at which the first block of a legs
    // page starts.
    EXPECT_EQ(plan.Texts(TBdoBox::TableHeading).front()->Rect.top(), 170);
}

TEST(BdoSheetPlanTest, TheResultTextsAreWinDrawAndLoss)
{
    const struct {
        int Left;
        int Right;
        const char* LeftText;
        const char* RightText;
    } cases[] = {{3, 1, "W", "L"}, {1, 3, "L", "W"}, {2, 2, "D", "D"}};
    for (const auto& c : cases) {
        TBdoSheetData data = BdoLegsMatch(1);
        data.Setsleft = c.Left;
        data.Setsright = c.Right;
        const TBdoSheetPlan plan = PlanBdoSheet(data, kA4, TBdoMedium::Printer);
        // The letter comes from comparing the two set results, not from the legs in the data,
        // which are the same in all three cases. The lookup reads column 1 of the first table row
        // on each side.
        EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 0, 1), QString::fromLatin1(c.LeftText));
        EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 1, 0, 1), QString::fromLatin1(c.RightText));
    }
}

TEST(BdoSheetPlanTest, TheOutstandingPlayerLineNamesTiedWinnersAndNobodyWithoutAWinner)
{
    TBdoSheetData data = BdoTeamMatch(3, TBdoMembers::Players);
    // Bo has the best average but did not win, so he is passed over. Al and Cy tie at 20 * 3 =
    // 60.00 and are both named, in list order.
    data.Teams[0].Members = {{u"Al"_s, true, 20}, {u"Bo"_s, false, 30}, {u"Cy"_s, true, 20}};
    data.Teams[1].Members = {{u"Di"_s, false, 25}, {u"Ed"_s, false, 26}, {u"Fi"_s, false, 27}};
    const TBdoSheetPlan plan = PlanBdoSheet(data, kA4, TBdoMedium::Printer);
    EXPECT_EQ(plan.Text(TBdoBox::OpText, -1, 0), u"Al 60.00, Cy 60.00"_s);
    // No member on the right has won: the label is still printed, but the text beside it is empty.
    EXPECT_TRUE(plan.Text(TBdoBox::OpText, -1, 1).isEmpty());
    EXPECT_EQ(plan.Text(TBdoBox::OpLabel, -1, 1), u"OP:"_s);
}

TEST(BdoSheetPlanTest, PairsShowTwoAveragesTwoNamesAndTheTonSumInTheSetBox)
{
    const TBdoSheetPlan plan = PlanBdoSheet(BdoTeamMatch(2, TBdoMembers::Pairs), kA4, TBdoMedium::Printer);
    EXPECT_EQ(plan.Texts(TBdoBox::AveWhole, 0, 0).size(), 2u);
    // The pair's two averages of 20 and 10 per dart appear as 60 and 30, one below the other by
    // index.
    EXPECT_EQ(plan.Text(TBdoBox::AveWhole, 0, 0, 0), u"60"_s);
    EXPECT_EQ(plan.Text(TBdoBox::AveWhole, 0, 0, 1), u"30"_s);
    // Names are printed in capitals and broken at the blank. The indices are page 0, right side,
    // second name.
    EXPECT_EQ(plan.Text(TBdoBox::PlayerName, 0, 1, 1), u"PARTNER\n01"_s);
    const TPrintItem* tons = plan.Texts(TBdoBox::TonSum, 0, 0).front();
    // Two legs of 420 make 840, shown in hundreds as 8.40.
    EXPECT_EQ(tons->Text, u"8.40"_s);
    EXPECT_EQ(tons->Rect.left(), 70);
    EXPECT_TRUE(tons->Align & Qt::AlignRight);
    // Players' sheets print it at the top left of the player box.
    const TBdoSheetPlan players = PlanBdoSheet(BdoTeamMatch(1, TBdoMembers::Players), kA4, TBdoMedium::Printer);
    EXPECT_EQ(players.Texts(TBdoBox::TonSum, 0, 0).front()->Rect.left(), 70 + 340 - 218);
}

TEST(BdoSheetPlanTest, ASummaryTableLongerThanThePageGoesOnOnTheNextPage)
{
    const TBdoSheetPlan plan = PlanBdoSheet(BdoTeamMatch(13, TBdoMembers::Pairs), kA4, TBdoMedium::Printer);
    // 26 players and the totals fit the A4 summary page; on A6 they do not.
    EXPECT_EQ(plan.Texts(TBdoBox::TableCell, -1, 0, -1, 0).size(), 27u);
    EXPECT_EQ(plan.Texts(TBdoBox::TableHeading, -1, 0, -1, 0).size(), 1u);
    // A6 on its side, half as high as A4, to force the table onto a further page.
    const TPrintPaper a6{1480, 1050, 0, 0};
    const TBdoSheetPlan small = PlanBdoSheet(BdoTeamMatch(13, TBdoMembers::Pairs), a6, TBdoMedium::Printer);
    const std::vector<const TPrintItem*> rows = small.Texts(TBdoBox::TableCell, -1, 0, -1, 0);
    ASSERT_EQ(rows.size(), 27u);
    EXPECT_EQ(rows.back()->Text, u"TOTALS"_s);
    const int last = int(small.Pages.size()) - 1;
    // Row 26 is the totals row. It has to be on the last page and the first row on an earlier one,
    // which shows that the table was really split.
    EXPECT_EQ(small.PageOf(TBdoBox::TableCell, -1, 0, 26, 0), last);
    EXPECT_LT(small.PageOf(TBdoBox::TableCell, -1, 0, 0, 0), last);
    EXPECT_EQ(small.Texts(TBdoBox::TableHeading, -1, 0, -1, 0).size(), 2u) << "each part has its heading row";
    // No row may run below 1050 - 70 - 150 = 830, the space kept for the bottom of the page.
    for (const TPrintItem* row : rows)
        EXPECT_LE(row->Rect.bottom(), 1050 - 70 - 150);
}

// TAVE (column 5): each player's ton average, and "-" in the team's totals
// row, as the running-score sheet prints it; on the singles summary too a
// player's own.
TEST(BdoSheetPlanTest, TheTotalsRowShowsNoTonAverage)
{
    TBdoSheetData data = BdoTeamMatch(3, TBdoMembers::Players);
    data.Teams[0].Rows[0].TonAve = 2.4;
    // The totals get a value of their own so that the "-" cannot be taken for the print of an
    // empty average.
    data.Teams[0].Totals.TonAve = 7.5;
    const TBdoSheetPlan plan = PlanBdoSheet(data, kA4, TBdoMedium::Printer);
    const std::vector<const TPrintItem*> tave = plan.Texts(TBdoBox::TableCell, -1, 0, -1, 5);
    ASSERT_EQ(tave.size(), data.Teams[0].Rows.size() + 1);
    EXPECT_EQ(tave.front()->Text, u"2.40"_s);
    EXPECT_EQ(tave.back()->Text, u"-"_s);
    EXPECT_EQ(plan.Texts(TBdoBox::TableCell, -1, 1, -1, 5).back()->Text, u"-"_s);
}

TEST(BdoSheetPlanTest, SmallAndLargePaperScaleEveryMeasure)
{
    // The sheet's factor starts as a float. The expected value is widened from a float too,
    // because the plain double 0.7060505 differs by more than EXPECT_DOUBLE_EQ allows.
    // PdfPaperScaleFactor below works in double and is compared with plain literals.
    EXPECT_DOUBLE_EQ(PlanBdoSheet(BdoLegsMatch(1), {2100, 1480, 0, 0}, TBdoMedium::Printer).Factor, double(0.7060505f));
    EXPECT_DOUBLE_EQ(PlanBdoSheet(BdoLegsMatch(1), {4200, 2970, 0, 0}, TBdoMedium::Printer).Factor, double(1.4154359f));
    const TBdoSheetPlan a3 = PlanBdoSheet(BdoLegsMatch(1), {4200, 2970, 0, 0}, TBdoMedium::Printer);
    // 25 * 1.4154 is about 35.4, printed as 35.
    EXPECT_EQ(a3.Texts(TBdoBox::Score).front()->Height, 35);
    // The running score's game numbers stand 24 above their boxes, scaled
    // like every measure.
    const TBdoSheetPlan a3Team =
        PlanBdoSheet(BdoTeamMatch(1, TBdoMembers::Players), {4200, 2970, 0, 0}, TBdoMedium::Printer);
    ASSERT_FALSE(a3Team.Texts(TBdoBox::RunningMark, 0, 0).empty());
    // 24 * 1.4154 is about 33.97, so a cut to whole numbers would give 33 and not the 34 wanted
    // here.
    EXPECT_EQ(a3Team.Texts(TBdoBox::RunningMark, 0, 0).front()->Rect.top()
                  - a3Team.Texts(TBdoBox::RunningNumber, 0, 0).front()->Rect.top(),
              34);
    EXPECT_DOUBLE_EQ(PdfPaperScaleFactor(2100, 2970), 1.0);
    EXPECT_DOUBLE_EQ(PdfPaperScaleFactor(1480, 2100), 0.7060505);
    // Both orientations of a paper give the same factor.
    EXPECT_DOUBLE_EQ(PdfPaperScaleFactor(4200, 2970), 1.4154359);
    EXPECT_DOUBLE_EQ(PdfPaperScaleFactor(2970, 4200), 1.4154359);
}

TEST(BdoSheetPlanTest, ThePdfSheetHasItsOwnMarginsOneGridAndAtLeastFiveRows)
{
    const TBdoSheetPlan plan = PlanBdoSheet(BdoLegsMatch(3), kA4, TBdoMedium::Pdf);
    EXPECT_EQ(plan.Texts(TBdoBox::Title).front()->Rect.topLeft(), QPoint(50, 50));
    // Three legs get five rows on the PDF, while the printer sheet above gives two legs only
    // three.
    EXPECT_EQ(plan.Texts(TBdoBox::LegNumber, 0, 0).size(), 5u);
    EXPECT_EQ(plan.Texts(TBdoBox::LegNumber, 0, 0).front()->Rect.top(), 150);
    // The score grid reaches the side's right edge: TNS ends at the half.
    const std::vector<const TPrintItem*> labels = plan.Texts(TBdoBox::ColumnLabel, 0, 0, -1, 20);
    ASSERT_EQ(labels.size(), 1u);
    // The margins of 50 and 30 leave 2890, so the left half ends at 50 + 1445 = 1495.
    EXPECT_EQ(labels.front()->Rect.left() + labels.front()->Rect.width(), 50 + (2970 - 30 - 50) / 2);
    EXPECT_TRUE(plan.Text(TBdoBox::FooterStamp).endsWith(u" - page 1"_s));
    EXPECT_FALSE(plan.Text(TBdoBox::FooterStamp).startsWith(u"Matchdate"_s));
}

}  // namespace
