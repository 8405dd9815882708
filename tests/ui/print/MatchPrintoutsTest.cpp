// Stored matches played in the classic window, saved as PDF files in the
// compact match sheet and the large-print leg report, and read back with
// pdftotext.

#include "domain/print/PrintTexts.h"
#include "storage/db/SettingsCatalogue.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/scoring/ClassicTeamsFixture.h"
#include "ui/print/MatchPdf.h"
#include "ui/stats/MatchLogPrint.h"
#include "ui/stats/MatchStatsScreen.h"
#include "ui/widgets/HLabel.h"

#include <QRegularExpression>

#include <map>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class MatchPrintoutsTest : public ClassicTeamsTest {
protected:
    void SetUp() override
    {
        ClassicTeamsTest::SetUp();
        // Both the score and the points left in every visit cell.
        Setting::WhatToPrint.Write(0);
    }

    // The visits typed in turn from the side to throw; the last one checks
    // out in three darts.
    void Play(const QList<int>& AVisits)
    {
        for (int visit = 0; visit < AVisits.size(); ++visit) {
            if (visit == AVisits.size() - 1)
                Script().Darts(3);
            Type(QString::number(AVisits[visit]));
        }
    }

    // The match in the layout as a PDF file.
    QString Save(TMatchPdfMode AMode, const QString& AName)
    {
        const QString file = TempPath(AName + u".pdf"_s);
        const qov::Result<bool> written =
            WriteMatchPdf(Match, u"Home v Away"_s, Result(), AMode, file, nullptr, Db());
        EXPECT_TRUE(written) << written.error().toStdString();
        EXPECT_TRUE(written.valueOr(false));
        test::KeepForLooking(file, AName + u".pdf"_s);
        return file;
    }

    // The words of a text, one per blank-separated token.
    static QStringList Words(const QString& AText)
    {
        return AText.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    }

    // Whether AWanted stand in AWords in this order (others may stand
    // between them).
    static ::testing::AssertionResult InSequence(const QStringList& AWords, const QStringList& AWanted)
    {
        qsizetype at = 0;
        for (const QString& word : AWanted) {
            while (at < AWords.size() && AWords[at] != word)
                ++at;
            if (at == AWords.size())
                return ::testing::AssertionFailure() << "\"" << word.toStdString() << "\" of "
                                                     << AWanted.join(u' ').toStdString() << " missing in order in:\n"
                                                     << AWords.join(u' ').toStdString();
            ++at;
        }
        return ::testing::AssertionSuccess();
    }

    // The text without its blanks and line breaks.
    static QString Glued(const QString& AText)
    {
        return Words(AText).join(QString());
    }

    static QStringList Numbers(const QList<int>& AValues)
    {
        QStringList texts;
        for (const int value : AValues)
            texts << QString::number(value);
        return texts;
    }

    // The statistics screen's value of a label, without its caption.
    static QString Figure(const THLabel* ALabel)
    {
        const QStringList words = Words(ALabel->Caption());
        return words.isEmpty() ? QString() : words.last();
    }

    // A singles match best of three legs, 2-1: a leg of varied visits won by
    // the left player in 15 darts, then a leg to each side.
    void PlaySinglesLegs()
    {
        Start(0, 0, 3, 0, 101, 201);
        Play({100, 45, 85, 60, 140, 26, 96, 100, 80});
        WinLeg(false);
        WinLeg(true);
        ASSERT_EQ(Result(), u"2-1"_s);
    }
};

// The visits and points left of the varied leg, left and right.
const QList<int> kLeftScores{100, 85, 140, 96, 80};
const QList<int> kLeftRests{401, 316, 176, 80, 0};
const QList<int> kRightScores{45, 60, 26, 100};
const QList<int> kRightRests{456, 396, 370, 270};

TEST_F(MatchPrintoutsTest, ASinglesMatchSheetShowsEveryVisitAndTheFiguresOfTheStatisticsScreen)
{
    QOV_NEED_PDF_TOOLS();
    PlaySinglesLegs();
    TfrmStats* screen = Frm->StatsScreen();
    ASSERT_NE(screen, nullptr);
    const QString file = Save(TMatchPdfMode::MatchSheet, u"singles-sheet"_s);
    EXPECT_EQ(test::PdfPages(file), 1);
    EXPECT_EQ(test::PdfInfoField(file, u"Page size"_s).contains(u"595"_s), true) << "A4 portrait";
    const QString text = test::PdfText(file);
    const QStringList words = Words(text);
    EXPECT_TRUE(test::InOrder(Glued(text), {u"HomevAway2-1"_s, u"2-1"_s, u"LEG"_s})) << "title and result";
    EXPECT_TRUE(InSequence(words, Numbers({3, 6, 9, 12, 15})))
        << "one column per visit of the longest leg, 15 darts";
    EXPECT_FALSE(words.contains(u"18"_s));
    EXPECT_TRUE(InSequence(words, {u"SHOT"_s, u"DARTS"_s, u"REST"_s}));
    // The narrow cells of three figures run together in the text: the
    // visits and the rests of both sides of each leg are read in order from
    // the text without blanks.
    const QString glued = Glued(text);
    EXPECT_TRUE(test::InOrder(glued, Numbers(kLeftScores)));
    EXPECT_TRUE(test::InOrder(glued, Numbers(kRightScores)));
    EXPECT_TRUE(test::InOrder(glued, Numbers(kLeftRests)));
    EXPECT_TRUE(test::InOrder(glued, Numbers(kRightRests)));
    // Legs 2 and 3: the right player's 180, 180, 141 finish, then the left
    // player's, each with its rests.
    EXPECT_TRUE(test::InOrder(glued, {u"180180141"_s, u"3211410"_s, u"180180141"_s, u"3211410"_s}));

    // The side totals equal the statistics screen of the match.
    EXPECT_TRUE(test::InOrder(text, {u"PLAYER"_s, u"AVE"_s, u"60+"_s, u"TONS"_s, u"TON+"_s, u"180's"_s, u"BLEG"_s,
                                     u"HOUT"_s, u"HIT%"_s, u"DARTS"_s, u"SCORE"_s, u"OUTSHOTS"_s}));
    const QRegularExpressionMatch left =
        QRegularExpression(u"Al One\\s+(\\S+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\S+)"
                           "\\s+(\\d+)\\s+(\\d+)"_s)
            .match(text);
    ASSERT_TRUE(left.hasMatch()) << text.toStdString();
    EXPECT_EQ(left.captured(1), Figure(screen->blAve1));
    EXPECT_EQ(left.captured(3), Figure(screen->txtTon1));
    EXPECT_EQ(left.captured(4), Figure(screen->txtTonPl1));
    EXPECT_EQ(left.captured(5), Figure(screen->txtMax1));
    EXPECT_EQ(left.captured(6), u"9"_s) << "best leg";
    EXPECT_EQ(left.captured(7), u"141"_s) << "highest out";
    EXPECT_EQ(left.captured(9), u"30"_s) << "darts: 15 + 6 + 9";
    EXPECT_EQ(left.captured(10), QString::number(501 + 120 + 501));
    EXPECT_TRUE(test::InOrder(text, {u"Al One"_s, u"141,"_s}));
    const QRegularExpressionMatch right =
        QRegularExpression(u"Ed Five\\s+(\\S+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)"_s).match(text);
    ASSERT_TRUE(right.hasMatch());
    EXPECT_EQ(right.captured(1), Figure(screen->blAve2));
    EXPECT_EQ(right.captured(3), Figure(screen->txtTon2));
    EXPECT_EQ(right.captured(4), Figure(screen->txtTonpl2));
    EXPECT_EQ(right.captured(5), Figure(screen->txtMax2));
}

TEST_F(MatchPrintoutsTest, TheMatchSheetShowsEveryFigureAndHeadingWholeInItsNarrowCell)
{
    QOV_NEED_PDF_TOOLS();
    PlaySinglesLegs();
    const QString file = Save(TMatchPdfMode::MatchSheet, u"narrow-sheet"_s);
    // The visits and rests of three figures stand each in a cell 5.5 mm wide
    // (20 pixels of the preview), the heading HOUT in a table cell of
    // 8.8 mm less 1 mm inside each edge (27 pixels).
    std::map<QString, double> room{{u"HOUT"_s, 7.1}};
    for (const QString& figure : {u"100"_s, u"140"_s, u"180"_s, u"401"_s, u"316"_s, u"176"_s, u"456"_s, u"396"_s})
        room[figure] = 5.3;
    std::map<QString, int> found = test::ExpectWordsWithin(file, 1, room);
    for (const auto& [text, width] : room)
        EXPECT_GE(found[text], 1) << text.toStdString() << " stands as a word of its own";
}

TEST_F(MatchPrintoutsTest, TheLegReportHasAPageForEachLegWithItsVisitsDartsAndFootLines)
{
    QOV_NEED_PDF_TOOLS();
    PlaySinglesLegs();
    const QString file = Save(TMatchPdfMode::LegReport, u"singles-report"_s);
    ASSERT_EQ(test::PdfPages(file), 3);
    const QStringList first = Words(test::PdfText(file, 1));
    EXPECT_TRUE(InSequence(first, {u"Al"_s, u"One"_s, u"Ed"_s, u"Five"_s}));
    // Left score and rest, the dart counts between, the right score and
    // rest, row by row.
    for (int row = 0; row < kLeftScores.size(); ++row) {
        QStringList wanted{QString::number(kLeftScores[row]), QString::number(kLeftRests[row]),
                           QString::number(3 * (row + 1))};
        if (row < kRightScores.size())
            wanted << QString::number(kRightScores[row]) << QString::number(kRightRests[row]);
        EXPECT_TRUE(InSequence(first, wanted)) << row;
    }
    EXPECT_TRUE(InSequence(first, {u"15"_s, u"darts"_s})) << "the winner's darts under his columns";
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 1), {u"Al One * Ave: 33.40 TotAve: 33.40 Tons: 1 Ton+: 1 Max: 0"_s,
                                                       u"Ed Five * Ave: 19.25 TotAve: 19.25 Tons: 1 Ton+: 0 Max: 0"_s}));
    const QStringList second = Words(test::PdfText(file, 2));
    EXPECT_TRUE(InSequence(second, {u"0"_s, u"1"_s}) ) << "legs won";
    EXPECT_TRUE(InSequence(second, {u"60"_s, u"441"_s, u"3"_s, u"180"_s, u"321"_s}));
    EXPECT_TRUE(InSequence(second, {u"9"_s, u"darts"_s}));
    EXPECT_TRUE(InSequence(Words(test::PdfText(file, 3)), {u"180"_s, u"321"_s, u"3"_s, u"60"_s, u"441"_s}));
}

TEST_F(MatchPrintoutsTest, EveryDartCountOfTheLegReportShowsWholeInItsCellUpToThreeFigures)
{
    QOV_NEED_PDF_TOOLS();
    Start(0, 0, 1, 0, 101, 201);
    // 34 visits of 12 a side, then the left checks out 93: 35 rows, counts
    // 3 to 105.
    QList<int> visits;
    for (int visit = 0; visit < 34; ++visit)
        visits << 12 << 12;
    visits << 93;
    Play(visits);
    const QString file = Save(TMatchPdfMode::LegReport, u"count-report"_s);
    test::ExpectDartCountsWhole(file, 35);
}

TEST_F(MatchPrintoutsTest, ASetsMatchStartsEachSetWithItsRowAndCountsItsLegsAgain)
{
    QOV_NEED_PDF_TOOLS();
    Start(0, 1, 3, 3, 101, 201);
    WinLeg(true);
    WinLeg(false);
    WinLeg(true);
    WinLeg(true);
    WinLeg(true);
    const QString sheet = Save(TMatchPdfMode::MatchSheet, u"sets-sheet"_s);
    EXPECT_EQ(test::PdfPages(sheet), 1);
    const QString text = test::PdfText(sheet);
    EXPECT_TRUE(test::InOrder(Glued(text), {u"RESULT2-0"_s, u"SET1"_s, u"SET2"_s, u"PLAYER"_s})) << text.toStdString();
    // The centre boxes count 1, 2, 3 in set 1 and 1, 2 in set 2.
    EXPECT_TRUE(InSequence(Words(text), Numbers({1, 2, 3, 1, 2})));
    const QString report = Save(TMatchPdfMode::LegReport, u"sets-report"_s);
    EXPECT_EQ(test::PdfPages(report), 5);
    EXPECT_TRUE(test::InOrder(Glued(test::PdfText(report, 4)), {u"1-(1)"_s, u"0-(0)"_s}))
        << "a set and a leg of the second set after leg 4";
}

TEST_F(MatchPrintoutsTest, APairsMatchListsEachPairsPlayersUnderTheSideTotals)
{
    QOV_NEED_PDF_TOOLS();
    Exec(u"INSERT INTO Pairs (Id,Player1,Player2,DisplayName) VALUES (11,101,102,'One/Two'),(21,201,202,'Five/Six')"_s);
    Start(1, 0, 3, 0, 11, 21);
    WinLeg(true);
    WinLeg(true);
    ASSERT_EQ(Result(), u"2-0"_s);
    TfrmStats* screen = Frm->StatsScreen();
    ASSERT_NE(screen, nullptr);
    const QString sheet = Save(TMatchPdfMode::MatchSheet, u"pairs-sheet"_s);
    EXPECT_EQ(test::PdfPages(sheet), 1);
    const QString text = test::PdfText(sheet);
    EXPECT_TRUE(test::InOrder(text, {u"PLAYER"_s, u"W/L"_s, u"LEGS"_s, u"AVE"_s, u"DARTS"_s, u"POINTS"_s}));
    EXPECT_FALSE(text.contains(u"HIT%"_s)) << "only singles show the checkout percentage";
    const QRegularExpressionMatch left = QRegularExpression(u"\\n\\s*(\\S.*?)\\s{2,}(\\d+\\.\\d\\d)\\s+\\d+\\s+(\\d+)"_s)
                                             .match(text, text.indexOf(u"OUTSHOTS"_s));
    ASSERT_TRUE(left.hasMatch()) << text.toStdString();
    EXPECT_EQ(left.captured(2), Figure(screen->blAve1));
    EXPECT_EQ(left.captured(3), Figure(screen->txtTon1));
    // Both pairs' players with legs played and who won.
    EXPECT_TRUE(test::InOrder(text, {u"One"_s, u"Two"_s, u"Five"_s, u"Six"_s}));
    // The last column, HOUT, holds the player's own best checkout: Al One
    // threw the first and the third visit of each leg, 141 out.
    const auto hout = [&text](const QString& APlayer) {
        const QRegularExpressionMatch row =
            QRegularExpression(u"^\\s*"_s + APlayer + u"\\s.*\\s(\\d+)\\s*$"_s, QRegularExpression::MultilineOption)
                .match(text);
        return row.hasMatch() ? row.captured(1) : QString();
    };
    EXPECT_EQ(hout(u"Al One"_s), u"141"_s) << text.toStdString();
    EXPECT_EQ(hout(u"Bo Two"_s), u"0"_s);
    // Five/Six scored 60 five times: five visits of 60 or more.
    EXPECT_TRUE(test::InOrder(Glued(text), {u"Five/Six20.005"_s})) << text.toStdString();
    EXPECT_GE(text.count(u" W "_s) + text.count(u" L "_s), 4) << text.toStdString();

    // In the second pair's table (the last headings of the page) the tons
    // stand right-aligned like the other figures; the pair never checked
    // out, and its best leg "0" stands centred.
    const std::vector<test::PdfWord> words = test::PdfWords(sheet, 1);
    const auto lastHeading = [&words](const QString& AText) {
        const test::PdfWord* found = nullptr;
        for (const test::PdfWord& word : words)
            if (word.Text == AText)
                found = &word;
        return found;
    };
    // The figures of the two player rows under a heading, within half a
    // cell of its middle.
    const auto figuresUnder = [&words](const test::PdfWord& AHeading, double AHalfCell) {
        std::vector<QRectF> boxes;
        for (const test::PdfWord& word : words)
            if (word.Box.top() > AHeading.Box.bottom() && word.Box.top() < AHeading.Box.bottom() + 7.5
                && qAbs(word.Box.center().x() - AHeading.Box.center().x()) < AHalfCell)
                boxes.push_back(word.Box);
        return boxes;
    };
    const test::PdfWord* tons = lastHeading(u"TONS"_s);
    const test::PdfWord* bestLeg = lastHeading(u"BLEG"_s);
    ASSERT_TRUE(tons && bestLeg);
    const std::vector<QRectF> tonFigures = figuresUnder(*tons, 4.9);
    ASSERT_EQ(tonFigures.size(), 2u);
    for (const QRectF& figure : tonFigures)
        EXPECT_GT(figure.right(), tons->Box.center().x() + 2.5) << "right-aligned in its 9.9 mm cell";
    const std::vector<QRectF> bestLegs = figuresUnder(*bestLeg, 5.5);
    ASSERT_EQ(bestLegs.size(), 2u);
    for (const QRectF& figure : bestLegs)
        EXPECT_NEAR(figure.center().x(), bestLeg->Box.center().x(), 0.8) << "centred";
}

TEST_F(MatchPrintoutsTest, ATeamOfFourOn17LegsAndItsTotalStatsPage)
{
    QOV_NEED_PDF_TOOLS();
    Exec(u"INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4,Display) VALUES "
         "(1,101,102,103,104,'Home'),(2,201,202,203,204,'Away')"_s);
    Start(2, 2, 17, 0, 1, 2);
    const std::function<void()> choose = ChooseDecidingPlayers(2, 1);
    for (int leg = 1; leg <= 16; ++leg)
        WinLeg(leg % 2 != 0, leg == 16 ? choose : std::function<void()>());
    WinLeg(true);
    ASSERT_EQ(Result(), u"9-8"_s);

    const QString sheet = Save(TMatchPdfMode::MatchSheet, u"team-sheet"_s);
    EXPECT_EQ(test::PdfPages(sheet), 1) << "17 legs and the side totals";
    const QString text = test::PdfText(sheet);
    EXPECT_TRUE(InSequence(Words(text), Numbers({1, 2, 3, 15, 16, 17})));
    EXPECT_TRUE(test::InOrder(Glued(text), {u"9-8"_s, u"PLAYER"_s}));

    const QString report = Save(TMatchPdfMode::LegReport, u"team-report"_s);
    ASSERT_EQ(test::PdfPages(report), 18) << "a page a leg and the totals";
    const QString last = test::PdfText(report, 18);
    EXPECT_TRUE(test::InOrder(last, {u"TOTAL STATS"_s, u"9-8"_s, u"Player"_s, u"Ave"_s, u"LP"_s, u"LW"_s}));
    for (const QString& name : {u"Al One"_s, u"Di Four"_s, u"Ed Five"_s, u"Hal Eight"_s})
        EXPECT_TRUE(last.contains(name)) << name.toStdString();
    // Leg 17 names the deciding players and both teams' lines.
    const QString deciding = test::PdfText(report, 17);
    EXPECT_GE(deciding.count(u"Total stats"_s) + deciding.count(u"DATA MISSING !"_s), 4) << deciding.toStdString();
    EXPECT_EQ(test::PdfText(report, 1).count(u"Total stats"_s) + test::PdfText(report, 1).count(u"DATA MISSING !"_s),
              2);
}

TEST_F(MatchPrintoutsTest, ACountyMatchPrintsItsGamesThenTheTeamTablesOnAPageOfTheirOwn)
{
    QOV_NEED_PDF_TOOLS();
    Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2,Player3) VALUES "
         "(5,'Devon',3,101,102,103),(6,'Kent',3,201,202,203)"_s);
    Start(0, 3, 1, 3, 5, 6);
    WinLeg(true);
    delete TopLevel<TfrmCstats>();
    WinLeg(false);
    delete TopLevel<TfrmCstats>();
    WinLeg(true);
    ASSERT_EQ(Result(), u"2-1"_s);
    const QString sheet = Save(TMatchPdfMode::MatchSheet, u"county-sheet"_s);
    ASSERT_EQ(test::PdfPages(sheet), 2);
    const QString first = Glued(test::PdfText(sheet, 1));
    EXPECT_TRUE(test::InOrder(first, {u"LEGS2-1*MATCHES2-1"_s, u"AlOne-EdFive"_s, u"MATCH1"_s, u"BoTwo-FloSix"_s,
                                      u"MATCH2"_s, u"CyThree-GilSeven"_s, u"MATCH3"_s}))
        << first.toStdString();
    const QString second = test::PdfText(sheet, 2);
    EXPECT_TRUE(test::InOrder(second, {u"TONAV"_s, u"Devon"_s, u"Kent"_s}));
    EXPECT_TRUE(test::InOrder(second, {u"Devon"_s, u"PLAYER"_s, u"W/L"_s, u"LEGS"_s, u"Al One"_s, u"Bo Two"_s,
                                       u"Cy Three"_s, u"Kent"_s, u"Ed Five"_s, u"Flo Six"_s, u"Gil Seven"_s}))
        << second.toStdString();
}

TEST_F(MatchPrintoutsTest, A25LegMatchFitsOneSheetAndTakes25ReportPages)
{
    QOV_NEED_PDF_TOOLS();
    Start(0, 0, 49, 0, 101, 201);
    for (int leg = 1; leg <= 25; ++leg)
        WinLeg(true);
    ASSERT_EQ(Result(), u"25-0"_s);
    const QString sheet = Save(TMatchPdfMode::MatchSheet, u"long-sheet"_s);
    EXPECT_EQ(test::PdfPages(sheet), 1);
    EXPECT_TRUE(InSequence(Words(test::PdfText(sheet)), Numbers({1, 2, 24, 25})));
    EXPECT_EQ(test::PdfPages(Save(TMatchPdfMode::LegReport, u"long-report"_s)), 25);
}

TEST_F(MatchPrintoutsTest, AMatchWithoutLegsIsReportedAndWritesNoFile)
{
    Start(0, 0, 3, 0, 101, 201);
    const QString file = TempPath(u"none.pdf"_s);
    const qov::Result<bool> written =
        WriteMatchPdf(Match, u"Home v Away"_s, QString(), TMatchPdfMode::MatchSheet, file, nullptr, Db());
    ASSERT_TRUE(written);
    EXPECT_FALSE(written.value());
    EXPECT_TRUE(Script().MessageTexts().contains(u"Match not found in database !"_s));
    EXPECT_FALSE(QFile::exists(file));
}

TEST(MatchLogPrintTest, OnlyTheSinglesMatchesOfABdoSheetAreLeftOut)
{
    EXPECT_FALSE(PrintsAsMatchSheet(0, 0));
    EXPECT_FALSE(PrintsAsMatchSheet(0, 1));
    EXPECT_FALSE(PrintsAsMatchSheet(0, 7));
    EXPECT_TRUE(PrintsAsMatchSheet(1, 0));
    EXPECT_TRUE(PrintsAsMatchSheet(2, 2));
    EXPECT_TRUE(PrintsAsMatchSheet(0, 3));
}

}  // namespace
