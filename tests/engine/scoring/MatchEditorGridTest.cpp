// The match editor's rules on its grid of legs, without a window.

#include "engine/publishing/ScoreReplayPlan.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "engine/scoring/MatchEditorGrid.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

constexpr int kFirstVisit = kEditorFirstVisitColumn;

// One leg of 501: the left row and the right row with their visits, numbered
// and counted as the editor shows them.
TEditorRows Leg(const QList<int>& ALeft, const QList<int>& ARight)
{
    TEditorRows rows;
    // Row 0 is the header row, so the two sides go into rows 1 and 2. Cells are addressed column
    // first, then row.
    rows.InsertRows(1, 2);
    // One column more than the longer side has visits, so that a test finds an empty cell for the
    // next visit. Four visits against three add five columns, and two empty sides still add one.
    const int visits = int(std::max(ALeft.size(), ARight.size())) + 1;
    for (int i = 0; i < visits; ++i)
        rows.AddColumn();
    rows.SetCell(0, 1, u"Al One"_s);
    rows.SetCell(0, 2, u"Ed Five"_s);
    for (const auto& [row, scores] : {std::pair{1, ALeft}, std::pair{2, ARight}}) {
        int points = 0;
        for (int i = 0; i < scores.size(); ++i) {
            rows.SetCell(kFirstVisit + i, row, QString::number(scores[i]));
            points += scores[i];
        }
        // Each visit counts three darts here, the checkout too. A test that needs a shorter last
        // visit overwrites this cell.
        rows.SetCell(3, row, QString::number(3 * scores.size()));
        rows.SetCell(5, row, QString::number(points));
        rows.SetCell(6, row, QString::number(501 - points));
    }
    RenumberEditorRows(rows, 501);
    return rows;
}

// The row's Darts, Shot, Points and Left.
QString Figures(const TEditorRows& ARows, int ARow)
{
    // An empty cell leaves nothing between its bars: 12||400|101 is a row with 12 darts, no shot,
    // 400 points and 101 left.
    return u"%1|%2|%3|%4"_s.arg(ARows.Cell(3, ARow), ARows.Cell(4, ARow), ARows.Cell(5, ARow), ARows.Cell(6, ARow));
}

TEST(MatchEditorGridTest, AnEditedVisitIsCheckedAndTheRowFollowsIt)
{
    struct Case {
        const char* Name;
        QList<int> Left;
        QList<int> Right;
        int Row;
        int Typed;
        QStringList Errors;
        QString Info;
        bool AskDarts;
        const char* Figures;
        const char* Cell;
    };
    // A refused visit is written back as 0 and the row keeps the figures of the visits before it.
    // With 400 scored, 120 would make 520, above 501, so 12 darts and 101 left remain. An accepted
    // visit adds three darts, but a checkout keeps the old count until its darts are known: 101
    // gives 501 points and still 12 darts.
    const Case cases[] = {
        {"an illegal score becomes 0",
         {100, 100, 100, 100},
         {60, 60, 60},
         1,
         179,
         {u"179 is not a legal score !"_s, u"Illegal score !\r\nPlease enter correct score."_s},
         {},
         false,
         "12||400|101",
         "0"},
        {"180 stays", {100, 100}, {60, 60}, 1, 180, {}, {}, false, "9||380|121", "180"},
        {"a sum above the start score",
         {100, 100, 100, 100},
         {60, 60, 60},
         1,
         120,
         {u"Sum of points are to high !\r\nPlease correct score."_s},
         {},
         false,
         "12||400|101",
         "0"},
        {"the other side won the leg",
         {100, 100, 100, 100},
         {180, 180, 141},
         1,
         101,
         {},
         u"Both players can not win the same leg.\r\nPlease correct score(s)."_s,
         false,
         "12||400|101",
         "0"},
        {"a checkout asks its darts",
         {100, 100, 100, 100},
         {60, 60, 60, 60},
         1,
         101,
         {},
         {},
         true,
         "12|101|501|0",
         "101"},
        {"a legal score that no checkout makes",
         {180, 162},
         {60, 60},
         1,
         159,
         {u"159 is not a legal outshot !"_s},
         {},
         false,
         "6||342|159",
         "0"},
        {"a visit that does not check out counts the darts", {100}, {60}, 2, 45, {}, {}, false, "6||105|396", "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditorRows rows = Leg(c.Left, c.Right);
        // The cell right after the side's last visit. A later one would leave a gap, and the
        // assertion below would end the test.
        const int col = kFirstVisit + int((c.Row == 1 ? c.Left : c.Right).size());
        ASSERT_TRUE(EditorCanEditCell(rows, col, c.Row, 501));
        rows.SetCell(col, c.Row, QString::number(c.Typed));
        const TEditorCellOutcome outcome = EditorCellDone(rows, col, c.Row, 501);
        EXPECT_EQ(outcome.Errors, c.Errors);
        EXPECT_EQ(outcome.Info, c.Info);
        EXPECT_EQ(outcome.AskDarts, c.AskDarts);
        EXPECT_EQ(Figures(rows, c.Row), QString::fromLatin1(c.Figures));
        EXPECT_EQ(rows.Cell(col, c.Row), QString::fromLatin1(c.Cell));
    }
}

TEST(MatchEditorGridTest, TheCheckoutDartsAreThoseBeforeTheFinishingVisitAndTheOnesChosen)
{
    // A finishing 60 after 441 in six visits: 18 darts and 2 more.
    TEditorRows rows = Leg({100, 100, 100, 41, 50, 50}, {60, 60, 60, 60, 60, 60});
    rows.SetCell(kFirstVisit + 6, 1, u"60"_s);
    ASSERT_TRUE(EditorCellDone(rows, kFirstVisit + 6, 1, 501).AskDarts);
    // The arguments after the grid are the row and the darts of the last visit. The text is
    // returned, and the Darts cell holds the same total afterwards: 6 * 3 + 2 = 20.
    EXPECT_EQ(EditorCheckoutDarts(rows, 1, 2), u"Darts in this leg: 20"_s);
    EXPECT_EQ(Figures(rows, 1), u"20|60|501|0"_s);
    // A checkout in the first visit asks nothing.
    TEditorRows one = Leg({}, {});
    one.SetCell(0, 1, u"Al One"_s);
    EXPECT_EQ(EditorDartsBeforeCheckout(one, 1), 0);
}

TEST(MatchEditorGridTest, OnlyVisitCellsWithTheirVisitsBeforeThemCanBeEdited)
{
    // Three visits on the longer side give the grid a fourth visit column. The refusals at
    // kFirstVisit + 3 thus come from the rules, not from a column that is not there.
    TEditorRows rows = Leg({180, 180, 141}, {60, 60});
    EXPECT_FALSE(EditorCanEditCell(rows, 5, 1, 501)) << "Points";
    EXPECT_TRUE(EditorCanEditCell(rows, kFirstVisit + 1, 1, 501)) << "a filled visit";
    EXPECT_FALSE(EditorCanEditCell(rows, kFirstVisit + 3, 1, 501)) << "no visit after the checkout";
    EXPECT_TRUE(EditorCanEditCell(rows, kFirstVisit + 2, 2, 501));
    EXPECT_FALSE(EditorCanEditCell(rows, kFirstVisit + 3, 2, 501)) << "a gap before it";
}

TEST(MatchEditorGridTest, TheEndKeyChecksOutThePointsLeft)
{
    TEditorRows rows = Leg({100, 100, 100, 100}, {60, 60, 60, 60});
    // An empty text means the key was accepted and the rest filled in, here 501 - 400 = 101. A
    // refusal returns its message and leaves the cell empty.
    EXPECT_EQ(EditorEndKey(rows, kFirstVisit + 4, 1, 501), QString());
    EXPECT_EQ(rows.Cell(kFirstVisit + 4, 1), u"101"_s);
    TEditorRows won = Leg({100, 100, 100, 100}, {180, 180, 141});
    EXPECT_EQ(EditorEndKey(won, kFirstVisit + 4, 1, 501),
              u"Both players can not win the same leg.\r\nPlease correct your opponents score(s) first."_s);
    EXPECT_TRUE(won.Cell(kFirstVisit + 4, 1).isEmpty());
}

TEST(MatchEditorGridTest, RowsAndColumnsAreInsertedRemovedAndNumberedAgain)
{
    TEditorRows rows = Leg({180, 180, 141}, {60, 60});
    EXPECT_TRUE(AllLegsDecided(rows, 501));
    // A leg is a pair of rows. The new pair takes rows 3 and 4, so row 4 carries leg number 2 and
    // the R of the right side.
    rows.InsertRows(3, 2);
    RenumberEditorRows(rows, 501);
    EXPECT_EQ(rows.Cell(1, 4), u"2"_s);
    EXPECT_EQ(rows.Cell(2, 4), u"R"_s);
    EXPECT_EQ(Figures(rows, 3), u"0||0|501"_s);
    EXPECT_FALSE(AllLegsDecided(rows, 501)) << "the new leg has no winner";
    rows.RemoveRows(3, 2);
    EXPECT_TRUE(AllLegsDecided(rows, 501));

    const int columns = rows.ColCount();
    rows.AddColumn();
    // A visit column is headed by the darts thrown up to its end, three for each visit. Columns
    // count from 0, so the old column count is the index of the new column.
    EXPECT_EQ(rows.Cell(columns, 0), QString::number(3 * (columns - kFirstVisit + 1)));
    EXPECT_TRUE(IsEditorColumnEmpty(rows, columns));
    rows.RemoveColumn(kFirstVisit);
    EXPECT_EQ(rows.ColCount(), columns);
    EXPECT_EQ(rows.Cell(kFirstVisit, 0), u"3"_s) << "the headers follow the columns";
}

TEST(MatchEditorGridTest, TheGridIsWrittenAsAScoreFileThatCanBePlayed)
{
    TEditorRows rows = Leg({180, 180, 100, 41}, {60, 60, 60, 60});
    // Three full visits are 9 darts, so 11 in all means the checkout took 2, the Codarts value
    // expected below.
    rows.SetCell(3, 1, u"11"_s);
    TEditorFormat format;
    format.BestOfLegs = 3;
    format.Kind = 0;
    format.PlayerType = 1;
    format.Date = QDateTime(QDate(2026, 3, 1), QTime(19, 30));
    const TScoreXmlBody body = EditorGridToScoreXml(rows, format);
    EXPECT_EQ(body.Format.PlayerLeft, u"Al One"_s);
    EXPECT_EQ(body.Format.GameType, u"SINGLES"_s);
    EXPECT_EQ(body.Format.MatchType, u"LEGS"_s);
    EXPECT_EQ(body.Format.PlayerType, u"WOMEN"_s);
    EXPECT_EQ(body.Format.Date, u"2026-03-01T19:30:00"_s);
    ASSERT_EQ(body.Legs.size(), 1u);
    const TScoreXmlLeg& leg = body.Legs[0];
    EXPECT_EQ(leg.Left.Start, 1) << "the right side used more darts: it threw first";
    EXPECT_EQ(leg.Right.Start, 1);
    EXPECT_EQ(leg.Left.Codarts, 2);
    EXPECT_EQ(leg.Right.Codarts, 0);
    EXPECT_EQ(leg.Left.Pointsinleg, 501);
    EXPECT_EQ(leg.Right.Scores, (QVector<int>{60, 60, 60, 60}));
    EXPECT_EQ(ScoreReplayFault(body), QString());
    // With one visit of the right side less the left side threw first and
    // won with a visit more.
    rows.SetCell(kFirstVisit + 3, 2, QString());
    // The Darts cell is set by hand because clearing a visit with SetCell alone does not run the
    // editor's rules. With 9 darts against 11 the starter changes from right, Start 1, to left,
    // Start 0.
    rows.SetCell(3, 2, u"9"_s);
    const TScoreXmlBody fewer = EditorGridToScoreXml(rows, format);
    EXPECT_EQ(fewer.Legs[0].Left.Start, 0);
    EXPECT_EQ(ScoreReplayFault(fewer), QString());
}

}  // namespace
