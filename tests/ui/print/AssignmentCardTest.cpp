// The header of an assignment card in the title font and size chosen in a
// window, and the selectors that offer them.

#include "storage/db/SettingsCatalogue.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/knockout/RecordingPainter.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/print/AssignmentCard.h"
#include "ui/print/CardFontSelectors.h"
#include "ui/print/NicePreview.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

std::vector<TQovCardData> OneMatch()
{
    std::vector<TQovCardData> cards(1);
    cards[0].Player = u"Ann Smith"_s;
    cards[0].Opponent = u"Bob Jones"_s;
    cards[0].Header = u"Spring league"_s;
    cards[0].Footer = u"Hand in at the bar"_s;
    return cards;
}

// The label "PLAYER" is drawn at nominal size 5, 42 tenths of a millimetre
// high; the header's height in points is compared against it.
constexpr double PlayerLabelTenths = 42.0;

double TenthsOfPoints(int APoints)
{
    return std::lround(APoints * 254.0 / 72.0);
}

}  // namespace

TEST(AssignmentCardTitlefont, TheHeaderIsDrawnInTheChosenFontAndSize)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    struct Case {
        QString Font;
        int Size;
        QString Family;  // the header's font
        double Tenths;   // the header's character height
    };
    const std::vector<Case> cases{
        {families.first(), 22, families.first(), TenthsOfPoints(8)},
        {families.last(), 48, families.last(), TenthsOfPoints(18)},
        // What a window passes without a choice.
        {u"Arial"_s, 26, u"Arial"_s, TenthsOfPoints(10)},
        // No name keeps the card's font, a size of 5 or less its own size.
        {QString(), 5, u"Tahoma"_s, 50},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Font.toStdString() + " " + std::to_string(test.Size));
        TNicePreview preview;
        TCardJob job;
        job.Fontname = test.Font;
        job.Fontsize = test.Size;
        ASSERT_EQ(DrawAssignmentCards(preview, OneMatch(), TQovCardPrintOptions::cpoNormal, job), 1);
        const std::vector<TRecordedText> texts = RecordPreviewPage(preview, 0);
        const TRecordedText* header = FindRecorded(texts, u"SPRING LEAGUE"_s);
        const TRecordedText* label = FindRecorded(texts, u"PLAYER"_s);
        ASSERT_NE(header, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(header->Font.family(), test.Family);
        EXPECT_TRUE(header->Font.bold());
        EXPECT_NEAR(double(header->Font.pixelSize()) / label->Font.pixelSize(), test.Tenths / PlayerLabelTenths,
                    0.03);
        // The rest of the card keeps its own font.
        EXPECT_EQ(label->Font.family(), u"Tahoma"_s);
        EXPECT_EQ(FindRecorded(texts, u"Hand in at the bar"_s)->Font.family(), u"Tahoma"_s);
    }
}

TEST(AssignmentCardTitlefont, TheChosenSizeIsCutToWholePointsAndSmallSizesAreIgnored)
{
    TQovAssignmentcard card;
    EXPECT_EQ(card.TitlefontName(), u"Tahoma"_s);
    EXPECT_EQ(card.TitlefontSize(), 0);
    const std::vector<std::pair<int, int>> sizes{{5, 0}, {6, 2}, {22, 8}, {26, 10}, {28, 11}, {36, 14}, {48, 18}};
    for (const auto& [chosen, points] : sizes) {
        TQovAssignmentcard sized;
        sized.SetTitlefont(u"Verdana"_s, chosen);
        EXPECT_EQ(sized.TitlefontSize(), points) << chosen;
        EXPECT_EQ(sized.TitlefontName(), u"Verdana"_s);
    }
}

// The card page saved as PDF names the chosen font among its fonts.
TEST(AssignmentCardTitlefont, ThePdfCarriesTheChosenFont)
{
    QOV_NEED_PDF_TOOLS();
    // A font with a bold face, so that the PDF names it and no stand-in.
    QString chosen;
    for (const QString& family : {u"DejaVu Serif"_s, u"Liberation Serif"_s, u"DejaVu Sans Mono"_s})
        if (QFontDatabase::families().contains(family)) {
            chosen = family;
            break;
        }
    if (chosen.isEmpty())
        GTEST_SKIP() << "no serif or mono font installed";
    TNicePreview preview;
    TCardJob job;
    job.Fontname = chosen;
    job.Fontsize = 36;
    ASSERT_EQ(DrawAssignmentCards(preview, OneMatch(), TQovCardPrintOptions::cpoNormal, job), 1);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"card-font.pdf"_s);
    ASSERT_TRUE(preview.SaveAsPDF(file));
    test::KeepForLooking(file, u"card-font.pdf"_s);
    const QString fonts = test::RunTool(u"pdffonts"_s, {file});
    QString plain = chosen;
    plain.remove(u' ');
    EXPECT_TRUE(fonts.contains(plain + u"-Bold"_s, Qt::CaseInsensitive)) << fonts.toStdString();
}

// Three names of a triple stand inside their cell, clear of its lines:
// below the header band and left of nothing but the entry column's line, and
// above the marker band.
TEST(AssignmentCardNames, ThreeNamesStayInsideTheirCell)
{
    std::vector<TQovCardData> cards = OneMatch();
    cards[0].Player = u"Alexandra Montgomery\r\nBartholomew Fitzgerald\r\nCornelius Wetherby"_s;
    cards[0].Opponent = u"Dorothea Abernathy\r\nEverett Huntington\r\nFlorentina Castellano"_s;
    TNicePreview preview;
    ASSERT_EQ(DrawAssignmentCards(preview, cards, TQovCardPrintOptions::cpoNormal, TCardJob{}), 1);
    const std::vector<TRecordedText> texts = RecordPreviewPage(preview, 0);
    std::vector<const TRecordedText*> players;
    for (const TRecordedText& text : texts)
        if (text.Text == u"PLAYER"_s)
            players.push_back(&text);
    const TRecordedText* board = FindRecorded(texts, u"BOARD"_s);
    const TRecordedText* first = FindRecorded(texts, u"Alexandra Montgomery"_s);
    const TRecordedText* third = FindRecorded(texts, u"Cornelius Wetherby"_s);
    const TRecordedText* marker = FindRecorded(texts, u"MARKER:"_s);
    ASSERT_EQ(players.size(), 2u);
    ASSERT_TRUE(board && first && third && marker);
    // Tenths of a millimetre on the page: the two "PLAYER" labels are
    // centred 190 apart, "BOARD" 280 left of the upper one.
    const double perTenthY = (players[1]->Baseline.y() - players[0]->Baseline.y()) / 190.0;
    const double centreX = players[0]->Baseline.x() + players[0]->Width / 2;
    const double perTenthX = (centreX - (board->Baseline.x() + board->Width / 2)) / 280.0;
    ASSERT_GT(perTenthY, 0);
    ASSERT_GT(perTenthX, 0);
    // The entry column's line lies 100 right of the label's centre.
    EXPECT_GE(first->Baseline.x(), centreX + 110 * perTenthX) << "clear of the entry column's line";
    // The header band ends 95 above the label's centre, which lies about 15
    // above its baseline; a name's letters rise about 40 above its baseline.
    const double headerLine = players[0]->Baseline.y() - 110 * perTenthY;
    EXPECT_GE(first->Baseline.y() - 40 * perTenthY, headerLine + 5 * perTenthY) << "clear of the header band";
    // The marker band starts above the "MARKER:" label's letters.
    EXPECT_LT(third->Baseline.y(), marker->Baseline.y() - 30 * perTenthY) << "clear of the marker band";
    EXPECT_LT(third->Baseline.y(), players[1]->Baseline.y());
    QTemporaryDir dir;
    ASSERT_TRUE(preview.SaveAsPDF(dir.filePath(u"triples-card.pdf"_s)));
    test::KeepForLooking(dir.filePath(u"triples-card.pdf"_s), u"triples-card.pdf"_s);
}

class CardFontSelectorsTest : public RegisterTest {};

TEST_F(CardFontSelectorsTest, TheStoredChoiceIsSelectedAndANoneGivesArialAnd26)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    Setting::CardHeaderFont.Write(families.last());
    Setting::CardHeaderFontSize.Write(u"36"_s);
    QWidget parent;
    TCardFontSelectors stored = MakeCardFontSelectors(&parent);
    EXPECT_EQ(stored.advFont->currentText(), families.last());
    EXPECT_EQ(stored.Fontname(), families.last());
    EXPECT_EQ(stored.Fontsize(), 36);
    EXPECT_EQ(stored.advFont->toolTip(), u"Select header font"_s);

    // A font that is not installed selects none; a size not offered the
    // fourth, 26.
    Setting::CardHeaderFont.Write(u"No such font"_s);
    Setting::CardHeaderFontSize.Write(u"12"_s);
    TCardFontSelectors missing = MakeCardFontSelectors(&parent);
    EXPECT_EQ(missing.advFont->currentIndex(), -1);
    EXPECT_EQ(missing.Fontname(), u"Arial"_s);
    EXPECT_EQ(missing.advFsize->currentText(), u"26"_s);
    missing.advFsize->setCurrentIndex(-1);
    EXPECT_EQ(missing.Fontsize(), 26);
    // Sizes below 22 print at 22.
    missing.advFsize->setCurrentIndex(missing.advFsize->findText(u"18"_s));
    EXPECT_EQ(missing.Fontsize(), 22);
    // Without KeepCardFontChoice nothing is written.
    EXPECT_EQ(Setting::CardHeaderFontSize.Read(), u"12"_s);

    KeepCardFontChoice(stored);
    stored.advFont->setCurrentIndex(0);
    stored.advFsize->setCurrentIndex(stored.advFsize->findText(u"48"_s));
    EXPECT_EQ(Setting::CardHeaderFont.Read(), families.first());
    EXPECT_EQ(Setting::CardHeaderFontSize.Read(), u"48"_s);
}
