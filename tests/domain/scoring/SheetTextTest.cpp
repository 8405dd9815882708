/*
 * Checks how a score sheet is written to text and read back, in three forms: the grid text of
 * score and points left by turns, the plain list of visits, and the stored leg record. The grid
 * text fills cells as they stand, whereas a visit list is played through the sheet and changes its
 * counts. Input that cannot be held is refused with one message and leaves the sheet as it was.
 * Format is called again inside a test wherever a fresh leg is needed.
 */
#include "tests/domain/scoring/SheetFixture.h"

#include <gtest/gtest.h>

using namespace qov;

// Adds nothing to the fixture; the class name becomes the name of the test suite.
class SheetText : public TwoSheets {};

TEST_F(SheetText, TheTextHoldsTheFilledRowsInOrder)
{
    // Empty rows write nothing, so a new leg gives an empty text even though its rows exist.
    Format(TGameType::gtLegMatch, 5);
    EXPECT_EQ(Left.GetTextFromGrid(), QString());
    EXPECT_EQ(Left.GetScoreTextFromGrid(QStringLiteral(",")), QString());
    Visit(Left, 60);
    EXPECT_EQ(Left.GetScoreTextFromGrid(QStringLiteral(",")), QStringLiteral("60"));
    Visit(Left, 45);
    // Each row gives its score and the points left after it, both closed by a separator: 501 - 60
    // = 441, then 441 - 45 = 396. The score text puts its separator between the entries only.
    EXPECT_EQ(Left.GetTextFromGrid(), QStringLiteral("60;441;45;396;"));
    EXPECT_EQ(Left.GetScoreTextFromGrid(QStringLiteral(" - ")), QStringLiteral("60 - 45"));

    // Beyond the five rows of a leg.
    for (int i = 0; i < 5; ++i)
        Visit(Left, 26);
    EXPECT_EQ(Left.GetTextFromGrid(), QStringLiteral("60;441;45;396;26;370;26;344;26;318;26;292;26;266;"));
}

TEST_F(SheetText, ReadingFillsTheCellsInTurn)
{
    struct Case {
        const char* text;
        const char* rows;  // the cells read back, as the writer writes them
    };
    // Both separators count alike, even mixed. An entry needs a separator after it: in "60;441;45"
    // the 45 is left out.
    const Case cases[] = {
        {"", ""},
        {"60;441;45;396;", "60;441;45;396;"},
        {"60,441,45,396,", "60;441;45;396;"},
        {"60;441,45;396;", "60;441;45;396;"},
        {"60;441;45", "60;441;"},
        {"100;401;140;261;180;81;81;0;", "100;401;140;261;180;81;81;0;"},
    };
    for (const Case& c : cases) {
        // Every case needs its own sheet, because cells left over from a longer text would show up
        // in the next result.
        ScoreSheet sheet;
        sheet.SetTextToGrid(QString::fromLatin1(c.text));
        EXPECT_EQ(sheet.GetTextFromGrid(), QString::fromLatin1(c.rows)) << c.text;
    }

    // The reader neither empties the sheet nor adds rows.
    ScoreSheet sheet;
    // Five rows of two cells take the numbers 1 to 10; 11 to 14 have no cell and are dropped
    // without a refusal.
    sheet.SetTextToGrid(QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;13;14;"));
    EXPECT_EQ(sheet.RowCount(), 5);
    EXPECT_EQ(sheet.GetTextFromGrid(), QStringLiteral("1;2;3;4;5;6;7;8;9;10;"));
    // Two entries overwrite the first two cells and the other eight keep their values.
    sheet.SetTextToGrid(QStringLiteral("60;441;"));
    EXPECT_EQ(sheet.GetTextFromGrid(), QStringLiteral("60;441;3;4;5;6;7;8;9;10;"));
    // An empty entry empties its cell.
    sheet.SetTextToGrid(QStringLiteral(";;"));
    // Cell takes the column first, then the row: (0, 1) is the score of the second row, which the
    // two empty entries do not reach.
    EXPECT_EQ(sheet.Cell(0, 0), QString());
    EXPECT_EQ(sheet.Cell(0, 1), QStringLiteral("3"));
}

TEST_F(SheetText, AVisitListIsReplayedWithTheLastVisitOnlyShown)
{
    Format(TGameType::gtLegMatch, 5);
    // The 100 and the 140 are entered, leaving 501 - 240 = 261. The 60 appears in the third row
    // with 201 beside it, but neither the total nor the points left take it in.
    Left.SetScoreToGrid(QStringLiteral("100,140,60"));
    EXPECT_EQ(Left.ScoresEntered(), 2);
    EXPECT_EQ(Left.PointsLeft(), 261);
    EXPECT_EQ(Left.TotalPoints(), 240);
    EXPECT_EQ(Left.GetTextFromGrid(), QStringLiteral("100;401;140;261;60;201;"));
    EXPECT_EQ(Left.SelectedRow(), 2);

    Format(TGameType::gtLegMatch, 5);
    // A line break separates visits too, and its two characters do not make an extra empty visit.
    // Three of the four are entered; the 26 is shown with 201 - 26 = 175.
    Left.SetScoreToGrid(QStringLiteral("100;140\r\n60;26"));
    EXPECT_EQ(Left.ScoresEntered(), 3);
    EXPECT_EQ(Left.GetTextFromGrid(), QStringLiteral("100;401;140;261;60;201;26;175;"));

    Format(TGameType::gtLegMatch, 5);
    Left.SetScoreToGrid(QString());
    EXPECT_EQ(Left.GetTextFromGrid(), QString());
}

TEST_F(SheetText, AReplayedListShowsItsLastVisitInItsOwnRow)
{
    // The 163 is refused: the list's fourth visit is shown in the fourth row,
    // where its darts count says twelve darts.
    Format(TGameType::gtLegMatch, 5);
    Left.SetScoreToGrid(QStringLiteral("100;163;60;26"));
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("163 is not a legal score !")});
    // The refusal does not stop the replay. The 100 and the 60 are entered in rows 0 and 1,
    // leaving 341; row 2 stays blank, and the last visit is shown in row 3 with 341 - 26 = 315.
    EXPECT_EQ(Left.ScoresEntered(), 2);
    EXPECT_EQ(Left.PointsLeft(), 341);
    EXPECT_EQ(Left.CurrentPos(), 2);
    EXPECT_EQ(Left.Cell(0, 1), QStringLiteral("60"));
    EXPECT_EQ(Left.Cell(0, 2), QString());
    EXPECT_EQ(Left.Cell(0, 3), QStringLiteral("26"));
    EXPECT_EQ(Left.Cell(1, 3), QStringLiteral("315"));
    EXPECT_EQ(Left.SelectedRow(), 3);
}

TEST_F(SheetText, AStoredLegShowsAgainOnASheet)
{
    // The format, the names and the ids are set to distinct values, so that a field lost or
    // swapped on the way through the record shows.
    Format(TGameType::gtSixNations, 9, 0, false, TMatchType::mtTriples, 501, TPlayerType::ptGirls);
    Left.SetPlayerName(QStringLiteral("Anna"));
    Left.SetPlayerCountry(QStringLiteral("Wales"));
    Left.SetTeamId(3);
    Left.SetTeamPlayer1(101);
    Left.SetTeamPlayer5(105);
    Left.SetPairPlayer2(77);
    Left.SetTonColor(0x00FF00);
    // Six visits make the sheet grow past its five rows. They also put one score in each of the
    // high bands: 100 for Tons, 140 for TonPlus and 180 for Maximums, with the 26s in none.
    for (int score : {100, 140, 180, 26, 26, 26})
        Visit(Left, score);
    const std::unique_ptr<TSavedLegState> record = ScoreSheet::GetBackupRec(Left);
    EXPECT_EQ(record->RowCount, 6);
    EXPECT_EQ(record->GridText, Left.GetTextFromGrid());

    // Never formatted, so the values compared below have to come from the record.
    ScoreSheet shown;
    shown.SetBackupRec(*record);
    EXPECT_EQ(shown.GetTextFromGrid(), Left.GetTextFromGrid());
    EXPECT_EQ(shown.RowCount(), 6);
    EXPECT_EQ(shown.PlayerName(), QStringLiteral("Anna"));
    EXPECT_EQ(shown.PlayerCountry(), QStringLiteral("Wales"));
    EXPECT_EQ(shown.PointsLeft(), Left.PointsLeft());
    EXPECT_EQ(shown.TotalPoints(), Left.TotalPoints());
    EXPECT_EQ(shown.DartsUsed(), 18);
    EXPECT_EQ(shown.CurrentPos(), 6);
    EXPECT_EQ(shown.Tons(), 1);
    EXPECT_EQ(shown.TonPlus(), 1);
    EXPECT_EQ(shown.Maximums(), 1);
    EXPECT_EQ(shown.GameType(), TGameType::gtSixNations);
    EXPECT_EQ(shown.MatchType(), TMatchType::mtTriples);
    EXPECT_EQ(shown.PlayerType(), TPlayerType::ptGirls);
    EXPECT_EQ(shown.BestOfLegs(), 9);
    EXPECT_EQ(shown.MatchID(), 7);
    EXPECT_EQ(shown.TeamId(), 3);
    EXPECT_EQ(shown.TeamPlayer1(), 101);
    EXPECT_EQ(shown.TeamPlayer5(), 105);
    EXPECT_EQ(shown.PairPlayer2(), 77);
    EXPECT_EQ(shown.TonColor(), 0x00FF00);
    EXPECT_TRUE(shown.StartedMatch());

    // A stored text longer than its row count cannot write past the sheet.
    record->RowCount = 2;
    // The same sheet shrinks from six rows to two; the first four numbers of the text fill them
    // and the other eight are dropped.
    shown.SetBackupRec(*record);
    EXPECT_EQ(shown.RowCount(), 2);
    EXPECT_EQ(shown.GetTextFromGrid(), QStringLiteral("100;401;140;261;"));
    // Stored type numbers outside their tables read as the first entry.
    record->GameType = 42;
    record->MatchType = 3;
    // An unknown type number is replaced and the record still shown, unlike the counts and points
    // out of range in the next test, which make the sheet refuse it.
    shown.SetBackupRec(*record);
    EXPECT_EQ(shown.GameType(), TGameType::gtLegMatch);
    EXPECT_EQ(shown.MatchType(), TMatchType::mtDoubles);
}

TEST_F(SheetText, AStoredLegBeyondTheBoundsOfALegIsRefused)
{
    Format(TGameType::gtLegMatch, 5);
    Visit(Left, 60);
    const std::unique_ptr<TSavedLegState> good = ScoreSheet::GetBackupRec(Left);
    // A plain function pointer is enough, since the lambdas below capture nothing.
    struct Case {
        const char* what;
        void (*spoil)(TSavedLegState&);
    };
    const Case cases[] = {
        {"row count of two billion", [](TSavedLegState& s) { s.RowCount = 2000000000; }},
        {"negative row count", [](TSavedLegState& s) { s.RowCount = -1; }},
        {"position of two billion", [](TSavedLegState& s) { s.CurrentPos = 2000000000; }},
        {"points left below zero", [](TSavedLegState& s) { s.PointsLeft = -2147483647 - 1; }},
        {"start beyond a leg", [](TSavedLegState& s) { s.LegStartPoints = 2147483647; }},
        {"a word in the text", [](TSavedLegState& s) { s.GridText = QStringLiteral("60;abc;"); }},
        {"a number beyond a leg", [](TSavedLegState& s) { s.GridText = QStringLiteral("2147483647;441;"); }},
    };
    for (const Case& c : cases) {
        // A copy, so that the damage of one case does not reach the next and each refusal has a
        // single cause.
        TSavedLegState state = *good;
        c.spoil(state);
        ScoreSheet shown;
        // Puts the sheet in a known state, five empty rows and 501 points left, which must be
        // found unchanged after the refusal.
        shown.SetRows(5);
        shown.InitNewLeg();
        // Forgets the messages of earlier cases, so that exactly one can be expected for this one.
        Script().ClearShown();
        EXPECT_FALSE(shown.SetBackupRec(state)) << c.what;
        EXPECT_EQ(Script().MessageTexts().size(), 1) << c.what;
        EXPECT_EQ(shown.RowCount(), 5) << c.what;
        EXPECT_EQ(shown.GetTextFromGrid(), QString()) << c.what;
        EXPECT_EQ(shown.PointsLeft(), 501) << c.what;
        // The sheet stays usable.
        EXPECT_TRUE(shown.InsertScore(100, 3, -1, false)) << c.what;
    }
    // The undamaged record passes both the check and the sheet, which ties the refusals above to
    // the spoiled field.
    EXPECT_TRUE(SavedLegStateError(*good).isEmpty());
    ScoreSheet shown;
    EXPECT_TRUE(shown.SetBackupRec(*good));
}

TEST_F(SheetText, ASheetTextWithAnEntryNoSheetCanHoldIsRefused)
{
    // The entries fail in different ways: a word, negative numbers, 1000001 as the first number
    // above the limit, and one too long for a 32-bit int.
    const char* const refused[] = {"60;abc;", "-2147483648;441;", "1000001;0;", "60;-5;", "60;99999999999;"};
    for (const char* text : refused) {
        ScoreSheet sheet;
        // Filled beforehand, so that a refusal can be seen to leave the earlier text in place.
        sheet.SetTextToGrid(QStringLiteral("60;441;"));
        Script().ClearShown();
        EXPECT_FALSE(sheet.SetTextToGrid(QString::fromLatin1(text))) << text;
        EXPECT_EQ(Script().MessageTexts().size(), 1) << text;
        EXPECT_EQ(sheet.GetTextFromGrid(), QStringLiteral("60;441;")) << text;
    }
}

// Every entry is read as the whole number it spells, however it is written:
// with leading zeros, blanks or a sign, up to the largest a leg counts. The
// text after the last separator is no entry.
TEST_F(SheetText, AnEntryCountsAsTheNumberItSpellsUpToTheLargestALegCounts)
{
    // SheetTextError needs no sheet; an empty result means the text is taken. Blanks around a
    // number are accepted but not inside it, and leading zeros do not count towards its size. "-0"
    // is taken because it is zero, and "60;441;x" because nothing closes the x.
    const struct {
        const char* Text;
        bool Taken;
    } cases[] = {
        {"0;501;", true},          {"007;494;", true},    {" 60 ;441;", true},    {"+60;441;", true},
        {"1000000;0;", true},      {"60;;45;396;", true}, {"1000001;0;", false},  {"999999999;0;", false},
        {"1234567890;0;", false},  {"6 0;441;", false},   {"-0;501;", true},      {"60;4x1;", false},
        {"0000000060;441;", true}, {"1000000,0,", true},  {"60,1000001,", false}, {"60;441;1234567890", true},
        {"60;441;x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SheetTextError(QString::fromLatin1(c.Text)).isEmpty(), c.Taken) << c.Text;
}

TEST_F(SheetText, AVisitListWithAnEntryThatIsNoNumberIsRefusedByName)
{
    struct Case {
        const char* list;
        const char* message;
    };
    // The number in the message counts entries that hold something: in "60,,4 5" the empty one is
    // passed over, which makes "4 5" entry 2.
    const Case cases[] = {
        {"abc,60,45", "Entry 1 of the visit list (\"abc\") is not a number."},
        {"60;45;x1", "Entry 3 of the visit list (\"x1\") is not a number."},
        {"60,,4 5", "Entry 2 of the visit list (\"4 5\") is not a number."},
    };
    for (const Case& c : cases) {
        Format(TGameType::gtLegMatch, 5);
        Script().ClearShown();
        EXPECT_FALSE(Left.SetScoreToGrid(QString::fromLatin1(c.list))) << c.list;
        EXPECT_EQ(Script().MessageTexts(), QStringList{QString::fromLatin1(c.message)});
        // The valid visits in front of the bad entry are not entered either: the list is taken
        // whole or not at all.
        EXPECT_EQ(Left.ScoresEntered(), 0) << c.list;
        EXPECT_EQ(Left.GetTextFromGrid(), QString()) << c.list;
    }
}

TEST_F(SheetText, NumbersBeyondAnyVisitAreRefusedNeverWrapped)
{
    // The score is checked before it is taken from the points left.
    Format(TGameType::gtLegMatch, 5);
    // Written as a difference because 2147483648 does not fit an int. Taking this score from 501
    // would overflow.
    EXPECT_FALSE(Left.InsertScore(-2147483647 - 1, 3, -1, false));
    EXPECT_FALSE(Left.InsertScore(2147483647, 3, -1, false));
    EXPECT_EQ(Left.PointsLeft(), 501);

    // The last visit of a list is only shown: its points left stay in range.
    Format(TGameType::gtLegMatch, 5);
    Script().ClearShown();
    Left.SetScoreToGrid(QStringLiteral("60,-2147483648"));
    EXPECT_EQ(Left.PointsLeft(), 441);
    // Read as 64-bit numbers, so the comparison itself cannot wrap. A cell that holds no number
    // reads as 0 and fails the lower bound.
    EXPECT_GE(Left.Cell(1, 1).toLongLong(), 441);
    EXPECT_LE(Left.Cell(1, 1).toLongLong(), 442);

    // A sheet never grows beyond the visits of a leg.
    Format(TGameType::gtLegMatch, 5);
    Left.SetGameFormat(MaxLegPoints);
    Left.InitNewLeg();
    // Visits of 0 leave the points untouched, so the leg cannot end by a checkout before the limit
    // is reached. The three extra visits must add no row.
    for (int i = 0; i < MaxLegVisits + 3; ++i)
        Left.InsertScore(0, 3, -1, true);
    EXPECT_EQ(Left.RowCount(), MaxLegVisits);
    EXPECT_FALSE(Left.InsertScore(0, 3, -1, true));
}
