/*
 * Drives the ticker control without waiting for real time: ticks are sent to its timer or made by
 * calling Tick, and the result is read from Position or from a grabbed picture. Position is the x
 * offset of the text strip; scrolling right to left makes it fall from 0. Active governs the
 * timer, while a disabled control stays where it is when ticked.
 */
#include "ui/widgets/Scrolltext.h"

#include "tests/support/TestEnvironment.h"

#include <QImage>
#include <QCoreApplication>
#include <QPointer>
#include <QTimerEvent>
#include <QTimer>

using namespace qov;

namespace {

class ScrolltextTest : public test::TestEnvironment {};

TEST_F(ScrolltextTest, StartsAsDesignedAndMovesOnlyWhileActiveAndEnabled)
{
    TQovScrolltext ticker;
    EXPECT_EQ(ticker.size(), QSize(70, 18));
    EXPECT_EQ(ticker.Position(), -70);
    EXPECT_EQ(ticker.Interval(), 50);
    EXPECT_EQ(ticker.PixelStep(), 1);
    EXPECT_EQ(ticker.EdgeWidth(), 15);
    EXPECT_FALSE(ticker.Active());

    ticker.resize(300, 20);
    ticker.SetCaption(QStringLiteral("NEXT: Smith - Jones"));
    ticker.SetPixelStep(3);
    ticker.SetInterval(20);
    ticker.SetScrollDirection(TScrollDirection::sdRightToLeft);
    EXPECT_EQ(ticker.Position(), 0);
    EXPECT_GT(ticker.StripWidth(), 600);

    QTimer* timer = ticker.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    ticker.SetActive(true);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 20);
    // Two ticks of the timer, without waiting for them.
    for (int i = 0; i < 2; ++i) {
        // A QTimer has a valid id only while it runs, so the event is built after SetActive(true).
        // Each event moves the strip by the step of 3: 0, -3, -6.
        QTimerEvent tick(timer->timerId());
        QCoreApplication::sendEvent(timer, &tick);
    }
    EXPECT_EQ(ticker.Position(), -6);

    ticker.setEnabled(false);
    ticker.Tick();
    EXPECT_EQ(ticker.Position(), -6);
    ticker.setEnabled(true);

    ticker.SetActive(false);
    EXPECT_FALSE(timer->isActive());
    ticker.SetActive(true);
    EXPECT_TRUE(timer->isActive());
}

TEST_F(ScrolltextTest, LettersShowTheFontColourAndFadeAtTheEdges)
{
    for (const int edge : {0, 1, 2, 15}) {
        SCOPED_TRACE(edge);
        TQovScrolltext ticker;
        ticker.resize(200, 30);
        ticker.SetColor(Qt::black);
        ticker.SetFontColor(Qt::white);
        ticker.SetEdgeWidth(edge);
        ticker.SetCaption(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
        // The strip stands so that the middle of the text fills the control.
        ticker.SetScrollDirection(TScrollDirection::sdRightToLeft);
        // The middle of the strip lies at Position + StripWidth / 2; the loop stops once that
        // reaches x = 100, the centre of the 200 wide control.
        while (ticker.Position() > 100 - ticker.StripWidth() / 2)
            ticker.Tick();
        const QImage picture = ticker.grab().toImage();
        ASSERT_EQ(picture.size(), QSize(200, 30));
        int white = 0;
        // Columns 20 to 179 lie inside the widest edge of 15, so pure white letters are due there
        // at each edge width.
        for (int x = 20; x < 180; ++x)
            for (int y = 0; y < 30; ++y)
                white += picture.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        EXPECT_GT(white, 100);
        // The outermost columns are the background wherever the edge fades.
        for (int y = 0; y < 30; ++y) {
            if (edge > 0) {
                EXPECT_EQ(picture.pixelColor(0, y), QColor(Qt::black));
                EXPECT_EQ(picture.pixelColor(199, y), QColor(Qt::black));
            }
        }
    }
}

TEST_F(ScrolltextTest, ATickerDestroyedWhileRunningTakesItsTimerAlong)
{
    QPointer<QTimer> timer;
    {
        TQovScrolltext ticker;
        ticker.SetActive(true);
        timer = ticker.findChild<QTimer*>();
        ASSERT_TRUE(timer);
    }
    // QPointer turns null when its object is deleted; a timer left behind would keep it set.
    EXPECT_TRUE(timer.isNull());
}

}  // namespace
