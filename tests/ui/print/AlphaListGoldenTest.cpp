// The alphabetical lists of the register and of tournaments for a register
// of 37 players, 12 pairs and 7 triples (names with accents and apostrophes,
// one very long name), saved as PDF files and read back with pdftotext:
// each list's text against the text kept in tests/fixtures/print
// (TOLVANE_UPDATE_EXPECTED=1 writes them anew), and the column edges read
// from the words' boxes.

#include "domain/knockout/DrawHelper.h"
#include "domain/util/EntryIds.h"
#include "storage/knockout/AlphaList.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/support/WorkbookReader.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/print/AlphaListPrint.h"
#include "ui/print/MatchPdf.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreCanvas.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/TournamentAlphaList.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <QCoreApplication>
#include <QDir>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

const QString kLongLast = u"Wolfeschlegelsteinhausenbergerdorff-Featherstonehaugh"_s;

// The list texts with what changes from run to run (the date and time of
// printing) replaced, and runs of blanks made two blanks, so that the text
// keeps its columns apart whatever the width of the date.
QString Comparable(const QString& AText)
{
    QString text = AText;
    text.replace(QRegularExpression(u"\\b(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday)\\b"_s), u"<day>"_s);
    text.replace(QRegularExpression(u"\\d{1,4}[./]\\d{1,2}[./]\\d{2,4}"_s), u"<date>"_s);
    text.replace(QRegularExpression(u"\\d{1,2} [A-Z][a-z]{2,8} \\d{4}"_s), u"<date>"_s);
    text.replace(QRegularExpression(u"\\d{1,2}:\\d{2}(:\\d{2})?( ?[AP]M)?( [A-Z]{3,5}| [A-Z]{2,4}[+-]\\d+)?"_s),
                 u"<time>"_s);
    text.replace(QRegularExpression(u" {2,}"_s), u"  "_s);
    text.replace(QRegularExpression(u" +\\n"_s), u"\n"_s);
    return text;
}

class AlphaListGoldenTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
        const int azur = AddTeam(u"Côte d'Azur"_s, u"CDA"_s);
        const int north = AddTeam(u"Northumberland County Darts Organisation"_s, u"NCD"_s);
        const QStringList last = {u"O'Brien"_s,  u"Åkesson"_s,       u"Éluard"_s,     u"Müller"_s,    u"Abbott"_s,
                                  u"D'Arcy"_s,   u"Zürcher"_s,       u"Baker"_s,      u"Núñez"_s,     u"Clarke"_s,
                                  u"Dupré"_s,    u"Evans"_s,         u"Fischer"_s,    u"Gómez"_s,     u"Hughes"_s,
                                  u"Ivanović"_s, u"Jones"_s,         u"Kowalski"_s,   u"Lefèvre"_s,   u"McDonald"_s,
                                  u"Nilsson"_s,  u"Ørsted"_s,        u"Peters"_s,     u"Quinn"_s,     u"Roberts"_s,
                                  u"Smith"_s,    u"Søndergaard"_s,   u"Taylor"_s,     u"Underwood"_s, u"Van der Berg"_s,
                                  u"Walker"_s,   u"Young"_s,         u"Zimmermann"_s, kLongLast,      u"Adams"_s,
                                  u"Smith"_s,    u"Ó Súilleabháin"_s};
        const QStringList first = {u"Seán"_s,   u"Björn"_s,
                                   u"Amélie"_s, u"Jürgen"_s,
                                   u"Tom"_s,    u"Aoife"_s,
                                   u"Lea"_s,    u"Ben"_s,
                                   u"José"_s,   u"Cara"_s,
                                   u"Hélène"_s, u"Dai"_s,
                                   u"Franz"_s,  u"Inés"_s,
                                   u"Gwen"_s,   u"Nikola"_s,
                                   u"Rhys"_s,   u"Piotr"_s,
                                   u"Zoé"_s,    u"Iain"_s,
                                   u"Åsa"_s,    u"Søren"_s,
                                   u"Paul"_s,   u"Niamh"_s,
                                   u"Rob"_s,    u"Anna"_s,
                                   u"Mette"_s,  u"Phil"_s,
                                   u"Kate"_s,   u"Joost"_s,
                                   u"Liam"_s,   u"Emma"_s,
                                   u"Karl"_s,   u"Maximiliane-Annabelle"_s,
                                   u"Ruth"_s,   u"Bob"_s,
                                   u"Dónal"_s};
        const int teams[] = {kent, azur, north};
        for (int i = 0; i < 37; ++i) {
            const int entry = (i * 11) % 37 + 1;
            Players.push_back(AddPlayer(first[i], last[i], 0, teams[i % 3], entry));
            Exec(u"UPDATE Players SET Paid=? WHERE Id=?"_s, {i % 3 == 0 ? -1 : 0, Players.back()});
        }
        Exec(u"UPDATE Players SET Suf='Jr' WHERE Id=?"_s, {Players[35]});
        AddPlayer(u"Other"_s, u"Woman"_s, 1, kent, 99);
        for (int pair = 0; pair < 13; ++pair) {
            const int id = Insert(u"INSERT INTO Pairs (Player1,Player2,Playertype,TeamId,Paid,Entry,Deleted) "
                                  "VALUES (?,?,0,?,?,?,?)"_s,
                                  {Players[(pair * 5) % 37], Players[pair == 0 ? 33 : (pair * 5 + 2) % 37],
                                   teams[pair % 3], pair % 2 == 0 ? -1 : 0, 12 - pair, pair == 12 ? -1 : 0});
            Pairs.push_back(id);
        }
        const QStringList trios = {u"The Three Tuns"_s,
                                   u"Rose & Crown"_s,
                                   u"L'Étoile"_s,
                                   u"Red Lion"_s,
                                   u"Ye Olde Cheshire Cheese Darts Club of Fleet Street"_s,
                                   u"Bull's Head"_s,
                                   u"Crown"_s,
                                   u"Deleted"_s};
        for (int trio = 0; trio < 8; ++trio)
            Insert(u"INSERT INTO Triples (Player1,Player2,Player3,Playertype,DisplayName,Paid,Entry,Deleted) "
                   "VALUES (?,?,?,0,?,?,?,?)"_s,
                   {Players[(trio * 4 + 1) % 37], Players[(trio * 4 + 2) % 37],
                    Players[trio == 0 ? 33 : (trio * 4 + 3) % 37], trios[trio], trio % 2 == 0 ? -1 : 0, 7 - trio,
                    trio == 7 ? -1 : 0});
    }

    // A list drawn on a hidden A4 portrait preview, written to AName.
    QString DrawnFile(const QString& AName, const std::function<void(TQovPreCanvas&)>& ADraw)
    {
        TNicePreview preview;
        SetupHiddenPreview(preview, TPrinterOrientation::poPortrait, 96);
        TQovPreCanvas canvas(&preview);
        canvas.Title = u"Mens"_s;
        canvas.Footer = u"www.example.org - Tolvane"_s;
        ADraw(canvas);
        const QString file = TempPath(AName);
        EXPECT_TRUE(preview.SaveAsPDF(file));
        test::KeepForLooking(file, AName);
        return file;
    }

    QString TemplateFile(const QString& AName, const TAlphaListTable& ATable, TAlphaListKind AKind)
    {
        TNicePreview preview;
        SetupHiddenPreview(preview, TPrinterOrientation::poPortrait, 96);
        TTournamentAlphaTexts texts;
        texts.Header = u"Spring Open"_s;
        texts.Description = u"Men's Singles"_s;
        texts.Footer = u"www.example.org - Tolvane"_s;
        texts.Notice = u"(c) Tolvane"_s;
        texts.Printed = u"14/03/2026 19:30:00"_s;
        DrawTournamentAlphaList(preview, ATable, AKind, texts);
        const QString file = TempPath(AName);
        EXPECT_TRUE(preview.SaveAsPDF(file));
        test::KeepForLooking(file, AName);
        return file;
    }

    // A tournament of 64 places whose first round holds the players (or
    // pairs) AEntries in boxes from 0, two a box, a bye after the last one.
    void Tournament(int AId, int AMatchtype, const std::vector<int>& AEntries)
    {
        Exec(u"INSERT INTO Tournament (Id,Name,Description,TheDate,Drawtype,Matchtype,Groups,Sessions) "
             u"VALUES (?,'Spring Open','Men''s Singles',DATE('now'),?,?,2,2)"_s,
             {AId, static_cast<int>(TDrawType::dr64), AMatchtype});
        std::vector<int> places = AEntries;
        if (places.size() % 2 == 1)
            places.push_back(ByeId);
        for (std::size_t place = 0; place < places.size(); ++place)
            Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Playerpos,Board,BTime) VALUES (?,?,?,?,?,?)"_s,
                 {AId, int(place / 2), places[place], place % 2 == 0 ? -1 : 0, QString::number(place / 2 % 8 + 1),
                  u"19:%1"_s.arg(place / 16 * 15, 2, 10, QLatin1Char('0'))});
    }

    static void ExpectStored(const QString& AFile, const QString& AExpected)
    {
        test::ExpectTextAsStored(AFile, AExpected, Comparable);
    }

    // The list drawn to AName at each of the stamp clocks and read as stored
    // in AExpected each time; the file of the last.
    QString DrawnAsStored(const QString& AName, const QString& AExpected,
                          const std::function<void(TQovPreCanvas&)>& ADraw)
    {
        QString file;
        test::AtEachStampClock([&] {
            file = DrawnFile(AName, ADraw);
            ExpectStored(file, AExpected);
        });
        return file;
    }

    // Every word of the line of AMarker from AMarker on, up to the next
    // column AColumnMm to the right of where AMarker begins, ends before
    // that column.
    static void ExpectNameStopsBefore(const QString& AFile, const QString& AMarker, double AColumnMm)
    {
        const std::vector<test::PdfWord> words = test::PdfWords(AFile, 1);
        const auto marker = std::find_if(words.begin(), words.end(), [&AMarker](const test::PdfWord& AWord) {
            return AWord.Text.contains(AMarker);
        });
        ASSERT_NE(marker, words.end()) << AMarker.toStdString();
        const QRectF& start = marker->Box;
        const double column = start.left() + AColumnMm;
        int onLine = 0;
        for (const test::PdfWord& word : words) {
            if (std::abs(word.Box.top() - start.top()) > test::PointMm || word.Box.left() > column - test::PointMm
                || word.Box.left() < start.left() - test::PointMm)
                continue;
            ++onLine;
            EXPECT_LT(word.Box.right(), column) << word.Text.toStdString();
        }
        EXPECT_GT(onLine, 0);
    }

    std::vector<int> Players;
    std::vector<int> Pairs;
};

TEST_F(AlphaListGoldenTest, ThePlayersListsKeepTheirLettersMarksAndColumns)
{
    QOV_NEED_PDF_TOOLS();
    const QString paid =
        DrawnAsStored(u"alpha-players-paid.pdf"_s, u"alpha-players-paid.txt"_s, [this](TQovPreCanvas& ACanvas) {
            ASSERT_TRUE(PrintPlayersAlphabeticallyToPDF(ACanvas, 0, false, true, false, Db()));
        });
    const QString text = test::PdfText(paid);
    EXPECT_EQ(text.count(QRegularExpression(u"\\d{4}-"_s)), 36) << "36 entry numbers and one player with a suffix";
    EXPECT_TRUE(text.contains(u"Smith (Jr), Bob"_s));
    EXPECT_FALSE(text.contains(u"Woman"_s)) << "another player type";
    EXPECT_TRUE(test::InOrder(text, {u"Abbott"_s, u"Adams"_s, u"B"_s, u"Baker"_s, u"C"_s, u"Clarke"_s}));
    // The long name, from 3.8 mm, ends before the team column at 53.8 mm.
    ExpectNameStopsBefore(paid, u"Wolfeschlegel"_s, 50);
    const QString unpaid =
        DrawnAsStored(u"alpha-players-unpaid.pdf"_s, u"alpha-players-unpaid.txt"_s, [this](TQovPreCanvas& ACanvas) {
            ASSERT_TRUE(PrintPlayersAlphabeticallyToPDF(ACanvas, 0, true, true, true, Db()));
        });
    const QString open = test::PdfText(unpaid);
    EXPECT_EQ(open.count(QRegularExpression(u"\\d{4}-"_s)) + open.count(u"(Jr)"_s), 24) << "the 24 who have not paid";
    EXPECT_FALSE(open.contains(u" X "_s));
}

TEST_F(AlphaListGoldenTest, ThePairsAndTriplesListsLeaveOutDeletedEntries)
{
    QOV_NEED_PDF_TOOLS();
    const QString pairs = DrawnAsStored(u"alpha-pairs.pdf"_s, u"alpha-pairs.txt"_s, [this](TQovPreCanvas& ACanvas) {
        ASSERT_TRUE(PrintPairsAlphabetically(ACanvas, 0, false, true, Db()));
    });
    const QString pairsText = test::PdfText(pairs);
    EXPECT_EQ(pairsText.count(QRegularExpression(u"\\d{4}-\\S"_s)), 12);
    EXPECT_FALSE(pairsText.contains(u"0000-"_s)) << "the deleted pair";
    ExpectNameStopsBefore(pairs, u"Wolfeschlegel"_s, 55);
    const QString triples =
        DrawnAsStored(u"alpha-triples.pdf"_s, u"alpha-triples.txt"_s, [this](TQovPreCanvas& ACanvas) {
            ASSERT_TRUE(PrintTriplesAlphabetically(ACanvas, 0, false, false, Db()));
        });
    const QString triplesText = test::PdfText(triples);
    EXPECT_EQ(triplesText.count(QRegularExpression(u"\\d{4}-\\S"_s)), 7);
    EXPECT_FALSE(triplesText.contains(u"Deleted"_s));
    EXPECT_TRUE(triplesText.contains(u"Ye Olde Cheshire"_s));
}

TEST_F(AlphaListGoldenTest, TheTournamentListsShowBoxesEntriesAndPages)
{
    QOV_NEED_PDF_TOOLS();
    Tournament(1, 0, Players);
    const Result<TAlphaListTable> singles =
        FillAlphaListTable(Db(), TAlphaListKind::Singles, 1, 2, static_cast<int>(TDrawType::dr64), 2);
    ASSERT_TRUE(singles);
    ASSERT_EQ(singles.value().size(), 37u);
    const QString singlesFile = TemplateFile(u"alpha-singles-draw.pdf"_s, singles.value(), TAlphaListKind::Singles);
    ExpectStored(singlesFile, u"alpha-singles-draw.txt"_s);
    const QString singlesText = test::PdfText(singlesFile);
    EXPECT_TRUE(test::InOrder(singlesText, {u"SPRING OPEN"_s, u"Men's Singles"_s, u"P"_s, u"R"_s, u"ENTRY"_s, u"NAME"_s,
                                            u"TEAM"_s, u"BOARD"_s, u"TIME"_s, u"GROUP"_s, u"SESSION"_s}));
    EXPECT_TRUE(singlesText.contains(u"Page 1 of 1"_s));
    EXPECT_EQ(test::PdfPages(singlesFile), 1);
    // The name from 30.2 mm ends where the team begins, at 93.5 mm.
    ExpectNameStopsBefore(singlesFile, u"Wolfeschlegel"_s, 93.5 - 30.2);
    // A long team, shrunk whole, ends before the board at 137.4 mm.
    ExpectNameStopsBefore(singlesFile, u"Northumberland"_s, 137.4 - 93.5);

    Tournament(2, 1, std::vector<int>(Pairs.begin(), Pairs.begin() + 12));
    const Result<TAlphaListTable> pairs =
        FillAlphaListTable(Db(), TAlphaListKind::Pairs, 2, 2, static_cast<int>(TDrawType::dr64), 2);
    ASSERT_TRUE(pairs);
    const QString pairsFile = TemplateFile(u"alpha-pairs-draw.pdf"_s, pairs.value(), TAlphaListKind::Pairs);
    ExpectStored(pairsFile, u"alpha-pairs-draw.txt"_s);
    EXPECT_TRUE(test::PdfText(pairsFile).contains(u"D'Arcy, Aoife / Baker, Ben"_s));
    // The row of the pair with the long name, from its entry at 17.9 mm,
    // ends before the team at 114.4 mm.
    ExpectNameStopsBefore(pairsFile, u"0012"_s, 114.4 - 17.9);
}

// The preview of a tournament's list saves it as a workbook too: the
// printed columns under their captions (the box to tick left out), a row an
// entry with the name as printed.
TEST_F(AlphaListGoldenTest, TheTournamentListPreviewSavesItsRowsAsAWorkbook)
{
    Tournament(1, 0, Players);
    PrintTournamentAlphaList(1, TAlphaListKind::Singles, false, false, Db(), nullptr);
    const std::unique_ptr<TfrmPreview> preview(test::FindTopLevelWindow<TfrmPreview>());
    ASSERT_NE(preview, nullptr);
    auto* xls = preview->findChild<QToolButton*>(u"cmdXls"_s);
    ASSERT_NE(xls, nullptr);
    EXPECT_TRUE(xls->isEnabled());
    const QString file = TempPath(u"alpha.xlsx"_s);
    Script().Files({file});
    preview->SaveAsWorkbook();

    const test::ReadBook book = test::ReadWorkbook(file, TempPath(u"book"_s));
    ASSERT_EQ(book.Sheets, QStringList{u"Spring Open"_s});
    const std::map<QString, QString>& cells = book.Cells[0];
    const QStringList captions{u"P"_s,     u"ENTRY"_s, u"NAME"_s,  u"TEAM"_s,
                               u"BOARD"_s, u"TIME"_s,  u"GROUP"_s, u"SESSION"_s};
    for (int column = 0; column < captions.size(); ++column)
        EXPECT_EQ(cells.at(QChar(u'A' + column) + u"1"_s), captions[column]);
    EXPECT_FALSE(cells.contains(u"I1"_s));
    const std::pair<QString, QString> expected[] = {
        {u"B2"_s, u"8"_s},    {u"C2"_s, u"Abbott, Tom"_s}, {u"D2"_s, u"Côte d'Azur"_s}, {u"E2"_s, u"3"_s},
        {u"G2"_s, u"1"_s},    {u"H2"_s, u"1"_s},           {u"A6"_s, u"X"_s},           {u"C6"_s, u"Clarke, Cara"_s},
        {u"D6"_s, u"Kent"_s},
    };
    for (const auto& [cell, value] : expected)
        EXPECT_EQ(cells.contains(cell) ? cells.at(cell) : u"<none>"_s, value) << cell.toStdString();
    EXPECT_FALSE(cells.contains(u"A2"_s)) << "not paid";
    EXPECT_TRUE(cells.contains(u"C38"_s));
    EXPECT_FALSE(cells.contains(u"C39"_s));
}

// A long list's sheet begins a printed page where the preview begins one:
// the entry above each page break heads the next page.
TEST_F(AlphaListGoldenTest, TheTournamentListSheetBreaksWhereThePagesBegin)
{
    QOV_NEED_PDF_TOOLS();
    TAlphaListTable table;
    for (int entry = 1; entry <= 100; ++entry) {
        TAlphaListRow row;
        row.Entry = u" %1"_s.arg(entry, 4, 10, QLatin1Char('0'));
        row.Letter = u"N"_s;
        row.Firstname = u"Player"_s;
        row.Lastname = u"Name%1"_s.arg(entry, 3, 10, QLatin1Char('0'));
        row.Group = entry % 3;
        table.push_back(row);
    }
    const QString file = TemplateFile(u"alpha-pairs-long.pdf"_s, table, TAlphaListKind::Pairs);
    const TSheetTable sheet = TournamentAlphaListSheet(table, TAlphaListKind::Pairs, u"Spring Open"_s);
    EXPECT_EQ(sheet.Headers, (QStringList{u"ENTRY"_s, u"PLAYERS"_s, u"TEAM"_s, u"BOARD"_s, u"TIME"_s, u"GROUP"_s}));
    ASSERT_EQ(sheet.Rows.size(), 100u);
    EXPECT_EQ(sheet.Rows[0], (QStringList{u"0001"_s, u"Player / Name001"_s, QString(), QString(), QString(), u"1"_s}));
    EXPECT_EQ(sheet.Rows[2][5], QString()) << "group 0 is not shown";
    const int pages = test::PdfPages(file);
    ASSERT_GT(pages, 2);
    ASSERT_EQ(int(sheet.PageBreaks.size()), pages - 1);
    for (int page = 2; page <= pages; ++page) {
        const int first = sheet.PageBreaks[std::size_t(page - 2)];
        const QString text = test::PdfText(file, page);
        EXPECT_TRUE(text.contains(sheet.Rows[std::size_t(first)][1].section(u" / "_s, 1)));
        EXPECT_FALSE(text.contains(sheet.Rows[std::size_t(first - 1)][1].section(u" / "_s, 1)));
    }
}

// The first round of a singles draw: every player with the paid mark,
// group, board, time and session; the last one faces the bye and has no
// later match, so board and time read "BYE".
TEST_F(AlphaListGoldenTest, TheSinglesDrawListShowsWhereEachPlayerPlaysFirst)
{
    QOV_NEED_PDF_TOOLS();
    Tournament(1, 0, Players);
    const QString file =
        DrawnAsStored(u"alpha-singles-first-round.pdf"_s, u"alpha-singles-first-round.txt"_s,
                      [this](TQovPreCanvas& ACanvas) { ASSERT_TRUE(DrawDrawList(ACanvas, 1, 64, Db())); });
    const QString text = test::PdfText(file);
    EXPECT_EQ(text.count(QRegularExpression(u"\\d{4}-"_s)), 37);
    EXPECT_TRUE(text.contains(QRegularExpression(u"Súilleabháin,Dónal\\s+Kent\\s+Group 2\\s+BYE\\s+BYE"_s)))
        << text.toStdString();
    EXPECT_EQ(text.count(u"BYE"_s), 2);
}

TEST_F(AlphaListGoldenTest, TheTriplesDrawListFillsTwoColumnsUnderItsLetters)
{
    QOV_NEED_PDF_TOOLS();
    std::vector<int> triples;
    for (int id = 1; id <= 7; ++id)
        triples.push_back(id);
    Tournament(3, 5, triples);
    const QString file =
        DrawnAsStored(u"alpha-triples-draw.pdf"_s, u"alpha-triples-draw.txt"_s,
                      [this](TQovPreCanvas& ACanvas) { ASSERT_TRUE(DrawDrawList(ACanvas, 3, 64, Db())); });
    // Seven triples of three players: 21 players, every one listed once.
    EXPECT_EQ(test::PdfText(file).count(QRegularExpression(u"\\d{4}-"_s)), 21);
}

// Rows beyond one page: the letters come back at the top of each page and
// every page counts the pages.
TEST(AlphaTemplatePages, ALongListNumbersItsPages)
{
    QOV_NEED_PDF_TOOLS();
    TAlphaListTable table;
    for (int row = 0; row < 100; ++row) {
        TAlphaListRow line;
        line.Letter = QString(QChar(u'A' + row / 40));
        line.Lastname = line.Letter + u"name%1"_s.arg(row, 3, 10, QLatin1Char('0'));
        line.Firstname = u"Jo"_s;
        line.Entry = u"%1"_s.arg(row + 1, 4, 10, QLatin1Char('0'));
        line.Paid = row % 2 == 0 ? u"X"_s : QString();
        table.push_back(line);
    }
    TNicePreview preview;
    SetupHiddenPreview(preview, TPrinterOrientation::poPortrait, 96);
    DrawTournamentAlphaList(preview, table, TAlphaListKind::Singles, {u"Open"_s, u""_s, u""_s, u""_s, u""_s});
    ASSERT_EQ(preview.PageCount(), 3);
    const QString file =
        QDir::temp().filePath(u"alpha-template-pages-%1.pdf"_s.arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(preview.SaveAsPDF(file));
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(test::PdfText(file, page).contains(u"Page %1 of 3"_s.arg(page))) << page;
    // 43 rows a page: page 2 begins with row 44 (letter B), page 3 with row
    // 87 (letter C), each under its letter.
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 2), {u"B"_s, u"0044"_s, u"Bname043"_s}));
    EXPECT_TRUE(test::InOrder(test::PdfText(file, 3), {u"C"_s, u"0087"_s, u"Cname086"_s}));
    QFile::remove(file);
}

}  // namespace
