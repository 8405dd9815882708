/*
 * Drives the panel without any window around it and records what its callbacks report. The first
 * test feeds visits through AddScore and compares the error and display callbacks; the second
 * sends mouse clicks and watches OnBoxClick. The handlers write into local vectors, so a wrong
 * number of calls fails as clearly as a wrong value.
 */
#include "scoring/ui/RoundTheBoardPanel.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>

using namespace qov;

namespace {

class RoundTheBoardPanelTest : public qov::test::TestEnvironment {};

TEST_F(RoundTheBoardPanelTest, ARejectedVisitIsReportedAndARecordedOneShown)
{
    TQovRoundTheBoardPanel panel;
    std::vector<int> errors;
    std::vector<std::vector<int>> shown;
    panel.OnRTBError = [&](TQovRoundTheBoardPanel&, int, int, int ALine, int) { errors.push_back(ALine); };
    panel.OnShowData = [&](TQovRoundTheBoardPanel&, int ADarts, int ATotal, int APoints, int AHits, int, int,
                           int ALine, int, bool ALegend) {
        shown.push_back({ADarts, ATotal, APoints, AHits, ALine, ALegend ? 1 : 0});
    };
    // The dart count is passed by reference: setting it to 2 here turns the 3 given to AddScore
    // into the 2 seen in both ADarts and ATotal below.
    panel.OnGameShot = [](TQovRoundTheBoardPanel&, int& ADarts, int, int) { ADarts = 2; };

    panel.AddScore(21, 3);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Score too high!\rPlease set correct score.")});
    EXPECT_EQ(errors, std::vector<int>{1});
    EXPECT_TRUE(shown.empty());

    panel.AddScore(20, 3);
    ASSERT_EQ(shown.size(), 1u);
    // ALine is still 1, so the refused 21 did not use up a line.
    EXPECT_EQ(shown[0], (std::vector<int>{2, 2, 80, 20, 1, 1}));
}

TEST_F(RoundTheBoardPanelTest, AClickOnABoxIsReportedOnlyWhenThePanelIsEnabled)
{
    TQovRoundTheBoardPanel panel;
    std::vector<int> clicked;
    panel.OnBoxClick = [&](TQovRoundTheBoardPanel&, int AIndex) { clicked.push_back(AIndex); };
    panel.show();
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 250));
    panel.SetEnablepanel(true);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 250));
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(82, 30));
    EXPECT_EQ(clicked, std::vector<int>{20});
}

}  // namespace
