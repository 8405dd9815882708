/*
 * Draws a table of 300 rows onto a preview, saves it as a PDF and compares the text read back with
 * a stored fixture. Only the text read back passes through Words, so the fixture itself must be in
 * that form: single blanks, no empty lines and a newline at the end.
 */
#include "ui/print/TablePrintout.h"

#include "tests/support/TestEnvironment.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/print/NicePreview.h"

#include <QFile>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class TablePrintoutTest : public test::TestEnvironment {};

// The text of a PDF as lines of words: blanks between words made single,
// empty lines left out, so that the font's spacing does not matter.
QString Words(const QString& AText)
{
    QStringList lines;
    for (const QString& line : AText.split(u'\n')) {
        const QString words = line.simplified();
        if (!words.isEmpty())
            lines << words;
    }
    return lines.join(u'\n') + u'\n';
}

}  // namespace

TEST_F(TablePrintoutTest, ThreeHundredRowsBreakIntoPagesWithHeadingsAndTotalsOnEach)
{
    QOV_NEED_PDF_TOOLS();
    TTablePrint table;
    table.Title = u"Totals - All singles matches"_s;
    table.Columns = {{u"No"_s, 8, TSheetAlign::Right},
                     {u"Name"_s, 40, TSheetAlign::Left},
                     {u"Points"_s, 15, TSheetAlign::Right},
                     {u"Result"_s, 15, TSheetAlign::Centre}};
    // The points run from 1001 to 1300 and add up to 345150, the figure written by hand into the
    // totals text below. A change to the rows needs a new total there.
    for (int row = 1; row <= 300; ++row)
        table.Rows.push_back({QString::number(row), u"Player %1"_s.arg(row), QString::number(1000 + row), u"3-1"_s});
    table.TotalsText = u"Tons: 12 * Ton+: 3 * 180's: 1 * Total points: 345150"_s;
    table.Landscape = true;
    table.Version = u"Tolvane 1.0"_s;
    table.Copyright = u"(c) Tolvane"_s;
    // A fixed date, so that the table does not change with the day of the run.
    table.Date = QDate(2026, 12, 14);

    TNicePreview preview;
    EXPECT_EQ(DrawTablePages(preview, table), 8);
    const QString file = TempPath(u"table.pdf"_s);
    ASSERT_TRUE(preview.SaveAsPDF(file));
    test::KeepForLooking(file, u"table300.pdf"_s);
    EXPECT_EQ(test::PdfPages(file), 8);

    QFile expected(test::FixturePath(u"printouts/table300.txt"_s));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = Words(test::PdfText(file));
    EXPECT_EQ(text, QString::fromUtf8(expected.readAll())) << text.toStdString();
}
