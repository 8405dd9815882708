/*
 * Checks the drawing steps that PlanTeamSheet makes for a team match, found by their text or by
 * their place in the grid of legs. KentAgainstEssex and Plan supply fixed input, so a test names
 * just what it varies, such as the starting side, the page or the title. FakeWidth makes the text
 * size chosen for a title predictable. The last two tests cover the functions for fixtures, board
 * line and job name.
 */
#include "domain/print/TeamSheetPlan.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <map>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A width of 0.6 of the character height a character.
double FakeWidth(const QString& AText, double AHeight, bool)
{
    return AText.size() * AHeight * 0.6;
}

TTeamSheet KentAgainstEssex(int AStart)
{
    TTeamSheet sheet;
    sheet.Display = {u"Kent A"_s, u"Essex"_s};
    sheet.TeamName = {u"Kent"_s, u"Essex"_s};
    sheet.Players = {u"1. K1\r\n2. K2"_s, u"1. E1"_s};
    // Leg 5 gets no away player, which leaves a gap in the middle of the grid.
    for (int leg = 1; leg <= TeamSheetLegs; ++leg) {
        sheet.Order[0] << u"K%1"_s.arg(leg);
        sheet.Order[1] << (leg == 5 ? QString() : u"E%1"_s.arg(leg));
    }
    sheet.Start = AStart;
    return sheet;
}

std::vector<TTeamSheetStep> Plan(const TTeamSheet& ASheet, int APage = 1, const QString& ATitle = u"Open"_s)
{
    TTeamCardJob job;
    job.Title = ATitle;
    job.Footer = u"footer line"_s;
    job.Copyright = u"(c) club"_s;
    job.Date = QDate(2026, 12, 13);
    return PlanTeamSheet(ASheet, APage, job, FakeWidth);
}

// The texts drawn whose box starts at ALeft (mm), by the row of the grid
// (from 1) they stand in.
std::map<int, QString> TextsInColumn(const std::vector<TTeamSheetStep>& ASteps, double ALeft)
{
    std::map<int, QString> texts;
    // The grid is 17 rows of 7 mm, from 76 to 195 mm. Adding 0.5 before the cut to int picks the
    // nearest row: a top of 90 mm gives 2.5, cut to 2, so row 3.
    for (const TTeamSheetStep& step : ASteps)
        if (step.Kind == TSheetStepKind::Text && qFuzzyCompare(step.Box.left(), ALeft) && step.Box.top() >= 76
            && step.Box.bottom() <= 195.01)
            texts[int((step.Box.top() - 76) / 7 + 0.5) + 1] = step.Text;
    return texts;
}

const TTeamSheetStep* FindText(const std::vector<TTeamSheetStep>& ASteps, const QString& AText)
{
    for (const TTeamSheetStep& step : ASteps)
        if (step.Text == AText)
            return &step;
    return nullptr;
}

}  // namespace

TEST(TeamSheetPlanTest, TheStartingSideIsMarkedInEveryLegButTheLast)
{
    struct Case {
        int Start;
        std::vector<int> HomeLegs;
        std::vector<int> AwayLegs;
    };
    // The starting side has the odd legs and the other side the even ones. Leg 17 is odd too, yet
    // is marked for neither, and starts 0 and 3 mark nobody.
    const std::vector<int> odd{1, 3, 5, 7, 9, 11, 13, 15};
    const std::vector<int> even{2, 4, 6, 8, 10, 12, 14, 16};
    const Case cases[] = {{1, odd, even}, {2, even, odd}, {0, {}, {}}, {3, {}, {}}};
    for (const Case& c : cases) {
        const std::vector<TTeamSheetStep> steps = Plan(KentAgainstEssex(c.Start));
        std::vector<int> home, away;
        // The map runs in key order, so the rows come out ascending as in the expected lists.
        for (const auto& [row, text] : TextsInColumn(steps, 17.5))
            if (text == u"X"_s)
                home.push_back(row);
        for (const auto& [row, text] : TextsInColumn(steps, 185))
            if (text == u"X"_s)
                away.push_back(row);
        EXPECT_EQ(home, c.HomeLegs) << "start " << c.Start;
        EXPECT_EQ(away, c.AwayLegs) << "start " << c.Start;
    }
}

TEST(TeamSheetPlanTest, EachLegRowNamesItsPlayersAndNumber)
{
    const std::vector<TTeamSheetStep> steps = Plan(KentAgainstEssex(1));
    const std::map<int, QString> home = TextsInColumn(steps, 26);
    const std::map<int, QString> away = TextsInColumn(steps, 110.5);
    const std::map<int, QString> legs = TextsInColumn(steps, 102.5);
    // The sizes are asserted first because at() throws on a missing row.
    ASSERT_EQ(home.size(), 16u);
    ASSERT_EQ(legs.size(), 17u);
    for (int leg = 1; leg <= 17; ++leg) {
        EXPECT_EQ(legs.at(leg), QString::number(leg));
        if (leg <= 16) {
            EXPECT_EQ(home.at(leg), u"K%1"_s.arg(leg));
        }
    }
    // Leg 5 has no away player and leg 17 no names at all.
    EXPECT_EQ(away.count(5), 0u);
    EXPECT_EQ(away.count(17), 0u);
    EXPECT_EQ(away.at(16), u"E16"_s);

    // The heading takes the display names in capitals, the manager lines the team names: Kent A
    // against Kent.
    ASSERT_NE(FindText(steps, u"KENT A vs ESSEX"_s), nullptr);
    ASSERT_NE(FindText(steps, u"Team manager Kent"_s), nullptr);
    ASSERT_NE(FindText(steps, u"Team manager Essex"_s), nullptr);
    const TTeamSheetStep* order = FindText(steps, u" 9. 4 vs 4\r\n10. 1 vs 1\r\n11. 2 vs 3\r\n12. 3 vs 2\r\n"
                                                  "13. 1 vs 3\r\n14. 2 vs 4\r\n15. 3 vs 1\r\n16. 4 vs 2"_s);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->Align, TSheetAlign::Right);
}

TEST(TeamSheetPlanTest, TheFooterNumbersThePageAndALongTitleIsDrawnSmaller)
{
    const std::vector<TTeamSheetStep> second = Plan(KentAgainstEssex(0), 2);
    // The weekday follows the default locale, so it is built the same way here, while the date has
    // a fixed form.
    const TTeamSheetStep* stamp = FindText(second, u"Page 2 - "_s + QLocale().toString(QDate(2026, 12, 13), u"dddd"_s)
                                                       + u" 13.12.2026"_s);
    ASSERT_NE(stamp, nullptr);
    EXPECT_TRUE(stamp->Italic);
    EXPECT_EQ(stamp->Align, TSheetAlign::Right);

    // The band is 190 mm wide: titles up to 150 mm wide keep 5 mm.
    const QString fits(50, u'a');    // 150 mm at 5 mm
    // 51 characters at 5 mm are 153 mm, just over the limit, so the height drops to 3.8 mm.
    const QString wide(51, u'a');
    // The steps are a temporary, so the height must be read within the same statement.
    EXPECT_EQ(FindText(Plan(KentAgainstEssex(0), 1, fits), fits)->TextHeight, 5);
    EXPECT_EQ(FindText(Plan(KentAgainstEssex(0), 1, wide), wide)->TextHeight, 3.8);
}

TEST(TeamSheetPlanTest, TheTossDecidesTheCardsOfAFixture)
{
    using Fixtures = std::vector<std::pair<int, int>>;
    // A toss of 0 gives a card for each order; 1 keeps the given order and 2 reverses it.
    EXPECT_EQ(TeamSheetFixtures(7, 9, 0), (Fixtures{{7, 9}, {9, 7}}));
    EXPECT_EQ(TeamSheetFixtures(7, 9, 1), (Fixtures{{7, 9}}));
    EXPECT_EQ(TeamSheetFixtures(7, 9, 2), (Fixtures{{9, 7}}));
}

TEST(TeamSheetPlanTest, BoardTextsAndJobNames)
{
    struct Case {
        QString Board, Time, Marker, Text;
    };
    // Board 0 is still shown when a time goes with it, while 00:00 is left out even beside a board
    // and marker.
    const Case cases[] = {
        {u"0"_s, u"00:00"_s, QString(), QString()},
        {u"3"_s, u"19:30"_s, u"M"_s, u"3  Time: 19:30  Marker: M"_s},
        {QString(), QString(), QString(), QString()},
        {u"0"_s, u"20:00"_s, QString(), u"0  Time: 20:00"_s},
        {u"2"_s, u"00:00"_s, u"Ann"_s, u"2  Marker: Ann"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TeamSheetBoardText(c.Board, c.Time, c.Marker), c.Text) << c.Board.toStdString();
    EXPECT_EQ(TeamCardJobName(u"Kent A vs Essex (Final)"_s), u"KentAEssexFinal"_s);
    // Nothing usable remains of this title, so a fixed name replaces the empty one.
    EXPECT_EQ(TeamCardJobName(u" - / : "_s), u"TeamCard"_s);
}
