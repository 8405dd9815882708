/*
 * Checks the geometry and the drawing plans of the board's top panel, data panel and floating
 * board as plain numbers, with no window shown. Layout functions turn a size and some view flags
 * into boxes, which are compared with exact pixels. The Build functions turn panel data into a
 * list of drawing steps, and the helpers here pick text steps out of that list to check wording,
 * font size and colour. Building a top panel plan can also write back into its data, so tests that
 * build several plans start each from a new object. Fonts are measured with Qt, so those checks
 * compare sizes with boxes or with each other more often than with fixed numbers.
 */
#include "domain/board/DataPanel.h"
#include "domain/board/FloatLayout.h"
#include "domain/board/TopPanelData.h"
#include "domain/board/TopPanelLayout.h"
#include "domain/board/TopPanelPaint.h"

#include "tests/support/TestEnvironment.h"

#include <QFont>
#include <QFontMetrics>

using namespace qov;

namespace qov {

// Shows a box as its four edges in the test's messages.
void PrintTo(const TBox& ABox, std::ostream* AOut)
{
    *AOut << "(" << ABox.Left << ", " << ABox.Top << ", " << ABox.Right << ", " << ABox.Bottom << ")";
}

}  // namespace qov

namespace {

// Used to turn point sizes into pixels. A point is 1/72 inch, so 32 points are about 42.7 pixels
// here.
constexpr double Dpi = 96;

TEST(TopPanelLayout, AreasOfTheStripFollowItsSizeAndView)
{
    // The strip is mirrored about its middle at 392. The centre runs from 261 to 523, and 784 -
    // 261 = 523; the left flag ends at 238 and the right one starts at 784 - 238 = 546. Width is
    // Right minus Left, so Right lies just past the box.
    const TTopPanelAreas plain = TopPanelAreas(784, 145, {});
    EXPECT_EQ(plain.CaptionStrip, (TBox{261, 2, 523, 16}));
    EXPECT_EQ(plain.ValueArea, (TBox{261, 17, 523, 96}));
    EXPECT_EQ(plain.NameBand, (TBox{1, 95, 783, 144}));
    EXPECT_EQ(plain.TeamBand.Bottom, 109);
    EXPECT_EQ(plain.LeftNameBox.Top, 110);
    EXPECT_EQ(plain.RightNameBox, (TBox{392, 110, 783, 144}));
    EXPECT_EQ(plain.LeftAveCaption.Width(), 130);
    EXPECT_EQ(plain.RightAveCaption, (TBox{653, 2, 783, 16}));
    EXPECT_EQ(plain.LeftAve.Bottom, 72);
    EXPECT_EQ(plain.LeftFlag, (TBox{151, 2, 238, 67}));
    EXPECT_EQ(plain.RightFlag, (TBox{546, 2, 633, 67}));
    EXPECT_EQ(plain.LeftPoints.Left, plain.LeftAve.Left + plain.LeftAve.Width() + 2);

    // With the first flag on, the centre grows from 261 to 238 on the left to hold two numbers a
    // side. Legs take 241 to 289 and sets take 289 to the middle at 392, sharing the edge at 289.
    const TTopPanelAreas sets = TopPanelAreas(784, 145, {true, false, false, false});
    EXPECT_EQ(sets.X, 238);
    EXPECT_EQ(sets.ValueArea, (TBox{238, 17, 546, 96}));
    EXPECT_EQ(sets.LeftSetsBox, (TBox{289, 17, 392, 96}));
    EXPECT_EQ(sets.LeftLegsBox, (TBox{241, 17, 289, 69}));

    // Here the average caption gives up 52 of its 130 pixels, and the darts caption starts one
    // pixel after it.
    const TTopPanelAreas cricket = TopPanelAreas(784, 145, {true, false, true, true});
    EXPECT_EQ(cricket.LeftAveCaption.Width(), 78);
    EXPECT_EQ(cricket.LeftAve.Bottom, 53);
    EXPECT_EQ(cricket.LeftDartsCaption.Left, cricket.LeftAveCaption.Right + 1);

    // At height 90 the split is the same 16 and 17 that separate caption and values at 145. A
    // strip of 300 moves it down to 22 and 23.
    EXPECT_EQ(TopPanelAreas(784, 90, {}).B1, 16);
    EXPECT_EQ(TopPanelAreas(784, 90, {}).B2, 17);
    EXPECT_EQ(TopPanelAreas(784, 300, {}).B1, 22);
    EXPECT_EQ(TopPanelAreas(784, 300, {}).B2, 23);

    // The call writes the top through its last argument. It starts at 0, so 109, the bottom of the
    // team band, can only come from the call.
    int top = 0;
    EXPECT_EQ(TopPanelPlayerHeight(784, 145, top), 144 - 109);
    EXPECT_EQ(top, 109);
    EXPECT_EQ(TopPanelHeightFor(725), 200);
}

// The picture is scaled by the tighter side, centred across the box and kept at its top. A 40 by
// 40 flag in a box 87 wide and 65 high becomes 65 by 65 and starts at 100 + (87 - 65) / 2 = 111. A
// 300 by 200 flag is bound by width and becomes 87 by 58. Small pictures are enlarged too, as the
// 10 by 10 one shows.
TEST(TopPanelLayout, FlagsKeepTheirShapeInTheirBox)
{
    const TBox box{100, 2, 187, 67};
    EXPECT_EQ(FlagRect(box, QSize(40, 40)), (TBox{111, 2, 176, 67}));
    EXPECT_EQ(FlagRect(box, QSize(300, 200)), (TBox{100, 2, 187, 60}));
    EXPECT_EQ(FlagRect(box, QSize(100, 200)), (TBox{127, 2, 160, 67}));
    EXPECT_EQ(FlagRect(TBox{0, 0, 40, 90}, QSize(10, 10)), (TBox{0, 0, 40, 40}));
}

TEST(TopPanelData, SettersWithEffectsAndRepaints)
{
    TQovTopPanelData data;
    int repaints = 0;
    data.OnRepaint = [&repaints] { ++repaints; };

    // Sets and pentathlon points exclude each other. While ShowSets is on the request is ignored;
    // once it is off the same call takes effect and changes the legs font colour as well.
    data.ShowSets = true;
    data.SetShowPentPoints(true);
    EXPECT_FALSE(data.ShowPentPoints());
    EXPECT_EQ(data.LegsFont.Color, 0x00FFFF);
    data.ShowSets = false;
    data.SetShowPentPoints(true);
    EXPECT_TRUE(data.ShowPentPoints());
    EXPECT_EQ(data.LegsFont.Color, 0xFFFFFF);
    data.SetShowPentPoints(false);

    // Switching cricket on also turns on three display flags. Switching it off restores the
    // caption but leaves those flags on, so a caller who wants them off must clear them.
    data.SetCricket(true);
    EXPECT_TRUE(data.ShowSets && data.Showleg && data.Showlegave);
    EXPECT_EQ(data.Avetext, QStringLiteral("HITS"));
    data.SetCricket(false);
    EXPECT_TRUE(data.ShowSets && data.Showleg && data.Showlegave);
    EXPECT_EQ(data.Avetext, QStringLiteral("AVERAGE"));

    // The count restarts here because earlier setters may have added to it. Hits, Sets and Darts
    // repaint once each, while the legs setter and this ClearHits call add nothing.
    repaints = 0;
    data.Hits.SetLeftvalue(5);
    data.Sets.SetRightvalue(1);
    data.Darts.SetValue(0, 3);
    EXPECT_EQ(repaints, 3);
    data.Legs.SetLeftvalue(5);
    data.ClearHits(true);
    EXPECT_EQ(repaints, 3);

    // Plain assignments do not repaint, so the count rises by one for ClearData alone, however
    // many values it resets. Players and Leg survive it; scores go back to 0 and averages to the
    // text 0.
    data.Players = {QStringLiteral("Anna"), QStringLiteral("Bert")};
    data.Leg = 4;
    data.Averages.Leftvalue = QStringLiteral("81,2");
    data.ClearData();
    EXPECT_EQ(repaints, 4);
    EXPECT_EQ(data.GetTheMatchTitle(), QStringLiteral("Anna v Bert"));
    EXPECT_EQ(data.Leg, 4);
    EXPECT_EQ(data.Legs.Leftvalue(), 0);
    EXPECT_EQ(data.Averages.Leftvalue, QStringLiteral("0"));

    // A click above the name band belongs to no side, and the result then converts to false. Row
    // 95 is the first of the band, and x = 392, half of 784, already counts as right.
    EXPECT_FALSE(data.ClickedSide(10, 60, 784, 145));
    EXPECT_EQ(data.ClickedSide(391, 95, 784, 145), TThrowSide::tsLeft);
    EXPECT_EQ(data.ClickedSide(392, 120, 784, 145), TThrowSide::tsRight);
}

// The texts of a plan in order, and the text step showing AText.
QStringList Texts(const TBoardPlan& APlan)
{
    QStringList texts;
    for (const TBoardOp& op : APlan)
        if (op.What == TBoardOp::Kind::Text)
            texts << op.Text;
    return texts;
}

// Returns copies of the steps whose text matches exactly, capitals included. The panel shows names
// in capitals, so look for ANNA, not Anna. The result is empty if nothing matches, so front()
// needs a text known to be in the plan.
std::vector<TBoardOp> TextSteps(const TBoardPlan& APlan, const QString& AText)
{
    std::vector<TBoardOp> steps;
    for (const TBoardOp& op : APlan)
        if (op.What == TBoardOp::Kind::Text && op.Text == AText)
            steps.push_back(op);
    return steps;
}

// Measures with the family, weight and pixel size of the step, so the result can be held against
// its box. Qt accepts only sizes above zero, hence the lower limit of 1.
int TextWidth(const TBoardOp& AText)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(AText.Bold);
    font.setPixelSize(std::max(1, AText.PixelSize));
    return QFontMetrics(font).horizontalAdvance(AText.Text);
}

// One way of using the panel. setUp runs on top of values shared by all views, and expected lists
// texts that must appear somewhere in the plan; order and further texts are not checked.
struct View {
    const char* name;
    std::function<void(TQovTopPanelData&)> setUp;
    QStringList expected;
};

TEST(TopPanelPaint, EveryViewShowsItsTextsInFontsThatFitTheirBoxes)
{
    const View views[] = {
        {"X01", [](TQovTopPanelData& D) { D.ShowAverages = true; },
         {QStringLiteral("ANNA"), QStringLiteral("BERT"), QStringLiteral("LEGS"), QStringLiteral("2"),
          QStringLiteral("1"), QStringLiteral("AVERAGE"), QStringLiteral("81.25"), QStringLiteral("77.10")}},
        {"sets",
         [](TQovTopPanelData& D) {
             // Showlegave brings in the leg averages, so the stored 80,00 is expected as 80.00.
             D.ShowSets = true;
             D.ShowAverages = true;
             D.Showlegave = true;
             D.Sets.SetLeftvalue(3);
         },
         {QStringLiteral("SETS"), QStringLiteral("LEGS"), QStringLiteral("3"), QStringLiteral("0"),
          QStringLiteral("AVERAGE"), QStringLiteral("80.00")}},
        {"totals",
         [](TQovTopPanelData& D) {
             // The expected 9 is stored in no field. It is a sum: 7 total legs won and 2 more.
             D.ShowSets = true;
             D.ShowTotalLegs = true;
             D.TotalLegsWon.SetLeftvalue(7);
             D.Extralegs.SetLeftvalue(2);
         },
         {QStringLiteral("LEGS"), QStringLiteral("9")}},
        {"cricket",
         [](TQovTopPanelData& D) {
             D.Avesizesmall = true;
             D.ShowAverages = true;
             D.Showdivider = false;
             D.LegsetText = QStringLiteral("LEGS");
             // This call also switches on ShowSets, Showleg and Showlegave, so the view does not
             // set them itself.
             D.SetCricket(true);
             D.Hits.SetLeftvalue(12);
             D.Hits.SetRightvalue(9);
             D.Darts.SetLeftvalue(21);
         },
         {QStringLiteral("LEGS"), QStringLiteral("POINTS"), QStringLiteral("HITS"), QStringLiteral("12"),
          QStringLiteral("9"), QStringLiteral("DARTS"), QStringLiteral("21")}},
        {"pentathlon",
         [](TQovTopPanelData& D) {
             // This is ignored while ShowSets is on, so the view leaves ShowSets alone. The
             // caption set next is not among the expected texts, since building the plan replaces
             // it with LEGS.
             D.SetShowPentPoints(true);
             D.LegsetText = QStringLiteral("POINTS THIS LEG");
             D.Pentpoints.SetLeftvalue(340);
             D.Pentpointinleg.SetRightvalue(45);
         },
         {QStringLiteral("LEGS"), QStringLiteral("POINTS"), QStringLiteral("340"), QStringLiteral("45")}},
    };
    for (const QSize size : {QSize(784, 145), QSize(1920, 530), QSize(400, 90)}) {
        for (const View& view : views) {
            // New data for every view and size: building a cricket plan overwrites the averages,
            // and a reused object would carry that into the next round.
            TQovTopPanelData data;
            data.Players = {QStringLiteral("Anna"), QStringLiteral("Bert")};
            data.Legs.SetLeftvalue(2);
            data.Legs.SetRightvalue(1);
            // One average has a comma and one a point; both must come out with a point.
            data.Averages = {QStringLiteral("81,25"), QStringLiteral("77.10")};
            data.Legaverages = {QStringLiteral("80,00"), QStringLiteral("0")};
            view.setUp(data);
            const TBoardPlan plan = BuildTopPanelPlan(data, size.width(), size.height(), Dpi);
            const QStringList texts = Texts(plan);
            for (const QString& text : view.expected)
                EXPECT_TRUE(texts.contains(text)) << view.name << " " << size.width() << ": " << text.toStdString()
                                                  << " in " << texts.join(u'|').toStdString();
            // Fitted texts never run wider than their box: the names and the
            // averages.
            for (const char* fitted : {"ANNA", "81.25"}) {
                // A view that draws no such text gives no steps, and there is then nothing to
                // measure.
                for (const TBoardOp& op : TextSteps(plan, QString::fromLatin1(fitted)))
                    EXPECT_LE(TextWidth(op), op.Box.Width()) << view.name << " " << fitted << " " << op.PixelSize;
            }
        }
    }
}

TEST(TopPanelPaint, ANameInCapitalsKeepsItsAccentsInsideItsBox)
{
    // Where the ink of a text drawn centred in its box stands, as the board
    // draws it.
    const auto inkInside = [](const TBoardOp& AText) {
        QFont font(QStringLiteral("Arial"));
        font.setBold(AText.Bold);
        font.setPixelSize(std::max(1, AText.PixelSize));
        const QFontMetrics metrics(font);
        const QRect ink = metrics.tightBoundingRect(AText.Text);
        // The line is centred by its full height and the ascent leads down to the baseline. With a
        // box top of 100, box height 34, line height 30 and ascent 24, the baseline is 100 + 2 +
        // 24 = 126. Ink is measured from there, so its top is negative: -25 would put the accent
        // at 101, still inside. QRect's bottom is the last row itself, hence the strict comparison
        // with Box.Bottom.
        const int baseline = AText.Box.Top + (AText.Box.Height() - metrics.height()) / 2 + metrics.ascent();
        return baseline + ink.top() >= AText.Box.Top && baseline + ink.bottom() < AText.Box.Bottom;
    };
    for (const QSize size : {QSize(784, 145), QSize(1920, 530), QSize(400, 90)}) {
        TQovTopPanelData data;
        // The escape keeps the accented letter independent of the source file's encoding. As a
        // capital it rises above the other letters and is the first to leave a box that is too
        // tight.
        data.Players = {QString::fromUtf16(u"Chlo\u00E9 D'Angelo"), QStringLiteral("Anna")};
        const TBoardPlan plan = BuildTopPanelPlan(data, size.width(), size.height(), Dpi);
        const std::vector<TBoardOp> names = TextSteps(plan, QString::fromUtf16(u"CHLO\u00C9 D'ANGELO"));
        // Stops the test here if the name is absent, because front() on an empty list is
        // undefined.
        ASSERT_EQ(names.size(), 1u) << size.width();
        EXPECT_TRUE(inkInside(names.front())) << size.width() << " " << names.front().PixelSize;
        // Both names share the size.
        const std::vector<TBoardOp> other = TextSteps(plan, QStringLiteral("ANNA"));
        ASSERT_EQ(other.size(), 1u);
        EXPECT_EQ(other.front().PixelSize, names.front().PixelSize);
    }
}

TEST(TopPanelPaint, CricketWritesTheHitsIntoTheAveragesAndCaptionsStayPut)
{
    TQovTopPanelData data;
    data.ShowAverages = true;
    data.SetCricket(true);
    data.Averages = {QStringLiteral("55.5"), QStringLiteral("60.1")};
    data.Hits.SetLeftvalue(12);
    data.Hits.SetRightvalue(9);
    // The plan itself is dropped; the test is about what building leaves behind in the data. Hits
    // replace the averages, so 55.5 is gone afterwards.
    BuildTopPanelPlan(data, 784, 145, Dpi);
    EXPECT_EQ(data.Averages.Leftvalue, QStringLiteral("12"));
    EXPECT_EQ(data.Averages.Rightvalue, QStringLiteral("9"));

    TQovTopPanelData pent;
    pent.SetShowPentPoints(true);
    pent.LegsetText = QStringLiteral("MY TEXT");
    const TBoardPlan plan = BuildTopPanelPlan(pent, 784, 145, Dpi);
    EXPECT_EQ(pent.LegsetText, QStringLiteral("LEGS"));
    EXPECT_FALSE(Texts(plan).contains(QStringLiteral("MY TEXT")));

    // Just the first comma becomes a point, so 1,2,3 turns into 1.2,3.
    TQovTopPanelData commas;
    commas.ShowAverages = true;
    commas.Averages = {QStringLiteral("1,2,3"), QStringLiteral("4")};
    EXPECT_TRUE(Texts(BuildTopPanelPlan(commas, 784, 145, Dpi)).contains(QStringLiteral("1.2,3")));
}

TEST(TopPanelPaint, DisabledSidesAndTheMarker)
{
    TQovTopPanelData data;
    data.ShowAverages = true;
    data.Players = {QStringLiteral("Anna"), QStringLiteral("Bert")};
    data.Teams = {QStringLiteral("Reds"), QStringLiteral("Blues")};
    // With both sides off, the names and the zeros must all be grey, whichever side they stand on.
    // The grey goes into the drawing steps and not into the stored fonts, so enabling a side again
    // needs no colour restored.
    data.Enableleft = false;
    data.EnableRight = false;
    const TBoardPlan plan = BuildTopPanelPlan(data, 784, 145, Dpi);
    const QColor grey(0x80, 0x80, 0x80);
    for (const char* text : {"ANNA", "BERT", "0"})
        for (const TBoardOp& op : TextSteps(plan, QString::fromLatin1(text)))
            EXPECT_EQ(op.Color, grey) << text;
    EXPECT_EQ(TextSteps(plan, QStringLiteral("REDS")).front().Color, QColor(0, 0, 0));
    // The team line keeps its own colour, the font colours are unchanged.
    EXPECT_EQ(data.PlayersFont.Color, 0xFFFFFF);

    // Gives the first ellipse in drawing order, or a default step if there is none.
    const auto marker = [](const TBoardPlan& APlan) {
        for (const TBoardOp& op : APlan)
            if (op.What == TBoardOp::Kind::Ellipse)
                return op;
        return TBoardOp{};
    };
    EXPECT_EQ(marker(plan).Color, grey);
    TQovTopPanelData both;
    // With markers on both sides, the first one found is the left one at x = 2. It keeps its full
    // colour although the left side is disabled.
    both.Bulletside = TQovPanelSide::pasBoth;
    both.Enableleft = false;
    const TBoardOp bullet = marker(BuildTopPanelPlan(both, 784, 145, Dpi));
    EXPECT_EQ(bullet.Box.Left, 2);
    EXPECT_EQ(bullet.Color, QColor(0xFF, 0xFF, 0x00));
    // The radius: a fifth of the marker box, within 2 and 8.
    for (const auto& [height, radius] : {std::pair{60, 2}, std::pair{145, 6}, std::pair{600, 8}}) {
        TQovTopPanelData sized;
        const TBoardOp op = marker(BuildTopPanelPlan(sized, 784, height, Dpi));
        EXPECT_EQ(op.Box.Width(), 2 * radius) << height;
    }
}

TEST(TopPanelPaint, NumbersShrinkOnlyAboveNineAndWhenTooWide)
{
    TBoardPlan plan;
    const TBoardPainter painter(plan, Dpi);
    const TBoardFont font{40, 0};
    // Up to 9 the number keeps its size even in a width of 5. From 10 on the width counts: 20 is
    // too narrow for size 40, while 500 leaves it unchanged.
    EXPECT_EQ(BoardNumberShrink(painter, font, 9, 5), 40);
    EXPECT_LT(BoardNumberShrink(painter, font, 10, 20), 40);
    EXPECT_EQ(BoardNumberShrink(painter, font, 10, 500), 40);
    // An empty name has nothing to shrink, whatever the width.
    EXPECT_EQ(BoardNameShrink(painter, font, QString(), 5), 40);
    EXPECT_LT(BoardNameShrink(painter, font, QStringLiteral("VAN BARNEVELD"), 100), 40);
    EXPECT_EQ(BoardGradientSteps(TBox{0, 0, 10, 18}), 32);
    EXPECT_EQ(BoardGradientSteps(TBox{0, 0, 10, 200}), 50);
    // A box without room keeps the size it had.
    EXPECT_EQ(BoardTextFit(painter, TBox{0, 0, 0, 20}, QStringLiteral("12"), font), 20);
}

TEST(TopPanelPaint, AFittedNumberIsNeitherWiderNorTallerThanItsBox)
{
    TBoardPlan plan;
    const TBoardPainter painter(plan, Dpi);
    // The font starts small at 8, so the fit has to enlarge the text to reach the box.
    const TBoardFont font{8, 0};
    // The round-the-board darts box: one digit in a tall narrow box, and a
    // long text in a wide flat one.
    for (const auto& [box, text] : {std::pair{TBox{0, 0, 60, 48}, QStringLiteral("0")},
                                    std::pair{TBox{0, 0, 60, 48}, QStringLiteral("17")},
                                    std::pair{TBox{0, 0, 300, 30}, QStringLiteral("100.25")},
                                    std::pair{TBox{0, 0, 40, 60}, QStringLiteral("180")}}) {
        const int size = BoardTextFit(painter, box, text, font);
        // Measure returns a function from pixel size to drawn size, so the same text can be tried
        // at several sizes.
        const QSize drawn = painter.Measure(text, font.Bold)(size);
        EXPECT_LE(drawn.height(), box.Height()) << text.toStdString();
        EXPECT_LE(drawn.width(), box.Width()) << text.toStdString();
        // One size more must overflow in at least one direction, otherwise the fit stopped too
        // early. A single digit in the 60 by 48 box normally runs out of height first, 180 in the
        // 40 by 60 box out of width.
        const QSize larger = painter.Measure(text, font.Bold)(size + 1);
        EXPECT_TRUE(larger.height() > box.Height() || larger.width() > box.Width())
            << text.toStdString() << ": the largest size that fits";
    }
}

TEST(DataPanel, SlotsValuesAndTheReferenceOfTheFontSize)
{
    // Seven slots share the height in whole pixels: 359 / 7 gives 51, so the second starts at 51,
    // and 720 / 7 gives 102. In the small panel a caption takes 12 rows and its value 36.
    const std::array<TDataPanelSlot, 7> small = DataPanelSlots(54, 359);
    EXPECT_EQ(small[0].Caption, (TBox{2, 0, 52, 12}));
    EXPECT_EQ(small[0].Value, (TBox{2, 13, 52, 49}));
    EXPECT_EQ(small[1].Caption, (TBox{2, 51, 52, 63}));
    EXPECT_EQ(small[1].Value, (TBox{2, 64, 52, 100}));
    const std::array<TDataPanelSlot, 7> large = DataPanelSlots(54, 720);
    EXPECT_EQ(large[0].Caption.Height(), 18);
    EXPECT_EQ(large[1].Value.Top - large[0].Value.Top, 102);
    EXPECT_EQ(DataPanelWidthFor(1448), 100);

    TQovDataPanelData data;
    int draws = 0;
    data.OnRedraw = [&draws] { ++draws; };
    // Setting the value it already has draws nothing, a changed one draws once, and clearing with
    // false as the second argument stays silent.
    data.SetValue(TQovBoxpos::bpTons, 0);
    EXPECT_EQ(draws, 0);
    data.SetValue(TQovBoxpos::bpTons, 4);
    EXPECT_EQ(draws, 1);
    data.ClearValue(TQovBoxpos::bpTons, false);
    EXPECT_EQ(draws, 1);
    data.SetFontColour(0xFFFFFF);
    EXPECT_EQ(data.Fonts[3].Color, 0xFFFFFF);

    // A narrow panel: the reference, not the value, decides the size.
    const auto sizeOf = [](TQovDataPanelData& AData) {
        const TBoardPlan plan = BuildDataPanelPlan(AData, 30, 359, Dpi, 0);
        return TextSteps(plan, QStringLiteral("9")).front().PixelSize;
    };
    TQovDataPanelData nine;
    nine.SetValue(TQovBoxpos::bpMaximums, 9);
    const int alone = sizeOf(nine);
    // The callback changes the number used for measuring, not the one shown: sizeOf still finds
    // the text 9, but in a size that leaves room for 180. It is set after the plain size was
    // taken, so the two can be compared.
    nine.OnBeforeDraw = [](TQovDataPanelData&, int& AValue, TQovBoxpos) { AValue = 180; };
    EXPECT_LT(sizeOf(nine), alone);
    // 36 is the height of a value box at panel height 359. One digit fits the width of 30, so the
    // height alone sets the size.
    EXPECT_EQ(alone, PointsToPixels(36 - 4, Dpi));
    EXPECT_EQ(Texts(BuildDataPanelPlan(data, 54, 359, Dpi, 0)).mid(0, 4),
              (QStringList{QStringLiteral("DARTS"), QStringLiteral("0"), QStringLiteral("TONS"), QStringLiteral("0")}));
}

TEST(FloatLayout, ColumnsOfTheDesignWindow)
{
    // The columns follow each other with mostly two pixels between them: 0 + 134 + 2 = 136 for
    // darts, 136 + 75 + 2 = 213 for the names. The best-of line spans the name and rest columns,
    // 418 + 164 = 582. Rows overlap by one pixel, as 36 + 70 is 106 and the second row starts at
    // 105.
    const TFloatLayout set = FloatLayout(989, 226, 1, true, true);
    EXPECT_EQ(set.labAve, QRect(0, 0, 134, 36));
    EXPECT_EQ(set.aveL, QRect(0, 36, 134, 70));
    EXPECT_EQ(set.aveR, QRect(0, 105, 134, 70));
    EXPECT_EQ(set.dartsL.x(), 136);
    EXPECT_EQ(set.dartsL.width(), 75);
    EXPECT_EQ(set.labPlayer1, QRect(213, 36, 418, 70));
    EXPECT_EQ(set.labBestOf.width(), 582);
    EXPECT_EQ(set.labRest1, QRect(631, 36, 164, 70));
    EXPECT_EQ(set.legs1, QRect(797, 36, 75, 70));
    EXPECT_EQ(set.sets1.x(), 874);
    EXPECT_EQ(set.arrow1, QRect(948, 36, 30, 70));
    EXPECT_EQ(set.labTourname, QRect(0, 174, 949, 47));
    EXPECT_EQ(set.SetsCaption, QStringLiteral("SETS"));
    // The height is trimmed to 222 and the width is cut to 988, but a narrower window keeps its
    // 900.
    EXPECT_EQ(FloatSizeAfterMove(set, QSize(989, 226)), QSize(988, 222));
    EXPECT_EQ(FloatSizeAfterMove(set, QSize(900, 226)), QSize(900, 222));

    // With 0 as the third argument the legs column goes and the sets column takes over its
    // caption. The freed 75 pixels go to the name column, which pushes the rest column right by
    // the same amount.
    const TFloatLayout legs = FloatLayout(989, 226, 0, true, true);
    EXPECT_FALSE(legs.LegsVisible);
    EXPECT_EQ(legs.SetsCaption, QStringLiteral("LEGS"));
    EXPECT_EQ(legs.labPlayer1.width(), 418 + 75);
    EXPECT_EQ(legs.labRest1.x(), 631 + 75);
    EXPECT_TRUE(legs.legs1.isNull());

    const TFloatLayout noAverages = FloatLayout(989, 226, 1, false, true);
    EXPECT_EQ(noAverages.labTourname.x(), noAverages.labDarts.x());
    EXPECT_EQ(noAverages.labDarts.x(), 0);
    EXPECT_EQ(FloatColumn(989, 226, floatratio::AveWidth).Width, 134);
}

TEST(FloatLayout, TextsAndPlacesOfTheBoard)
{
    // Prefixes turn to small letters only as separate words, which is why VANDERBERG stays as it
    // is.
    const std::pair<const char*, const char*> names[] = {
        {"VAN DER BERG", "van der BERG"}, {"VAN DEN BOS", "van den BOS"}, {"VAN DE VEN", "van de VEN"},
        {"VAN GERWEN", "van GERWEN"},     {"VANDERBERG", "VANDERBERG"},   {"ANNA", "ANNA"}};
    for (const auto& [name, shown] : names)
        EXPECT_EQ(GetDutchName(QString::fromLatin1(name)), QString::fromLatin1(shown)) << name;
    EXPECT_EQ(FloatBestOfText(QString(), QStringLiteral("best of 5 legs")), QStringLiteral("BEST OF 5 LEGS"));
    EXPECT_EQ(FloatBestOfText(QStringLiteral("Final"), QStringLiteral("best of 5")),
              QStringLiteral("FINAL-BEST OF 5"));
    // A board that would pass the right edge is moved back to end 5 pixels before it, at 2206
    // here. One that fits is not moved.
    EXPECT_EQ(FloatLeftOnDesktop(3500, 989, 3200), 3200 - 989 - 5);
    EXPECT_EQ(FloatLeftOnDesktop(100, 989, 3200), 100);
    EXPECT_TRUE(UpperBoxFits(QStringLiteral("3"), QStringLiteral("3")));
    // The second text must not outgrow the first; equal or empty ones fit. Comparing character by
    // character would put 2 above 10 and 99.12 above 100.25 and turn these answers round.
    EXPECT_FALSE(UpperBoxFits(QStringLiteral("2"), QStringLiteral("10")));
    EXPECT_TRUE(UpperBoxFits(QStringLiteral("x"), QString()));
    EXPECT_FALSE(ChangedAverageFits(QStringLiteral("99.12"), QStringLiteral("100.25")));
    EXPECT_TRUE(ChangedAverageFits(QStringLiteral("100.25"), QStringLiteral("99.12")));
}

}  // namespace
