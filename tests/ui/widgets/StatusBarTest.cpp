/*
 * Takes one status bar with four panels through texts, widths and mouse signals, using the index
 * that AddPanel returned as the key to each panel.
 */
#include "ui/widgets/StatusBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace qov;

namespace {

TEST(StatusBarTest, PanelsKeepTheirTextsWidthsAndReportClicks)
{
    QWidget window;
    TQovStatusBar bar(&window);
    const int text = bar.AddPanel(120);
    const int link = bar.AddPanel(80, Qt::AlignCenter, TStatusPanelStyle::Html);
    const int button = bar.AddPanel(30, Qt::AlignCenter, TStatusPanelStyle::Button);
    const int filler = bar.AddPanel(0);
    EXPECT_EQ(bar.PanelCount(), 4);
    EXPECT_EQ((std::vector<int>{text, link, button, filler}), (std::vector<int>{0, 1, 2, 3}));

    bar.SetPanelText(text, QStringLiteral("<b>club.qov</b>"));
    bar.SetPanelText(link, QStringLiteral("<a href=\"https://x\">x</a>"));
    bar.SetPanelText(button, QStringLiteral("FW"));
    EXPECT_EQ(bar.PanelText(text), QStringLiteral("<b>club.qov</b>"));
    // The same kind of markup is literal text in a default panel and is rendered only in an Html
    // one.
    EXPECT_EQ(qobject_cast<QLabel*>(bar.Panel(text))->textFormat(), Qt::PlainText);
    EXPECT_EQ(qobject_cast<QLabel*>(bar.Panel(link))->textFormat(), Qt::RichText);
    EXPECT_EQ(bar.PanelText(button), QStringLiteral("FW"));
    EXPECT_TRUE(bar.PanelText(7).isEmpty());
    EXPECT_EQ(bar.Panel(-1), nullptr);
    // Valid indexes run from 0 to 3; a write past them must simply return.
    bar.SetPanelText(9, QStringLiteral("ignored"));

    window.resize(600, 40);
    window.show();
    bar.resize(600, 22);
    EXPECT_EQ(bar.Panel(text)->width(), 120);
    EXPECT_EQ(bar.Panel(button)->width(), 30);

    QSignalSpy clicks(&bar, &TQovStatusBar::PanelClick);
    QSignalSpy doubleClicks(&bar, &TQovStatusBar::PanelDblClick);
    QTest::mouseClick(bar.Panel(text), Qt::LeftButton);
    QTest::mouseClick(bar.Panel(button), Qt::LeftButton);
    QTest::mouseDClick(bar.Panel(filler), Qt::LeftButton);
    // Guards the two reads below. It allows more than two because a simulated double click also
    // sends an ordinary press and release.
    ASSERT_GE(clicks.size(), 2);
    EXPECT_EQ(clicks[0].at(0).toInt(), text);
    EXPECT_EQ(clicks[1].at(0).toInt(), button);
    ASSERT_EQ(doubleClicks.size(), 1);
    EXPECT_EQ(doubleClicks[0].at(0).toInt(), filler);

    // The window is shown by now, so false means the progress bar itself is hidden, not merely its
    // parent.
    EXPECT_FALSE(bar.ProgressBar()->isVisible());
}

}  // namespace
