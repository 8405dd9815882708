// Played matches written as workbooks and read back from the file.

#include "engine/files/MatchWorkbook.h"
#include "storage/stats/MatchLegRecords.h"
#include "tests/engine/play/RecorderFixture.h"
#include "tests/support/WorkbookReader.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <map>
#include <sys/resource.h>

using qov::test::ReadBook;
using qov::test::ReadWorkbook;
using namespace Qt::StringLiterals;

namespace {

// Plays matches through the recorder fixture, writes each one as a workbook, reads the file back
// and compares its cells and formatting with what was played. A test first records its legs, then
// Written fetches the leg records, writes the file and returns its parsed content. CheckMatchBook
// verifies the layout common to singles, set, pairs and team matches, and the tests add the names,
// scores and styles of their own match. The last test lowers the process's file size limit
// instead, to see what a failed write leaves in the folder.
class MatchWorkbookTest : public RecorderTest {
protected:
    std::vector<TStreamRec> Legs()
    {
        // A failed read is reported here but does not stop the test: the caller goes on with an
        // empty list, so tests that index into the result check its size first.
        const Result<std::vector<TStreamRec>> legs = ReadMatchLegRecords(Match, TLegRecordsFor::PdfFile, false, Db());
        EXPECT_TRUE(legs) << legs.error().toStdString();
        return legs.valueOr({});
    }

    // The match written and read back.
    ReadBook Written(const QString& AName)
    {
        const QString file = TempPath(AName);
        const Result<TWorkbookWritten> written = WriteMatchWorkbook(Match, Legs(), file, Db());
        EXPECT_TRUE(written) << written.error().toStdString();
        return ReadWorkbook(file, TempPath(AName + u".parts"_s));
    }

    // Column B from row 4 down: the labels of the blocks, "" for an empty row.
    static QStringList Labels(const ReadBook& ABook)
    {
        QStringList labels;
        int last = 0;
        // The row is the number after the column letter. A name such as BA4 also starts with B,
        // but "A4" does not convert and counts as 0, so wider columns cannot raise the last row.
        for (const auto& [name, value] : ABook.Cells[0])
            if (name.startsWith(u'B'))
                last = std::max(last, name.mid(1).toInt());
        // Missing cells become empty strings, which keeps the list in step with the sheet: index 0
        // is row 4, index 4 is row 8.
        for (int row = 4; row <= last; ++row)
            labels << (ABook.Cells[0].count(u"B%1"_s.arg(row)) ? ABook.Cells[0].at(u"B%1"_s.arg(row)) : QString());
        return labels;
    }

    // What every match's workbook shows: one sheet, the title and the
    // result as text, per leg a block of each side with the darts, visits
    // and points left as numbers and a SHOT row for the winner.
    void CheckMatchBook(const ReadBook& ABook, int ALegs)
    {
        ASSERT_EQ(ABook.Sheets, QStringList{u"Sheet1"_s});
        const auto& cells = ABook.Cells[0];
        EXPECT_EQ(cells.at(u"B1"_s), u"Left v Right"_s);
        // The expected result comes from the stored match row, so this check fits a match of any
        // kind or score.
        const QString result = u"%1 - %2"_s.arg(Number(u"SELECT LegSetL FROM Matchlog WHERE Id=?"_s, {Match}))
                                   .arg(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {Match}));
        EXPECT_EQ(cells.at(u"B2"_s), result);
        // A result such as "1 - 1" has to be a text cell with the text format "@", otherwise a
        // spreadsheet program may take it for a date.
        EXPECT_TRUE(ABook.IsText[0].at(u"B2"_s));
        EXPECT_EQ(ABook.NumberFormats[ABook.Styles[0].at(u"B2"_s)], u"@"_s);
        EXPECT_EQ(ABook.RowHeights[0].at(1), 48);
        EXPECT_EQ(ABook.FontSizes[std::size_t(ABook.Styles[0].at(u"B1"_s))], 20);
        const QStringList labels = Labels(ABook);
        // Each leg has two sides but one winner: 17 legs give 34 DARTS rows and 17 SHOT rows.
        EXPECT_EQ(labels.count(u"DARTS"_s), 2 * ALegs);
        EXPECT_EQ(labels.count(u"SHOT"_s), ALegs);
        EXPECT_EQ(labels.count(u"SCORE"_s), 2 * ALegs);
        EXPECT_EQ(labels.count(u"REST"_s), 2 * ALegs);
        for (int row = 0; row < labels.size(); ++row) {
            if (labels[row].isEmpty())
                continue;
            // Index 0 stands for sheet row 4, so the label at index 3 has its first value in C7.
            const QString value = u"C%1"_s.arg(row + 4);
            ASSERT_TRUE(cells.count(value)) << value.toStdString();
            EXPECT_FALSE(ABook.IsText[0].at(value)) << value.toStdString() << " is a number";
            bool number = false;
            cells.at(value).toInt(&number);
            EXPECT_TRUE(number) << value.toStdString();
        }
    }
};

TEST_F(MatchWorkbookTest, ASinglesLegsMatchReadsBackLegByLeg)
{
    Singles(3);
    // The first player number given wins the leg: 11 is Ann and takes leg 1, 22 is Bob and takes
    // leg 2.
    NineDarter(11, 22, 1);
    NineDarter(22, 11, 2);
    const ReadBook book = Written(u"singles.xlsx"_s);
    CheckMatchBook(book, 2);
    const auto& cells = book.Cells[0];
    // Leg 1, Ann's block: 9 darts, the 141 shot, 180 180 141 down to 0.
    EXPECT_EQ(Labels(book).mid(0, 8), (QStringList{u"DARTS"_s, u"SHOT"_s, u"SCORE"_s, u"REST"_s, u"DARTS"_s, u"SCORE"_s,
                                                   u"REST"_s, QString()}));
    EXPECT_EQ(cells.at(u"C4"_s), u"9"_s);
    EXPECT_EQ(cells.at(u"C5"_s), u"141"_s);
    EXPECT_EQ(cells.at(u"A6"_s), u"Ann Lee"_s);
    EXPECT_EQ((QStringList{cells.at(u"C6"_s), cells.at(u"D6"_s), cells.at(u"E6"_s)}),
              (QStringList{u"180"_s, u"180"_s, u"141"_s}));
    // The points left after each visit from 501: 501 - 180 = 321, 321 - 180 = 141, 141 - 141 = 0.
    EXPECT_EQ((QStringList{cells.at(u"C7"_s), cells.at(u"D7"_s), cells.at(u"E7"_s)}),
              (QStringList{u"321"_s, u"141"_s, u"0"_s}));
    EXPECT_FALSE(book.IsText[0].at(u"D7"_s));
    const std::size_t shot = std::size_t(book.Styles[0].at(u"C5"_s));
    EXPECT_TRUE(book.Bold[shot]);
    EXPECT_EQ(book.FontColors[shot], u"FFFF0000"_s);
    // The frame runs round the scores and rests together, from its top left corner at B6 to its
    // bottom right corner at E7.
    EXPECT_EQ(book.Edges[std::size_t(book.Styles[0].at(u"B6"_s))], u"LT"_s);
    EXPECT_EQ(book.Edges[std::size_t(book.Styles[0].at(u"E7"_s))], u"RB"_s);
    const std::size_t label = std::size_t(book.Styles[0].at(u"B4"_s));
    EXPECT_TRUE(book.Bold[label]);
    EXPECT_EQ(book.FontSizes[label], 7);
    // Bob's block of leg 1: 6 darts, 60 60.
    EXPECT_EQ(cells.at(u"A9"_s), u"Bob Ray"_s);
    EXPECT_EQ(cells.at(u"C8"_s), u"6"_s);
    // Two visits of 60 leave 501 - 120 = 381. The loser's block has no SHOT row, so it takes three
    // rows, 8 to 10.
    EXPECT_EQ(cells.at(u"D10"_s), u"381"_s);
    // Leg 2 after an empty row: Ann lost it, Bob checked out.
    EXPECT_EQ(cells.at(u"A13"_s), u"Ann Lee"_s);
    // Leg 2 starts at row 12. Ann's three rows end at 14, Bob's DARTS is row 15, and the SHOT row
    // moves his name down to 17.
    EXPECT_EQ(cells.at(u"A17"_s), u"Bob Ray"_s);
    EXPECT_EQ(cells.at(u"B16"_s), u"SHOT"_s);
    EXPECT_NEAR(book.ColumnWidths[0].at(1), 8.7, 0.1) << "A as wide as \"Ann Lee\"";
    EXPECT_NEAR(book.ColumnWidths[0].at(2), 5.7, 0.1);
    EXPECT_NEAR(book.ColumnWidths[0].at(3), 3.7, 0.1);
}

TEST_F(MatchWorkbookTest, ASetsMatchReadsBackWithEveryLegOfItsSets)
{
    Singles(3, 3, TGameType::gtSetMatch);
    // Odd legs go to 11 and even legs to 22, so the winner's longer block changes sides from leg
    // to leg.
    for (int leg = 1; leg <= 4; ++leg)
        leg % 2 != 0 ? NineDarter(11, 22, leg) : NineDarter(22, 11, leg);
    const ReadBook book = Written(u"sets.xlsx"_s);
    CheckMatchBook(book, 4);
    EXPECT_EQ(book.Cells[0].at(u"A6"_s), u"Ann Lee"_s);
}

TEST_F(MatchWorkbookTest, APairsMatchNamesThePairsAndAddsTheLongerSecondLeg)
{
    PlayPairs();
    const ReadBook book = Written(u"pairs.xlsx"_s);
    CheckMatchBook(book, 2);
    const auto& cells = book.Cells[0];
    const std::vector<TStreamRec> legs = Legs();
    // Two records per leg, one for each side, in the order of the blocks on the sheet.
    ASSERT_EQ(legs.size(), 4u);
    // Pins down which pair comes first. The two cell checks below compare with the same records
    // and would not notice swapped sides.
    EXPECT_TRUE(legs[0].FPlayerName.contains(u"One"_s)) << legs[0].FPlayerName.toStdString();
    EXPECT_EQ(cells.at(u"A6"_s), legs[0].FPlayerName);
    EXPECT_EQ(cells.at(u"A9"_s), legs[1].FPlayerName);
    // Leg 2: One/Two lost with 60s (row 13), Three/Four took 101 in 14 darts
    // after four 100s, each of them bold red.
    EXPECT_EQ(cells.at(u"B16"_s), u"SHOT"_s);
    EXPECT_EQ(cells.at(u"C16"_s), u"101"_s);
    EXPECT_EQ(cells.at(u"C15"_s), u"14"_s);
    // The fifth visit stands in column G, after the four 100s in C to F: 400 + 101 = 501. Four
    // visits of three darts and two more make the 14 darts.
    EXPECT_EQ(cells.at(u"G17"_s), u"101"_s);
    EXPECT_EQ(book.FontColors[std::size_t(book.Styles[0].at(u"C17"_s))], u"FFFF0000"_s);
    EXPECT_EQ(book.FontColors[std::size_t(book.Styles[0].at(u"C13"_s))], QString()) << "60 stays black";
}

TEST_F(MatchWorkbookTest, ATeamMatchWritesAllSeventeenLegs)
{
    PlayTeamOfFour();
    const ReadBook book = Written(u"team.xlsx"_s);
    CheckMatchBook(book, 17);
    ASSERT_EQ(Legs().size(), 34u);
    // Each leg names the players who threw it, not the teams: the playing
    // order's pairing of leg 1 and the players chosen for the deciding leg.
    std::map<int, QString> names;
    // Rows 1 and 2 are skipped as the heading. Keying by row number puts the names in sheet order,
    // where sorting the cell names as text would place A10 before A6.
    for (const auto& [name, value] : book.Cells[0])
        if (name.startsWith(u'A') && name.mid(1).toInt() > 2)
            names[name.mid(1).toInt()] = value;
    ASSERT_EQ(names.size(), 34u);
    EXPECT_EQ(names.begin()->second, u"Home P1"_s);
    EXPECT_EQ(std::next(names.begin())->second, u"Away P2"_s);
    EXPECT_EQ(std::prev(names.end(), 2)->second, u"Home P3"_s);
    EXPECT_EQ(names.rbegin()->second, u"Away P2"_s);
}

TEST_F(MatchWorkbookTest, AFailedWriteLeavesNoFileAndSaysWhy)
{
    Singles(3);
    NineDarter(11, 22, 1);
    // Read before the limit is lowered, so that only the writing of the workbook runs under it.
    const std::vector<TStreamRec> legs = Legs();
    const QString folder = TempPath(u"full"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(u"match.xlsx"_s);

    // A disk that fills up after a few kilobytes: every write beyond fails.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    // Only the soft limit drops. The hard limit stays, so the process may raise the soft one again
    // afterwards.
    full.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const Result<TWorkbookWritten> written = WriteMatchWorkbook(Match, legs, file, Db());
    // The limit holds for every file the process writes, so it is lifted before the checks, where
    // a failed ASSERT would leave the test early.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);

    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().contains(file)) << written.error().toStdString();
    EXPECT_TRUE(written.error().contains(u"could not be written: "_s)) << written.error().toStdString();
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also show
    // up.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no part of the file is left";

    // A file of the name written before stays as it was.
    QFile earlier(file);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    ASSERT_TRUE(setrlimit(RLIMIT_FSIZE, &full) == 0);
    std::signal(SIGXFSZ, SIG_IGN);
    const Result<TWorkbookWritten> again = WriteMatchWorkbook(Match, legs, file, Db());
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(again);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    // Unchanged content shows that the failed write neither emptied nor replaced the existing
    // file.
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"match.xlsx"_s});
}

}  // namespace
