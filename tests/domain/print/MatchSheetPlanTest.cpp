// What goes on the pages of the match printouts and the alphabetical lists,
// computed without painting.

#include "domain/print/MatchSheetPlan.h"
#include "domain/reports/MatchSheetLayout.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A4 at 96 pixels per inch.
constexpr TSheetPageMetrics kPortrait{793, 1122, 96};
// Width, height and pixels per inch; the two sides are those of the portrait page exchanged. 297
// mm / 25.4 * 96 is 1122.5, cut to 1122.
constexpr TSheetPageMetrics kLandscape{1122, 793, 96};

// ALegs legs of a legs match; each leg adds a leg to alternate sides.
std::vector<TStreamRec> LegsMatch(int ALegs, TGameType AGame = TGameType::gtLegMatch)
{
    // A leg is two neighbouring records, the left side (0) before the right one (1), both with the
    // same leg number.
    std::vector<TStreamRec> legs;
    for (int leg = 1; leg <= ALegs; ++leg)
        for (int side = 0; side < 2; ++side) {
            TStreamRec record;
            record.FLegnum = leg;
            record.FGameType = AGame;
            // The running count of legs won after this leg. Leg 1 gives 1 and 0, leg 2 gives 1 and
            // 1, leg 3 gives 2 and 1.
            record.FLegsWon = (leg + 1 - side) / 2;
            legs.push_back(record);
        }
    return legs;
}

// A set-style match whose sets (or team games) end after the given legs:
// each side's FSetsWon counts the sets ended so far.
std::vector<TStreamRec> SetsMatch(const std::vector<int>& ALegsPerSet, TGameType AGame)
{
    // Leg numbers run on through the sets; the change in FSetsWon is what marks where a set ends.
    std::vector<TStreamRec> legs;
    int number = 0;
    int setsLeft = 0;
    for (size_t set = 0; set < ALegsPerSet.size(); ++set)
        for (int leg = 1; leg <= ALegsPerSet[set]; ++leg) {
            ++number;
            // The count rises before the records of the set's last leg are made, so that leg
            // already carries the new value. For {3, 4, 3} the left side has 0, 0, 1, 1, 1, 1, 2,
            // 2, 2, 3.
            if (leg == ALegsPerSet[set])
                ++setsLeft;
            for (int side = 0; side < 2; ++side) {
                TStreamRec record;
                record.FLegnum = number;
                record.FGameType = AGame;
                // The left side wins each set, so the right side's count stays at 0 and the sum of
                // both is the number of sets ended.
                record.FSetsWon = side == 0 ? setsLeft : 0;
                legs.push_back(record);
            }
        }
    return legs;
}

// Copies the items of one kind in the order of the plan. Tests index the result by leg or by
// header, so that order matters; a kind that does not occur gives an empty vector.
std::vector<TSheetItem> ItemsOf(const TMatchSheetPlan& APlan, TSheetItemKind AKind)
{
    std::vector<TSheetItem> items;
    for (const TSheetItem& item : APlan.Items)
        if (item.Kind == AKind)
            items.push_back(item);
    return items;
}

TEST(MatchSheetFormatTest, TheLongestLegDecidesColumnsAndOrientation)
{
    struct Case {
        int Darts;
        TGameType Game;
        int Columns;
        TPrinterOrientation Orientation;
        int Limit;
    };
    // Three darts make a column: 39 / 3 = 13 still fits portrait paper, 42 / 3 = 14 turns the
    // sheet to landscape and lowers the leg limit. Six Nations stays portrait with 14 columns, and
    // a match without darts has no visit columns but still a valid format.
    const Case cases[] = {
        {39, TGameType::gtLegMatch, 13, TPrinterOrientation::poPortrait, 59},
        {42, TGameType::gtLegMatch, 14, TPrinterOrientation::poLandscape, 25},
        {42, TGameType::gtSixNations, 14, TPrinterOrientation::poPortrait, 59},
        {9, TGameType::gtCounty, 3, TPrinterOrientation::poPortrait, 59},
        {0, TGameType::gtLegMatch, 0, TPrinterOrientation::poPortrait, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Darts);
        const TMatchSheetFormat format = MatchSheetFormat(c.Darts, c.Game, 25);
        EXPECT_EQ(format.Columns, c.Columns);
        EXPECT_EQ(format.Orientation, c.Orientation);
        EXPECT_EQ(format.FirstPageLegLimit, c.Limit);
    }
    // The same 39 darts and game type as in the first case, but with 10 instead of 25 as the third
    // argument: the limit is then 10 + 13 = 23 instead of 59.
    EXPECT_EQ(MatchSheetFormat(39, TGameType::gtLegMatch, 10).FirstPageLegLimit, 10 + 13);
}

TEST(MatchSheetFormatTest, RowCellsMeetAtTheCentreBoxInWholePixels)
{
    // The centre box is wider in a match of sets, by 1.5 mm on either side, so both variants are
    // checked for meeting edges.
    for (const bool sets : {false, true}) {
        const TSheetRowCells cells = SheetRowCells(793, 96, 13, sets, 100, 17);
        // Left plus right is twice the middle: 793 - 1 = 792 puts the centre at pixel 396. For an
        // odd page width the spare pixel is dropped.
        EXPECT_EQ(cells.Centre.left() + cells.Centre.right(), 793 - (793 % 2)) << "centred";
        EXPECT_EQ(cells.Centre.right() - cells.Centre.left(), 2 * (MMtoPix(4, 96) + (sets ? MMtoPix(1.5, 96) : 0)));
        for (const auto& side : cells.Side) {
            // Stops here on a wrong count because the cells 13 (SHOT) and 15 (REST) are read
            // below.
            ASSERT_EQ(side.size(), 16u) << "13 visits, SHOT, DARTS, REST";
            // Neighbouring cells share an edge coordinate, so there is neither a gap nor an
            // overlap when the row is drawn. Widths are therefore taken as right() - left().
            for (size_t cell = 1; cell < side.size(); ++cell)
                EXPECT_EQ(side[cell].left(), side[cell - 1].right()) << cell;
            EXPECT_EQ(side[13].right() - side[13].left(), MMtoPix(6.6, 96));
            EXPECT_EQ(side[15].right() - side[15].left(), MMtoPix(5.5, 96));
        }
        // Both sides run from left to right. Side 0 ends at the centre with its REST cell, and
        // side 1 starts there with its first visit.
        EXPECT_EQ(cells.Side[0].back().right(), cells.Centre.left());
        EXPECT_EQ(cells.Side[1].front().left(), cells.Centre.right());
        EXPECT_GT(cells.Side[0].front().left(), 0);
        EXPECT_LT(cells.Side[1].back().right(), 793);
    }
}

TEST(MatchSheetTotalsTest, CheckoutAndScoreBandsCount)
{
    TSheetSideTotals totals;
    TFakeGrid grid;
    // Score and Rest belong together by index, and a rest is what is left after the visit. The x
    // is no number and adds nothing. The 180 counts although its rest is -40, and the last visit,
    // 121 with rest 0, is the checkout.
    grid.Score = {u"60"_s, u"61"_s, u"100"_s, u"140"_s, u"180"_s, u"x"_s, u"121"_s};
    grid.Rest = {u"441"_s, u"380"_s, u"280"_s, u"140"_s, u"-40"_s, u"121"_s, u"0"_s};
    // The third argument is the number of darts of this leg. It is added to the side's total and,
    // as the leg was won, is a candidate for the best leg.
    const TSheetLegSide side = AddLegToTotals(totals, grid, 15);
    EXPECT_EQ(side.Shot, u"121"_s);
    EXPECT_EQ(side.Darts, u"15"_s);
    EXPECT_EQ(side.Rest, u"0"_s);
    EXPECT_EQ(totals.Score, 60 + 61 + 100 + 140 + 180 + 121);
    EXPECT_EQ(totals.SixtyPlus, 2) << "60 and 61";
    EXPECT_EQ(totals.Tons, 2) << "100 and the 121 checkout";
    EXPECT_EQ(totals.TonPlus, 1);
    EXPECT_EQ(totals.Max, 1);
    // The sum of the visits of 100 and more, 541; the 60 and the 61 are left out of it but are
    // part of Score, which is 662.
    EXPECT_EQ(totals.HighSum, 100 + 140 + 180 + 121);
    EXPECT_EQ(totals.HiOut, 121);
    EXPECT_EQ(totals.BestLeg, 15);
    // Outshots are appended with a comma after each, so the list ends in a comma even with one
    // entry.
    EXPECT_EQ(totals.ShotsOverHundred, u"121,"_s);
    EXPECT_EQ(totals.Darts, 15);

    // A lost leg: no shot, its rest; a longer won leg keeps the best leg.
    TFakeGrid lost;
    // The rest of 456 shows that the leg was not won. Its 3 darts are fewer than 15 and would
    // become the best leg if lost legs were compared too.
    lost.Score = {u"45"_s};
    lost.Rest = {u"456"_s};
    const TSheetLegSide open = AddLegToTotals(totals, lost, 3);
    EXPECT_EQ(open.Shot, QString());
    EXPECT_EQ(open.Rest, u"456"_s);
    TFakeGrid longer;
    // A won leg that is worse in both respects, 21 darts and an outshot of 40, so neither BestLeg
    // nor HiOut may be overwritten by the latest leg.
    longer.Score = {u"40"_s};
    longer.Rest = {u"0"_s};
    AddLegToTotals(totals, longer, 21);
    EXPECT_EQ(totals.BestLeg, 15);
    EXPECT_EQ(totals.HiOut, 121);
    EXPECT_EQ(totals.ShotsOverHundred, u"121,"_s) << "40 is no outshot over 100";
    // Darts of lost legs count in the total as well: 15 + 3 + 21 = 39.
    EXPECT_EQ(totals.Darts, 15 + 3 + 21);
    // A grid without visits has no last row to take the rest from, so the text must stay empty.
    TFakeGrid empty;
    EXPECT_EQ(AddLegToTotals(totals, empty, 0).Rest, QString()) << "a side without visits";
}

TEST(MatchSheetPlanTest, A25LegMatchFitsOnePageAndALongerOneRepeatsItsHeader)
{
    const TMatchSheetFormat portrait = MatchSheetFormat(39, TGameType::gtLegMatch, 25);
    const TMatchSheetPlan plan = PlanMatchSheet(LegsMatch(25), portrait, kPortrait);
    EXPECT_EQ(plan.Pages, 1);
    const std::vector<TSheetItem> rows = ItemsOf(plan, TSheetItemKind::LegRow);
    ASSERT_EQ(rows.size(), 25u);
    for (size_t leg = 0; leg < rows.size(); ++leg) {
        // Number is the leg as printed and counts from 1, while Leg in the items is an index from
        // 0.
        EXPECT_EQ(rows[leg].Number, int(leg) + 1) << "the centre box counts the legs";
        if (leg > 0) {
            EXPECT_EQ(rows[leg].Y - rows[leg - 1].Y, MMtoPix(4.5, 96));
        }
    }
    EXPECT_EQ(ItemsOf(plan, TSheetItemKind::HeaderRow).size(), 1u);
    const std::vector<TSheetItem> totals = ItemsOf(plan, TSheetItemKind::SideTotals);
    ASSERT_EQ(totals.size(), 1u);
    // Totals stand one row height and a 2 mm gap below the top of the last row. The two lengths
    // are converted separately, as converting their sum could give another pixel value.
    EXPECT_EQ(totals[0].Y, rows.back().Y + MMtoPix(4.5, 96) + MMtoPix(2, 96));
    EXPECT_TRUE(ItemsOf(plan, TSheetItemKind::PlayerTables).empty()) << "singles have no player tables";

    // Rows start under the result line and the header at 16 + 3.5 mm and
    // stop at 20 mm above the page's bottom: 57 legs on the first page.
    const TMatchSheetPlan longer = PlanMatchSheet(LegsMatch(60), portrait, kPortrait);
    EXPECT_EQ(longer.Pages, 2);
    const std::vector<TSheetItem> longRows = ItemsOf(longer, TSheetItemKind::LegRow);
    const auto firstOnTwo =
        std::find_if(longRows.begin(), longRows.end(), [](const TSheetItem& AItem) { return AItem.Page == 2; });
    // Must hold before the iterator is read and before the item in front of it is used.
    ASSERT_NE(firstOnTwo, longRows.end());
    // Index 57 is the 58th leg, so page 1 holds 57 legs.
    EXPECT_EQ(firstOnTwo->Leg, 57);
    // The item before it is the last row of page 1. Its lower edge has reached the foot line, so
    // the page breaks after the row that reaches the line and not before it.
    EXPECT_GE((firstOnTwo - 1)->Y + MMtoPix(4.5, 96), 1122 - MMtoPix(20, 96));
    const std::vector<TSheetItem> headers = ItemsOf(longer, TSheetItemKind::HeaderRow);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[1].Page, 2);
    // A header repeated on a new page carries no band with player names above it.
    EXPECT_FALSE(headers[1].Band);
    EXPECT_EQ(ItemsOf(longer, TSheetItemKind::ResultLine).size(), 2u) << "each page repeats the result";

    // Landscape pages are lower: the same 60 legs take 38 a page.
    const TMatchSheetPlan wide =
        PlanMatchSheet(LegsMatch(60), MatchSheetFormat(42, TGameType::gtLegMatch, 25), kLandscape);
    // This format has a first page limit of 25 legs, yet 38 legs stand on page 1: in a legs match
    // the height of the page decides. The other 22 legs follow on page 2.
    EXPECT_EQ(wide.Pages, 2);
    EXPECT_EQ(ItemsOf(wide, TSheetItemKind::LegRow)[38].Page, 2);
    EXPECT_EQ(ItemsOf(wide, TSheetItemKind::LegRow)[37].Page, 1);
}

TEST(MatchSheetPlanTest, ANewSetStartsWithItsHeaderRowAfterAGapAndCountsLegsAgain)
{
    const TMatchSheetPlan plan =
        PlanMatchSheet(SetsMatch({3, 4, 3}, TGameType::gtSetMatch),
                       MatchSheetFormat(39, TGameType::gtSetMatch, 25), kPortrait);
    // Set style comes from the game type and makes the plan look for set ends in FSetsWon, here
    // after legs 3 and 7 of the ten.
    EXPECT_TRUE(plan.SetStyle);
    const std::vector<TSheetItem> headers = ItemsOf(plan, TSheetItemKind::HeaderRow);
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[1].Number, 2);
    EXPECT_EQ(headers[2].Number, 3);
    const std::vector<TSheetItem> rows = ItemsOf(plan, TSheetItemKind::LegRow);
    ASSERT_EQ(rows.size(), 10u);
    // The printed number starts again at 1 with each set although FLegnum in the records runs on
    // to 10.
    const std::vector<int> numbers{1, 2, 3, 1, 2, 3, 4, 1, 2, 3};
    for (size_t leg = 0; leg < rows.size(); ++leg)
        EXPECT_EQ(rows[leg].Number, numbers[leg]) << leg;
    // Row 2 is the last leg of the first set. The next header follows its row height and a 2 mm
    // gap, and the set's first leg then stands 3.5 mm under that header.
    EXPECT_EQ(headers[1].Y, rows[2].Y + MMtoPix(4.5, 96) + MMtoPix(2, 96));
    EXPECT_EQ(rows[3].Y, headers[1].Y + MMtoPix(3.5, 96));
    EXPECT_EQ(plan.Matches, 3);
}

TEST(MatchSheetPlanTest, ACountyMatchNamesEachGameAndMovesItsTablesToAPageOfTheirOwn)
{
    // Games of a single leg are the edge case: each leg ends a game, so a change in the count is
    // found at each of them.
    const TMatchSheetPlan plan =
        PlanMatchSheet(SetsMatch({1, 1, 1}, TGameType::gtCounty), MatchSheetFormat(12, TGameType::gtCounty, 25),
                       kPortrait);
    const std::vector<TSheetItem> headers = ItemsOf(plan, TSheetItemKind::HeaderRow);
    ASSERT_EQ(headers.size(), 3u);
    for (size_t game = 0; game < headers.size(); ++game) {
        EXPECT_TRUE(headers[game].Band) << "the names of the game's players above its header";
        // Leg is the index of the leg the header stands above, here equal to the game's index
        // because a game has one leg.
        EXPECT_EQ(headers[game].Leg, int(game));
    }
    EXPECT_EQ(plan.Matches, 3);
    // Three rows would leave ample room on page 1. The second page exists for the totals and
    // player tables, and it repeats the result line with an offset of 3 mm.
    EXPECT_EQ(plan.Pages, 2);
    const std::vector<TSheetItem> results = ItemsOf(plan, TSheetItemKind::ResultLine);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].Page, 2);
    EXPECT_EQ(results[1].Offset, MMtoPix(3, 96));
    // Uses at(0) because a missing item then throws and fails the test instead of reading past an
    // empty vector.
    EXPECT_EQ(ItemsOf(plan, TSheetItemKind::SideTotals).at(0).Page, 2);
    EXPECT_EQ(ItemsOf(plan, TSheetItemKind::PlayerTables).at(0).Page, 2);

    // A game of one leg that ends the first game gets its own header: the
    // sets are counted from none, not from the first leg's.
    EXPECT_EQ(ItemsOf(plan, TSheetItemKind::LegRow)[1].Y, headers[1].Y + MMtoPix(3.5, 96));

    // On a page tall enough for every game, the first game that ends at leg
    // 59 or later sends the rest to a new page while page 1 is drawn.
    std::vector<int> games(21, 3);
    // 21 games of 3 legs make 63 legs. The page height of 20000 rules out a break at the foot,
    // which leaves the leg limit of 59 as the cause: game 19 ends with leg 57, below it, and game
    // 20 with leg 60, beyond it.
    const TMatchSheetPlan tall = PlanMatchSheet(SetsMatch(games, TGameType::gtCounty),
                                                MatchSheetFormat(12, TGameType::gtCounty, 25), {793, 20000, 96});
    const std::vector<TSheetItem> tallHeaders = ItemsOf(tall, TSheetItemKind::HeaderRow);
    ASSERT_EQ(tallHeaders.size(), 21u);
    EXPECT_EQ(tallHeaders[19].Page, 1) << "game 20 starts at leg 58";
    EXPECT_EQ(tallHeaders[20].Page, 2) << "game 20 ends with leg 60";
    EXPECT_EQ(tall.Pages, 3) << "and the tables have their own page";
}

TEST(MatchSheetPlanTest, SixNationsLeavesAGapAfterEveryRowButDrawsNoSetRows)
{
    // These records count legs and leave FSetsWon unset, so there is no set end to find and a
    // single header is expected.
    std::vector<TStreamRec> legs = LegsMatch(4, TGameType::gtSixNations);
    for (TStreamRec& record : legs)
        record.FMatchType = TMatchType::mtTeam;
    const TMatchSheetPlan plan =
        PlanMatchSheet(legs, MatchSheetFormat(30, TGameType::gtSixNations, 25), kPortrait);
    EXPECT_EQ(ItemsOf(plan, TSheetItemKind::HeaderRow).size(), 1u);
    const std::vector<TSheetItem> rows = ItemsOf(plan, TSheetItemKind::LegRow);
    ASSERT_EQ(rows.size(), 4u);
    // Two separate gaps, converted one by one. They also stand between the header and the first
    // row, not just between rows.
    const int gap = MMtoPix(2, 96) + MMtoPix(1, 96);
    EXPECT_EQ(rows[0].Y, ItemsOf(plan, TSheetItemKind::HeaderRow)[0].Y + MMtoPix(3.5, 96) + gap);
    for (size_t leg = 1; leg < rows.size(); ++leg) {
        EXPECT_EQ(rows[leg].Y - rows[leg - 1].Y, MMtoPix(4.5, 96) + gap);
        EXPECT_EQ(rows[leg].Number, int(leg) + 1);
    }
    EXPECT_EQ(plan.Pages, 2);
}

TEST(LegReportPlanTest, RowsRunOnToANewPageWhenTheyReachTheFoot)
{
    // 28 mm drawing area + 25 mm, rows of 10 mm, the foot 10 mm above the
    // drawing area's bottom on A4 portrait.
    const int top = MMtoPix(28, 96) + MMtoPix(25, 96);
    const int limit = 1122 - MMtoPix(10, 96) - MMtoPix(6, 96) - MMtoPix(10, 96);
    const int step = MMtoPix(10, 96);
    struct Case {
        int Rows;
        std::vector<TLegSheetPage> Pages;
    };
    // The pairs are first row and number of rows. No rows still give one empty page, 23 rows fill
    // a page without starting a second one, and 50 rows split into 23 + 23 + 4.
    const Case cases[] = {
        {0, {{0, 0}}},
        {12, {{0, 12}}},
        {23, {{0, 23}}},
        {24, {{0, 23}, {23, 1}}},
        {50, {{0, 23}, {23, 23}, {46, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rows);
        const std::vector<TLegSheetPage> pages = LegSheetPages(c.Rows, LegSheetRowsPerPage(top, step, limit));
        ASSERT_EQ(pages.size(), c.Pages.size());
        for (size_t page = 0; page < pages.size(); ++page) {
            EXPECT_EQ(pages[page].FirstRow, c.Pages[page].FirstRow);
            EXPECT_EQ(pages[page].Rows, c.Pages[page].Rows);
        }
    }
}

// The letters of a 128-place draw's first round: 128 names, 20 initials.
std::vector<QString> DrawLetters()
{
    // Sorted by letter, as the names of a draw list are: entry * 20 / 128 gives 0 for entries 0 to
    // 6 and 1 from entry 7 on, so a letter has six or seven names.
    std::vector<QString> letters;
    const QString initials = u"ABCDEFGHIJKLMNOPRSTW"_s;
    for (int entry = 0; entry < 128; ++entry)
        letters.push_back(initials.mid(entry * initials.size() / 128, 1));
    return letters;
}

TEST(AlphaListPlanTest, ADrawListOf128EntriesGroupsByLetterAndBreaksPages)
{
    const std::vector<QString> letters = DrawLetters();
    for (const bool pairs : {false, true}) {
        SCOPED_TRACE(pairs ? "pairs" : "singles");
        const TAlphaListGeometry geometry = DrawListGeometry(793, MMtoPix(28, 96), 1063, 96, pairs);
        const std::vector<TAlphaItem> items = PlanAlphaList(letters, geometry);
        // What the walk over the items remembers: the next row expected, the last heading seen,
        // and where the previous item stood, to check that the items come in reading order.
        int row = 0;
        QString letter;
        int lastPage = 1;
        int lastColumn = 1;
        int lastBottom = 0;
        for (const TAlphaItem& item : items) {
            ASSERT_GE(item.Page, lastPage);
            if (item.Page == lastPage && item.Column == lastColumn) {
                EXPECT_GE(item.Rect.top(), lastBottom) << "items of a column stand one under the other";
            }
            lastPage = item.Page;
            lastColumn = item.Column;
            lastBottom = item.Rect.bottom();
            // The equality works both ways: an item is in column 2 exactly if the list is one of
            // pairs and the item starts at the middle of the page, pixel 396.
            EXPECT_EQ(item.Column == 2, pairs && item.Rect.left() == 793 / 2);
            if (!pairs) {
                EXPECT_EQ(item.Column, 1) << "a singles list never uses a second column";
            }
            if (item.Kind == TAlphaItemKind::Letter) {
                // A heading sets the letter for the rows that follow and is not itself a row, so
                // the checks of Index below are skipped.
                letter = item.Letter;
                continue;
            }
            // Comparing and counting in one step finds rows that are lost, doubled or out of
            // order.
            EXPECT_EQ(item.Index, row++) << "the rows in the list's order";
            EXPECT_LT(item.Rect.bottom(), 1063) << "no row below the page's foot";
            // The second column starts without a heading.
            if (item.Column == 2 && item.Rect.top() == MMtoPix(28, 96))
                letter = letters[size_t(item.Index)];
            // The letter is the one of the last heading, or the row's own at the top of a second
            // column, where no heading stands and there is nothing to compare with.
            EXPECT_EQ(letters[size_t(item.Index)], letter) << "a row stands under its letter";
        }
        // The loop cannot notice rows missing at the end of the list; this count does.
        EXPECT_EQ(row, 128);
        const int pages = items.back().Page;
        // 128 rows of 3.9 mm and 20 headings of 6 mm: three pages of one
        // column, or two of two.
        EXPECT_EQ(pages, pairs ? 2 : 3);
        // Each new page starts with the current letter at 14 mm.
        for (const TAlphaItem& item : items)
            if (item.Page == 2 && item.Column == 1) {
                // Looks at the first item of page 2 alone; the loop then ends, since rows follow
                // in the same column.
                EXPECT_EQ(item.Kind, TAlphaItemKind::Letter);
                EXPECT_EQ(item.Rect.top(), MMtoPix(14, 96));
                break;
            }
    }
}

TEST(AlphaListPlanTest, APlayersListByEntryHasEmptyHeadingsAtEachColumn)
{
    std::vector<QString> letters(150, u"A"_s);
    // A single B among the A entries shows whether a change of letter starts a heading.
    letters[3] = u"B"_s;
    const std::vector<TAlphaItem> items =
        PlanAlphaList(letters, PlayersListGeometry(793, MMtoPix(28, 96), 1063, 96, false));
    int headings = 0;
    for (const TAlphaItem& item : items)
        if (item.Kind == TAlphaItemKind::Letter) {
            ++headings;
            EXPECT_EQ(item.Letter, QString());
        }
    EXPECT_EQ(headings, 3) << "page 1 twice, page 2 once; no heading for the B";
    EXPECT_EQ(items.back().Page, 2);
    const std::vector<TAlphaItem> lettered =
        PlanAlphaList(letters, PlayersListGeometry(793, MMtoPix(28, 96), 1063, 96, true));
    std::vector<QString> shown;
    for (const TAlphaItem& item : lettered)
        if (item.Kind == TAlphaItemKind::Letter)
            shown.push_back(item.Letter);
    // A, B and A again come from the changes at entries 3 and 4, as a letter is compared with the
    // one before it and not collected into one group. The last two repeat the A at the start of a
    // new column or page.
    EXPECT_EQ(shown, (std::vector<QString>{u"A"_s, u"B"_s, u"A"_s, u"A"_s, u"A"_s}));
}

TEST(GroupOfMatchTest, GroupsOfTheFirstRoundWithoutDividingByZero)
{
    struct Case {
        int Match, Players, Groups, Numdraw, Group;
    };
    // 128 players play 64 matches, in 4 groups 16 each, so match 15 is in group 1 and 16 in group
    // 2. No groups at all give group 1. With 8 players in 8 groups there are fewer matches than
    // groups, and a whole-number group size would be zero; match 5 still gives group 6.
    const Case cases[] = {
        {0, 128, 4, 128, 1},   {15, 128, 4, 128, 1}, {16, 128, 4, 128, 2}, {63, 128, 4, 128, 4},
        {63, 128, 0, 128, 1},  {10, 128, 1, 128, 1}, {5, 8, 8, 8, 6},      {200, 128, 4, 40, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupOfMatch(c.Match, c.Players, c.Groups, c.Numdraw), c.Group)
            << c.Match << " " << c.Players << "/" << c.Groups;
}

TEST(ReportTextsTest, WordsToLinesAndStackedAverages)
{
    // The double space makes one line break and no empty line.
    EXPECT_EQ(WordsToLines(u"Premier  League Final"_s), u"Premier\r\nLeague\r\nFinal"_s);
    // The average is multiplied by the second argument first, 8.111 * 3 = 24.333, and two decimals
    // go under the whole number. The parts are separated by a lone carriage return, unlike the
    // line breaks above.
    EXPECT_EQ(AverageToStackedText(8.111, 3), u"24\r33"_s);
    EXPECT_EQ(AverageToStackedText(25.33, 1), u"25\r33"_s);
}

}  // namespace
