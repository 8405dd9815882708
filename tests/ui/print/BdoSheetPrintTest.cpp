#include "engine/stats/BdoSheetData.h"
#include "platform/Dialogs.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "ui/print/BdoSheetPrint.h"
#include "ui/print/SheetPainter.h"

#include "tests/engine/stats/BdoMatchFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/print/PdfTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The sheets of the stored fixture matches written as PDF files on A4
// landscape, read back with pdftotext and compared with the texts kept in
// tests/fixtures/print (TOLVANE_UPDATE_EXPECTED=1 writes them anew).
class BdoSheetPrintTest : public BdoMatchTest {
protected:
    // The sheet with fixed frame texts, painted at ADpi.
    QString WriteSheet(TBdoSheetData AData, TBdoMedium AMedium, const QString& AName, int ADpi = 1200)
    {
        AData.Footer = u"www.example.org - Tolvane v.1.0"_s;
        AData.Copyright = u"(c) Tolvane"_s;
        AData.PrintedAt = u"14/03/2026 22:00:00"_s;
        AData.MatchDate = u"14/03/2026 19:30:00"_s;
        const QString file = TempPath(AName);
        {
            QPdfWriter writer(file);
            writer.setResolution(ADpi);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
            const TBdoSheetPlan plan = PlanBdoSheet(AData, SheetPaperOf(writer, QPageLayout::Landscape), AMedium);
            EXPECT_TRUE(PaintSheetPages(writer, plan.Pages));
        }
        test::KeepForLooking(file, QFileInfo(file).fileName());
        return file;
    }
};

TEST_F(BdoSheetPrintTest, TheCountySheetPrintsAsItsExpectedText)
{
    QOV_NEED_PDF_TOOLS();
    const Result<TBdoSheetData> data = LoadBdoTeamSheet(StoreCountyMatch(), false, Db());
    ASSERT_TRUE(data) << data.error().toStdString();
    const QString file = WriteSheet(data.value(), TBdoMedium::Printer, u"bdo-county.pdf"_s);
    EXPECT_EQ(test::PdfPages(file), 3);
    EXPECT_EQ(test::PdfInfoField(file, u"Page size"_s).section(u' ', 0, 2), u"842 x 595"_s);
    test::ExpectTextAsStored(file, u"bdo-county.txt"_s);
}

TEST_F(BdoSheetPrintTest, TheSinglesSheetsPrintAsTheirExpectedTexts)
{
    QOV_NEED_PDF_TOOLS();
    const struct {
        int Legs;
        int Gametype;
        const char* Name;
    } cases[] = {{11, 0, "bdo-legs"}, {3, 7, "bdo-premier"}, {0, 1, "bdo-sets"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int match = c.Legs > 0 ? StoreSinglesLegsMatch(c.Legs, c.Gametype) : StoreSinglesSetsMatch();
        const Result<TBdoSheetData> data = LoadBdoSinglesSheet(match, Db());
        ASSERT_TRUE(data) << data.error().toStdString();
        const QString name = QString::fromLatin1(c.Name);
        test::ExpectTextAsStored(WriteSheet(data.value(), TBdoMedium::Printer, name + u".pdf"_s), name + u".txt"_s);
        test::ExpectTextAsStored(WriteSheet(data.value(), TBdoMedium::Pdf, name + u"-pdf.pdf"_s), name + u"-pdf.txt"_s);
        Exec(u"DELETE FROM Savedlegs"_s);
        Exec(u"DELETE FROM SingleStats"_s);
        Exec(u"DELETE FROM Players"_s);
    }
}

TEST_F(BdoSheetPrintTest, TextsKeepTheirSizeAndPlaceOnALowAndAHighResolution)
{
    QOV_NEED_PDF_TOOLS();
    const Result<TBdoSheetData> data = LoadBdoTeamSheet(StoreCountyMatch(), false, Db());
    ASSERT_TRUE(data) << data.error().toStdString();
    const QString low = WriteSheet(data.value(), TBdoMedium::Printer, u"bdo-300.pdf"_s, 300);
    const QString high = WriteSheet(data.value(), TBdoMedium::Printer, u"bdo-1200.pdf"_s, 1200);
    // The pages of game blocks (on the summary page pdftotext may join the
    // narrow heading cells into one word at one resolution only).
    for (int page = 1; page <= 2; ++page) {
        const std::vector<test::PdfWord> lowWords = test::PdfWords(low, page);
        const std::vector<test::PdfWord> highWords = test::PdfWords(high, page);
        ASSERT_EQ(lowWords.size(), highWords.size()) << "page " << page;
        ASSERT_GT(lowWords.size(), 100u);
        for (size_t i = 0; i < lowWords.size(); ++i) {
            const QRectF& lowBox = lowWords[i].Box;
            const QRectF& highBox = highWords[i].Box;
            ASSERT_EQ(lowWords[i].Text, highWords[i].Text);
            SCOPED_TRACE(lowWords[i].Text.toStdString());
            // A pixel of the low resolution is a quarter of a point: the
            // words stand on the same lines within a few of them and have
            // the same height; along a line the glyph advances, whole pixels
            // at the low resolution, may add up to 2 % of the line's length.
            EXPECT_NEAR(lowBox.top(), highBox.top(), test::PointMm);
            EXPECT_NEAR(lowBox.bottom(), highBox.bottom(), test::PointMm);
            EXPECT_NEAR(lowBox.left(), highBox.left(), test::PointMm + 0.02 * highBox.left());
            EXPECT_NEAR(lowBox.right(), highBox.right(), test::PointMm + 0.02 * highBox.right());
            EXPECT_NEAR(lowBox.height(), highBox.height(), 0.5 * test::PointMm);
        }
    }
}

TEST_F(BdoSheetPrintTest, TheSinglesPdfRoutineWritesTheSheetOnA4Landscape)
{
    QOV_NEED_PDF_TOOLS();
    const int match = StoreSinglesLegsMatch(11, 0);
    const QString file = TempPath(u"singles.pdf"_s);
    const Result<void> written = PrintBDOSheetSinglesToPDF(match, file, Db());
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(test::PdfPages(file), 1);
    EXPECT_EQ(test::PdfInfoField(file, u"Page size"_s).section(u' ', 0, 2), u"842 x 595"_s);
    EXPECT_EQ(test::PdfInfoField(file, u"Author"_s), u"Tolvane"_s);
    const QString text = test::PdfText(file);
    EXPECT_TRUE(test::InOrder(text, {u"ANN LEE v BOB RAY 6-5"_s, u"PLAYER"_s, u"Ann Lee"_s, u"31.46"_s}));
}

// The save question of the singles sheet starts in the export folder until
// a PDF folder is kept, proposes the match's title, and keeps the folder
// chosen, where the next question starts; a cancelled one writes nothing.
TEST_F(BdoSheetPrintTest, SavingTheSinglesSheetStartsInTheKeptPdfFolderAndKeepsTheOneChosen)
{
    QOV_NEED_PDF_TOOLS();
    const int match = StoreSinglesLegsMatch(11, 0);
    const QString folder = TempPath(u"sheets"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(u"singles.pdf"_s);
    Script().Files({file});
    SaveBDOSinglesSheetToPDF(match, Db());
    std::vector<FileRequest> asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(QDir(asked[0].initialDir), QDir(GetExportFolder(false)));
    EXPECT_EQ(asked[0].fileName, u"AnnLeeBobRay.pdf"_s);
    EXPECT_EQ(test::PdfPages(file), 1);
    EXPECT_EQ(QDir(TQovRegistry().Read(u"SaveToPDF"_s, QString())), QDir(folder));

    Script().ClearShown();
    Script().Files({});
    SaveBDOSinglesSheetToPDF(match, Db());
    asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(QDir(asked[0].initialDir), QDir(folder));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"singles.pdf"_s});
}

TEST_F(BdoSheetPrintTest, TheTeamSheetRoutinePrintsOnAPagedDevice)
{
    QOV_NEED_PDF_TOOLS();
    const int match = StoreCountyMatch();
    const QString file = TempPath(u"county.pdf"_s);
    {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        const Result<void> printed = PrintBDOSheet(writer, match, false, Db());
        ASSERT_TRUE(printed) << printed.error().toStdString();
    }
    EXPECT_EQ(test::PdfPages(file), 3);
    EXPECT_EQ(test::PdfInfoField(file, u"Page size"_s).section(u' ', 0, 2), u"842 x 595"_s) << "landscape";
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 3), {u"DEVON"_s, u"TOTALS"_s}));
}

}  // namespace
