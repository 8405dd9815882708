// The match details printout of each kind of match written as a PDF file
// and read back with pdftotext against the stored text.

#include "domain/print/MatchDetailsPlan.h"
#include "tests/domain/print/MatchDetailsGrids.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/reports/DartsReport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The printout on A4 at 600 dots per inch, as the file AFile.
void PrintDetails(TDetailsPrintType AType, const TDetailsPrintGrid& AGrid, TPrinterOrientation AOrientation,
                  const QString& AFile)
{
    QPdfWriter writer(AFile);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(4.233, 4.233, 4.233, 4.233), QPageLayout::Millimeter));
    TDartsReport report(&writer);
    report.SetTitle(u"Northside v Southside"_s);
    report.SetFooter(u"Printed by Tolvane"_s);
    report.PrintMatchDetails(int(AType), AGrid, AOrientation);
}

struct TLayoutCase {
    const char* Name;
    TDetailsPrintType Type;
    TDetailsPrintGrid Grid;
    TPrinterOrientation Orientation;
    QString Expected;
};

}  // namespace

class MatchDetailsPrintTest : public test::TestEnvironment {};

// Every layout on one page, read as stored at each width of the page's date
// and time; the files are kept for a person to look at when the run asks for
// them.
TEST_F(MatchDetailsPrintTest, EachLayoutPrintsItsPageAsStored)
{
    QOV_NEED_PDF_TOOLS();
    const TPrinterOrientation landscape = TPrinterOrientation::poLandscape;
    const TPrinterOrientation portrait = TPrinterOrientation::poPortrait;
    const TLayoutCase cases[] = {
        {"singles", TDetailsPrintType::Singles, test::SinglesGrid(false), landscape, u"details-singles.txt"_s},
        {"singles-sets", TDetailsPrintType::Singles, test::SinglesGrid(true), portrait, u"details-singles-sets.txt"_s},
        {"pairs-sets", TDetailsPrintType::Pairs, test::PairsGrid(true), landscape, u"details-pairs-sets.txt"_s},
        {"team", TDetailsPrintType::TeamOfFour, test::TeamGrid(4), portrait, u"details-team.txt"_s},
        {"six-nations", TDetailsPrintType::SixNations, test::TeamGrid(3), portrait, u"details-six-nations.txt"_s},
        {"celtic-cup", TDetailsPrintType::CelticCup, test::CountyGrid(), landscape, u"details-county.txt"_s},
        {"super-league-pairs", TDetailsPrintType::SuperLeaguePairs, test::SuperLeaguePairsGrid(), landscape,
         u"details-super-league-pairs.txt"_s},
        {"triples", TDetailsPrintType::Triples, test::TriplesGrid(), landscape, u"details-triples.txt"_s},
    };
    for (const TLayoutCase& layout : cases) {
        SCOPED_TRACE(layout.Name);
        test::AtEachStampClock([&] {
            const QString file = TempPath(QString::fromLatin1(layout.Name) + u".pdf"_s);
            PrintDetails(layout.Type, layout.Grid, layout.Orientation, file);
            test::KeepForLooking(file, u"details-"_s + QString::fromLatin1(layout.Name) + u".pdf"_s);
            EXPECT_EQ(test::PdfPages(file), 1);
            const bool wide = layout.Orientation == landscape;
            EXPECT_EQ(test::PdfInfoField(file, u"Page size"_s).startsWith(wide ? u"842"_s : u"595"_s), true)
                << test::PdfInfoField(file, u"Page size"_s).toStdString();
            test::ExpectTextAsStored(file, layout.Expected, test::WithoutRunDetails);
        });
    }
}

// A type without a layout prints the page header and footer only.
TEST_F(MatchDetailsPrintTest, ATypeWithoutALayoutPrintsTheFrameOnly)
{
    QOV_NEED_PDF_TOOLS();
    const QString file = TempPath(u"none.pdf"_s);
    PrintDetails(TDetailsPrintType(7), test::SinglesGrid(false), TPrinterOrientation::poLandscape, file);
    const QString text = test::PdfText(file);
    EXPECT_TRUE(text.contains(u"Northside v Southside"_s));
    EXPECT_TRUE(text.contains(u"Printed by Tolvane"_s));
    EXPECT_FALSE(text.contains(u"Ann Lee"_s));
}
