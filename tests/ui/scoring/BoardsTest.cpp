/*
 * Checks the displays that stand beside the score sheets: the strip on top, the side panel, the
 * kept text drawing and the floating board. The board is reached through the one controller that
 * Floatwin() returns, which stores values with or without a window and passes them on to the boxes
 * while a window is open. Values stored earlier are not replayed when it opens, so a test sets or
 * pushes them again afterwards. TearDown hides the board, because the controller outlives a single
 * test. TFloatMatchFeed connects two score sheets to the same controller.
 */
#include "platform/WindowMessages.h"
#include "storage/db/QovRegistry.h"
#include "ui/scoring/BoardPaint.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/TopPanel.h"
#include "ui/scoring/TopPanelFlags.h"
#include "ui/widgets/QovLabel.h"

#include "tests/domain/scoring/SheetFixture.h"
#include "tests/storage/support/FlagsFile.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace qov;

namespace {

class BoardsTest : public TwoSheets {
protected:
    void TearDown() override
    {
        // The window goes before the sheets of the base class do, and the next test can rely on
        // Alive() being false at its start.
        Floatwin().Hide();
        TwoSheets::TearDown();
    }

    // Caption and Box need an open board, since both go through Float(); call them after Show() or
    // SetOperation(2).
    static QString Caption(const char* ABox) { return Floatwin().Float()->Box(QString::fromLatin1(ABox))->Caption(); }
    static TQovLabel& Box(const char* ABox) { return *Floatwin().Float()->Box(QString::fromLatin1(ABox)); }
};

TEST_F(BoardsTest, StripFollowsItsWindowAndReportsDoubleClicksOnTheNames)
{
    QWidget window;
    window.resize(1000, 725);
    TQovTopPanel strip(&window);
    window.show();
    // A visible window delivers its resize event at once, so the strip has its new size when the
    // next line reads it.
    window.resize(1000, 362);
    EXPECT_EQ(strip.height(), 100);
    EXPECT_EQ(strip.width(), 1000);

    std::vector<TThrowSide> clicks;
    strip.OnPlayerClicket = [&clicks](TQovTopPanel&, TThrowSide ASide) { clicks.push_back(ASide); };
    // Three double clicks give two reports: the point at height 20 lies above the names and is
    // ignored, while at height 90 x = 100 is the left name and x = 500 the right one.
    QTest::mouseDClick(&strip, Qt::LeftButton, {}, QPoint(100, 20));
    QTest::mouseDClick(&strip, Qt::LeftButton, {}, QPoint(100, 90));
    QTest::mouseDClick(&strip, Qt::LeftButton, {}, QPoint(500, 90));
    EXPECT_EQ(clicks, (std::vector<TThrowSide>{TThrowSide::tsLeft, TThrowSide::tsRight}));

    int top = 0;
    EXPECT_GT(strip.Playerheight(top), 0);
    // The strip paints in every view.
    strip.Data().SetCricket(true);
    strip.Data().ShowAverages = true;
    strip.Picleft = QPixmap(30, 20);
    strip.Data().ShowFlags = true;
    // grab() renders the strip into a picture directly, without waiting for the event loop.
    EXPECT_FALSE(strip.grab().isNull());
}

TEST_F(BoardsTest, StripTakesTheFlagsOfTheFlagsFileByNameOrId)
{
    const test::TempProgramFolder program(TempPath(QStringLiteral("program")));
    // The two pictures have different widths, 12 and 20, so the width alone tells which flag a
    // side received.
    test::MakeFlagsFile({{3, QStringLiteral("Wales"), 12}, {8, QStringLiteral("Austria"), 20}});
    TQovTopPanel strip;
    SetPanelFlag(strip, QStringLiteral("Wales"), false);
    SetPanelFlagById(strip, 8, true);
    EXPECT_EQ(strip.Picleft.width(), 12);
    EXPECT_EQ(strip.Picright.width(), 20);
    // No name or no id leaves the side as it was; a flag that is not stored
    // takes the picture away.
    SetPanelFlag(strip, QString(), false);
    SetPanelFlagById(strip, 0, true);
    EXPECT_EQ(strip.Picleft.width(), 12);
    EXPECT_EQ(strip.Picright.width(), 20);
    SetPanelFlag(strip, QStringLiteral("Atlantis"), false);
    EXPECT_TRUE(strip.Picleft.isNull());
}

TEST_F(BoardsTest, SidePanelPaintsOnceAfterItsValuesChanged)
{
    QWidget window;
    window.resize(1448, 600);
    TQovDataPanel panel(&window);
    // The side is chosen before the window is shown and resized, so the placement below already
    // uses it.
    panel.AlignedRight = true;
    window.show();
    window.resize(1448, 601);
    EXPECT_EQ(panel.width(), 100);
    // Aligned right, the panel ends at the window's edge: 1448 - 100 puts its left side at 1348.
    EXPECT_EQ(panel.x(), 1448 - 100);
    // Paints still pending from showing and resizing are worked off first; otherwise they would be
    // counted with the changes below.
    QCoreApplication::processEvents();
    const int before = panel.Draws();
    // Setting zero on a fresh panel is no change, so no paint is asked for.
    panel.Data().SetValue(TQovBoxpos::bpTons, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.Draws(), before);
    // The values of a visit change one after the other and are painted
    // together.
    panel.Data().SetValue(TQovBoxpos::bpDarts, 3);
    panel.Data().SetValue(TQovBoxpos::bpTons, 1);
    // The count stands still until events are processed, because a change merely requests a paint
    // and requests made before then are merged into one.
    EXPECT_EQ(panel.Draws(), before);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.Draws(), before + 1);
    EXPECT_EQ(panel.Data().Value(TQovBoxpos::bpTons), 1);
}

// The largest difference of one colour channel between two pictures of the
// same size.
int LargestDifference(const QImage& ALeft, const QImage& ARight)
{
    int largest = 0;
    for (int y = 0; y < ALeft.height(); ++y)
        for (int x = 0; x < ALeft.width(); ++x) {
            const QRgb left = ALeft.pixel(x, y);
            const QRgb right = ARight.pixel(x, y);
            // Alpha is left out. Red 200 against 195, equal green and blue 0 against 7 give 7 for
            // the pixel, and the largest value over the picture is returned.
            largest = std::max({largest, std::abs(qRed(left) - qRed(right)), std::abs(qGreen(left) - qGreen(right)),
                                std::abs(qBlue(left) - qBlue(right))});
        }
    return largest;
}

TEST_F(BoardsTest, AKeptTextLooksAsTheTextDrawnInItsPlace)
{
    struct Case {
        Qt::Alignment Alignment;
        qreal Scale;    // of the painter: a scaled one draws the text itself
        int Tolerance;  // of a channel: a kept picture differs at most in the rounding of its shades
    };
    const Case cases[] = {
        {Qt::AlignRight | Qt::AlignVCenter, 1, 8},
        {Qt::AlignHCenter | Qt::AlignTop, 1, 8},
        {Qt::AlignLeft | Qt::AlignBottom, 1, 8},
        {Qt::AlignRight | Qt::AlignVCenter, 2, 0},
    };
    // Where Tahoma is not installed Qt substitutes another font, but both ways of drawing get the
    // same one, so the comparison still holds.
    QFont font(QStringLiteral("Tahoma"), 60, QFont::Bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    // A number wider than its box is cut at the box's edge either way.
    for (const QString& text : {QStringLiteral("441"), QStringLiteral("88888")}) {
        for (const Case& c : cases) {
            // The box must fit the picture at scale 2 as well: its right edge at 237 becomes 474
            // of 480, its lower edge at 115 becomes 230 of 260.
            const QRect box(7, 5, 230, 110);
            QImage drawn(480, 260, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::white);
            // Copied after the fill, so all three pictures start from the same white and differ
            // just by what is painted on them.
            QImage kept = drawn;
            QImage scratch = drawn;
            {
                // The inner block ends the painter before the pixels are compared.
                QPainter painter(&drawn);
                painter.scale(c.Scale, c.Scale);
                painter.setRenderHint(QPainter::TextAntialiasing);
                painter.setFont(font);
                painter.setPen(Qt::red);
                painter.drawText(box, int(c.Alignment) | Qt::TextSingleLine, text);
            }
            // The first paint keeps the picture that the second one draws.
            for (QImage* image : {&scratch, &kept}) {
                QPainter painter(image);
                painter.scale(c.Scale, c.Scale);
                DrawKeptTextLine(painter, box, c.Alignment, font, Qt::red, text);
            }
            EXPECT_LE(LargestDifference(drawn, kept), c.Tolerance)
                << text.toStdString() << " alignment " << int(c.Alignment) << " scale " << c.Scale;
        }
    }
}

TEST_F(BoardsTest, ControllerStoresWithoutAWindowAndShowsWhenOpened)
{
    TQovFloatwin& board = Floatwin();
    ASSERT_FALSE(board.Alive());
    board.SetPlayers(QStringLiteral("van der Berg"), QStringLiteral("Anna"));
    // Without a window the setter still stores its values, and it does not open one.
    board.SetPointsleft(301, 501);
    EXPECT_FALSE(board.Visible());
    EXPECT_EQ(board.PointsLeft1, 301);

    TQovFloatwin::GetSetFloatingWinBestOf(QStringLiteral("Best of 5 legs"), true);
    // The second argument stores the text and the third picks the title over the description. This
    // stores a description, which the board later joins in front of the best-of text.
    TQovFloatwin::GetSetFlotingWinDesc(QStringLiteral("Final"), true, false);
    board.SetOperation(2);
    ASSERT_TRUE(board.Visible());
    EXPECT_EQ(board.Float()->windowTitle(), QStringLiteral("FLOATWIN"));
    // Nothing stored before the window opened is replayed.
    EXPECT_EQ(Caption("labRest1"), QStringLiteral("501"));
    EXPECT_EQ(Caption("labBestOf"), QStringLiteral("FINAL-BEST OF 5 LEGS"));
    EXPECT_EQ(Caption("sets1"), QStringLiteral("0"));

    board.SetPlayers(QStringLiteral("van der Berg"), QStringLiteral("Anna"));
    // The last word of a name is put in capitals and the words before it are kept as they are.
    EXPECT_EQ(Caption("labPlayer1"), QStringLiteral("van der BERG"));
    board.SetAverages(QStringLiteral("81,25"), QStringLiteral("77"));
    // A decimal comma is shown as a point.
    EXPECT_EQ(Caption("aveL"), QStringLiteral("81.25"));
    // Without sets the sets boxes show the legs; sets are only stored.
    board.SetLegs(2, 1);
    EXPECT_EQ(Caption("sets1"), QStringLiteral("2"));
    board.SetSets(2, 0);
    EXPECT_EQ(board.Sets1, 2);
    // The right sets box keeps the 1 leg from SetLegs(2, 1); the 0 from SetSets reaches the stored
    // value but not the box.
    EXPECT_EQ(Caption("sets2"), QStringLiteral("1"));

    // The title and description operations change nothing on an open board.
    TQovFloatwin::GetSetFlotingWinDesc(QStringLiteral("Club night"), true, true);
    board.SetOperation(10);
    board.SetOperation(9);
    EXPECT_EQ(Caption("labTourname"), QString());

    // View 0 with a set match shows the legs column.
    EXPECT_FALSE(Box("legs1").isVisible());
    // The first number of the message is the view, the second says that sets are played.
    SendMessage(board.Float(), msg::floatwindow::ViewType, 0, 1);
    EXPECT_TRUE(Box("legs1").isVisible());
    EXPECT_EQ(Caption("labSets"), QStringLiteral("SETS"));
    EXPECT_EQ(board.Float()->Tag, 1);
    EXPECT_EQ(Box("sets1").font().pointSize(), Box("sets2").font().pointSize());

    // The averages switch hides the column and remembers it.
    board.SetOperation(4);
    EXPECT_FALSE(Box("aveL").isVisible());
    // The default passed is true, so false can just come from a stored setting.
    EXPECT_FALSE(RegReadBool(QStringLiteral("Settings"), QStringLiteral("WAve"), true));
    EXPECT_EQ(Box("labTourname").x(), Box("dartsL").x());
    board.SetOperation(4);
    EXPECT_TRUE(Box("aveL").isVisible());

    board.SetOperation(3);
    EXPECT_FALSE(board.Alive());
    // The default here is 0, so a positive width proves that one has been stored by the time the
    // board is closed.
    EXPECT_GT(RegReadInt(QStringLiteral("Settings"), QStringLiteral("FloatWidth")), 0);
}

TEST_F(BoardsTest, ClosingTheBoardFromItsMenuLeavesTheControllerWithoutAWindow)
{
    TQovFloatwin& board = Floatwin();
    board.Show();
    QMenu* menu = board.Float()->mnuMsg();
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions().at(3)->text(), QStringLiteral("Close window"));
    menu->actions().at(3)->trigger();
    // The closed window is deleted later by a posted event. No event loop runs here, so the
    // deletion is carried out by hand before the controller is asked about it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(board.Alive());
    EXPECT_FALSE(board.Visible());
    board.SetPointsleft(40, 32);
    EXPECT_EQ(board.PointsLeft2, 32);
    board.Show();
    // The new window starts at 501 again, although the controller has kept the 32 stored while
    // there was no window.
    EXPECT_EQ(Caption("labRest2"), QStringLiteral("501"));
}

TEST_F(BoardsTest, DoubleClickOnTheTitleEditsAndStoresIt)
{
    Floatwin().Show();
    // Two answers are queued in the order of the double clicks: a title for the first, and a
    // cancel for the second, which leaves the description empty.
    Script().Text(QStringLiteral("Club night")).Text(std::nullopt);
    QTest::mouseDClick(&Box("labTourname"), Qt::LeftButton);
    EXPECT_EQ(Caption("labTourname"), QStringLiteral("Club night"));
    EXPECT_EQ(TQovFloatwin::GetSetFlotingWinDesc(QString(), false, true), QStringLiteral("Club night"));
    EXPECT_EQ(Script().Shown().back().text, QStringLiteral("Set title:"));
    QTest::mouseDClick(&Box("labBestOf"), Qt::LeftButton);
    EXPECT_EQ(Script().Shown().back().text, QStringLiteral("Add description:"));
    EXPECT_EQ(TQovFloatwin::GetSetFlotingWinDesc(QString(), false, false), QString());
}

TEST_F(BoardsTest, BoardFollowsAMatchOfTwoScoreSheets)
{
    Format(TGameType::gtLegMatch, 3);
    Left.SetPlayerName(QStringLiteral("van Gerwen"));
    Right.SetPlayerName(QStringLiteral("Price"));
    // The feed has to live as long as the match, since the visits below reach the board through
    // it.
    TFloatMatchFeed feed(Floatwin(), Left, Right);
    // Hidden, the board is left alone.
    Visit(Left, 100);
    EXPECT_FALSE(Floatwin().Alive());

    Floatwin().Show();
    // The visit of 100 was made while the board was hidden, so the open board needs one push to
    // catch up: 501 - 100 = 401.
    feed.Push();
    EXPECT_EQ(Caption("labPlayer1"), QStringLiteral("van GERWEN"));
    EXPECT_EQ(Caption("labRest1"), QStringLiteral("401"));

    Visit(Right, 140);
    EXPECT_EQ(Caption("labRest2"), QStringLiteral("361"));
    EXPECT_EQ(Caption("aveR"), Right.Average());
    EXPECT_EQ(Caption("dartsR"), QString::number(Right.DartsUsed()));
    // Exactly one of the two arrows is shown: the test requires the two states to differ.
    EXPECT_TRUE(Box("arrow1").isVisibleTo(Floatwin().Float()) != Box("arrow2").isVisibleTo(Floatwin().Float()));

    // The left side checks out: 401, 221, 41, out.
    Visit(Left, 180);
    Visit(Right, 60);
    Visit(Left, 180);
    Visit(Right, 60);
    // The answer for the number of darts is queued before the checkout that asks for it.
    Script().Darts(3);
    ASSERT_TRUE(Visit(Left, 41));
    EXPECT_EQ(Left.LegsWon(), 1);
    EXPECT_EQ(Caption("legs1"), QStringLiteral("1"));
    // This is a match without sets, so the sets box repeats the leg count.
    EXPECT_EQ(Caption("sets1"), QStringLiteral("1"));
    // Compared with the sheets and not with fixed numbers: the board has to show whatever they
    // hold once the leg is over.
    EXPECT_EQ(Caption("labRest1"), QString::number(Left.PointsLeft()));
    EXPECT_EQ(Caption("labRest2"), QString::number(Right.PointsLeft()));
}

}  // namespace
