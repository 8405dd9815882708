#include "domain/print/DrawPages.h"
#include "domain/util/EntryIds.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/publishing/FacebookPosting.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "storage/knockout/DrawRows.h"
#include "tests/ui/knockout/DrawWindowFixture.h"
#include "tests/ui/knockout/RecordingPainter.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/knockout/DrawSheetsPage.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/TournamentStatsPage.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PageRangeWindow.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PreviewWindow.h"
#include "ui/reports/DrawSheetReport.h"
#include "ui/reports/QovCanvas.h"
#include "ui/shell/ListViewWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>

#include <algorithm>
#include <memory>
#include <utility>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class DrawPrintTest : public DrawWindowFixture {
protected:
    // A new tournament of the size index (the draw type) with its first
    // APlaces places filled from the register, from its third player on
    // (the first two belong to no team); AGroups groups (0: as offered) in
    // ASessions sessions.
    int Create(int ASizeIndex, int APlaces, int AGroups = 0, int ASessions = 1)
    {
        Script().Choose(0);
        Script().Dialog([ASizeIndex, AGroups, ASessions](QDialog& ADialog) {
            ADialog.findChild<QComboBox*>(u"cmbNumPlayers"_s)->setCurrentIndex(ASizeIndex);
            if (AGroups > 0) {
                auto* groups = ADialog.findChild<QComboBox*>(u"cmbGroups"_s);
                groups->setCurrentIndex(groups->findData(AGroups));
                ADialog.findChild<QSpinBox*>(u"spSessions"_s)->setValue(ASessions);
            }
            ADialog.findChild<QLineEdit*>(u"txtTourname"_s)->setText(u"Spring Open"_s);
            ADialog.findChild<QLineEdit*>(u"txtDesc"_s)->setText(u"Singles"_s);
            return int(QDialog::Accepted);
        });
        Window->NewTournament();
        for (int i = 0; i < APlaces; ++i)
            EXPECT_FALSE(Main().InsertIntoFirstAvailable(Players[static_cast<std::size_t>(i) + 2]));
        Script().ClearShown();
        return Window->OpenTournamentId();
    }

    // The sheet drawn on a landscape preview as the preview command draws it.
    void DrawOn(TNicePreview& APreview, bool ASplit = false, bool AUpper = false)
    {
        DrawSheetOn(APreview, Main(), ASplit, Main().Groups(), AUpper);
    }

    void DrawSheetOn(TNicePreview& APreview, const DrawSheet& ASheet, bool ASplit, int AGroups, bool AUpper = false)
    {
        const std::unique_ptr<TQovCanvas> canvas = CreateBackgroundCanvas(true, &Db());
        canvas->SetUppercase(AUpper);
        TPreviewSetup setup;
        setup.Orientation = TPrinterOrientation::poLandscape;
        AttachPreview(*canvas, APreview, setup);
        PrintPreviewDrawsheetEx16(*canvas, ASheet, ASplit, AGroups);
        APreview.EndPage();
    }

    // The texts of every page of the main sheet's preview.
    std::vector<QStringList> PreviewPages(bool ASplit)
    {
        TNicePreview preview;
        DrawOn(preview, ASplit);
        std::vector<QStringList> pages;
        for (int page = 0; page < preview.PageCount(); ++page)
            pages.push_back(TextsOfPage(preview, page));
        return pages;
    }

    // The texts of a page that are whole numbers.
    static QSet<int> NumbersOf(const QStringList& ATexts)
    {
        QSet<int> numbers;
        for (const QString& text : ATexts) {
            bool number = false;
            const int value = text.toInt(&number);
            if (number)
                numbers.insert(value);
        }
        return numbers;
    }

    QStringList TextsOfPage(const TNicePreview& APreview, int AIndex)
    {
        QStringList texts;
        for (const TRecordedText& text : RecordPreviewPage(APreview, AIndex))
            texts << text.Text;
        return texts;
    }

    static int PdfPages(const QString& AFile)
    {
        QFile file(AFile);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray data = file.readAll();
        int pages = 0;
        for (qsizetype at = data.indexOf("/Type /Page"); at >= 0; at = data.indexOf("/Type /Page", at + 1)) {
            if (data.mid(at + 11, 1) != "s")
                ++pages;
        }
        return pages;
    }
};

// The preview has as many pages as the page arithmetic gives, and every
// page shows the entries of its matches.
TEST_F(DrawPrintTest, PrintedPagesFollowThePageArithmetic)
{
    for (const int size : {0, 2, 3, 4}) {
        const int places = 8 << size;
        SCOPED_TRACE(places);
        Create(size, std::min(places, 62));
        TQovDrawpages pages(Main().DrawType(), 1);
        pages.FillData();
        TNicePreview preview;
        DrawOn(preview);
        EXPECT_EQ(preview.PageCount(), pages.Pages());
        const QStringList first = TextsOfPage(preview, 0);
        EXPECT_TRUE(first.contains(Main().GetDrawlabel(0)->Player1())) << first.join(u'|').toStdString();
        EXPECT_TRUE(first.contains(Main().GetDrawlabel(0)->Player2()));
    }
    // 64 places: page 2 starts with the 17th match of the first round.
    const QStringList second = [this] {
        TNicePreview preview;
        DrawOn(preview);
        return TextsOfPage(preview, 1);
    }();
    const TDrawLabel& match17 = *Main().GetDrawlabel(16);
    EXPECT_TRUE(second.contains(match17.Player1()));
    EXPECT_FALSE(second.contains(Main().GetDrawlabel(0)->Player1()));
}

// The page ends with a winner box under the final: empty until the final is
// played, then the champion's name under the caption.
TEST_F(DrawPrintTest, TheWinnerOfTheFinalStandsInTheChampionBox)
{
    Create(0, 8);
    const auto pageTexts = [this] {
        TNicePreview preview;
        DrawOn(preview);
        return TextsOfPage(preview, 0);
    };
    EXPECT_TRUE(pageTexts().contains(u"CHAMPION"_s)) << "the box is there before the final";
    for (int index = 0; index < 6; ++index)
        ASSERT_TRUE(ApplyKnockoutResult(*Main().AdoConnection(), Main(), {index, 0, 3, 1}));
    const TDrawLabel& final = *Main().GetDrawlabel(6);
    ASSERT_FALSE(final.Player2().isEmpty());
    const QStringList before = pageTexts();
    ASSERT_TRUE(ApplyKnockoutResult(*Main().AdoConnection(), Main(), {6, 0, 1, 3}));
    const QStringList after = pageTexts();
    // The name once more, in the box under the caption: drawn just before it.
    EXPECT_EQ(after.count(final.Player2()), before.count(final.Player2()) + 1);
    EXPECT_EQ(after.count(final.Player1()), before.count(final.Player1()));
    const qsizetype caption = after.indexOf(u"CHAMPION"_s);
    ASSERT_GT(caption, 0);
    EXPECT_EQ(after[caption - 1], final.Player2());

    // A seeded champion: the seed stands before the name in the final's box,
    // the preview's winner box names him alone.
    Main().GetDrawlabel(6)->SetSeed2(3);
    const QStringList seeded = pageTexts();
    EXPECT_TRUE(seeded.contains(u"(3)"_s + final.Player2()));
    const qsizetype seededCaption = seeded.indexOf(u"CHAMPION"_s);
    ASSERT_GT(seededCaption, 0);
    EXPECT_EQ(seeded[seededCaption - 1], final.Player2());
}

// A champion's name too long for the winner box is made smaller to fit it,
// not cut at both ends.
TEST_F(DrawPrintTest, ALongChampionNameFitsTheWinnerBox)
{
    Create(0, 7);
    const int longName = AddPlayer(u"Maximiliana Bergqvist-Oppenheimer"_s, u"Wolfensteinsson"_s, 0, 1);
    ASSERT_FALSE(Main().InsertIntoFirstAvailable(longName));
    const QString champion = u"Maximiliana Bergqvist-Oppenheimer Wolfensteinsson"_s;
    for (int index = 0; index < 7; ++index) {
        const bool first = Main().GetDrawlabel(index)->Player1() == champion;
        ASSERT_TRUE(ApplyKnockoutResult(*Main().AdoConnection(), Main(), {index, 0, first ? 3 : 1, first ? 1 : 3}));
    }
    TNicePreview preview;
    DrawOn(preview);
    const std::vector<TRecordedText> texts = RecordPreviewPage(preview, 0);
    std::vector<double> columns;
    for (const TRecordedText& text : texts)
        if (text.Text.contains(u"Best of"_s, Qt::CaseInsensitive))
            columns.push_back(text.Baseline.x());
    ASSERT_EQ(columns.size(), 3u);
    std::sort(columns.begin(), columns.end());
    const double left = columns[2];
    const double right = left + (columns[2] - columns[1]);
    const auto caption =
        std::find_if(texts.begin(), texts.end(), [](const TRecordedText& A) { return A.Text == u"CHAMPION"_s; });
    ASSERT_NE(caption, texts.end());
    ASSERT_NE(caption, texts.begin());
    const TRecordedText& name = *(caption - 1);
    EXPECT_EQ(name.Text, champion);
    EXPECT_GE(name.Baseline.x(), left);
    EXPECT_LE(name.Baseline.x() + name.Width, right);
    const QString file = TempPath(u"champion.pdf"_s);
    preview.SaveAsPDF(file, 1, 1);
    test::KeepForLooking(file, u"draw-champion.pdf"_s);
}

// Every round caption and every name of the first round ends before the
// next column begins, in upper case too: none is cut off at its column.
TEST_F(DrawPrintTest, CaptionsAndNamesFitTheirColumns)
{
    Create(2, 31);
    const int longName = AddPlayer(u"Maximiliana Bergqvist-Oppenheimer"_s, u"Wolfensteinsson"_s, 0, 1);
    ASSERT_FALSE(Main().InsertIntoFirstAvailable(longName));
    for (const bool upper : {false, true}) {
        SCOPED_TRACE(upper ? "upper case" : "as typed");
        TNicePreview preview;
        DrawOn(preview, false, upper);
        const std::vector<TRecordedText> texts = RecordPreviewPage(preview, 0);
        std::vector<TRecordedText> captions;
        for (const TRecordedText& text : texts)
            if (text.Text.contains(u"Best of"_s, Qt::CaseInsensitive))
                captions.push_back(text);
        ASSERT_EQ(captions.size(), 5u);
        std::sort(captions.begin(), captions.end(),
                  [](const TRecordedText& A, const TRecordedText& B) { return A.Baseline.x() < B.Baseline.x(); });
        for (std::size_t i = 0; i + 1 < captions.size(); ++i)
            EXPECT_LT(captions[i].Baseline.x() + captions[i].Width, captions[i + 1].Baseline.x())
                << captions[i].Text.toStdString();
        int names = 0;
        for (const TRecordedText& text : texts)
            if (text.Baseline.x() < captions[1].Baseline.x()
                && (text.Text.startsWith(u"Player"_s, Qt::CaseInsensitive)
                    || text.Text.startsWith(u"Maximiliana"_s, Qt::CaseInsensitive))) {
                ++names;
                EXPECT_LT(text.Baseline.x() + text.Width, captions[1].Baseline.x()) << text.Text.toStdString();
            }
        EXPECT_EQ(names, 32);
    }
}

// The printer's pages in landscape; a range of pages prints only those.
TEST_F(DrawPrintTest, PrinterPagesAndRangeOnAPdfWriter)
{
    Create(4, 62);
    const QString file = TempPath(u"draw.pdf"_s);
    {
        QPdfWriter writer(file);
        const TDrawPrintOptions options = MainSheetPrintOptions(Main(), true, false, 10);
        EXPECT_FALSE(options.Split);
        PrintKnockoutDrawSheetOn(writer, Main(), options, 2, 3, Db());
        EXPECT_EQ(writer.pageLayout().orientation(), QPageLayout::Portrait);
    }
    EXPECT_EQ(PdfPages(file), 2);
    const QString all = TempPath(u"all.pdf"_s);
    ASSERT_TRUE(WriteDrawSheetPdf(Main(), FinalsPrintOptions(false, false, 10), all, Db()));
    EXPECT_EQ(PdfPages(all), 5);
}

// The logo of the page headers is one picture in the file, however many
// pages show it.
TEST_F(DrawPrintTest, APdfOfManyPagesHoldsTheHeaderLogoOnce)
{
    Create(4, 62);
    const QString file = TempPath(u"draw.pdf"_s);
    ASSERT_TRUE(WriteDrawSheetPdf(Main(), FinalsPrintOptions(false, false, 10), file, Db()));
    ASSERT_EQ(PdfPages(file), 5);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.readAll().count("/Subtype /Image"), 1);
}

// A draw written straight into its PDF file has the pages of the kept
// preview saved afterwards: the same words in the same places, for all pages
// and for a range. Played back, a kept page sets its text from a rounded
// ascent, up to half a page pixel (0.13 mm) from where it was drawn.
// A word with the time of day of its printing in it, the time left out: two
// prints of one page may fall in different seconds.
QString WithoutClock(const QString& AWord)
{
    static const QRegularExpression clock(u"\\d{1,2}:\\d{2}(:\\d{2})?"_s);
    return test::WithoutRunDetails(AWord).replace(clock, u"<time>"_s);
}

TEST_F(DrawPrintTest, ADrawWrittenStraightToPdfMatchesTheSavedPreview)
{
    QOV_NEED_PDF_TOOLS();
    Create(4, 62);
    const std::pair<int, int> ranges[] = {{0, 0}, {2, 3}};
    for (const auto& [from, to] : ranges) {
        SCOPED_TRACE(from);
        const QString kept = TempPath(u"kept.pdf"_s);
        const QString straight = TempPath(u"straight.pdf"_s);
        TNicePreview shown;
        DrawOn(shown);
        ASSERT_TRUE(shown.SaveAsPDF(kept, from, to));
        {
            TNicePreview preview;
            const std::unique_ptr<TQovCanvas> canvas = CreateBackgroundCanvas(true, &Db());
            TPreviewSetup setup;
            setup.Orientation = TPrinterOrientation::poLandscape;
            AttachPreview(*canvas, preview, setup);
            preview.WriteStraightToPDF(straight, from, to);
            PrintPreviewDrawsheetEx16(*canvas, Main(), false, Main().Groups());
            ASSERT_TRUE(preview.SaveAsPDF(straight));
        }
        const int pages = PdfPages(kept);
        ASSERT_EQ(pages, from == 0 ? shown.PageCount() : to - from + 1);
        ASSERT_EQ(PdfPages(straight), pages);
        for (int page = 1; page <= pages; ++page) {
            const std::vector<test::PdfWord> expected = test::PdfWords(kept, page);
            const std::vector<test::PdfWord> words = test::PdfWords(straight, page);
            ASSERT_EQ(words.size(), expected.size());
            for (std::size_t i = 0; i < words.size(); ++i) {
                EXPECT_EQ(WithoutClock(words[i].Text), WithoutClock(expected[i].Text));
                EXPECT_NEAR(words[i].Box.left(), expected[i].Box.left(), 0.14);
                EXPECT_NEAR(words[i].Box.top(), expected[i].Box.top(), 0.14);
            }
        }
        test::KeepForLooking(kept, u"draw-kept-%1.pdf"_s.arg(from));
        test::KeepForLooking(straight, u"draw-straight-%1.pdf"_s.arg(from));
    }
}

// Saving a draw of several pages asks which of them to write, in the
// page-range window, after the file; the name proposed carries the event's
// description and player type, and the folder is kept for the draw sheets.
TEST_F(DrawPrintTest, SavingALargeDrawToPdfAsksThePagesAndProposesTheEventsName)
{
    QOV_NEED_PDF_TOOLS();
    Create(4, 62);
    const TDrawPrintOptions options = FinalsPrintOptions(false, false, 10);
    const QString file = TempPath(u"draw.pdf"_s);
    Script().Files({file});
    int offered = 0;
    Script().Dialog([&offered](QDialog& ADialog) {
        auto& window = dynamic_cast<TfrmPages&>(ADialog);
        offered = window.To();
        window.SetRange(2, 3);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(SaveDrawToPDF(Main(), options, Db()), file);
    EXPECT_EQ(offered, 5);
    EXPECT_EQ(PdfPages(file), 2);
    const std::vector<FileRequest> asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].fileName, u"SpringOpenSingles"_s + Main().IdPlayertype() + u".pdf"_s);
    EXPECT_EQ(TQovRegistry().Read(u"SaveDrawToPDF"_s, QString()), QFileInfo(file).absolutePath() + u'/');
}

// A 32-place draw on one page is written whole without the page-range
// window (a question without a scripted answer would fail the test), and two
// events of one tournament name propose names of their own.
TEST_F(DrawPrintTest, SavingADrawOfOnePageWritesItWithoutAskingThePages)
{
    QOV_NEED_PDF_TOOLS();
    Create(2, 32);
    const QString file = TempPath(u"one.pdf"_s);
    Script().Files({file});
    EXPECT_EQ(SaveDrawToPDF(Main(), MainSheetPrintOptions(Main(), false, false, 10), Db()), file);
    EXPECT_EQ(PdfPages(file), 1);
    EXPECT_TRUE(Script().AllAnswersUsed());

    const QString singles = DrawPdfName(Main());
    Script().Choose(0);
    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChild<QComboBox*>(u"cmbNumPlayers"_s)->setCurrentIndex(2);
        ADialog.findChild<QLineEdit*>(u"txtTourname"_s)->setText(u"Spring Open"_s);
        ADialog.findChild<QLineEdit*>(u"txtDesc"_s)->setText(u"Ladies' Singles"_s);
        return int(QDialog::Accepted);
    });
    Window->NewTournament();
    EXPECT_EQ(DrawPdfName(Main()), u"SpringOpenLadiesSingles"_s + Main().IdPlayertype() + u".pdf"_s);
    EXPECT_NE(DrawPdfName(Main()), singles);
}

// Each box shows its match number; the start time, the board and the
// averages only where they are set, the board's word just above its value.
TEST_F(DrawPrintTest, BoxesShowNumberTimeBoardAndAverages)
{
    Create(2, 32);
    TDrawLabel& first = *Main().GetDrawlabel(0);
    first.SetTime(u"19:30"_s);
    first.SetBoard(u"12"_s);
    first.SetAve1(85.5f);
    Main().GetDrawlabel(1)->SetBoard(u"-"_s);
    Main().GetDrawlabel(2)->SetTime(u"20:15"_s);
    Main().GetDrawlabel(3)->SetAve2(101.25f);
    const std::vector<QStringList> pages = PreviewPages(false);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& texts = pages[0];
    for (int match = 1; match <= 31; ++match)
        EXPECT_TRUE(NumbersOf(texts).contains(match)) << match;
    EXPECT_EQ(texts.count(u"Board"_s), 1);
    const qsizetype board = texts.indexOf(u"Board"_s);
    ASSERT_GE(board, 2);
    EXPECT_EQ(texts.mid(board - 2, 4), (QStringList{u"1"_s, u"19:30"_s, u"Board"_s, u"12"_s}));
    EXPECT_EQ(texts.count(u"20:15"_s), 1);
    EXPECT_EQ(texts.count(u"00:00"_s), 0);
    // Each average right after its entry's name.
    EXPECT_EQ(texts[texts.indexOf(u"85.50"_s) - 1], first.Player1());
    EXPECT_EQ(texts[texts.indexOf(u"101.25"_s) - 1], Main().GetDrawlabel(3)->Player2());
    EXPECT_EQ(texts.filter(QRegularExpression(u"^\\d+\\.\\d\\d$"_s)).size(), 2);
    EXPECT_FALSE(texts.contains(u"FINALS"_s)) << "one group: no heading";
    EXPECT_TRUE(texts.contains(u"CHAMPION"_s));

    // A seed stands before the name in brackets, as on the draw sheet on
    // screen; hidden seeds leave the name alone.
    first.SetSeed1(5);
    const QString seeded = u"(5)"_s + first.Player1();
    EXPECT_TRUE(PreviewPages(false)[0].contains(seeded));
    Main().Sethideseed(true);
    const QStringList hidden = PreviewPages(false)[0];
    EXPECT_FALSE(hidden.contains(seeded));
    EXPECT_TRUE(hidden.contains(first.Player1()));
    Main().Sethideseed(false);
    first.SetSeed1(0);

    // A long name shrinks, and is cut when it must, so as to end before its
    // average begins.
    for (const QString& longName : {u"Maximiliana Bergqvist"_s, u"Maximiliana Bergqvist-Oppenheimer Wolfensteinsson"_s}) {
        SCOPED_TRACE(longName.toStdString());
        first.SetPlayer1(longName);
        TNicePreview preview;
        DrawOn(preview);
        const std::vector<TRecordedText> drawn = RecordPreviewPage(preview, 0);
        const auto name = std::find_if(drawn.begin(), drawn.end(),
                                       [](const TRecordedText& AItem) { return AItem.Text.startsWith(u"Maximiliana"_s); });
        const auto average = std::find_if(drawn.begin(), drawn.end(),
                                          [](const TRecordedText& AItem) { return AItem.Text == u"85.50"_s; });
        ASSERT_NE(name, drawn.end());
        ASSERT_NE(average, drawn.end());
        EXPECT_LT(name->Baseline.x() + name->Width, average->Baseline.x());
    }
}

// A 128-place draw in two groups: each page shows the numbers of its slice
// of the draw, a group fills two pages, its halves "A" and "B".
TEST_F(DrawPrintTest, PagesOfA128DrawShowTheirMatchNumbersAndGroupHalves)
{
    Create(4, 62, 2);
    ASSERT_EQ(Main().Groups(), 2);
    const TDrawPrintOptions options = MainSheetPrintOptions(Main(), false, false, 10);
    ASSERT_TRUE(options.Split);
    const std::vector<QStringList> pages = PreviewPages(options.Split);
    ASSERT_EQ(pages.size(), 5u);
    QSet<int> expected;
    for (int match = 1; match <= 16; ++match)
        expected.insert(match);
    for (int match = 65; match <= 72; ++match)
        expected.insert(match);
    expected.unite({97, 98, 99, 100, 113, 114, 121});
    const QSet<int> first = NumbersOf(pages[0]);
    EXPECT_TRUE(first.contains(expected)) << pages[0].join(u'|').toStdString();
    for (const int other : {17, 33, 73, 101, 115, 122, 127})
        EXPECT_FALSE(first.contains(other)) << other;
    // The finals page: the last four rounds, 113 to 127.
    const QSet<int> finals = NumbersOf(pages[4]);
    for (int match = 113; match <= 127; ++match)
        EXPECT_TRUE(finals.contains(match)) << match;
    EXPECT_FALSE(finals.contains(112));
    const char* headings[][2] = {{"GROUP 1-A", "GROUP 1-A WINNER"},
                                 {"GROUP 1-B", "GROUP 1-B WINNER"},
                                 {"GROUP 2-A", "GROUP 2-A WINNER"},
                                 {"GROUP 2-B", "GROUP 2-B WINNER"},
                                 {"FINALS", "CHAMPION"}};
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pages[page].contains(QLatin1StringView(headings[page][0])));
        EXPECT_TRUE(pages[page].contains(QLatin1StringView(headings[page][1])));
        const QStringList footers = pages[page].filter(QRegularExpression(u"^Page \\d+ - "_s));
        ASSERT_EQ(footers.size(), 1);
        EXPECT_TRUE(footers[0].startsWith(u"Page %1 - "_s.arg(page + 1)));
    }
}

// A draw of groups heads its pages with their group (and session), the
// finals page with "FINALS"; each page's winner box names its group.
TEST_F(DrawPrintTest, GroupedDrawsHeadTheirPages)
{
    Create(2, 32, 2, 2);
    ASSERT_EQ(Main().Groups(), 2);
    ASSERT_EQ(Main().Sessions(), 2);
    const TDrawPrintOptions options = MainSheetPrintOptions(Main(), false, false, 10);
    ASSERT_TRUE(options.Split);
    const std::vector<QStringList> pages = PreviewPages(options.Split);
    ASSERT_EQ(pages.size(), 3u);
    const char* headings[][2] = {
        {"GROUP 1 SESSION 1", "GROUP 1 WINNER"}, {"GROUP 2 SESSION 2", "GROUP 2 WINNER"}, {"FINALS", "CHAMPION"}};
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pages[page].contains(QLatin1StringView(headings[page][0]))) << pages[page].join(u'|').toStdString();
        EXPECT_TRUE(pages[page].contains(QLatin1StringView(headings[page][1])));
        EXPECT_TRUE(pages[page].filter(u"FINALIST"_s).isEmpty());
    }
    // Page 2 holds the second group's first round, 9 to 16.
    EXPECT_TRUE(NumbersOf(pages[1]).contains(QSet<int>{9, 16, 21, 27, 30}));
    EXPECT_FALSE(NumbersOf(pages[1]).contains(1));
}

// The Finals of a large draw print as one page of one group.
TEST_F(DrawPrintTest, TheFinalsPrintOnOnePageWithoutHeading)
{
    Create(3, 62);
    const DrawSheet& finals = Window->FinalsSheet().Sheet();
    ASSERT_GT(finals.BoxCount(), 0);
    const TDrawPrintOptions options = FinalsPrintOptions(false, false, 10);
    TNicePreview preview;
    DrawSheetOn(preview, finals, options.Split, options.Groups);
    ASSERT_EQ(preview.PageCount(), 1);
    const QStringList texts = TextsOfPage(preview, 0);
    EXPECT_TRUE(texts.contains(u"CHAMPION"_s));
    EXPECT_FALSE(texts.contains(u"FINALS"_s));
    EXPECT_TRUE(texts.filter(u"GROUP"_s).isEmpty());
    EXPECT_TRUE(NumbersOf(texts).contains(31));
}

TEST_F(DrawPrintTest, ClearAsksAndDeletesTheDrawRowsOnly)
{
    const int id = Create(2, 8);
    Script().Choose(1);
    Window->Command(u"cmdClear"_s)->trigger();
    EXPECT_EQ(Main().GetDrawlabel(0)->PlayerId1(), Players[2]);
    Script().Choose(0);
    Window->Command(u"cmdClear"_s)->trigger();
    EXPECT_EQ(Main().GetDrawlabel(0)->PlayerId1(), 0);
    EXPECT_EQ(Text(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=?"_s, {id}), u"0"_s);
    EXPECT_EQ(Text(u"SELECT COUNT(*) FROM Tournament WHERE Id=?"_s, {id}), u"1"_s);
}

TEST_F(DrawPrintTest, CommandsFollowTheOpenTournament)
{
    for (const char* name : {"cmdClear", "mnuUpPDF"})
        EXPECT_FALSE(Window->Command(QLatin1StringView(name))->isEnabled()) << name;
    for (const char* name : {"cmdPrint", "cmdPrintPrview", "mnuPre", "mnuSavePdf", "cmsJpg"})
        EXPECT_TRUE(Window->Command(QLatin1StringView(name))->isEnabled()) << name;
    ASSERT_EQ(Window->CurrentPage(), TDrawPage::Tournaments);
    Window->Command(u"mnuPre"_s)->trigger();
    Window->Command(u"mnuSavePdf"_s)->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              (QStringList{u"Preview of draw sheets only available when a drawsheet is loaded !"_s,
                           u"Printing draw sheets are only available when a drawsheet is loaded !"_s}));
    Script().ClearShown();
    // The results of no tournament are refused as those of an unfinished draw.
    for (const char* name : {"mnuPrintList", "mnuPrevList", "mnuResExcel"})
        Window->Command(QLatin1StringView(name))->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList(3, u"Sorry, the results can only be printed when all matches are completed !"_s));
    Script().ClearShown();
    Create(0, 8);
    for (const char* name : {"cmdPrint", "cmdClear", "mnuUpPDF", "mnuPrintA", "mnuAlpToPDF", "mnuResExcel"})
        EXPECT_TRUE(Window->Command(QLatin1StringView(name))->isEnabled()) << name;
    Window->Command(u"mnuResExcel"_s)->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"Sorry, the results can only be printed when all matches are completed !"_s});
}

// The "Draw" page previews and saves the sheet it shows also before any
// tournament is open.
TEST_F(DrawPrintTest, TheDrawPagePreviewsAndSavesItsSheetWithoutATournament)
{
    Window->ShowPage(TDrawPage::Draw);
    Window->Command(u"mnuPre"_s)->trigger();
    std::unique_ptr<TfrmPreview> preview(test::FindTopLevelWindow<TfrmPreview>());
    ASSERT_TRUE(preview);
    EXPECT_GE(preview->Preview().PageCount(), 1);
    const QString file = TempPath(u"empty-draw.pdf"_s);
    Script().Files({file});
    Window->Command(u"mnuSavePdf"_s)->trigger();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u'|').toStdString();
}

// "Alpha" of a singles draw: the list in its own layout, saved as PDF under
// the tournament's name and description, or shown in a preview window.
TEST_F(DrawPrintTest, TheAlphaListOfASinglesDrawHasItsOwnLayout)
{
    QOV_NEED_PDF_TOOLS();
    Create(0, 7);
    const QString file = TempPath(u"alpha.pdf"_s);
    Script().Files({file});
    Window->Command(u"mnuAlpToPDF"_s)->trigger();
    const auto asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].fileName.endsWith(u"SpringOpenSingles.pdf"_s)) << asked[0].fileName.toStdString();
    const QString text = test::PdfText(file);
    EXPECT_TRUE(test::InOrder(text, {u"SPRING OPEN"_s, u"ENTRY"_s, u"NAME"_s, u"SESSION"_s, u"Page 1 of 1"_s}))
        << text.toStdString();
    Window->Command(u"mnuPrintA"_s)->trigger();
    TfrmPreview* preview = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TfrmPreview*>(widget))
            preview = found;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Preview().PageCount(), 1);
    delete preview;
}

// "List view": one row a match, the bye on the right.
TEST_F(DrawPrintTest, ListViewOfTheOpenDraw)
{
    Create(0, 7);
    ASSERT_FALSE(Main().InsertIntoFirstAvailable(ByeId));
    Window->SheetsPage().ShowDrawListView(Window->OpenTournamentId());
    TfrmListView* list = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<TfrmListView*>(widget))
            list = found;
    }
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TournamentId(), Window->OpenTournamentId());
    EXPECT_EQ(list->windowTitle(), u"Spring Open * Singles"_s);
    ASSERT_GE(list->strGrid->rowCount(), 4);
    EXPECT_EQ(list->strGrid->item(0, 2)->text(), Main().GetDrawlabel(0)->Player1());
    EXPECT_EQ(list->strGrid->item(0, 3)->text(), Main().GetDrawlabel(0)->Player2());
    EXPECT_EQ(list->strGrid->item(3, 3)->text(), u"bye"_s);
    delete list;
}

// The statistics page: choosing a tournament enables its commands and sets
// the print title; showing fills the grid with its stored matches.
TEST_F(DrawPrintTest, StatsPageShowsTheStoredMatchesOfTheChosenTournament)
{
    const int id = Create(0, 8);
    const int match = static_cast<int>(Insert(u"INSERT INTO Matchlog (Title,MatchType,Playertype,Gametype) "
                                              u"VALUES ('m',0,0,0)"_s));
    ASSERT_TRUE(UpdateBoxMatchId(Db(), id, 0, match));
    for (const auto& [player, won, left] : {std::tuple{Players[2], 1, 0}, std::tuple{Players[3], 0, 81}})
        Exec(u"INSERT INTO Savedlegs (FMatchId,FPlayerId,FLegnum,FLegswon,FSetsWon,FTotalInLeg,FDartsUsed,"
             u"FPointsleft,FTeamId) VALUES (?,?,1,?,0,?,15,?,0)"_s,
             {match, player, won, 501 - left, left});
    Window->RefillTournamentList();
    auto* combo = Window->findChild<QComboBox*>(u"cmdTour"_s);
    auto* show = Window->findChild<QPushButton*>(u"cmdShowStats"_s);
    EXPECT_FALSE(show->isEnabled());
    combo->setCurrentIndex(combo->findData(id));
    EXPECT_TRUE(show->isEnabled());
    EXPECT_EQ(Window->findChild<QLineEdit*>(u"txtSheader"_s)->text(), u"Stats - Spring Open - Singles"_s);
    show->click();
    const TQovGrid& grid = Window->StatsPage().Grid();
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(2, 1), u"Player No3"_s);
    EXPECT_EQ(grid.Cells(5, 1), u"15"_s);
    EXPECT_EQ(grid.Cells(5, 0), u"Leg 1"_s);
    EXPECT_EQ(grid.Cells(2, 2), u"Player No4"_s);
    EXPECT_EQ(grid.item(1, 3)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid.item(0, 3)->background().color(), QColor(0x33, 0xCC, 0x33));
    EXPECT_EQ(Window->findChild<QLabel*>(u"labTour"_s)->text(), u"Spring Open - Singles"_s);
}

// The frame of the main window: it keeps the commands it is sent.
class CommandHost : public QWidget {
public:
    QList<qint64> Commands;

protected:
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() != WinMessageEvent::eventType())
            return QWidget::event(AEvent);
        const auto* message = static_cast<WinMessageEvent*>(AEvent);
        if (message->Msg == msg::mainwindow::Command)
            Commands << message->LParam;
        return true;
    }
};

TEST_F(DrawPrintTest, AddtoFBFollowsTheLogOnAndHandsTheWindowsPictureToTheMainWindow)
{
    const auto loggedOff = qScopeGuard([] { SetFacebookLoggedOn(false); });
    CommandHost host;
    host.resize(1000, 700);
    auto* window = new TfrmDraw(Db(), nullptr, &host);
    QAction* post = window->Command(u"actFacebook"_s);
    auto* bar = window->findChild<QToolBar*>(u"tBarFiles"_s);
    const QString picture = GetFacebookPictureFile();
    const auto mouseOnBar = [bar] {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(bar, &enter);
    };

    // Logged off: disabled as the window shows; a trigger does nothing.
    SetFacebookLoggedOn(false);
    host.show();
    EXPECT_FALSE(post->isEnabled());
    post->trigger();
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_TRUE(host.Commands.isEmpty());

    // Logged on meanwhile: enabled once the mouse reaches the tool bar.
    SetFacebookLoggedOn(true);
    mouseOnBar();
    ASSERT_TRUE(post->isEnabled());
    post->trigger();
    EXPECT_EQ(host.Commands, QList<qint64>{msg::mainwindow::mcPostToFacebook});
    QImageReader saved(picture);
    EXPECT_EQ(saved.format(), "jpeg");
    EXPECT_EQ(saved.size(), window->size());

    SetFacebookLoggedOn(false);
    mouseOnBar();
    EXPECT_FALSE(post->isEnabled());
}

}  // namespace
