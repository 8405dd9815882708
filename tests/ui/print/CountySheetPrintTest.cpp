/*
 * Lays out county match sheets and the order of play of a nations cup from matches stored in a
 * test database, paints them into PDF files and reads the text back. Some tests load the data,
 * plan the pages and pass them to WritePages, so that values can be checked in the plan before
 * painting. Others call the routines that go from database to device in one step, or trigger the
 * match log's menu command with a scripted print dialog. A match must be stored before devon and
 * kent are used.
 */
#include "engine/stats/CountySheetData.h"
#include "ui/print/CountySheetPrint.h"
#include "ui/print/SheetPainter.h"
#include "ui/stats/MatchLogWindow.h"

#include "tests/engine/stats/BdoMatchFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/print/PdfTools.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The county printouts of stored fixtures written as PDF files, read back
// with pdftotext and compared with the texts kept in tests/fixtures/print
// (TOLVANE_UPDATE_EXPECTED=1 writes them anew).
class CountySheetPrintTest : public BdoMatchTest {
protected:
    QString WritePages(const std::vector<TPrintPage>& APages, const QString& AName,
                       QPageLayout::Orientation AOrientation)
    {
        const QString file = TempPath(AName);
        {
            // The inner block ends the writer's life before the file is used: QPdfWriter completes
            // the PDF when it is destroyed, and until then pdftotext could not read it.
            QPdfWriter writer(file);
            writer.setResolution(600);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), AOrientation, QMarginsF(0, 0, 0, 0)));
            EXPECT_TRUE(PaintSheetPages(writer, APages));
        }
        test::KeepForLooking(file, QFileInfo(file).fileName());
        return file;
    }

    // Overwrites the loaded frame texts with constants, so that the comparison with the stored
    // text does not depend on the time or the program version. It has to run before the plan is
    // made, since the plan takes its texts from AData.
    static void FixedFrame(TCountySheetData& AData)
    {
        AData.Title = u"Devon v Kent 3-3"_s;
        AData.Footer = u"www.example.org - Tolvane v.1.0"_s;
        AData.Copyright = u"(c) Tolvane"_s;
        AData.PrintedAt = u"14/03/2026 22:00:00"_s;
        AData.MatchDate = u"14/03/2026 19:30:00"_s;
    }
};

TEST_F(CountySheetPrintTest, ASixGameCountyMatchPrintsAPageOfGamesAndTheSummaryPage)
{
    QOV_NEED_PDF_TOOLS();
    const int match = StoreCountyMatch(6);
    const Result<TCountySheetData> data = LoadCountySheet(match, Db());
    ASSERT_TRUE(data) << data.error().toStdString();
    ASSERT_EQ(data.value().Games.size(), 6u);
    EXPECT_EQ(data.value().SetsWon[0], QPoint(2, 0));
    EXPECT_EQ(data.value().SetsWon[1], QPoint(1, 2));
    // A copy, because the loaded result is const and FixedFrame changes the sheet.
    TCountySheetData sheet = data.value();
    FixedFrame(sheet);
    // The plan keeps an average in two boxes, which the first check joins with a point: 1002 / 24
    // = 41.75 per dart, so "41" and "75".
    const TCountySheetPlan plan = PlanCountyRunningSheet(sheet);
    // Game 1: H1 won legs A, A; 1002 points in 24 darts.
    EXPECT_EQ(plan.Text(TCountyBox::AveWhole, 0, 0) + u'.' + plan.Text(TCountyBox::AveDecimals, 0, 0), u"41.75"_s);
    EXPECT_EQ(plan.Text(TCountyBox::GameShot, 0, 0, 1), u"161"_s);
    // Games count from 0, so 5 is the sixth and last one; its running score for the home side is
    // Devon's 3 of the final 3-3.
    EXPECT_EQ(plan.Text(TCountyBox::RunningWon, 5, 0), u"3"_s);
    EXPECT_EQ(plan.Text(TCountyBox::TableCell, -1, 0, 6, 1), u"D"_s);
    const QString file = WritePages(plan.Pages, u"county-running.pdf"_s, QPageLayout::Landscape);
    EXPECT_EQ(test::PdfPages(file), 2);
    test::ExpectTextAsStored(file, u"county-running.txt"_s);
}

TEST_F(CountySheetPrintTest, TheSixNationsSheetPrintsAsItsExpectedText)
{
    QOV_NEED_PDF_TOOLS();
    const auto [wales, scotland] = StoreSixNationsTeams();
    const Result<TSixTeam> six = LoadNationsCupTeams(wales, scotland, 0, Db());
    ASSERT_TRUE(six) << six.error().toStdString();
    ASSERT_EQ(six.value().PlayersL.size(), 25);
    EXPECT_EQ(six.value().PlayersLA.value(0), u"W1 Wales"_s);
    // The frame texts are passed as constants here, which keeps the stored text stable. The paper
    // is given in tenths of a millimetre: 2100 by 2970 is A4 upright, matching the Portrait
    // orientation used for writing.
    const TCountySheetPlan plan =
        PlanNationsCupSheet(six.value(), 0, QString(), 1, u"NATIONS CUP"_s, u"www.example.org - Tolvane v.1.0"_s,
                            u"(c) Tolvane"_s, u"14/03/2026 22:00:00"_s, {2100, 2970, 0, 0});
    const QString file = WritePages(plan.Pages, u"nations-cup.pdf"_s, QPageLayout::Portrait);
    test::ExpectTextAsStored(file, u"nations-cup.txt"_s);
}

// The order of play prints twice, the second time with the teams exchanged,
// each time as a print job of its own named after the title without blanks
// and its number.
TEST_F(CountySheetPrintTest, TheNationsCupOrderIsTwoJobsTheSecondWithTheTeamsExchanged)
{
    QOV_NEED_PDF_TOOLS();
    const auto [wales, scotland] = StoreSixNationsTeams();
    const Result<std::vector<TSheetPrintJob>> jobs =
        NationsCupJobs(u"Wales v Scotland"_s, 0, wales, scotland, {2100, 2970, 0, 0}, Db());
    ASSERT_TRUE(jobs) << jobs.error().toStdString();
    ASSERT_EQ(jobs.value().size(), 2u);
    EXPECT_EQ(jobs.value()[0].Name, u"WalesvScotland1"_s);
    EXPECT_EQ(jobs.value()[1].Name, u"WalesvScotland2"_s);
    const QString first = WritePages(jobs.value()[0].Pages, u"nations-1.pdf"_s, QPageLayout::Portrait);
    const QString second = WritePages(jobs.value()[1].Pages, u"nations-2.pdf"_s, QPageLayout::Portrait);
    // The exchange has to reach the players as well as the heading: W1 comes before S1 in the
    // first job and after it in the second.
    EXPECT_TRUE(test::InOrder(test::PdfText(first), {u"WALES vs SCOTLAND"_s, u"1. W1 Wales"_s, u"1. S1 Scotland"_s}));
    EXPECT_TRUE(test::InOrder(test::PdfText(second), {u"SCOTLAND vs WALES"_s, u"1. S1 Scotland"_s, u"1. W1 Wales"_s}));
}

TEST_F(CountySheetPrintTest, TheRoutinesWriteTheSheetTheFormTheListAndTheResultSheet)
{
    QOV_NEED_PDF_TOOLS();
    const int match = StoreCountyMatch(6);
    const QString sheet = TempPath(u"sheet.pdf"_s);
    const Result<void> written = WriteCountySheetPdf(match, u"Devon v Kent 3-3"_s, sheet, Db());
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(test::PdfPages(sheet), 2);
    // Page size is in points: 297 mm * 72 / 25.4 is about 842 and 210 mm about 595, so the longer
    // side comes first in landscape. section() keeps the first three words and drops what pdfinfo
    // adds after them.
    EXPECT_EQ(test::PdfInfoField(sheet, u"Page size"_s).section(u' ', 0, 2), u"842 x 595"_s);
    EXPECT_TRUE(test::InOrder(test::PdfText(sheet, 2), {u"Devon"_s, u"PLAYER"_s, u"H1 Devon"_s, u"TOTALS"_s}));

    // Runs one print routine on a PDF writer of its own and returns the file's path. The writer is
    // destroyed as the lambda returns, so the PDF is complete when the caller reads it. A failed
    // routine is reported without ending the test.
    const auto print = [this](const QString& AName, auto APrint) {
        const QString file = TempPath(AName);
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        const Result<void> printed = APrint(writer);
        EXPECT_TRUE(printed) << printed.error().toStdString();
        return file;
    };
    const QString form = print(u"form.pdf"_s, [&](QPdfWriter& AWriter) {
        return PrintBlankCountyForm(AWriter, devon, kent, u"Devon v Kent"_s, Db());
    });
    EXPECT_EQ(test::PdfPages(form), 1);
    EXPECT_TRUE(test::InOrder(test::PdfText(form), {u"Devon v Kent"_s, u"H1"_s, u"DEVON"_s, u"RUNNING SCORE"_s}));
    const QString list = print(u"list.pdf"_s, [&](QPdfWriter& AWriter) {
        return PrintCountyList(AWriter, devon, kent, u"Devon v Kent"_s, Db());
    });
    EXPECT_TRUE(test::InOrder(test::PdfText(list),
                              {u"ORDER OF PLAY"_s, u"(1) H1 Devon - A1 Kent"_s, u"(6) H6 Devon - A6 Kent"_s}));
    const QString results = print(u"results.pdf"_s, [&](QPdfWriter& AWriter) {
        // One match fills all four places, which is why the heading below shows "MA" twice: the
        // letters follow the match's own data and not its place in the call. Four places at two a
        // page give the two pages expected.
        return PrintTheCountyData(AWriter, match, match, match, match, Db());
    });
    EXPECT_EQ(test::PdfPages(results), 2);
    EXPECT_TRUE(test::InOrder(test::PdfText(results, 1), {u"MA: Devon v Kent 3-3 * MA: Devon v Kent 3-3"_s, u"PLAYER"_s,
                                                          u"H1 Devon"_s, u"41.75"_s}));
}

// The match log finds the newest men's and women's A and B county matches
// and prints their result sheet, two matches a page.
TEST_F(CountySheetPrintTest, TheMatchLogPrintsTheResultSheetOfTheFourAAndBMatches)
{
    QOV_NEED_PDF_TOOLS();
    // Stores one match and marks its kind: APlayertype 0 is printed as "M" and 1 as "W", ALetter 0
    // as "A" and 1 as "B". Emptying home and away keeps entries of the previous match out of the
    // next. The updates must follow StoreCountyMatch, as they need its match id and the teams it
    // leaves in devon and kent.
    const auto store = [this](int APlayertype, int ALetter) {
        home.clear();
        away.clear();
        const int match = StoreCountyMatch(6);
        Exec(u"UPDATE Matchlog SET Playertype=? WHERE Id=?"_s, {APlayertype, match});
        Exec(u"UPDATE CountyTeam SET iMatch=? WHERE Id IN (?,?)"_s, {ALetter, devon, kent});
    };
    const auto print = [this](TfrmMatchLog& AWindow, const QString& AFile) {
        // The answer is queued before the command is triggered. It turns the dialog's printer to
        // PDF output and accepts; the cast to a reference throws if another kind of dialog opens,
        // and AllAnswersUsed fails if none does.
        Script().Dialog([AFile](QDialog& ADialog) {
            QPrinter* printer = dynamic_cast<QPrintDialog&>(ADialog).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(AFile);
            return int(QDialog::Accepted);
        });
        AWindow.Command(u"mnuAmatches"_s)->trigger();
        EXPECT_TRUE(Script().AllAnswersUsed());
    };
    // Three of the four kinds, with the women's B match still lacking, so the command has to stop
    // with its message.
    store(0, 0);
    store(1, 0);
    store(0, 1);
    {
        // Told before any printer is asked for.
        TfrmMatchLog window(Db());
        window.Init();
        window.Command(u"mnuAmatches"_s)->trigger();
        ASSERT_EQ(Script().Shown().size(), 1u);
        EXPECT_EQ(Script().Shown()[0].kind, u"message"_s);
        EXPECT_EQ(Script().MessageTexts(),
                  QStringList{u"All four A and B matches mut be compleded in order to use this function !"_s});
    }
    // Completes the four. Clearing the shown dialogs drops the message of the first attempt, so
    // the check for no messages further down covers this run alone.
    store(1, 1);
    Script().ClearShown();
    TfrmMatchLog window(Db());
    window.Init();
    const QString file = TempPath(u"ab-results.pdf"_s);
    print(window, file);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    test::KeepForLooking(file, u"ab-results.pdf"_s);
    ASSERT_EQ(test::PdfPages(file), 2);
    // The men's and women's A matches share the first page and the B matches the second, although
    // they were stored as MA, WA, MB, WB with a refused attempt in between.
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 1), {u"MA: Devon v Kent 3-3 * WA: Devon v Kent 3-3"_s, u"Devon"_s,
                                                       u"PLAYER"_s, u"H1 Devon"_s}));
    EXPECT_TRUE(test::PdfText(file, 2).contains(u"MB: Devon v Kent 3-3 * WB: Devon v Kent 3-3"_s));
}

}  // namespace
