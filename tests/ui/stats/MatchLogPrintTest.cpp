// The match log's print commands on a printer that writes PDF files, for
// matches played through the recorder.

#include "storage/db/ProgramFolders.h"
#include "tests/engine/play/RecorderFixture.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/stats/MatchLogModel.h"
#include "ui/stats/MatchLogPrint.h"
#include "ui/stats/MatchLogWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The tests share one order of calls. The match is recorded first, then OpenLog reads it into a
// window, then the answers to dialogs are queued, and only then is the command triggered, since a
// command shows its dialogs while trigger() runs.
class MatchLogPrintCommandsTest : public RecorderTest {
protected:
    // Ann Lee against Bob Ray, best of 3 legs, Ann won the first in nine
    // darts.
    void PlaySinglesLeg()
    {
        Singles(3);
        NineDarter(11, 22, 1);
    }

    // The match log with the played match's row current and its row menu
    // prepared.
    std::unique_ptr<TfrmMatchLog> OpenLog()
    {
        auto window = std::make_unique<TfrmMatchLog>(Db());
        window->Init();
        // Row 0 holds the headings, so the matches start at row 1.
        for (int row = 1; row < window->Model().RowCount(); ++row)
            if (window->MatchIdOfRow(row) == Match) {
                window->SetCurrentRow(row);
                window->PrepareRowMenu(row);
            }
        // Without a row for Match the loop selects nothing, and the mismatch is reported here. It
        // has to be an EXPECT, because a failed ASSERT returns no value and does not compile in a
        // function that returns one.
        EXPECT_EQ(window->MatchIdOfRow(window->CurrentRow()), Match);
        return window;
    }

    // The print dialog answered with a printer that writes AFile.
    void PrintTo(const QString& AFile)
    {
        // The answer is only queued here and runs when the command opens its dialog, after PrintTo
        // has returned. The file name is therefore captured by value.
        Script().Dialog([AFile](QDialog& ADialog) {
            // A cast to a reference throws when the dialog is of another type, so a command that
            // opens the wrong dialog cannot pass unnoticed.
            QPrinter* printer = dynamic_cast<QPrintDialog&>(ADialog).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(AFile);
            return int(QDialog::Accepted);
        });
    }

    // The command triggered with its print dialog answered; the file written.
    QString Print(TfrmMatchLog& AWindow, const char* ACommand, const QString& AName)
    {
        const QString file = TempPath(AName);
        PrintTo(file);
        AWindow.Command(QString::fromLatin1(ACommand))->trigger();
        // An answer left over means that the command never asked for a printer.
        EXPECT_TRUE(Script().AllAnswersUsed()) << ACommand;
        test::KeepForLooking(file, AName);
        return file;
    }
};

TEST_F(MatchLogPrintCommandsTest, APairsMatchPrintsAsLargeScoreSheetsAndAsTheDetailedSheet)
{
    QOV_NEED_PDF_TOOLS();
    PlayPairs();
    const std::unique_ptr<TfrmMatchLog> window = OpenLog();
    ASSERT_TRUE(window->Command(u"mnuPrint"_s)->isEnabled());
    ASSERT_TRUE(window->Command(u"mnuBDO"_s)->isEnabled());

    const QString sheets = Print(*window, "mnuPrint", u"log-pairs-sheets.pdf"_s);
    // The count is asserted because the texts of pages 1 and 2 are read next: the leg won in 9
    // darts is on the first, the one in 14 darts on the second.
    ASSERT_EQ(test::PdfPages(sheets), 2) << "a page a leg";
    // The pairs named by initial and last name.
    EXPECT_TRUE(test::InOrder(test::PdfText(sheets, 1), {u"A.One/B.Two"_s, u"C.Three/D.Four"_s, u"9 darts"_s}));
    EXPECT_TRUE(test::PdfText(sheets, 2).contains(u"14 darts"_s));

    const QString detailed = Print(*window, "mnuBDO", u"log-pairs-detailed.pdf"_s);
    // Both legs share a single page here, where the score sheets took one page for each.
    ASSERT_EQ(test::PdfPages(detailed), 1);
    EXPECT_TRUE(
        test::InOrder(test::PdfText(detailed), {u"A.One/B.Two"_s, u"C.Three/D.Four"_s, u"Al One"_s, u"Cy Three"_s}));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(MatchLogPrintCommandsTest, ASinglesLegsMatchPrintsItsScoreSheetsUnderTheCleanedPrinterTitle)
{
    QOV_NEED_PDF_TOOLS();
    PlaySinglesLeg();
    // The title has to change before OpenLog, since the window shows what it read then.
    Exec(u"UPDATE Matchlog SET Title='Smith vs Jones 2-1' WHERE Id=%1"_s.arg(Match));
    const std::unique_ptr<TfrmMatchLog> window = OpenLog();
    // The county sheets are offered for county and Super League matches only.
    for (const char* command : {"mnuPreview", "mnuPDF", "mnuBicc"})
        EXPECT_FALSE(window->Command(QString::fromLatin1(command))->isVisible()) << command;

    const QString sheets = Print(*window, "mnuPrint", u"log-singles-sheets.pdf"_s);
    ASSERT_EQ(test::PdfPages(sheets), 1);
    // "Smith vs Jones 2-1" becomes "SmithJones" as the title of the print job: the spaces, the
    // "vs" and the result are dropped. The printed page keeps the title in full.
    EXPECT_EQ(test::PdfInfoField(sheets, u"Title"_s), u"SmithJones"_s);
    EXPECT_TRUE(test::InOrder(test::PdfText(sheets), {u"Smith vs Jones 2-1"_s, u"Ann Lee"_s, u"Bob Ray"_s}));
}

TEST_F(MatchLogPrintCommandsTest, ASinglesLegsMatchPrintsAndSavesItsDetailedSheetAsTheBdoSinglesSheet)
{
    QOV_NEED_PDF_TOOLS();
    PlaySinglesLeg();
    const std::unique_ptr<TfrmMatchLog> window = OpenLog();
    const QString printed = Print(*window, "mnuBDO", u"log-singles-bdo.pdf"_s);
    ASSERT_EQ(test::PdfPages(printed), 1);
    EXPECT_TRUE(test::InOrder(test::PdfText(printed),
                              {u"ANN LEE v BOB RAY"_s, u"LEG"_s, u"180"_s, u"PLAYER"_s, u"W/L"_s, u"Ann Lee"_s}));

    const QString saved = TempPath(u"log-singles-bdo-saved.pdf"_s);
    // The name for the file dialog is queued before the trigger, like the answer to a print
    // dialog.
    Script().Files({saved});
    window->Command(u"mnuPDFother"_s)->trigger();
    EXPECT_TRUE(Script().AllAnswersUsed());
    ASSERT_EQ(test::PdfPages(saved), 1);
    // The section keeps the first three words of the field, "842", "x" and "595", and leaves out
    // whatever follows. In points that is A4 in landscape.
    EXPECT_EQ(test::PdfInfoField(saved, u"Page size"_s).section(u' ', 0, 2), u"842 x 595"_s);
    EXPECT_TRUE(test::PdfText(saved).contains(u"ANN LEE v BOB RAY"_s));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(MatchLogPrintCommandsTest, ACancelledPrintDialogPrintsNothing)
{
    PlaySinglesLeg();
    const std::unique_ptr<TfrmMatchLog> window = OpenLog();
    const QString file = TempPath(u"cancelled.pdf"_s);
    Script().Dialog([&file](QDialog& ADialog) {
        // The printer gets a file name although the dialog is rejected, so a job started in spite
        // of that would leave a file for the check below to find.
        dynamic_cast<QPrintDialog&>(ADialog).printer()->setOutputFileName(file);
        return int(QDialog::Rejected);
    });
    window->Command(u"mnuPrint"_s)->trigger();
    EXPECT_TRUE(Script().AllAnswersUsed());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(MatchLogPrintCommandsTest, AMatchWithoutLegsIsReportedAndStartsNoPrintJob)
{
    // The match gets its format but no leg is played, so its row is in the log with nothing to
    // print.
    Format(TMatchType::mtDoubles, 3);
    const std::unique_ptr<TfrmMatchLog> window = OpenLog();
    for (const char* command : {"mnuPrint", "mnuBDO"}) {
        const QString file = TempPath(QString::fromLatin1(command) + u".pdf"_s);
        // A printer is on offer in case the command asks for one. Whether it asks is left open
        // here; what counts is that no file appears.
        PrintTo(file);
        window->Command(QString::fromLatin1(command))->trigger();
        EXPECT_FALSE(QFile::exists(file)) << command;
        EXPECT_EQ(Script().MessageTexts().count(u"Match not found in database !"_s), 1) << command;
        // The shown messages add up. Without clearing them the second command would find the
        // message twice, and the count of 1 would fail.
        Script().ClearShown();
    }
}

TEST_F(MatchLogPrintCommandsTest, SendMatchDataToExcelWritesANumberedWorkbookInTheExportFolderAndOffersToOpenIt)
{
    const QString program = TempPath(u"program"_s);
    ASSERT_TRUE(QDir().mkpath(program));
    // The export folder lies below the program folder, so the workbooks land in the test's own
    // directory, where the listing below finds no others.
    SetProgramFolder(program);
    PlaySinglesLeg();
    Exec(u"UPDATE Matchlog SET Title='Smith vs Jones 2-1' WHERE Id=%1"_s.arg(Match));
    const std::unique_ptr<TfrmMatchLog> window = OpenLog();
    ASSERT_TRUE(window->Command(u"mnuExcel"_s)->isEnabled());
    // One answer for each of the two exports, as both ask whether to open the file.
    Script().Choose(1).Choose(1);
    window->Command(u"mnuExcel"_s)->trigger();
    window->Command(u"mnuExcel"_s)->trigger();
    EXPECT_TRUE(Script().AllAnswersUsed());
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    const auto asked = Script().Requests<ChoiceRequest>();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, u"Open file in Excel?"_s);
    const QDir exports(GetExportFolder(false));
    // The file name keeps the digits of the result that the print title drops: "Smith vs Jones
    // 2-1" gives "SmithJones21". The second export must not overwrite the first, so it takes
    // number 2.
    EXPECT_EQ(exports.entryList(QDir::Files, QDir::Name),
              (QStringList{u"SmithJones21_1.xlsx"_s, u"SmithJones21_2.xlsx"_s}));
    test::KeepForLooking(exports.filePath(u"SmithJones21_1.xlsx"_s), u"log-singles.xlsx"_s);
    SetProgramFolder(QString());
}

TEST_F(MatchLogPrintCommandsTest, SendMatchDataToExcelOfAMatchWithoutLegsIsReportedAndWritesNothing)
{
    const QString program = TempPath(u"program"_s);
    ASSERT_TRUE(QDir().mkpath(program));
    SetProgramFolder(program);
    Format(TMatchType::mtSingles, 3);
    const std::unique_ptr<TfrmMatchLog> window = OpenLog();
    window->Command(u"mnuExcel"_s)->trigger();
    // Comparing the whole list also rules out a second message.
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Match not found in database !"_s});
    EXPECT_TRUE(QDir(GetExportFolder(false)).entryList(QDir::Files).isEmpty());
    SetProgramFolder(QString());
}

}  // namespace
