/*
 * Workbooks are written into a temporary folder, unzipped and read back by ReadWorkbook, so the
 * tests judge the file itself and not the state of the objects that wrote it. A book is filled
 * either directly through XlsxBook or from a TSheetTable handed to WriteSheetWorkbook, and Save
 * decides whether a file appears. Writes take a sheet number and a row and column counted from
 * zero, while the cells read back are looked up by address, so row 1, column 0 is A2.
 */
#include "engine/files/GridWorkbook.h"
#include "engine/files/XlsxBook.h"
#include "platform/OnDemandLibrary.h"

#include "tests/support/TestEnvironment.h"
#include "tests/support/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <map>

using namespace qov;
using qov::test::ReadBook;
using qov::test::ReadWorkbook;
using namespace Qt::StringLiterals;

namespace {

class XlsxBookTest : public test::TestEnvironment {};

}  // namespace

TEST_F(XlsxBookTest, AWorkbookReadsBackWithItsSheetsCellsWidthsAndFormats)
{
    const QString file = TempPath(u"book.xlsx"_s);
    {
        // The inner block ends the book's life before the file is read back, so the checks below
        // rest on nothing the object still holds.
        XlsxBook book(file);
        const int first = book.AddSheet(u"Averages"_s);
        // Sheet names must be unique in a workbook, so the repeated name is accepted and comes
        // back as "Averages 1".
        const int second = book.AddSheet(u"Averages"_s);
        // Each character a sheet name may not hold turns into one space and the end is trimmed: "
        // [" gives two spaces, "]: " gives three, and the space left by "?" is gone.
        const int odd = book.AddSheet(u"Men/Women [A]: 2026?"_s);
        ASSERT_EQ((std::vector<int>{first, second, odd}), (std::vector<int>{0, 1, 2}));
        book.WriteText(first, 0, 0, u"Name"_s, true);
        book.WriteText(first, 1, 0, u"Ærlig Ødegård"_s);
        book.WriteNumber(first, 1, 1, 20.07, u"0.00"_s);
        book.WriteNumber(first, 2, 1, 180);
        // Noon is chosen so that the day count gets a fraction of one half, which shows that the
        // time is kept although the format shows just the date.
        book.WriteDateTime(first, 1, 2, QDateTime(QDate(2026, 3, 1), QTime(12, 0)), u"dd/mm/yyyy"_s);
        book.SetColumnWidth(first, 0, 30);
        book.WriteText(second, 4, 3, u"second"_s);
        EXPECT_FALSE(QFileInfo::exists(file)) << "nothing is written before Save";
        ASSERT_TRUE(book.Save());
        EXPECT_FALSE(book.Save()) << "a saved book is finished";
    }
    const ReadBook read = ReadWorkbook(file, TempPath(u"unzipped"_s));
    EXPECT_EQ(read.Sheets, (QStringList{u"Averages"_s, u"Averages 1"_s, u"Men Women  A   2026"_s}));
    const auto& cells = read.Cells[0];
    EXPECT_EQ(cells.at(u"A1"_s), u"Name"_s);
    EXPECT_EQ(cells.at(u"A2"_s), u"Ærlig Ødegård"_s);
    EXPECT_EQ(cells.at(u"B2"_s).toDouble(), 20.07);
    EXPECT_EQ(cells.at(u"B3"_s), u"180"_s);
    // 1 March 2026 at noon as Excel counts days.
    EXPECT_EQ(cells.at(u"C2"_s).toDouble(), 46082.5);
    // The style index read for a cell is the key into both Bold and NumberFormats, so one lookup
    // leads to the font and to the number format.
    EXPECT_TRUE(read.Bold[std::size_t(read.Styles[0].at(u"A1"_s))]);
    EXPECT_FALSE(read.Bold[std::size_t(read.Styles[0].at(u"A2"_s))]);
    EXPECT_EQ(read.NumberFormats[read.Styles[0].at(u"B2"_s)], u"0.00"_s);
    EXPECT_EQ(read.NumberFormats[read.Styles[0].at(u"C2"_s)], u"dd/mm/yyyy"_s);
    // Column A was given a width and the other columns were not, hence a single entry.
    ASSERT_EQ(read.Widths[0].size(), 1u);
    // The file holds the width with five pixels of padding at seven pixels a character, cut to
    // 1/256: (30 * 7 + 5) / 7 = 30.714, stored as 30.7109375.
    EXPECT_NEAR(read.Widths[0][0], 30.7109375, 0.001);
    EXPECT_EQ(read.Cells[1].at(u"D5"_s), u"second"_s);
}

TEST_F(XlsxBookTest, FailuresAreReportedAndAnUnsavedBookWritesNothing)
{
    // A book that goes out of scope without Save must leave no file behind.
    const QString dropped = TempPath(u"dropped.xlsx"_s);
    {
        XlsxBook book(dropped);
        book.WriteText(book.AddSheet(u"s"_s), 0, 0, u"x"_s);
    }
    EXPECT_FALSE(QFileInfo::exists(dropped));

    // A path that cannot be written does not show while the book is made and filled; the failure
    // comes out in the result of Save.
    XlsxBook missingFolder(TempPath(u"no/such/folder/book.xlsx"_s));
    missingFolder.AddSheet(u"s"_s);
    const Result<TWorkbookWritten> notWritten = missingFolder.Save();
    ASSERT_FALSE(notWritten);
    EXPECT_TRUE(notWritten.error().contains(u"could not be written"_s)) << notWritten.error().toStdString();

    const QString beyond = TempPath(u"beyond.xlsx"_s);
    XlsxBook book(beyond);
    const int sheet = book.AddSheet(u"s"_s);
    // Rows count from zero here, so 1048575 is the last one a sheet has and this is the first
    // beyond it. The message counts from one and therefore names cell 1 of row 1048577.
    book.WriteText(sheet, 1048576, 0, u"below the last row"_s);
    // A good write after the bad one must not wipe out the recorded failure.
    book.WriteText(sheet, 1, 0, u"fine"_s);
    const Result<TWorkbookWritten> saved = book.Save();
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().startsWith(u"Cell 1 of row 1048577 could not be written"_s))
        << saved.error().toStdString();
    // One cell that cannot be written costs the whole file, so nobody gets a book with a silent
    // gap.
    EXPECT_FALSE(QFileInfo::exists(beyond));
}

// Every text comes out as a cell can hold it: what XML 1.0 cannot carry is
// left out with the text around it kept, and a text longer than a cell holds
// is cut to fit (a pair of surrogates is not parted) while the rest of the
// book is written; the writer is told how many were cut.
TEST_F(XlsxBookTest, ATextIsWrittenAsACellCanHoldIt)
{
    // This character lies beyond U+FFFF, so a QString holds it as two units and it takes two
    // places of a cell's length.
    const QString pair = QString::fromUcs4(U"\U0001F3AF");
    const struct {
        const char* Name;
        QString Text;
        QString Expected;
    } cases[] = {
        {"a NUL", QString(u"Ann"_s + QChar(0) + u"Lee Smith"_s), u"AnnLee Smith"_s},
        {"control characters", u"Bo\u0001\u0008\u000B\u000C\u001F b"_s, u"Bo b"_s},
        {"tab and line break", u"Tab\tand\nline"_s, u"Tab\tand\nline"_s},
        {"non-characters", u"Cid\uFFFE\uFFFF Roe"_s, u"Cid Roe"_s},
        {"lone surrogates", QString(u"Dee"_s + QChar(0xD800) + u" Fox"_s + QChar(0xDC00)), u"Dee Fox"_s},
        {"a pair of surrogates", u"Eve "_s + pair, u"Eve "_s + pair},
        {"a text too long", QString(40000, u'x'), QString(WorkbookCellMax, u'x')},
        {"a pair at the end of a cell", QString(WorkbookCellMax - 1, u'y') + pair + u"zz"_s,
         QString(WorkbookCellMax - 1, u'y')},
    };
    TSheetTable table;
    table.SheetName = u"Names"_s;
    table.Headers = {u"Name"_s};
    for (const auto& c : cases)
        table.Rows.push_back({c.Text});
    // A plain row after the cut ones shows that shortening a text does not end the writing of the
    // rows behind it.
    table.Rows.push_back({u"last"_s});
    const QString file = TempPath(u"names.xlsx"_s);
    const Result<TWorkbookWritten> written = WriteSheetWorkbook(table, file);
    ASSERT_TRUE(written) << written.error().toStdString();
    // The 40000 x's and the text with the pair at its end, which is three units over the limit,
    // are cut. Texts that merely lose forbidden characters do not count.
    EXPECT_EQ(written.value().CutCells, 2);

    const QString folder = TempPath(u"names"_s);
    const ReadBook read = ReadWorkbook(file, folder);
    // The part is parsed to its end because a single forbidden character would make the XML
    // malformed. atEnd() is also true after an error, so the loop ends either way and hasError()
    // tells the two apart.
    QXmlStreamReader shared(test::WorkbookPart(folder, u"xl/sharedStrings.xml"_s));
    while (!shared.atEnd())
        shared.readNext();
    EXPECT_FALSE(shared.hasError()) << shared.errorString().toStdString();
    // The heading takes row 1, so the eight cases lie in A2 to A9 and the counter is left at 10
    // for the closing row.
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(read.Cells[0].at(u"A%1"_s.arg(row++)), c.Expected);
    }
    EXPECT_EQ(read.Cells[0].at(u"A%1"_s.arg(row)), u"last"_s);
}

// libxlsxwriter is loaded with the first book: without it the book cannot
// be made, its Save fails with the reason and no file is written.
TEST_F(XlsxBookTest, WithoutTheLibraryNoBookIsWrittenAndSaveSaysWhy)
{
    const QString library = TempPath(u"libxlsxwriter-missing.so.4"_s);
    // The book finds this path, where no file exists, in place of the real library until an empty
    // path undoes the replacement.
    ReplaceSystemLibrary(QString::fromLatin1(kXlsxWriterLibrary), library);
    const QString file = TempPath(u"book.xlsx"_s);
    // The lambda ends the book's life before the library is put back. It returns a value, so the
    // ASSERT macros, which need a void function, cannot be used inside it.
    const Result<TWorkbookWritten> saved = [&] {
        XlsxBook book(file);
        EXPECT_EQ(book.AddSheet(u"s"_s), -1);
        // Writing after the failed AddSheet must do no harm, and the first reason must still be
        // the one Save gives.
        book.WriteText(0, 0, 0, u"x"_s);
        return book.Save();
    }();
    // The library is put back before the first ASSERT, which would otherwise leave the test with
    // the replacement in force.
    ReplaceSystemLibrary(QString::fromLatin1(kXlsxWriterLibrary), QString());
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().startsWith(u"The workbook "_s + file + u" could not be made: "_s + library
                                         + u" could not be loaded: "_s))
        << saved.error().toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    // A failed load is not remembered: the next book in the same process works once the library
    // can be found.
    XlsxBook book(file);
    book.WriteText(book.AddSheet(u"s"_s), 0, 0, u"x"_s);
    EXPECT_TRUE(book.Save());
}

TEST_F(XlsxBookTest, AGridBecomesASheetWithABoldHeaderAndTypedCells)
{
    TSheetTable table;
    table.SheetName = u"Averages"_s;
    table.Headers = {u"No"_s, u"Name"_s, u"Aver."_s, u"Result"_s, u"Day"_s};
    table.ColumnPixels = {36, 216, 50, 40, 80};
    table.Rows = {{u"1"_s, u"Cid"_s, u"20.00"_s, u"4-2"_s, u"01/03/2026"_s},
                  {u"2"_s, u"Bob"_s, u"15.50"_s, u"3-4"_s, QString()}};
    const QString file = TempPath(u"grid.xlsx"_s);
    // The locale decides how date texts are read: in British order 01/03/2026 is 1 March, not 3
    // January.
    ASSERT_TRUE(WriteSheetWorkbook(table, file, QLocale(u"en_GB"_s)));

    const ReadBook read = ReadWorkbook(file, TempPath(u"grid"_s));
    ASSERT_EQ(read.Sheets, QStringList{u"Averages"_s});
    const auto& cells = read.Cells[0];
    const auto& styles = read.Styles[0];
    for (const QString& header : {u"A1"_s, u"B1"_s, u"E1"_s})
        EXPECT_TRUE(read.Bold[std::size_t(styles.at(header))]) << header.toStdString();
    EXPECT_EQ(cells.at(u"C1"_s), u"Aver."_s);
    EXPECT_EQ(cells.at(u"A2"_s), u"1"_s);
    // The text "1" became a number with a whole-number format, while "15.50" below gets two
    // decimals and red for negatives.
    EXPECT_EQ(read.NumberFormats[styles.at(u"A2"_s)], u"0"_s);
    EXPECT_EQ(cells.at(u"B3"_s), u"Bob"_s);
    EXPECT_EQ(cells.at(u"C3"_s).toDouble(), 15.5);
    EXPECT_EQ(read.NumberFormats[styles.at(u"C3"_s)], u"0.00;[Red]-0.00"_s);
    EXPECT_EQ(cells.at(u"D2"_s), u"4-2"_s) << "a result stays as the grid shows it";
    // This is the day count of the first test without its half day, as the text carries no time.
    EXPECT_EQ(cells.at(u"E2"_s).toDouble(), 46082);
    EXPECT_EQ(cells.count(u"E3"_s), 0u) << "an empty cell is left out";
    ASSERT_EQ(read.Widths[0].size(), 5u);
    // 216 pixels x 1.2 / 7.2 = 36 characters.
    EXPECT_NEAR(read.Widths[0][1], 36.7109375, 0.001);
}

TEST_F(XlsxBookTest, AMatchLogKeepsItsDataColumnsAndItsDatesAreDates)
{
    // The match log as its grid gives it: a "+" button column without a
    // heading and a delete mark column, both drawn and empty of text; the
    // dates with their times as the program writes them in German.
    TSheetTable log;
    log.SheetName = u"Excel Export"_s;
    log.Headers = {u"No"_s, QString(), u"Match title"_s, u"Date"_s, u"Del"_s};
    log.ColumnPixels = {30, 16, 200, 120, 20};
    // The delete mark of the second row is a single space, which must count as no data, or the
    // column would be kept.
    log.Rows = {{u"1"_s, QString(), u"Lions v Tigers"_s, u"14.12.26 21:05:07"_s, QString()},
                {u"2"_s, QString(), u"Ann v Bob"_s, u"03.07.15 09:05:00"_s, u" "_s}};
    const QString file = TempPath(u"matchlog.xlsx"_s);
    // Columns are judged by their rows, not by their headings: "Del" has a heading and still goes.
    // The widths go with their columns, so five become three and "Match title" moves from C to B.
    ASSERT_TRUE(WriteSheetWorkbook(DataColumnsOnly(log), file, QLocale(u"de_DE"_s)));

    const ReadBook read = ReadWorkbook(file, TempPath(u"matchlog"_s));
    const auto& cells = read.Cells[0];
    const auto& styles = read.Styles[0];
    EXPECT_EQ(cells.at(u"A1"_s), u"No"_s);
    EXPECT_EQ(cells.at(u"B1"_s), u"Match title"_s);
    EXPECT_EQ(cells.at(u"C1"_s), u"Date"_s);
    EXPECT_EQ(cells.count(u"D1"_s), 0u) << "no column without data";
    ASSERT_EQ(read.Widths[0].size(), 3u);
    // 14 December 2026 at 21:05:07 and 3 July 2015 at 09:05 as Excel counts days.
    EXPECT_NEAR(cells.at(u"C2"_s).toDouble(), 46370 + (21 * 3600 + 5 * 60 + 7) / 86400.0, 1e-6);
    // The tolerance of 1e-6 days is under a tenth of a second, so a time wrong by one second would
    // fail.
    EXPECT_NEAR(cells.at(u"C3"_s).toDouble(), 42188 + (9 * 3600 + 5 * 60) / 86400.0, 1e-6);
    EXPECT_EQ(read.NumberFormats[styles.at(u"C2"_s)], u"dd.mm.yyyy hh:mm:ss"_s);
}

// A grid whose dates are those of ten characters: a date with its time or
// with a two-digit year is written as the text the grid shows.
TEST_F(XlsxBookTest, AGridOfTenCharacterDatesWritesOtherDateTextsAsText)
{
    TSheetTable grid;
    grid.SheetName = u"Single averages"_s;
    grid.Headers = {u"Player"_s, u"Date"_s};
    grid.Rows = {{u"Ann"_s, u"02.03.2014"_s},
                 {u"Bob"_s, u"02.03.2014 19:30:00"_s},
                 {u"Cid"_s, u"02.03.14"_s},
                 {u"Dan"_s, u"02.03.14 19:30"_s}};
    // Just the first date text has exactly ten characters; the others have 19, 8 and 14.
    grid.Dates = TSheetDates::TenCharacters;
    const QString file = TempPath(u"dates.xlsx"_s);
    ASSERT_TRUE(WriteSheetWorkbook(grid, file, QLocale(u"de_DE"_s)));

    const ReadBook read = ReadWorkbook(file, TempPath(u"dates"_s));
    const auto& cells = read.Cells[0];
    const auto& isText = read.IsText[0];
    // 2 March 2014 as Excel counts days.
    EXPECT_FALSE(isText.at(u"B2"_s));
    EXPECT_EQ(cells.at(u"B2"_s).toDouble(), 41700);
    for (int row = 3; row <= 5; ++row) {
        const QString cell = u"B%1"_s.arg(row);
        EXPECT_TRUE(isText.at(cell)) << cell.toStdString();
        // Sheet row 3 is grid row 1, as the heading takes a row and the sheet counts from one.
        EXPECT_EQ(cells.at(cell), grid.Rows[std::size_t(row - 2)][1]) << cell.toStdString();
    }
}

TEST_F(XlsxBookTest, GridsStackInOneSheetWithoutHeadersAndAnEmptyRowAfterEach)
{
    TSheetTable first;
    first.Headers = {u"No"_s, u"Player"_s};
    first.ColumnPixels = {24, 120};
    first.Rows = {{u"1"_s, u"Ann"_s}, {u"2"_s, u"Bob"_s}};
    TSheetTable second;
    second.Headers = {u"No"_s, u"Player"_s};
    second.Rows = {{u"1"_s, u"Cid"_s}};
    // The third table has neither headings nor rows and must add no cells.
    const TSheetTable stacked = StackSheetTables({first, second, TSheetTable{}}, u"Order of play"_s);
    const QString file = TempPath(u"stacked.xlsx"_s);
    ASSERT_TRUE(WriteSheetWorkbook(stacked, file, QLocale(u"en_GB"_s)));

    const ReadBook read = ReadWorkbook(file, TempPath(u"stacked"_s));
    ASSERT_EQ(read.Sheets, QStringList{u"Order of play"_s});
    const auto& cells = read.Cells[0];
    // Row 1 stays empty; each grid's rows follow, then one empty row.
    EXPECT_EQ(cells.count(u"A1"_s), 0u);
    EXPECT_EQ(cells.at(u"B2"_s), u"Ann"_s);
    EXPECT_EQ(cells.at(u"B3"_s), u"Bob"_s);
    EXPECT_EQ(cells.count(u"A4"_s) + cells.count(u"B4"_s), 0u);
    EXPECT_EQ(cells.at(u"A5"_s), u"1"_s);
    EXPECT_EQ(cells.at(u"B5"_s), u"Cid"_s);
    // Three rows of two cells make six, so no heading was written anywhere.
    EXPECT_EQ(cells.size(), 6u);
    // The pixel widths of the first grid are not carried into the stacked sheet.
    EXPECT_TRUE(read.Widths[0].empty());
}

TEST_F(XlsxBookTest, NumberedNamesNeverOverwriteAnEarlierWorkbook)
{
    const QString folder = TempPath(u"export"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    // Asking for a name creates no file, so the test makes the taken ones itself.
    EXPECT_EQ(NumberedWorkbookName(folder, u"TotAveMens"_s), QDir(folder).filePath(u"TotAveMens1.xlsx"_s));
    for (const char* taken : {"TotAveMens1.xlsx", "TotAveMens2.xlsx"}) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(taken)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(NumberedWorkbookName(folder, u"TotAveMens"_s), QDir(folder).filePath(u"TotAveMens3.xlsx"_s));
    // Each base name has its own count, so the files of the other one do not push this to 3.
    EXPECT_EQ(NumberedWorkbookName(folder, u"MatchLog"_s), QDir(folder).filePath(u"MatchLog1.xlsx"_s));
}
