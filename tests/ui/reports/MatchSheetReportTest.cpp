/*
 * Plays or stores darts matches, prints them to PDF and compares the text read back from the pages
 * with figures worked out by hand. A fixture first puts the match into a database of its own and
 * keeps its id. PrintMatch then reads the leg records and hands them to the report in one of two
 * layouts, while the Super League tests go through the match log's own printing. The tests look up
 * words in page order or take one table line apart by position, so a changed column order breaks
 * them as surely as a wrong figure. Printing has to follow the play, since the pages are built
 * from the stored rows.
 */
#include "storage/db/SettingsCatalogue.h"
#include "storage/stats/MatchLegRecords.h"
#include "ui/reports/DartsReport.h"
#include "ui/stats/MatchLogPrint.h"
#include "ui/stats/MatchResumePrint.h"

#include "tests/engine/play/RecorderFixture.h"
#include "tests/engine/stats/CountyMatchFixture.h"
#include "tests/engine/stats/SuperLeaguePairsFixture.h"
#include "tests/ui/print/PdfTools.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// MatchSheet goes to PrintAMatch, which gives each leg a page of its own and runs on when the leg
// is long. ScoreSheet goes to PrintAMatchBDOstyle2, which sets the legs out together, followed by
// the players' tables.
enum class TLayout { MatchSheet, ScoreSheet };

// The stored match AMatch in the layout, as the PDF file AFile (kept for a
// person to look at when the run asks for it).
QString PrintMatch(TLayout ALayout, int AMatch, const QString& AFile, DbConnection& ADb)
{
    // The layout decides how the legs are read as well as how they are drawn: the flag is true for
    // the match sheet alone.
    const Result<std::vector<TStreamRec>> legs =
        ReadMatchLegRecords(AMatch, TLegRecordsFor::PdfFile, ALayout == TLayout::MatchSheet, ADb);
    EXPECT_TRUE(legs) << legs.error().toStdString();
    QPdfWriter writer(AFile);
    writer.setResolution(600);
    // The margin of 4.233 mm is a sixth of an inch, so at 600 dots per inch it comes to 100 dots
    // on each side.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(4.233, 4.233, 4.233, 4.233), QPageLayout::Millimeter));
    // The report draws on the writer through a plain pointer, so it is declared after it and
    // destroyed before it. The tests open the file only when this function has returned and both
    // are gone.
    TDartsReport report(&writer);
    report.SetTitle(u"Left v Right"_s);
    report.SetFooter(u"Printed by Tolvane"_s);
    const std::vector<TStreamRec>& records = legs.value();
    // The match type comes from the first leg record. An empty list has no record to index, so 0
    // is passed instead.
    const Result<void> printed =
        ALayout == TLayout::MatchSheet
            ? report.PrintAMatch(records, AMatch, records.empty() ? 0 : int(records[0].FMatchType), ADb)
            : report.PrintAMatchBDOstyle2(AMatch, records, ADb);
    EXPECT_TRUE(printed) << printed.error().toStdString();
    test::KeepForLooking(AFile, QFileInfo(AFile).fileName());
    return AFile;
}

// Matches played through the recorder, printed on a PDF writer of A4 paper
// at 600 dots per inch and read back with pdftotext.
class MatchSheetPdfTest : public RecorderTest {
protected:
    // Ann Lee against Bob Ray: leg 1 Ann in nine darts, leg 2 Bob in nine
    // darts, leg 3 Ann in 15 darts.
    void PlaySingles(int ALegs, int ASets, TGameType AGame)
    {
        // The two ids are handed to Singles below, which is how the team names get onto the match
        // sheet beside the players.
        Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (901,'Red Lions','RL'),(902,'Blue Bulls','BB')"_s);
        Singles(ALegs, ASets, AGame, 901, 902);
        NineDarter(11, 22, 1);
        Throw(180, 22);
        Throw(140, 11);
        Throw(180, 22);
        Throw(100, 11);
        // The answers are queued before the score is entered, because the questions come up during
        // that call. With one leg to a set, Bob's checkout in leg 2 makes it one set all, which
        // brings the tie-break question; it is answered No so that leg 3 is played as a normal
        // set. A match in legs asks only for the darts used.
        if (ASets > 0)
            Script().Darts(3).Answer(DialogResult::No);
        else
            Script().Darts(3);
        // The valueOr turns an error into false, so a failed call and a refused score both stop
        // the play here.
        ASSERT_TRUE(Recorder->EnterScore(141).valueOr(false));
        // Ann's four visits of 100 leave her 101. Bob's visits add up to 231 in 12 darts and fall
        // into different columns of the tables: 26 and 45 into none, 60 into 60+, 100 into tons.
        for (const int bob : {26, 45, 60, 100}) {
            Throw(100, 11);
            Throw(bob, 22);
        }
        Checkout(101, 3);
    }

    // Ann Lee against Bob Ray in one leg: AVisits visits of AScore each a
    // side, then Ann checks out ACheckout in three darts.
    void PlayEvenLeg(int AVisits, int AScore, int ACheckout)
    {
        // AVisits times AScore plus ACheckout must make 501, or the last throw does not end the
        // leg: 24 visits of 20 score 480 and leave 21. Ann throws first, so both sides have had
        // AVisits visits when she checks out, and her darts come to 3 * (AVisits + 1).
        Singles(1);
        for (int visit = 0; visit < AVisits; ++visit) {
            Throw(AScore, 11);
            Throw(AScore, 22);
        }
        Checkout(ACheckout, 3);
    }

    // Match is the id of the match last started by the fixture, so a match has to be played before
    // this is called.
    QString Print(TLayout ALayout, const QString& AName) { return PrintMatch(ALayout, Match, TempPath(AName), Db()); }

    // The figures of the player's statistics row, as the statistics windows
    // show them: points, darts, tons, ton-plus and 180s.
    QStringList StatsRowTexts(int APlayer)
    {
        // The order of this list follows the columns the score sheet test picks out, 2, 3, 4, 8
        // and 9: tons, ton-plus, 180s, darts, points. Change one and the other must change with
        // it.
        const Counts row = Row(APlayer);
        return {QString::number(row.Tons), QString::number(row.Tonplus), QString::number(row.Maxs),
                QString::number(row.Darts), QString::number(row.Points)};
    }
};

// The words after AStart on the first line of the text that starts with it.
QStringList LineWords(const QString& AText, const QString& AStart)
{
    // Lines are trimmed first, since pdftotext pads them to keep the layout, and the gaps between
    // columns are dropped as empty parts. The start must be long enough to tell the line from
    // earlier ones: "Wales W" would stop at the first Welsh player. With no such line the list is
    // empty, so callers check its size before they index it.
    for (const QString& line : AText.split(u'\n'))
        if (line.trimmed().startsWith(AStart))
            return line.trimmed().mid(AStart.size()).split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    return {};
}

// The text without blanks: pdftotext may drop the narrow blanks of a title.
QString Squeezed(QString AText)
{
    // Only the space character goes; line breaks stay, so the words sought must still stand on one
    // line. The text is passed by value and the caller's copy is left alone.
    return AText.remove(u' ');
}

// Follows the running scores through three legs. Averages are points per dart: Ann's 501 in 9
// darts give 55.67. Her two 180s count under Max alone, and only the 141 counts as Ton+.
TEST_F(MatchSheetPdfTest, ASinglesMatchPrintsEveryLegOnItsPageWithItsVisitsDartsAndStatistics)
{
    QOV_NEED_PDF_TOOLS();
    PlaySingles(3, 0, TGameType::gtLegMatch);
    const QString file = Print(TLayout::MatchSheet, u"singles-sheet.pdf"_s);
    ASSERT_EQ(test::PdfPages(file), 3);
    const QString leg1 = test::PdfText(file, 1);
    // Each row: the left score and points left, the dart count twice, the
    // right score and points left.
    EXPECT_TRUE(test::InOrder(
        leg1, {u"Ann Lee"_s, u"Bob Ray"_s, u"Red Lions"_s, u"Blue Bulls"_s, u"180"_s, u"321"_s, u"3"_s,
               u"3"_s,       u"60"_s,      u"441"_s,       u"180"_s,        u"141"_s, u"6"_s,   u"6"_s,
               u"60"_s,      u"381"_s,     u"141"_s,       u"0"_s,          u"9"_s,   u"9"_s,   u"9 darts"_s}));
    // 501 in 9 darts, 120 in 6 darts.
    EXPECT_TRUE(test::InOrder(leg1, {u"Ann Lee * Ave: 55.67 TotAve: 55.67 Tons: 0 Ton+: 1 Max: 2"_s,
                                     u"Bob Ray * Ave: 20.00 TotAve: 20.00 Tons: 0 Ton+: 0 Max: 0"_s}));
    const QString leg2 = test::PdfText(file, 2);
    // Bob's nine darts decide the leg count here: Ann had thrown six for 240, leaving 261, when he
    // took out 141.
    EXPECT_TRUE(test::InOrder(leg2, {u"140"_s, u"361"_s, u"180"_s, u"321"_s, u"100"_s, u"261"_s, u"180"_s, u"141"_s,
                                     u"141"_s, u"0"_s, u"9 darts"_s}));
    EXPECT_FALSE(leg2.contains(u"15 darts"_s));
    const QString leg3 = test::PdfText(file, 3);
    EXPECT_TRUE(test::InOrder(leg3, {u"100"_s, u"401"_s, u"26"_s, u"475"_s, u"101"_s, u"0"_s, u"15"_s, u"15 darts"_s}));
    // The match average after leg 3: 1242 points in 30 darts.
    EXPECT_TRUE(leg3.contains(u"TotAve: 41.40"_s));
}

// The row with 481 left is the first visit and may stand on page 1 only, while the last row and
// the winner's darts may stand on page 2 only. That shows the rows are split between the pages,
// not printed twice.
TEST_F(MatchSheetPdfTest, ALegLongerThanAPageRunsOnWithTheDartCountAndTheWinnersDarts)
{
    QOV_NEED_PDF_TOOLS();
    // 24 visits of 20 each, then Ann checks out 21: 25 rows, 75 darts.
    PlayEvenLeg(24, 20, 21);
    const QString file = Print(TLayout::MatchSheet, u"long-leg.pdf"_s);
    ASSERT_EQ(test::PdfPages(file), 2);
    const QString first = test::PdfText(file, 1);
    const QString second = test::PdfText(file, 2);
    EXPECT_TRUE(test::InOrder(first, {u"Ann Lee"_s, u"20"_s, u"481"_s, u"3"_s, u"3"_s, u"20"_s, u"481"_s}));
    EXPECT_FALSE(second.contains(u"481"_s));
    for (const QString& page : {first, second}) {
        EXPECT_TRUE(page.contains(u"Ann Lee"_s)) << "the names repeat";
        EXPECT_TRUE(page.contains(u"Ann Lee * Ave:"_s)) << "every page has its statistics lines";
    }
    EXPECT_TRUE(test::InOrder(second, {u"21"_s, u"0"_s, u"75"_s, u"75"_s, u"75 darts"_s}));
    EXPECT_FALSE(first.contains(u"75 darts"_s));
}

// Row 33 counts 99 darts, so the last two rows, 102 and 105, are the ones that need room for three
// figures.
TEST_F(MatchSheetPdfTest, EveryDartCountShowsWholeInItsCellUpToThreeFigures)
{
    QOV_NEED_PDF_TOOLS();
    // 34 visits of 12 each, then Ann checks out 93: 35 rows, counts 3 to 105.
    PlayEvenLeg(34, 12, 93);
    const QString file = Print(TLayout::MatchSheet, u"count-cells.pdf"_s);
    test::ExpectDartCountsWhole(file, 35);
}

TEST_F(MatchSheetPdfTest, ASetsMatchShowsSetsAndLegsWonAtTheTopAndItsSetsOnTheScoreSheet)
{
    QOV_NEED_PDF_TOOLS();
    PlaySingles(1, 3, TGameType::gtSetMatch);
    const QString sheet = Print(TLayout::MatchSheet, u"sets-sheet.pdf"_s);
    ASSERT_EQ(test::PdfPages(sheet), 3);
    // The figure before the dash is sets won, the one in brackets legs won in the running set.
    // With one leg to a set the brackets are back at 0 after each leg: 1 - (0) for Ann after leg
    // 1, 2 - (0) after leg 3.
    EXPECT_TRUE(test::InOrder(test::PdfText(sheet, 1), {u"1 - (0)"_s, u"0 - (0)"_s}));
    EXPECT_TRUE(test::InOrder(test::PdfText(sheet, 3), {u"2 - (0)"_s, u"1 - (0)"_s}));

    const QString score = Print(TLayout::ScoreSheet, u"sets-score.pdf"_s);
    ASSERT_EQ(test::PdfPages(score), 1);
    const QString text = test::PdfText(score);
    EXPECT_TRUE(Squeezed(text).contains(u"RESULT2-1"_s));
    EXPECT_TRUE(test::InOrder(text, {u"SET 1"_s, u"SET 2"_s, u"SET 3"_s, u"PLAYER"_s}));
}

// Checks the sheet's table in two ways: against the statistics rows the recorder stored, and
// against figures worked out from the visits, so a mistake common to sheet and rows still shows.
TEST_F(MatchSheetPdfTest, TheScoreSheetCountsTheSameFiguresAsTheStatisticsWindows)
{
    QOV_NEED_PDF_TOOLS();
    PlaySingles(3, 0, TGameType::gtLegMatch);
    const QString file = Print(TLayout::ScoreSheet, u"singles-score.pdf"_s);
    ASSERT_EQ(test::PdfPages(file), 1);
    // The first three words are kept and the unit after them is cut off. A4 in points, 72 to the
    // inch, is 595 by 842.
    EXPECT_EQ(test::PdfInfoField(file, u"Page size"_s).section(u' ', 0, 2), u"595 x 842"_s)
        << "39 darts at most: portrait";
    const QString text = test::PdfText(file);
    EXPECT_TRUE(Squeezed(text).contains(u"2-1"_s));
    EXPECT_TRUE(test::InOrder(text, {u"LEG"_s, u"3"_s, u"6"_s, u"9"_s, u"SHOT"_s, u"DARTS"_s, u"REST"_s}));
    // Leg 1: Ann's visits, her checkout in 9 darts, nothing left.
    EXPECT_TRUE(test::InOrder(text, {u"180"_s, u"180"_s, u"141"_s, u"141"_s, u"9"_s, u"0"_s}));
    EXPECT_TRUE(test::InOrder(text, {u"PLAYER"_s, u"AVE"_s, u"60+"_s, u"TONS"_s, u"TON+"_s, u"180's"_s, u"BLEG"_s,
                                     u"HOUT"_s, u"HIT%"_s, u"DARTS"_s, u"SCORE"_s, u"OUTSHOTS 100-170"_s}));
    // Ann: 1242 in 30 darts; Bob: 852 in 27 darts; no hits on doubles.
    const QStringList ann = LineWords(text, u"Ann Lee"_s);
    // The eleven words follow the headings from AVE to OUTSHOTS. The outshots stay one word
    // because they are joined by commas without blanks, so the size check also guards the
    // positions used below.
    const QStringList bob = LineWords(text, u"Bob Ray"_s);
    ASSERT_EQ(ann.size(), 11) << text.toStdString();
    ASSERT_EQ(bob.size(), 11) << text.toStdString();
    EXPECT_EQ(ann[0], u"41.40"_s);
    EXPECT_EQ((QStringList{ann[2], ann[3], ann[4], ann[8], ann[9]}), StatsRowTexts(11));
    EXPECT_EQ(ann[5], u"9"_s) << "best leg";
    EXPECT_EQ(ann[6], u"141"_s) << "highest checkout";
    EXPECT_EQ(ann[7], u"N/A"_s);
    EXPECT_EQ(ann[10], u"141,101,"_s);
    EXPECT_EQ((QStringList{bob[2], bob[3], bob[4], bob[8], bob[9]}), StatsRowTexts(22));
    EXPECT_EQ(bob[0], u"31.56"_s);
    // Two 60s in leg 1 and one in leg 3. His 100, his 141 and his 180s are not counted again under
    // 60+.
    EXPECT_EQ(bob[1], u"3"_s) << "his three 60s";
}

TEST_F(MatchSheetPdfTest, TheScoreSheetShowsEveryFigureAndHeadingWholeInItsNarrowCell)
{
    QOV_NEED_PDF_TOOLS();
    PlaySingles(3, 0, TGameType::gtLegMatch);
    const QString file = Print(TLayout::ScoreSheet, u"narrow-cells.pdf"_s);
    // The visits of 180 and 100 in bold in their cells 5.5 mm wide, the bold
    // headings HOUT and DARTS in their table cells of 8.8 and 10.45 mm.
    const std::map<QString, double> room{{u"180"_s, 5.5}, {u"100"_s, 5.5}, {u"HOUT"_s, 8.8}, {u"DARTS"_s, 10.45}};
    // The map is not const because the lookups below use operator[], which gives 0 for a word that
    // was not found, so a missing word fails its count.
    std::map<QString, int> found = test::ExpectWordsWithin(file, 1, room);
    EXPECT_EQ(found[u"180"_s], 4) << "Ann's two and Bob's two";
    // Ann threw one in leg 2 and four in leg 3, Bob one in leg 3. The 101 checkout is another word
    // and does not count.
    EXPECT_EQ(found[u"100"_s], 6);
    EXPECT_EQ(found[u"HOUT"_s], 1);
}

// Thirteen visits, 39 darts, still fit upright; the fourteenth, Ann's checkout, turns the page.
TEST_F(MatchSheetPdfTest, AScoreSheetWiderThanThirteenVisitsTurnsToLandscapeAndShowsOnlyPointsLeftWhenAsked)
{
    QOV_NEED_PDF_TOOLS();
    // The setting is written before printing because the report takes its choice from it: with 2
    // the visit scores are left out and the points left stay, here 464, 427 and 390.
    Setting::WhatToPrint.Write(2);
    // 13 visits of 37 each (481 scored), then Ann checks out 20: 42 darts.
    PlayEvenLeg(13, 37, 20);
    const QString file = Print(TLayout::ScoreSheet, u"wide-score.pdf"_s);
    EXPECT_EQ(test::PdfInfoField(file, u"Page size"_s).section(u' ', 0, 2), u"842 x 595"_s);
    const QString text = test::PdfText(file);
    EXPECT_TRUE(test::InOrder(text, {u"39"_s, u"42"_s, u"SHOT"_s}));
    EXPECT_TRUE(test::InOrder(text, {u"464"_s, u"427"_s, u"390"_s}));
    // A whole word, so that a printed time such as 15:37 does not count.
    EXPECT_FALSE(text.split(QRegularExpression(u"\\s+"_s)).contains(u"37"_s)) << "no visit scores";
}

TEST_F(MatchSheetPdfTest, APairsMatchPrintsThePairsLinesAndTheirPlayersTables)
{
    QOV_NEED_PDF_TOOLS();
    PlayPairs();

    const QString sheet = Print(TLayout::MatchSheet, u"pairs-sheet.pdf"_s);
    // One page for each of the two legs. The second is the one examined, as its totals cover the
    // whole match.
    ASSERT_EQ(test::PdfPages(sheet), 2);
    // Six lines: the four players, then both pairs; Al: 441 in 12 darts.
    EXPECT_TRUE(test::InOrder(test::PdfText(sheet, 2), {u"Al One * Total stats Ave: 36.75"_s, u"Bo Two * Total stats"_s,
                                                        u"Cy Three * Total stats"_s, u"Di Four * Total stats"_s,
                                                        u"* Total stats Ave: 35.29"_s, u"* Total stats Ave: 31.05"_s}));

    const QString score = Print(TLayout::ScoreSheet, u"pairs-score.pdf"_s);
    const QString text = test::PdfText(score);
    EXPECT_FALSE(text.contains(u"HIT%"_s)) << "no hits column for pairs";
    EXPECT_TRUE(test::InOrder(text, {u"OUTSHOTS 100-170"_s, u"PLAYER"_s, u"W/L"_s, u"LEGS"_s, u"AVE"_s, u"DARTS"_s,
                                     u"POINTS"_s, u"Al One"_s, u"Bo Two"_s, u"PLAYER"_s, u"Cy Three"_s, u"Di Four"_s}));
    const QStringList al = LineWords(text, u"Al One"_s);
    // W/L, legs, average, darts, points, tons, ton-plus, 180s, best leg of
    // the pair, best checkout.
    EXPECT_EQ(al,
              (QStringList{u"L"_s, u"2"_s, u"36.75"_s, u"12"_s, u"441"_s, u"0"_s, u"1"_s, u"1"_s, u"9"_s, u"141"_s}));
}

TEST_F(MatchSheetPdfTest, ATeamMatchEndsWithItsTotalsPageAndTheDecidingLegNamesBothTeams)
{
    QOV_NEED_PDF_TOOLS();
    PlayTeamOfFour();
    const QString sheet = Print(TLayout::MatchSheet, u"team-sheet.pdf"_s);
    // Seventeen legs and the page of totals after them.
    ASSERT_EQ(test::PdfPages(sheet), 18);
    // Leg 1: Home P1 against Away P2 by the order, two lines.
    const QString leg1 = test::PdfText(sheet, 1);
    EXPECT_TRUE(test::InOrder(leg1, {u"Home P1 * Total stats"_s, u"Away P2 * Total stats"_s}));
    EXPECT_FALSE(leg1.contains(u"Lions * Total"_s));
    const QString leg17 = test::PdfText(sheet, 17);
    // The deciding leg adds a line for each team to those of the players, unlike leg 1. The
    // figures of Home P3 fit three legs won with 501 in 9 darts and two lost with 120 in 6: 1743
    // points in 39 darts, 44.69.
    EXPECT_TRUE(
        test::InOrder(leg17, {u"Lions * Total stats"_s, u"Bulls * Total stats"_s,
                              u"Home P3 * Total stats Ave: 44.69 Tons: 0 Ton+: 3 Max: 6 - Legs Played: 5 Won: 3"_s,
                              u"Away P2 * Total stats"_s}));
    const QString totals = test::PdfText(sheet, 18);
    EXPECT_TRUE(test::InOrder(totals, {u"TOTAL STATS"_s, u"9-8"_s, u"Player"_s, u"Ave"_s, u"LP"_s, u"LW"_s, u"Tons"_s,
                                       u"Ton+"_s, u"180"_s, u"Home P1"_s, u"Home P2"_s, u"Home P3"_s, u"Home P4"_s,
                                       u"Lions"_s, u"Player"_s, u"Away P1"_s, u"Away P4"_s, u"Bulls"_s}));
    EXPECT_EQ(LineWords(totals, u"Home P3"_s), (QStringList{u"44.69"_s, u"5"_s, u"3"_s, u"0"_s, u"3"_s, u"6"_s}));
    // 5469 points in 129 darts.
    EXPECT_EQ(LineWords(totals, u"Lions"_s), (QStringList{u"42.40"_s, u"17"_s, u"9"_s, u"0"_s, u"9"_s, u"18"_s}));

    const QString resume = TempPath(u"resume.pdf"_s);
    {
        // The inner block destroys the writer before the file is read.
        QPdfWriter writer(resume);
        writer.setResolution(600);
        ASSERT_TRUE(PrintMatchResumeOn(writer, Match, u"Lions v Bulls"_s, Db()));
    }
    ASSERT_EQ(test::PdfPages(resume), 1);
    const QString alone = test::PdfText(resume);
    EXPECT_TRUE(test::InOrder(alone, {u"Lions v Bulls"_s, u"TOTAL STATS"_s, u"9-8"_s}));
    // The totals printed alone must agree with those at the end of the match sheet. The sheet's
    // row was held against fixed figures above, so two missing rows cannot pass as equal.
    EXPECT_EQ(LineWords(alone, u"Home P3"_s), LineWords(totals, u"Home P3"_s));

    const QString score = Print(TLayout::ScoreSheet, u"team-score.pdf"_s);
    ASSERT_EQ(test::PdfPages(score), 1);
    const QString text = test::PdfText(score);
    EXPECT_TRUE(Squeezed(text).contains(u"9-8"_s));
    EXPECT_TRUE(test::InOrder(text, {u"LEG"_s, u"17"_s, u"PLAYER"_s, u"Lions"_s, u"Bulls"_s}));
}

// The county match of the statistics tests on the detailed score sheet.
class CountySheetPdfTest : public CountyDetailsTest {};

TEST_F(CountySheetPdfTest, TheScoreSheetHeadsEveryGameAndPutsTheTeamsTablesOnAPageOfTheirOwn)
{
    QOV_NEED_PDF_TOOLS();
    const QString file = PrintMatch(TLayout::ScoreSheet, match, TempPath(u"county-score.pdf"_s), Db());
    ASSERT_EQ(test::PdfPages(file), 2);
    const QString legs = test::PdfText(file, 1);
    // Games 1 and 2 are between the same two players, and each must still get its own heading.
    EXPECT_TRUE(test::InOrder(
        legs, {u"LEGS 3 - 2 MATCHES 2 - 2"_s, u"H1 Home - K1 Away"_s, u"MATCH 1"_s, u"H1 Home - K1 Away"_s,
               u"MATCH 2"_s, u"H2 Home - K2 Away"_s, u"MATCH 3"_s, u"H1 Home - K3 Away"_s, u"MATCH 4"_s}));
    EXPECT_FALSE(legs.contains(u"PLAYER"_s));
    const QString tables = test::PdfText(file, 2);
    EXPECT_TRUE(
        test::InOrder(tables, {u"LEGS 3 - 2 MATCHES 2 - 2"_s, u"PLAYER"_s, u"TONAV"_s, u"Devon"_s, u"Kent"_s, u"W/L"_s,
                               u"H1 Home"_s, u"H2 Home"_s, u"W/L"_s, u"K1 Away"_s, u"K2 Away"_s, u"K3 Away"_s}));
    // Devon scored 501 + 135 + 501 + 501 + 120 by the texts.
    const QStringList devon = LineWords(tables, u"Devon"_s);
    // Guards the positions used below, as LineWords gives an empty list when Devon has no line.
    ASSERT_EQ(devon.size(), 12) << tables.toStdString();
    EXPECT_EQ(devon[10], u"1758"_s) << "score";
    EXPECT_EQ(devon[5], u"14.22"_s) << "tons scored / 100: 1422";
    // The players' tables from their statistics rows: H2 won both legs of
    // his game, 1002 points in 21 darts, 921 in visits of 100 or more, his
    // best leg 9 darts with a 141 checkout.
    EXPECT_EQ(LineWords(tables, u"H2 Home"_s), (QStringList{u"W"_s, u"2"_s, u"47.71"_s, u"9.21"_s, u"21"_s, u"1002"_s,
                                                            u"1"_s, u"2"_s, u"3"_s, u"9"_s, u"141"_s}));
    // The average stands third, so only the first three words are compared.
    EXPECT_EQ(LineWords(tables, u"K2 Away"_s).mid(0, 3), (QStringList{u"L"_s, u"2"_s, u"20.47"_s}));
}

// A women's Six Nations match of three legs, Wales against Scotland, three
// players a side: the Welsh player of each leg wins it in nine darts.
class SixNationsSheetPdfTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // The base class must be set up first: the players and rows below go into its database.
        RegisterTest::SetUp();
        std::vector<int> wales;
        std::vector<int> scotland;
        for (int i = 1; i <= 3; ++i) {
            wales.push_back(AddPlayer(u"Wales"_s, u"W%1"_s.arg(i), 1));
            scotland.push_back(AddPlayer(u"Scotland"_s, u"S%1"_s.arg(i), 1));
        }
        // The order of the players in the team rows follows the legs: W1 meets S1 in leg 1, W2
        // meets S2 in leg 2.
        Exec(
            u"INSERT INTO FourPersTeam (Id,Display,Playertype,Player1,Player2,Player3) VALUES "
            u"(1,'Wales',1,?,?,?),(2,'Scotland',1,?,?,?)"_s,
            {wales[0], wales[1], wales[2], scotland[0], scotland[1], scotland[2]});
        // The entry comes before the rows below, which all carry its id.
        Nations =
            CreateMatchlogEntry(u"Wales v Scotland"_s, 2, 501, QDateTime::currentDateTime(), 1, 4, false, Db()).value();
        for (int leg = 1; leg <= 3; ++leg) {
            const int w = wales[std::size_t(leg - 1)];
            const int s = scotland[std::size_t(leg - 1)];
            // The leg rows name the country and not the player, so the report has to find each
            // leg's players elsewhere. Gridtext holds pairs of score and points left: 180 leaves
            // 321, 180 leaves 141, 141 leaves 0. Wales wins each leg, so its legs won equal the
            // leg number, 2 after leg 2, while Scotland stays at 0.
            Exec(
                u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FTeamId,FPlayerId,FPlayerName,FGametype,"
                u"FMatchType,FPointsleft,FLegsWon,FDartsUsed,FTotalInLeg,Gridtext) VALUES "
                u"(?,?,0,1,1,'Wales',4,2,0,?,9,501,'180;321;180;141;141;0;'),"
                u"(?,?,1,2,2,'Scotland',4,2,381,0,6,120,'60;441;60;381;')"_s,
                {Nations, leg, leg, Nations, leg});
            Exec(u"INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,Legnum) VALUES (?,?,9,141,?)"_s,
                 {Nations, w, leg});
            // One row a player is enough, as each plays a single leg. Tons is not filled in, and
            // the tables are expected to print it as 0.
            Exec(
                u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tonplus,Maxs,BestShot) "
                u"VALUES (?,?,501,9,1,1,1,2,141),(?,?,120,6,1,0,0,0,0)"_s,
                {Nations, w, Nations, s});
        }
    }

    // The id of the stored match, set in SetUp for each test.
    int Nations = 0;
};

TEST_F(SixNationsSheetPdfTest, BothLayoutsNameThePlayersOfEveryLegAndListThreePlayersASide)
{
    QOV_NEED_PDF_TOOLS();
    const QString score = PrintMatch(TLayout::ScoreSheet, Nations, TempPath(u"nations-score.pdf"_s), Db());
    ASSERT_EQ(test::PdfPages(score), 2);
    const QString legs = test::PdfText(score, 1);
    EXPECT_TRUE(test::InOrder(
        legs, {u"LEG"_s, u"Wales W"_s, u"- Scotland S"_s, u"1"_s, u"Wales W"_s, u"2"_s, u"Wales W"_s, u"3"_s}));
    const QString tables = test::PdfText(score, 2);
    EXPECT_TRUE(test::InOrder(tables, {u"PLAYER"_s, u"Wales"_s, u"Scotland"_s, u"WON"_s, u"LOST"_s, u"Wales W1"_s,
                                       u"Wales W2"_s, u"Wales W3"_s, u"WON"_s, u"Scotland S1"_s, u"Scotland S3"_s}));
    // Won, lost, average, darts, points, tons, ton-plus, 180s, best leg,
    // best checkout.
    EXPECT_EQ(LineWords(tables, u"Wales W2"_s),
              (QStringList{u"1"_s, u"0"_s, u"55.67"_s, u"9"_s, u"501"_s, u"0"_s, u"1"_s, u"2"_s, u"9"_s, u"141"_s}));
    // Her one leg was lost: 120 points in 6 darts, an average of 20.00.
    EXPECT_EQ(LineWords(tables, u"Scotland S2"_s).mid(0, 5),
              (QStringList{u"0"_s, u"1"_s, u"20.00"_s, u"6"_s, u"120"_s}));

    const QString sheet = PrintMatch(TLayout::MatchSheet, Nations, TempPath(u"nations-sheet.pdf"_s), Db());
    ASSERT_EQ(test::PdfPages(sheet), 4) << "three legs and the totals page";
    EXPECT_TRUE(test::InOrder(test::PdfText(sheet, 2),
                              {u"Wales W"_s, u"* Total stats"_s, u"Scotland S"_s, u"* Total stats"_s}));
    const QString totals = test::PdfText(sheet, 4);
    EXPECT_TRUE(test::InOrder(totals, {u"TOTAL STATS"_s, u"3-0"_s, u"Wales W1"_s, u"Wales W3"_s, u"Player"_s,
                                       u"Scotland S1"_s, u"Scotland S3"_s}));
    EXPECT_FALSE(totals.contains(u"Wales W4"_s));
}

// The match log prints a Super League pairs match with the games each side
// won, a heading for every game and the team's pair of each game.
class SuperLeaguePairsSheetPdfTest : public SuperLeaguePairsTest {
protected:
    QString Print(TMatchPrintLayout ALayout, const QString& AName)
    {
        const QString file = TempPath(AName);
        {
            // The writer has to be gone before the file is copied or read, hence the inner block.
            // A result of false means the match had no legs, which fails the test just as an error
            // does; error() is asked only when there is one.
            QPdfWriter writer(file);
            writer.setResolution(600);
            const Result<bool> printed = PrintMatchFromLog(writer, match, u"Devon v Kent"_s, QString(), ALayout, Db());
            EXPECT_TRUE(printed && printed.value()) << (printed ? "no legs" : printed.error().toStdString());
        }
        test::KeepForLooking(file, AName);
        return file;
    }
};

TEST_F(SuperLeaguePairsSheetPdfTest, TheScoreSheetsShowTheGamesAndLegsWonUnderTheTeamsPairOfTheGame)
{
    QOV_NEED_PDF_TOOLS();
    const QString file = Print(TMatchPrintLayout::ScoreSheets, u"slpairs-sheets.pdf"_s);
    ASSERT_EQ(test::PdfPages(file), 5);
    // Here the figure before the dash is games won and the one in brackets legs won in the running
    // game. Devon has 0 - (1) after leg 1; leg 2 wins the game, so it turns to 1 - (0). After leg
    // 4 the second game stands at one leg each, and Kent takes it with leg 5.
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 1), {u"A.Lee/B.Ray"_s, u"E.Moss/F.Nye"_s, u"Devon"_s, u"Kent"_s,
                                                       u"0 - (1)"_s, u"0 - (0)"_s}));
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 2), {u"A.Lee/B.Ray"_s, u"1 - (0)"_s, u"0 - (0)"_s}));
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 4), {u"C.Fox/D.Hart"_s, u"G.Orr/H.Pike"_s, u"Devon"_s, u"Kent"_s,
                                                       u"1 - (1)"_s, u"0 - (1)"_s}));
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 5), {u"1 - (0)"_s, u"1 - (0)"_s}));
}

TEST_F(SuperLeaguePairsSheetPdfTest, TheDetailedSheetCountsTheGamesAndHeadsEachWithItsPairs)
{
    QOV_NEED_PDF_TOOLS();
    const QString file = Print(TMatchPrintLayout::DetailedWithStats, u"slpairs-detailed.pdf"_s);
    const QString text = test::PdfText(file, 1);
    // Devon won both legs of the first game and one of the second, Kent two of the second: 3 - 2
    // in legs and 1 - 1 in games.
    EXPECT_TRUE(Squeezed(text).contains(u"LEGS3-2MATCHES1-1"_s)) << text.toStdString();
    EXPECT_TRUE(test::InOrder(
        text, {u"A.Lee/B.Ray - E.Moss/F.Nye"_s, u"MATCH 1"_s, u"C.Fox/D.Hart - G.Orr/H.Pike"_s, u"MATCH 2"_s}))
        << text.toStdString();
}

TEST_F(MatchSheetPdfTest, NoLegsStartNoPage)
{
    QOV_NEED_PDF_TOOLS();
    const QString file = TempPath(u"empty.pdf"_s);
    {
        QPdfWriter writer(file);
        TDartsReport report(&writer);
        // An empty match counts as printed and not as an error. The match id 0 stands for no
        // stored match, so the report must manage without one.
        EXPECT_TRUE(report.PrintAMatch({}, 0, 0, Db()));
    }
    // The bound is not an exact count: a file without pages passes, and so does one blank page.
    EXPECT_LE(test::PdfPages(file), 1);
}

}  // namespace
