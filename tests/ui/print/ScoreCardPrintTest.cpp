// The score cards of a draw's matches saved as PDF files and read back with
// pdftotext against the stored text.

#include "domain/util/EntryIds.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/support/WorkbookReader.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/ScoreCardPrint.h"

#include <QToolButton>

#include <map>
#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

constexpr int Tournament = 1;
const QString kMessage = u"Shirts with sleeves, please"_s;
const QString kFooter = u"Please return card to the control desk"_s;

}  // namespace

// A singles knockout of 16 places, best of 5 legs up to the semi-finals and
// best of 7 in the final; its players have accents, apostrophes and one a
// very long name. Matches 0 to 3 are drawn, match 3 against a bye; boards
// and times of the second round are set.
class ScoreCardPrintTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
        const int cork = AddTeam(u"Cork"_s, u"COR"_s);
        Exec(u"INSERT INTO Tournament (Id,Name,Drawtype,Groups,Sessions) VALUES (1,'Open',1,1,1)"_s);
        Exec(u"INSERT INTO Tourformat (TournamentId,FormatFrom,FormatTo,BestOfLegs,BestOfSets) "
             "VALUES (1,0,13,5,0),(1,14,14,7,0)"_s);
        const QStringList names{u"José|Núñez"_s, u"Seán|O'Brien"_s,
                                u"Zoë|Brontë"_s, u"Maximilian-Alexander|Featherstonehaugh-Cholmondeley-Worthington"_s,
                                u"Ann|Smith"_s,  u"Bob|D'Arcy"_s,
                                u"Eve|Åberg"_s};
        for (int i = 0; i < names.size(); ++i) {
            const QStringList parts = names[i].split(u'|');
            Ids.push_back(AddPlayer(parts[0], parts[1], 0, i % 2 == 0 ? kent : cork, 10 + i));
        }
        for (int box = 0; box < 4; ++box) {
            const int lower = box < 3 ? Ids[std::size_t(2 * box + 1)] : ByeId;
            Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Board,BTime) VALUES "
                 "(1,?,-1,?,?,'19:00'),(1,?,0,?,?,'19:00')"_s,
                 {box, Ids[std::size_t(2 * box)], QString::number(box + 1), box, lower, QString::number(box + 1)});
        }
        // The second round's first two boxes (8 and 9), the semi-final and
        // the final without board and time.
        Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Board,BTime) VALUES "
             "(1,8,-1,0,'5','20:00'),(1,9,-1,0,'6','20:30'),(1,12,-1,0,'1','21:00'),(1,14,-1,0,'0','00:00')"_s);
    }

    TQovCardsettings Match(int ALeft, int ARight, int ABoard, int AStart = 0) const
    {
        TQovCardsettings card;
        card.PlayerLeft = ALeft;
        card.PlayerRight = ARight;
        card.Board = QString::number(ABoard);
        card.Time = u"19:00"_s;
        card.Start = AStart;
        card.Matchformat = u"Best of 5 legs"_s;
        card.Cardheader = u"Open Singles"_s;
        card.Cardfooter = kFooter;
        card.Msg = kMessage;
        card.Groupnum = 1;
        card.Matchnum = ABoard - 1;
        return card;
    }

    // The first round: four matches, the third with a typed result, the
    // fourth against the bye.
    std::vector<TQovCardsettings> FirstRound() const
    {
        std::vector<TQovCardsettings> matches{Match(Ids[0], Ids[1], 1, 1), Match(Ids[2], Ids[3], 2, 2),
                                              Match(Ids[4], Ids[5], 3), Match(Ids[6], ByeId, 4)};
        matches[2].Legs1 = u"3"_s;
        matches[2].Legs2 = u"2"_s;
        return matches;
    }

    QString SavedPdf(TfrmPreview* APreview, const QString& AName)
    {
        EXPECT_NE(APreview, nullptr);
        if (!APreview)
            return {};
        Previews.emplace_back(APreview);
        const QString file = TempPath(AName);
        EXPECT_TRUE(APreview->Preview().SaveAsPDF(file));
        test::KeepForLooking(file, AName);
        return file;
    }

    std::vector<int> Ids;
    std::vector<std::unique_ptr<TfrmPreview>> Previews;
};

TEST_F(ScoreCardPrintTest, SinglesCardsReadAsStored)
{
    QOV_NEED_PDF_TOOLS();
    const QString file =
        SavedPdf(PrintSinglesScoreCards(Db(), nullptr, Tournament, FirstRound()), u"score-cards.pdf"_s);
    ASSERT_EQ(test::PdfPages(file), 1);
    test::ExpectTextAsStored(file, u"score-cards-singles.txt"_s);
    const QString text = test::PdfText(file);
    EXPECT_EQ(text.count(kMessage), 4) << "the card message on every card";
    EXPECT_EQ(text.count(kFooter), 4);
    EXPECT_TRUE(test::InOrder(text, {u"0010"_s, u"0011"_s, u"0012"_s, u"0013"_s}));
    // The start marks and the typed result of the third match in their
    // boxes: START and RESULT of each card's upper and lower entry.
    const auto words = [&file](int ACard, double ALeft, double ATop, double AWidth) {
        return test::PdfWordsIn(file, 1, QRectF(10 + ALeft, 10 + ACard * 69 + ATop, AWidth, 15));
    };
    const QStringList starts[] = {{u"START"_s, u"X"_s}, {}, {u"START"_s}, {u"X"_s}};
    for (int card = 0; card < 2; ++card) {
        EXPECT_EQ(words(card, 156, 6.2, 14), starts[2 * card]) << card;
        EXPECT_EQ(words(card, 156, 21.2, 14), starts[2 * card + 1]) << card;
    }
    EXPECT_EQ(words(2, 170, 6.2, 20), (QStringList{u"RESULT"_s, u"3"_s}));
    EXPECT_EQ(words(2, 170, 21.2, 20), QStringList{u"2"_s});
    EXPECT_EQ(words(1, 170, 21.2, 20), QStringList());
}

TEST_F(ScoreCardPrintTest, PairsCardsReadAsStored)
{
    QOV_NEED_PDF_TOOLS();
    const int reds =
        Insert(u"INSERT INTO Pairs (Player1,Player2,DisplayName,Entry) VALUES (?,?,'Reds',21)"_s, {Ids[0], Ids[1]});
    const int blues =
        Insert(u"INSERT INTO Pairs (Player1,Player2,DisplayName,Entry) VALUES (?,?,'Blues',22)"_s, {Ids[4], Ids[5]});
    TQovCardsettings match = Match(reds, blues, 7, 2);
    match.Printoption = TQovCardPrintOptions::cpoTwo;
    match.Session = 2;
    match.Legs1 = u"3"_s;
    const QString file = SavedPdf(PrintPairsScoreCards(Db(), nullptr, Tournament, {match}), u"score-cards-pairs.pdf"_s);
    ASSERT_EQ(test::PdfPages(file), 1);
    test::ExpectTextAsStored(file, u"score-cards-pairs.txt"_s);
    const QString text = test::PdfText(file);
    EXPECT_EQ(text.count(kMessage), 2);
    EXPECT_EQ(text.count(u"José Núñez, Kent"_s), 2);
}

// Four cards a player: the match and the player's next three matches of the
// draw with their boards, times and formats; the player facing the bye has
// his four only.
TEST_F(ScoreCardPrintTest, FourCardsAPlayerShowTheLaterMatchesOfTheDraw)
{
    QOV_NEED_PDF_TOOLS();
    std::vector<TQovCardsettings> matches{FirstRound()[0], FirstRound()[3]};
    for (TQovCardsettings& match : matches)
        match.Printoption = TQovCardPrintOptions::cpoFour;
    const QString file =
        SavedPdf(PrintSinglesScoreCards(Db(), nullptr, Tournament, matches), u"score-cards-four.pdf"_s);
    // Twelve cards: the eight of the first match and the bye's four.
    ASSERT_EQ(test::PdfPages(file), 3);
    const QString first = test::PdfText(file, 1);
    EXPECT_TRUE(
        test::InOrder(first, {u"1"_s, u"19:00"_s, u"José Núñez, Kent"_s, u"Best of 5 legs"_s, u"5"_s, u"20:00"_s,
                              u"Best of 5 legs"_s, u"1"_s, u"21:00"_s, u"Best of 5 legs"_s, u"Best of 7 legs"_s}));
    EXPECT_TRUE(test::PdfText(file, 2).contains(u"Seán O'Brien, Cork"_s));
    const QString bye = test::PdfText(file, 3);
    EXPECT_EQ(bye.count(u"Eve Åberg, Kent"_s), 4);
    EXPECT_TRUE(test::InOrder(bye, {u"4"_s, u"19:00"_s, u"6"_s, u"20:30"_s}));
    EXPECT_EQ(test::PdfText(file).count(kMessage), 12);
}

// The preview saves the cards as a workbook too: a row a card with its
// fields as printed, each printed page of four cards beginning above its
// first card.
TEST_F(ScoreCardPrintTest, TheCardsGoToAWorkbookARowACard)
{
    std::vector<TQovCardsettings> matches{FirstRound()[0], FirstRound()[3]};
    for (TQovCardsettings& match : matches)
        match.Printoption = TQovCardPrintOptions::cpoFour;
    TfrmPreview* preview = PrintSinglesScoreCards(Db(), nullptr, Tournament, matches);
    ASSERT_NE(preview, nullptr);
    Previews.emplace_back(preview);
    auto* xls = preview->findChild<QToolButton*>(u"cmdXls"_s);
    ASSERT_NE(xls, nullptr);
    EXPECT_TRUE(xls->isEnabled());
    const QString file = TempPath(u"cards.xlsx"_s);
    Script().Files({file});
    preview->SaveAsWorkbook();

    const test::ReadBook book = test::ReadWorkbook(file, TempPath(u"book"_s));
    ASSERT_EQ(book.Sheets, QStringList{u"Score cards"_s});
    const std::map<QString, QString>& cells = book.Cells[0];
    const std::pair<QString, QString> expected[] = {
        {u"A1"_s, u"Header"_s},
        {u"F1"_s, u"PlayerId1"_s},
        {u"G1"_s, u"Player1"_s},
        {u"P1"_s, u"Footer"_s},
        // The match itself: both entries, who starts, the marker's place
        // and the card message over the footer.
        {u"A2"_s, u"OPEN SINGLES"_s},
        {u"B2"_s, u"1"_s},
        {u"D2"_s, u"1"_s},
        {u"F2"_s, u"10"_s},
        {u"G2"_s, u"José Núñez, Kent"_s},
        {u"H2"_s, u"X"_s},
        {u"J2"_s, u"11"_s},
        {u"K2"_s, u"Seán O'Brien, Cork"_s},
        {u"O2"_s, u"Best of 5 legs"_s},
        {u"P2"_s, kMessage + u"\n"_s + kFooter},
        // The left entry's next match on the next card, without opponent.
        {u"B3"_s, u"5"_s},
        {u"G3"_s, u"José Núñez, Kent"_s},
        // The bye's player alone on the last four.
        {u"G13"_s, u"Eve Åberg, Kent"_s},
    };
    for (const auto& [cell, value] : expected)
        EXPECT_EQ(cells.contains(cell) ? cells.at(cell) : u"<none>"_s, value) << cell.toStdString();
    EXPECT_FALSE(cells.contains(u"K3"_s));
    EXPECT_FALSE(cells.contains(u"G14"_s));
    const QByteArray sheet = test::WorkbookPart(TempPath(u"book"_s), u"xl/worksheets/sheet1.xml"_s);
    EXPECT_TRUE(sheet.contains("<rowBreaks count=\"2\" manualBreakCount=\"2\">")) << sheet.constData();
    EXPECT_TRUE(sheet.contains("<brk id=\"5\""));
    EXPECT_TRUE(sheet.contains("<brk id=\"9\""));
}

TEST_F(ScoreCardPrintTest, NoMatchesPrintNothing)
{
    EXPECT_EQ(PrintSinglesScoreCards(Db(), nullptr, Tournament, {}), nullptr);
    TNicePreview preview;
    EXPECT_EQ(DrawScoreCards(preview, {}, TScoreCardKind::Singles), 0);
    EXPECT_EQ(preview.PageCount(), 0);
}
