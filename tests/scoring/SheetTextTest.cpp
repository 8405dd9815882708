/*
 * Checks how a score sheet turns into text and back. GetTextFromGrid writes each filled row as
 * score and points left, SetTextToGrid puts such a text straight into the cells, SetScoreToGrid
 * plays a list of scores as visits, and a backup record carries the text together with the sheet's
 * other state. Format runs before visits are entered; the test that just reads text into cells
 * uses plain sheets.
 */
#include "tests/scoring/SheetFixture.h"

#include <gtest/gtest.h>

using namespace qov;

class SheetText : public TwoSheets {};

TEST_F(SheetText, TheTextHoldsTheFilledRowsInOrder)
{
    Format(TGameType::gtLegMatch, 5);
    EXPECT_EQ(Left.GetTextFromGrid(), QString());
    EXPECT_EQ(Left.GetScoreTextFromGrid(QStringLiteral(",")), QString());
    Visit(Left, 60);
    EXPECT_EQ(Left.GetScoreTextFromGrid(QStringLiteral(",")), QStringLiteral("60"));
    Visit(Left, 45);
    // 501 - 60 = 441 and 441 - 45 = 396. The score text leaves the points out and puts its
    // separator between scores, not after the last.
    EXPECT_EQ(Left.GetTextFromGrid(), QStringLiteral("60;441;45;396;"));
    EXPECT_EQ(Left.GetScoreTextFromGrid(QStringLiteral(" - ")), QStringLiteral("60 - 45"));

    // Beyond the five rows of a leg.
    for (int i = 0; i < 5; ++i)
        Visit(Left, 26);
    // Seven rows: five visits of 26 take 396 down to 266.
    EXPECT_EQ(Left.GetTextFromGrid(), QStringLiteral("60;441;45;396;26;370;26;344;26;318;26;292;26;266;"));
}

TEST_F(SheetText, ReadingFillsTheCellsInTurn)
{
    struct Case {
        const char* text;
        const char* rows;  // the cells read back, as the writer writes them
    };
    // Semicolon and comma both end an entry. The 45 in "60;441;45" has nothing after it and does
    // not come back.
    const Case cases[] = {
        {"", ""},
        {"60;441;45;396;", "60;441;45;396;"},
        {"60,441,45,396,", "60;441;45;396;"},
        {"60;441,45;396;", "60;441;45;396;"},
        {"60;441;45", "60;441;"},
        {"100;401;140;261;180;81;81;0;", "100;401;140;261;180;81;81;0;"},
    };
    // A new sheet per case, because reading leaves the cells beyond the text as they were.
    for (const Case& c : cases) {
        ScoreSheet sheet;
        sheet.SetTextToGrid(QString::fromLatin1(c.text));
        EXPECT_EQ(sheet.GetTextFromGrid(), QString::fromLatin1(c.rows)) << c.text;
    }

    // The reader neither empties the sheet nor adds rows.
    ScoreSheet sheet;
    // Five rows of two cells hold 1 to 10; 11 to 14 are dropped.
    sheet.SetTextToGrid(QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;13;14;"));
    EXPECT_EQ(sheet.RowCount(), 5);
    EXPECT_EQ(sheet.GetTextFromGrid(), QStringLiteral("1;2;3;4;5;6;7;8;9;10;"));
    sheet.SetTextToGrid(QStringLiteral("60;441;"));
    EXPECT_EQ(sheet.GetTextFromGrid(), QStringLiteral("60;441;3;4;5;6;7;8;9;10;"));
    // An empty entry empties its cell.
    sheet.SetTextToGrid(QStringLiteral(";;"));
    EXPECT_EQ(sheet.Cell(0, 0), QString());
    // Column first, then row: this is the score of the second row, which the text did not reach.
    EXPECT_EQ(sheet.Cell(0, 1), QStringLiteral("3"));
}

TEST_F(SheetText, AVisitListIsReplayedWithTheLastVisitOnlyShown)
{
    Format(TGameType::gtLegMatch, 5);
    Left.SetScoreToGrid(QStringLiteral("100,140,60"));
    // 100 and 140 are entered, leaving 501 - 240 = 261. The closing 60 appears in the third row
    // with 201 beside it but changes neither the count nor the totals.
    EXPECT_EQ(Left.ScoresEntered(), 2);
    EXPECT_EQ(Left.PointsLeft, 261);
    EXPECT_EQ(Left.TotalPoints, 240);
    EXPECT_EQ(Left.GetTextFromGrid(), QStringLiteral("100;401;140;261;60;201;"));
    EXPECT_EQ(Left.SelectedRow(), 2);

    Format(TGameType::gtLegMatch, 5);
    // Semicolon and line break separate scores as well; 26 is the one shown but not entered.
    Left.SetScoreToGrid(QStringLiteral("100;140\r\n60;26"));
    EXPECT_EQ(Left.ScoresEntered(), 3);
    EXPECT_EQ(Left.GetTextFromGrid(), QStringLiteral("100;401;140;261;60;201;26;175;"));

    Format(TGameType::gtLegMatch, 5);
    Left.SetScoreToGrid(QString());
    EXPECT_EQ(Left.GetTextFromGrid(), QString());
}

TEST_F(SheetText, AStoredLegShowsAgainOnASheet)
{
    // Match and player type differ from Format's defaults, so that a field lost on the way would
    // show.
    Format(TGameType::gtSixNations, 9, 0, false, TMatchType::mtTriples, 501, TPlayerType::ptGirls);
    Left.PlayerName = QStringLiteral("Anna");
    Left.PlayerCountry = QStringLiteral("Wales");
    Left.TeamId = 3;
    Left.TeamPlayer1 = 101;
    Left.TeamPlayer5 = 105;
    Left.PairPlayer2 = 77;
    Left.TonColor = 0x00FF00;
    // Six visits make a sixth row and 18 darts. 100, 140 and 180 count as one ton, one ton-plus
    // and one maximum; the three 26s take 81 down to 3.
    for (int score : {100, 140, 180, 26, 26, 26})
        Visit(Left, score);
    const std::unique_ptr<TSavedLegState> record = ScoreSheet::GetBackupRec(Left);
    EXPECT_EQ(record->RowCount, 6);
    EXPECT_EQ(record->GridText, Left.GetTextFromGrid());

    ScoreSheet shown;
    shown.SetBackupRec(*record);
    EXPECT_EQ(shown.GetTextFromGrid(), Left.GetTextFromGrid());
    EXPECT_EQ(shown.RowCount(), 6);
    EXPECT_EQ(shown.PlayerName, QStringLiteral("Anna"));
    EXPECT_EQ(shown.PlayerCountry, QStringLiteral("Wales"));
    EXPECT_EQ(shown.PointsLeft, Left.PointsLeft);
    EXPECT_EQ(shown.TotalPoints, Left.TotalPoints);
    EXPECT_EQ(shown.DartsUsed, 18);
    EXPECT_EQ(shown.CurrentPos, 6);
    EXPECT_EQ(shown.Tons, 1);
    EXPECT_EQ(shown.TonPlus, 1);
    EXPECT_EQ(shown.Maximums, 1);
    EXPECT_EQ(shown.GameType, TGameType::gtSixNations);
    EXPECT_EQ(shown.MatchType, TMatchType::mtTriples);
    EXPECT_EQ(shown.PlayerType, TPlayerType::ptGirls);
    EXPECT_EQ(shown.BestOfLegs, 9);
    EXPECT_EQ(shown.MatchID, 7);
    EXPECT_EQ(shown.TeamId, 3);
    EXPECT_EQ(shown.TeamPlayer1, 101);
    EXPECT_EQ(shown.TeamPlayer5, 105);
    EXPECT_EQ(shown.PairPlayer2, 77);
    EXPECT_EQ(shown.TonColor, 0x00FF00);
    EXPECT_TRUE(shown.StartedMatch);

    // A stored text longer than its row count cannot write past the sheet.
    record->RowCount = 2;
    // The text still has six rows; the first two are read.
    shown.SetBackupRec(*record);
    EXPECT_EQ(shown.RowCount(), 2);
    EXPECT_EQ(shown.GetTextFromGrid(), QStringLiteral("100;401;140;261;"));
    // Stored type numbers outside their tables read as the first entry.
    record->GameType = 42;
    record->MatchType = 3;
    shown.SetBackupRec(*record);
    EXPECT_EQ(shown.GameType, TGameType::gtLegMatch);
    EXPECT_EQ(shown.MatchType, TMatchType::mtDoubles);
}
