#include "domain/knockout/BoxNumbering.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextPrinting.h"
#include "tests/ui/knockout/RecordingPainter.h"
#include "ui/knockout/DrawSheetControl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace qov;


namespace {

// A 32-place sheet as the control builds it: boxes 190 x 30 from (26, 70),
// 20 pixels apart, round columns 210 pixels apart.
class DrawPaintTest : public qov::test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        Control = std::make_unique<TDrawSheet>();
        Control->resize(Sheet().BracketSize());
    }

    void TearDown() override
    {
        Control.reset();
        TestEnvironment::TearDown();
    }

    std::vector<TRecordedText> Texts(const QRect& AArea)
    {
        RecordingDevice device(Sheet().BracketSize());
        QPainter painter(&device);
        Control->RenderSheet(painter, AArea);
        painter.end();
        return device.Texts();
    }

    std::vector<TRecordedText> AllTexts() { return Texts(QRect(QPoint(0, 0), Sheet().BracketSize())); }

    // How often the text was drawn starting inside the rectangle.
    static int DrawnIn(const std::vector<TRecordedText>& ATexts, const QString& AText, const QRect& ARect)
    {
        int found = 0;
        for (const TRecordedText& text : ATexts)
            if (text.Text == AText && ARect.contains(text.Baseline.toPoint()))
                ++found;
        return found;
    }

    static int Drawn(const std::vector<TRecordedText>& ATexts, const QString& AText)
    {
        return DrawnIn(ATexts, AText, QRect(-10000, -10000, 100000, 100000));
    }

    QRect Box(int AIndex) const { return Sheet().BoxRect(AIndex); }
    // The upper and lower half of a box's name area, between the board
    // area and the legs column.
    QRect UpperNames(int AIndex) const
    {
        const QRect box = Box(AIndex);
        return QRect(box.left() + 29, box.top(), box.width() - 29 - Control->Scorewidth(), box.height() / 2 + 1);
    }
    QRect LowerNames(int AIndex) const { return UpperNames(AIndex).translated(0, Box(AIndex).height() / 2); }
    // A band of the board area, with room for a text taller or wider than
    // the band itself.
    QRect BoardBand(int AIndex, int ABand) const
    {
        const QRect box = Box(AIndex);
        const int band = (box.height() - 2) / 3;
        return QRect(box.left() - 5, box.top() + 1 + ABand * band, 37, band + 6);
    }
    QRect Legs(int AIndex, bool AUpper) const
    {
        const QRect box = Box(AIndex);
        const int width = Control->Scorewidth();
        return QRect(box.left() + box.width() - width - 1, box.top() + (AUpper ? 0 : box.height() / 2), width,
                     box.height() / 2 + 1);
    }

    DrawSheet& Sheet() { return Control->Sheet(); }
    const DrawSheet& Sheet() const { return Control->Sheet(); }

    std::unique_ptr<TDrawSheet> Control;
};

}  // namespace

TEST_F(DrawPaintTest, EveryTextStandsWhereTheSheetPlacesIt)
{
    TDrawLabel& seeded = *Sheet().GetDrawlabel(4);
    seeded.SetPlayer1(QStringLiteral("Anna Berg"));
    seeded.SetSeed1(5);
    seeded.SetPlayerId2(ByeId);
    seeded.SetPlayer2(QStringLiteral("bye"));
    Sheet().GetDrawlabel(5)->SetBoard(QStringLiteral("3"));
    Sheet().GetDrawlabel(6)->SetBoard(QStringLiteral("7"));
    Sheet().GetDrawlabel(6)->SetTime(QStringLiteral("19:30"));
    TDrawLabel& played = *Sheet().GetDrawlabel(7);
    played.SetLegs1(2);
    played.SetLegs2(1);
    played.SetAve1(45.67f);

    const std::vector<TRecordedText> texts = AllTexts();
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("Tournament title"), Sheet().TitleRect()), 1);
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("Tournament description"), Sheet().DescriptionRect()), 1);
    EXPECT_EQ(Sheet().TitleRect().topLeft(), QPoint(26, 0));
    EXPECT_EQ(Sheet().DescriptionRect().top(), Sheet().TitleRect().height() + 2);
    for (int distance = 0; distance < 5; ++distance) {
        const TSheetLabel& label = Sheet().GetBestOfLable(distance);
        EXPECT_EQ(DrawnIn(texts, label.Caption, label.Rect), 1) << distance;
    }
    EXPECT_EQ(Sheet().GetBestOfLable(4).Caption, QStringLiteral("Last 32"));
    for (int m = 0; m < 31; ++m) {
        EXPECT_EQ(Box(m).size(), QSize(190, 30));
        EXPECT_EQ(DrawnIn(texts, QString::number(m + 1), MatchNumberRect(Box(m))), 1) << m;
    }
    EXPECT_EQ(Box(4).topLeft(), QPoint(26, 270));
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("(5)Anna Berg"), UpperNames(4)), 1);
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("bye"), LowerNames(4)), 1);
    // Board and time: nothing for "00:00" and "0", else the three bands.
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("BOARD"), BoardBand(5, 1)), 1);
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("3"), BoardBand(5, 2)), 1);
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("19:30"), BoardBand(6, 0)), 1);
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("7"), BoardBand(6, 2)), 1);
    EXPECT_EQ(Drawn(texts, QStringLiteral("BOARD")), 2);
    EXPECT_EQ(Drawn(texts, QStringLiteral("00:00")), 0);
    // Legs of every box in its column, the average left of it.
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("2"), Legs(7, true)), 1);
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("1"), Legs(7, false)), 1);
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("0"), Legs(30, true)), 1);
    EXPECT_EQ(Drawn(texts, QStringLiteral("0")), 2 * 30);
    const QRect upperHalf(Box(7).left(), Box(7).top(), 190 - 20, 16);
    EXPECT_EQ(DrawnIn(texts, QStringLiteral("45.67"), upperHalf), 1);

    // Hidden seeds, hidden board areas.
    Sheet().Sethideseed(true);
    Sheet().SetHideboardtime(true);
    const std::vector<TRecordedText> hidden = AllTexts();
    EXPECT_EQ(DrawnIn(hidden, QStringLiteral("Anna Berg"), UpperNames(4).adjusted(-25, 0, 0, 0)), 1);
    EXPECT_EQ(Drawn(hidden, QStringLiteral("(5)Anna Berg")), 0);
    EXPECT_EQ(Drawn(hidden, QStringLiteral("BOARD")), 0);
}

// A long name shows whole, made smaller: it ends before its average where
// one is shown and before the legs column where none is.
TEST_F(DrawPaintTest, ALongNameEndsBeforeItsAverageAndTheLegs)
{
    const QString upper = QStringLiteral("Maximiliana Bergqvist-Oppenheim");
    const QString lower = QStringLiteral("Wolfeschlegelstein Featherstonehaugh");
    TDrawLabel& played = *Sheet().GetDrawlabel(7);
    played.SetPlayer1(upper);
    played.SetPlayer2(lower);
    played.SetLegs1(2);
    played.SetAve1(101.25f);
    const std::vector<TRecordedText> texts = AllTexts();
    const TRecordedText* name = FindRecorded(texts, upper);
    const TRecordedText* average = FindRecorded(texts, QStringLiteral("101.25"));
    const TRecordedText* other = FindRecorded(texts, lower);
    ASSERT_TRUE(name && average && other);
    EXPECT_LE(name->Baseline.x() + name->Width, average->Baseline.x());
    EXPECT_LE(other->Baseline.x() + other->Width, Legs(7, false).left());
}

// The accent over a capital of the upper name stays inside the box, below
// its frame's top line.
TEST_F(DrawPaintTest, AnAccentOverACapitalStaysInsideTheBox)
{
    const QString name = QStringLiteral("ÉLODIE ÅSTRÖM");
    Sheet().GetDrawlabel(0)->SetPlayer1(name);
    const std::vector<TRecordedText> texts = AllTexts();
    const TRecordedText* text = FindRecorded(texts, name);
    ASSERT_TRUE(text);
    const QRect ink = QFontMetrics(text->Font).tightBoundingRect(name);
    EXPECT_GE(text->Baseline.y() + ink.top(), Box(0).top() + 0.5);
}

// A time in the board area shows whole, inside the black area, even in a
// large box font.
TEST_F(DrawPaintTest, ATimeFitsTheBoardArea)
{
    for (const int pointSize : {8, 12}) {
        SCOPED_TRACE(pointSize);
        QFont font = Control->font();
        font.setPointSize(pointSize);
        Control->setFont(font);
        Sheet().GetDrawlabel(6)->SetTime(QStringLiteral("19:30"));
        int found = 0;
        for (const TRecordedText& text : AllTexts())
            if (text.Text == u"19:30") {
                ++found;
                EXPECT_GE(text.Baseline.x(), Box(6).left() + 1);
                EXPECT_LE(text.Baseline.x() + text.Width, Box(6).left() + 1 + 27 + 0.5);
            }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(DrawPaintTest, BoxesShowTheirStateInTheirColourAndAreJoinedByLines)
{
    Sheet().GetDrawlabel(0)->SetMatchId(5);
    Sheet().GetDrawlabel(1)->SetPlayerId1(ByeId);
    Sheet().GetDrawlabel(2)->SetIsWalkover(true);
    Sheet().GetDrawlabel(2)->SetMatchId(6);
    Sheet().GetDrawlabel(3)->SetMatchId(7);
    Sheet().GetDrawlabel(3)->SetSearchHit(true);
    const QImage picture = Control->grab().toImage();
    ASSERT_EQ(picture.size(), Sheet().BracketSize());

    const QColor window = Control->palette().color(QPalette::Window);
    const QColor plain = QApplication::palette().color(QPalette::Base);
    const QColor states[] = {QColor(255, 240, 189), QColor(255, 255, 164), QColor(166, 202, 240),
                             QColor(102, 255, 0), plain};
    const int sampled[] = {0, 1, 2, 3, 8};
    for (int i = 0; i < 5; ++i) {
        const QRect box = Box(sampled[i]);
        SCOPED_TRACE(sampled[i]);
        // The name area in the state colour, the board area black, the legs
        // column yellow, the frame black with the sheet around it.
        EXPECT_EQ(picture.pixelColor(box.left() + 120, box.top() + 15), states[i]);
        EXPECT_EQ(picture.pixelColor(box.left() + 10, box.top() + 3), QColor(Qt::black));
        const int legs = box.left() + box.width() - Control->Scorewidth();
        EXPECT_EQ(picture.pixelColor(legs, box.top() + 2), QColor(255, 255, 0));
        EXPECT_EQ(picture.pixelColor(box.left() + 120, box.top()), QColor(Qt::black));
        EXPECT_EQ(picture.pixelColor(box.left() + 120, box.bottom()), QColor(Qt::black));
        EXPECT_EQ(picture.pixelColor(box.right(), box.top() + 15), QColor(Qt::black));
        EXPECT_EQ(picture.pixelColor(box.left() + 120, box.top() - 1), window);
        EXPECT_EQ(picture.pixelColor(box.left() + 120, box.bottom() + 1), window);
    }

    // Box 0 joins box 16 along its middle, then down box 16's left edge.
    const int middle = Box(0).top() + 15;
    EXPECT_EQ(picture.pixelColor(Box(0).right() + 10, middle), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(Box(16).left(), middle + 5), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(Box(0).right() + 10, middle + 5), window);
    // The final joins nothing.
    EXPECT_EQ(picture.pixelColor(Box(30).right() + 3, Box(30).top() + 15), window);

    Sheet().SetLinecolor(Qt::red);
    const QImage red = Control->grab().toImage();
    EXPECT_EQ(red.pixelColor(Box(0).right() + 10, middle), QColor(Qt::red));
    EXPECT_EQ(red.pixelColor(Box(29).right() + 10, Box(29).top() + 15), QColor(Qt::red));
}

TEST_F(DrawPaintTest, AViewOfALargeDrawPaintsOnlyTheBoxesInIt)
{
    Sheet().SetDrawType(TDrawType::dr2048);
    const QRect view(0, 0, 800, 600);
    const std::vector<TRecordedText> texts = Texts(view);
    // Match numbers of the first boxes only.
    EXPECT_EQ(Drawn(texts, QStringLiteral("1")), 1);
    EXPECT_EQ(Drawn(texts, QStringLiteral("1024")), 0);
    int legs = 0;
    for (const TRecordedText& text : texts)
        if (text.Text == u"0")
            ++legs;
    int boxesInView = 0;
    for (int m = 0; m < Sheet().BoxCount(); ++m)
        if (Box(m).intersects(view))
            ++boxesInView;
    EXPECT_EQ(legs, 2 * boxesInView);
    EXPECT_LT(boxesInView, 40);

    // Far down the sheet, the boxes there and the lines that pass through.
    const QRect low(0, Box(1500).top() - 100, 2500, 600);
    const std::vector<TRecordedText> lower = Texts(low);
    EXPECT_EQ(Drawn(lower, QStringLiteral("1501")), 1);
    EXPECT_EQ(Drawn(lower, QStringLiteral("1")), 0);
}
