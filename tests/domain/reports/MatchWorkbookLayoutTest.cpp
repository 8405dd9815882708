/*
 * Checks the spreadsheet built from a match's leg records: the place, text, number, font and
 * outline of its cells. Two records in a row, left side then right, make a leg, and each becomes a
 * block of rows for DARTS, SHOT if that side won, SCORE and REST. Side builds a record, Named
 * indexes the cells by sheet name, and BlockRows flattens the first three columns into lines.
 * Several tests share kTwoLegs, and one alters a copy of it.
 */
#include "domain/reports/MatchWorkbookLayout.h"
#include "domain/util/FreeRoutines.h"

#include <gtest/gtest.h>

#include <map>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TStreamRec Side(const QString& AName, int ADarts, const QString& AText)
{
    TStreamRec side;
    side.FPlayerName = AName;
    side.FDartsUsed = ADarts;
    side.Text = AText;
    return side;
}

// The sheet's cells by their names ("B4"); a name given twice fails.
std::map<QString, TStyledCell> Named(const TStyledSheet& ASheet)
{
    std::map<QString, TStyledCell> cells;
    for (const TStyledCell& cell : ASheet.Cells) {
        TCellRange name;
        ExcelCellName(cell.Col, cell.Row, name);
        // On a name already present, emplace keeps the first cell and reports false, which fails
        // the check. The loop still goes on, so further duplicates are reported too.
        EXPECT_TRUE(cells.emplace(name.First, cell).second) << "written twice: " << name.First.toStdString();
    }
    return cells;
}

// The texts of columns A to C, row by row from sheet row 4: "name|label|value".
QStringList BlockRows(const TStyledSheet& ASheet)
{
    std::map<int, QStringList> rows;
    // Rows and columns count from 0 here, so row 3 is sheet row 4, below the two heading rows and
    // the empty one. Cells without text are skipped, so cells that are merely outlined add no
    // line.
    for (const TStyledCell& cell : ASheet.Cells)
        if (cell.Row >= 3 && cell.Col <= 2 && !cell.Text.isEmpty()) {
            QStringList& row = rows[cell.Row];
            // Padding to three columns first makes the index below valid whichever column's cell
            // comes first, and it keeps texts already stored.
            row.resize(3);
            row[cell.Col] = cell.Text;
        }
    QStringList lines;
    // Rows without text between the first and the last become empty strings, so the gap between
    // two legs shows in the result. The check for an empty map comes first because rbegin may not
    // be read without an element.
    for (int row = 3; !rows.empty() && row <= rows.rbegin()->first; ++row)
        lines << (rows.count(row) ? rows[row].join(u'|') : QString());
    return lines;
}

// The winner's text ends with 0 points left, and the score just before that 0 is the checkout that
// the SHOT row shows.
const std::vector<TStreamRec> kTwoLegs = {
    // Leg 1: Ann checks out 141 in nine darts.
    Side(u"Ann Lee"_s, 9, u"180;321;180;141;141;0;"_s),
    Side(u"Bob Ray"_s, 6, u"60;441;60;381;"_s),
    // Leg 2: Bob takes out 99.
    Side(u"Ann Lee"_s, 9, u"100;401;45;356;26;330;"_s),
    Side(u"Bob Ray"_s, 12, u"140;361;140;221;122;99;99;0;"_s),
};

TEST(MatchWorkbookLayoutTest, TheHeadingThenPerLegTheLeftAndTheRightBlockAndAnEmptyRow)
{
    const TStyledSheet sheet = MatchWorkbookSheet(u"Ann v Bob"_s, 1, 1, kTwoLegs);
    EXPECT_EQ(sheet.Name, u"Sheet1"_s);
    const auto cells = Named(sheet);
    EXPECT_EQ(cells.at(u"B1"_s).Text, u"Ann v Bob"_s);
    EXPECT_EQ(cells.at(u"B2"_s).Text, u"1 - 1"_s);
    EXPECT_FALSE(cells.at(u"B2"_s).Number) << "the result is text";
    for (const char16_t* heading : {u"B1", u"B2"}) {
        const TCellStyle& style = cells.at(QString::fromUtf16(heading)).Style;
        EXPECT_TRUE(style.Bold);
        EXPECT_EQ(style.FontSize, 20);
    }
    // "@" is the spreadsheet format for text, which keeps a result such as "1 - 1" from being read
    // as a date.
    EXPECT_EQ(cells.at(u"B2"_s).Style.NumberFormat, u"@"_s);
    EXPECT_EQ(sheet.RowHeights, (std::map<int, double>{{0, 48}, {1, 48}}));
    EXPECT_EQ(cells.count(u"A3"_s) + cells.count(u"B3"_s) + cells.count(u"C3"_s), 0u) << "row 3 stays empty";

    // Leg 1 fills sheet rows 4 to 10, row 11 is the gap, and leg 2 fills rows 12 to 18. The cell
    // names in the tests rest on this count.
    EXPECT_EQ(BlockRows(sheet), (QStringList{
                                    // Leg 1, Ann won it: her block has a SHOT row.
                                    u"|DARTS|9"_s,
                                    u"|SHOT|141"_s,
                                    u"Ann Lee|SCORE|180"_s,
                                    u"|REST|321"_s,
                                    u"|DARTS|6"_s,
                                    u"Bob Ray|SCORE|60"_s,
                                    u"|REST|441"_s,
                                    QString(),
                                    // Leg 2, Bob won it.
                                    u"|DARTS|9"_s,
                                    u"Ann Lee|SCORE|100"_s,
                                    u"|REST|401"_s,
                                    u"|DARTS|12"_s,
                                    u"|SHOT|99"_s,
                                    u"Bob Ray|SCORE|140"_s,
                                    u"|REST|361"_s,
                                }));
    // The visits run on to the right, scores above their points left.
    EXPECT_EQ(cells.at(u"E6"_s).Text, u"141"_s);
    EXPECT_EQ(cells.at(u"E7"_s).Text, u"0"_s);
    EXPECT_EQ(cells.at(u"F17"_s).Text, u"99"_s);
    EXPECT_EQ(cells.at(u"F18"_s).Text, u"0"_s);
    EXPECT_EQ(cells.count(u"G17"_s), 0u);
}

TEST(MatchWorkbookLayoutTest, ScoresAndPointsLeftAreNumbersAndTheDartsCountIsOne)
{
    std::vector<TStreamRec> legs = kTwoLegs;
    // This is Bob's record in leg 1. His block starts at row 8, so his scores stand in row 9 and
    // the second visit's word lands in D9.
    legs[1].Text = u"60;441;BUST;441;"_s;
    const auto cells = Named(MatchWorkbookSheet(u"t"_s, 1, 0, legs));
    for (const auto& [name, value] : std::vector<std::pair<QString, double>>{
             {u"C4"_s, 9}, {u"C5"_s, 141}, {u"C6"_s, 180}, {u"D7"_s, 141}, {u"C8"_s, 6}, {u"C9"_s, 60}}) {
        // A missing number must end the test here, since the next line dereferences it.
        ASSERT_TRUE(cells.at(name).Number) << name.toStdString();
        EXPECT_EQ(*cells.at(name).Number, value) << name.toStdString();
    }
    // A score-sheet entry that is no number stays text.
    EXPECT_FALSE(cells.at(u"D9"_s).Number);
    EXPECT_EQ(cells.at(u"D9"_s).Text, u"BUST"_s);
}

TEST(MatchWorkbookLayoutTest, ScoresOfAHundredOrMoreAreBoldRedInTheShotAndScoreRows)
{
    // Ann's visits in leg 1 stand in C6 to G6 as 100, 99, 140, 62 and 100, on both sides of the
    // limit. F7 holds 100 as points left, not as a score.
    const std::vector<TStreamRec> legs = {
        Side(u"Ann"_s, 15, u"100;401;99;302;140;162;62;100;100;0;"_s),
        Side(u"Bob"_s, 12, u"180;321;26;295;45;250;60;190;"_s),
        Side(u"Ann"_s, 12, u"60;441;60;381;60;321;99;222;"_s),
        Side(u"Bob"_s, 12, u"180;321;180;141;42;99;99;0;"_s),
    };
    const auto cells = Named(MatchWorkbookSheet(u"t"_s, 1, 1, legs));
    TCellStyle red;
    red.Bold = true;
    red.FontColor = 0xFF0000;
    const auto styleOf = [&cells](const char16_t* AName) {
        TCellStyle style = cells.at(QString::fromUtf16(AName)).Style;
        // The outline differs from cell to cell, so it is cleared to let whole styles be compared
        // for font alone.
        style.Edges = 0;
        return style;
    };
    // Leg 1: Ann's shot of 100, red in the SHOT row and again in the SCORE row.
    EXPECT_EQ(cells.at(u"B5"_s).Text, u"SHOT"_s);
    EXPECT_EQ(styleOf(u"C5"), red);
    for (const char16_t* red100 : {u"C6", u"E6", u"G6"})
        EXPECT_EQ(styleOf(red100), red) << QString::fromUtf16(red100).toStdString();
    EXPECT_EQ(styleOf(u"D6"), TCellStyle()) << "99 stays regular";
    EXPECT_EQ(styleOf(u"F6"), TCellStyle());
    EXPECT_EQ(styleOf(u"F7"), TCellStyle()) << "points left of 100 stay regular";
    // Leg 2: Bob's shot of 99 is regular.
    EXPECT_EQ(cells.at(u"B16"_s).Text, u"SHOT"_s);
    EXPECT_EQ(styleOf(u"C16"), TCellStyle());
    TCellStyle label;
    label.Bold = true;
    label.FontSize = 7;
    for (const char16_t* labelCell : {u"B4", u"B5", u"B6", u"B7"})
        EXPECT_EQ(styleOf(labelCell), label) << QString::fromUtf16(labelCell).toStdString();
}

TEST(MatchWorkbookLayoutTest, TheScoreAndRestRowsOfEachBlockAreOutlined)
{
    const auto cells = Named(MatchWorkbookSheet(u"t"_s, 1, 0, kTwoLegs));
    // Ann's leg 1 block: SCORE in row 6, REST in row 7, visits in C to E.
    const std::map<QString, unsigned> want = {{u"B6"_s, ceLeft | ceTop},
                                              {u"C6"_s, ceTop},
                                              {u"D6"_s, ceTop},
                                              {u"E6"_s, ceTop | ceRight},
                                              {u"B7"_s, ceLeft | ceBottom},
                                              {u"C7"_s, ceBottom},
                                              {u"D7"_s, ceBottom},
                                              {u"E7"_s, ceBottom | ceRight},
                                              {u"A6"_s, 0},
                                              {u"B5"_s, 0},
                                              {u"C5"_s, 0},
                                              {u"B8"_s, 0}};
    // Corner cells carry two edges and the cells between them one. A6, the SHOT row and B8, the
    // DARTS label of the next block, lie outside the frame and carry none.
    for (const auto& [name, edges] : want)
        EXPECT_EQ(cells.at(name).Style.Edges, edges) << name.toStdString();
}

TEST(MatchWorkbookLayoutTest, ColumnsFitTheNamesTheLabelsAndTheVisitsAndALongLegPassesColumnZ)
{
    QString longLeg;
    int left = 501;
    // Thirty visits of 10 take 501 down to 201. The leg is never finished, so the block has no
    // SHOT row and SCORE moves up to row 5.
    for (int visit = 0; visit < 30; ++visit) {
        left -= 10;
        longLeg += u"10;%1;"_s.arg(left);
    }
    const std::vector<TStreamRec> legs = {Side(u"Maximilian Longname-Smith"_s, 90, longLeg),
                                          Side(u"Al"_s, 3, u"26;475;"_s)};
    const TStyledSheet sheet = MatchWorkbookSheet(u"t"_s, 0, 0, legs);
    const auto cells = Named(sheet);
    // 30 visits from column C reach AF (a lost leg: SCORE in row 5).
    EXPECT_EQ(cells.at(u"AF5"_s).Text, u"10"_s);
    EXPECT_EQ(cells.at(u"AF6"_s).Text, u"201"_s);
    EXPECT_EQ(cells.at(u"AF5"_s).Style.Edges, unsigned(ceTop | ceRight));
    // The name has 25 characters, and the width is one more.
    EXPECT_EQ(sheet.ColumnWidths.at(0), 26) << "as wide as the longest name";
    EXPECT_EQ(sheet.ColumnWidths.at(1), 5);
    // The visits take the column indices 2 to 31, which are C to AF. Index 32 is past the last
    // visit and gets no width.
    for (int col = 2; col < 32; ++col)
        EXPECT_EQ(sheet.ColumnWidths.at(col), 3) << col;
    EXPECT_EQ(sheet.ColumnWidths.count(32), 0u);
}

TEST(MatchWorkbookLayoutTest, AMatchWithoutLegsGivesAnEmptySheetAndALoneRecordIsNoLeg)
{
    // Without a complete pair of records even the title and result cells are left out.
    EXPECT_TRUE(MatchWorkbookSheet(u"t"_s, 0, 0, {}).Cells.empty());
    const TStyledSheet lone = MatchWorkbookSheet(u"t"_s, 0, 0, {kTwoLegs[0]});
    EXPECT_TRUE(lone.Cells.empty());
    // A side that threw no visit keeps its DARTS, SCORE and REST rows, framed.
    const auto cells = Named(MatchWorkbookSheet(u"t"_s, 1, 0, {kTwoLegs[0], Side(u"Bob"_s, 0, QString())}));
    // Ann won the leg, so her block with its SHOT row takes rows 4 to 7 and Bob's starts at row 8.
    EXPECT_EQ(cells.at(u"B8"_s).Text, u"DARTS"_s);
    EXPECT_EQ(cells.at(u"B9"_s).Text, u"SCORE"_s);
    EXPECT_EQ(cells.at(u"B10"_s).Text, u"REST"_s);
    // With no visit cells to the right, the label cell has to close the frame itself and so gets
    // the right edge as well.
    EXPECT_EQ(cells.at(u"B9"_s).Style.Edges, unsigned(ceLeft | ceTop | ceRight));
    EXPECT_EQ(cells.at(u"B10"_s).Style.Edges, unsigned(ceLeft | ceBottom | ceRight));
}

}  // namespace
